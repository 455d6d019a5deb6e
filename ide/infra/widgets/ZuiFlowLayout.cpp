#include "widgets/ZuiFlowLayout.h"

#include <QWidget>

ZuiFlowLayout::ZuiFlowLayout(QWidget *parent, int margin, int spacing) : QLayout(parent) {
  setContentsMargins(margin, margin, margin, margin);
  setSpacing(spacing);
}

ZuiFlowLayout::~ZuiFlowLayout() {
  while (QLayoutItem *item = takeAt(0))
    delete item;
}

void ZuiFlowLayout::SetOrientation(int orientation) {
  m_orientation = orientation;
  DoLayout(m_geometry, true);
}

void ZuiFlowLayout::addItem(QLayoutItem *item) { m_items.append(item); }

QLayoutItem *ZuiFlowLayout::itemAt(int index) const { return m_items.value(index); }

QLayoutItem *ZuiFlowLayout::takeAt(int index) {
  if (index < 0 || index >= m_items.size())
    return nullptr;
  QLayoutItem *item = m_items.takeAt(index);
  invalidate();
  return item;
}

QSize ZuiFlowLayout::sizeHint() const {
  QSize size(-1, -1);
  for (QLayoutItem *item : m_items)
    size = size.expandedTo(item->minimumSize());
  const int margin = contentsMargins().left();
  return size + QSize(2 * margin, 2 * margin);
}

Qt::Orientations ZuiFlowLayout::expandingDirections() const {
  return Qt::Orientations(m_orientation);
}

void ZuiFlowLayout::setGeometry(const QRect &rect) {
  m_geometry = rect;
  QLayout::setGeometry(rect);
  DoLayout(rect, true);
}

int ZuiFlowLayout::heightForWidth(int width) const { return DoLayout(QRect(0, 0, width, 0), false); }

int ZuiFlowLayout::DoLayout(const QRect &rect, bool place) const {
  const QMargins m = contentsMargins();
  const QRect e = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
  const int s = spacing();
  int x = e.x(), y = e.y(), line = 0, extent = 0;
  for (QLayoutItem *item : m_items) {
    if (item->widget() && item->widget()->isHidden())
      continue;
    const QSize hint = item->sizeHint();
    if (m_orientation != Qt::Horizontal) {
      if (x + hint.width() > e.right() && line > 0) {
        x = e.x();
        y += line + s;
        line = 0;
      }
      if (place)
        item->setGeometry(QRect(QPoint(x, y), hint));
      extent = qMax(extent, x + hint.width());
      x += hint.width() + s;
      line = qMax(line, hint.height());
    } else {
      if (y + hint.height() > e.bottom() && line > 0) {
        y = e.y();
        x += line + s;
        line = 0;
      }
      if (place)
        item->setGeometry(QRect(QPoint(x, y), hint));
      extent = qMax(extent, y + hint.height());
      y += hint.height() + s;
      line = qMax(line, hint.width());
    }
  }
  m_laidOut = m_orientation != Qt::Horizontal ? QSize(extent, y + line + m.bottom())
                                              : QSize(x + line + m.right(), extent);
  return m_laidOut.height() - rect.y();
}
