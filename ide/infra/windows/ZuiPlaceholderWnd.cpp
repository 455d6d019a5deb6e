#include "windows/ZuiPlaceholderWnd.h"

#include "windows/ZuiWindowKinds.h"

#include <QLabel>
#include <QVariant>
#include <QVBoxLayout>

ZuiPlaceholderWnd::ZuiPlaceholderWnd(int kind, const QString &title, QWidget *parent)
    : QWidget(parent), m_kind(kind) {
  setProperty(WindowClassNameProperty, WindowClassNameList(kind));
  setObjectName(WindowClassNameList(kind));
  setWindowTitle(title);
  setMinimumSize(120, 90);
  auto *layout = new QVBoxLayout(this);
  auto *label = new QLabel(tr("%1: not available yet").arg(title), this);
  label->setAlignment(Qt::AlignCenter);
  label->setEnabled(false);
  layout->addWidget(label);
}

void ZuiPlaceholderWnd::SetWindowExtents(int x, int y, int width, int height) {
  QWidget *target = window();
  const QPoint pos(x < 0 ? target->x() : x, y < 0 ? target->y() : y);
  target->setGeometry(QRect(pos, QSize(width, height)));
}

void ZuiPlaceholderWnd::SetCanvasPosition(const QPointF &position) {
  m_canvasPosition = position;
  m_hasCanvasPosition = true;
}
