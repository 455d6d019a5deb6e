#include "widgets/ZuiTableHelpers.h"

#include <zarvik/zproc.h>

#include <QFocusEvent>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

ZuiTableExtHandler::ZuiTableExtHandler(QHeaderView *header, QMenu *menu)
    : QObject(header), m_header(header), m_menu(menu) {
  header->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(header, &QHeaderView::customContextMenuRequested, this, &ZuiTableExtHandler::ShowMenuSlot);
}

int ZuiTableExtHandler::SectionCount() const {
  const QAbstractItemModel *model = m_header->model();
  if (!model)
    return 0;
  return m_header->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
}

QMenu *ZuiTableExtHandler::BuildMenu() {
  auto *menu = new QMenu(m_header);
  for (int i = 0; i < SectionCount(); ++i) {
    QString text = m_header->model()->headerData(i, m_header->orientation(), LongColumnTitleRole).toString();
    if (text.isEmpty())
      text = m_header->model()->headerData(i, m_header->orientation(), Qt::DisplayRole).toString();
    QAction *action = menu->addAction(text);
    action->setCheckable(true);
    action->setChecked(!m_header->isSectionHidden(i));
    action->setData(i);
  }
  menu->addSeparator();
  menu->addAction(tr("Show All"))->setData(-1);
  menu->addAction(tr("Hide All"))->setData(-2);
  connect(menu, &QMenu::triggered, this, &ZuiTableExtHandler::MenuTriggeredSlot);
  return menu;
}

void ZuiTableExtHandler::ShowMenuSlot(const QPoint &pos) {
  const QPoint global = m_header->mapToGlobal(pos);
  if (m_menu) {
    m_menu->exec(global);
    return;
  }
  QMenu *menu = BuildMenu();
  menu->exec(global);
  delete menu;
}

void ZuiTableExtHandler::MenuTriggeredSlot(QAction *ac) {
  const int d = ac->data().toInt();
  const int n = SectionCount();
  int visible = 0;
  if (d == -1 || d == -2) {
    const bool show = d == -1;
    for (int i = 0; i < n; ++i) {
      if (m_header->isSectionHidden(i) == show) {
        m_header->setSectionHidden(i, !show);
        if (show)
          emit ItemShown(-1);
        else
          emit ItemHidden(-2);
      }
    }
    visible = show ? n : 0;
  } else {
    const bool wasHidden = m_header->isSectionHidden(d);
    m_header->setSectionHidden(d, !wasHidden);
    if (wasHidden)
      emit ItemShown(d);
    else
      emit ItemHidden(d);
    for (int i = 0; i < n; ++i)
      visible += !m_header->isSectionHidden(i);
  }
  // With nothing visible the header keeps its size, so its menu can still be opened.
  const bool horizontal = m_header->orientation() == Qt::Horizontal;
  if (visible == 0) {
    if (horizontal)
      m_header->setMinimumHeight(m_header->height());
    else
      m_header->setMinimumWidth(m_header->width());
  } else if (horizontal) {
    m_header->setMinimumHeight(0);
  } else {
    m_header->setMinimumWidth(0);
  }
}

ZuiTableResizeHelper::ZuiTableResizeHelper(QTableView *table, int intervalMs, int maxDelayMs)
    : QObject(table), m_table(table), m_maxDelay(maxDelayMs / 1000.0) {
  m_timer.setSingleShot(true);
  m_timer.setInterval(intervalMs);
  connect(&m_timer, &QTimer::timeout, this, &ZuiTableResizeHelper::ResizeTableSlot);
}

ZuiTableResizeHelper::~ZuiTableResizeHelper() { m_timer.stop(); }

void ZuiTableResizeHelper::RequestResize(int intervalMs, int maxDelayMs) {
  if (intervalMs >= 0)
    m_timer.setInterval(intervalMs);
  if (maxDelayMs >= 0)
    m_maxDelay = maxDelayMs / 1000.0;
  const double now = ZElapsedSeconds();
  if (m_firstRequest >= 0 && now - m_firstRequest > m_maxDelay) {
    m_timer.stop();
    ResizeTableSlot();
    return;
  }
  if (m_firstRequest < 0)
    m_firstRequest = now;
  m_timer.start();
}

void ZuiTableResizeHelper::ResizeTableSlot() {
  for (int column : m_columns)
    m_table->resizeColumnToContents(column);
  const int rows = m_table->model() ? m_table->model()->rowCount() : 0;
  for (int row = rows - 1; row >= qMax(rows - 50, 0); --row)
    m_table->resizeRowToContents(row);
  m_table->update();
  m_table->scrollToBottom();
  m_firstRequest = -1;
}

void ZuiListView::focusInEvent(QFocusEvent *event) {
  QListView::focusInEvent(event);
  emit activated(true, event->reason());
}
