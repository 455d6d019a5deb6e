#include "execwindow/ZuiCallStackWnd.h"

#include "execwindow/ZuiCallStackModel.h"
#include "execwindow/ZuiRuntimeIcons.h"
#include "widgets/ZuiTableHelpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

ZuiCallStackWnd::ZuiCallStackWnd(QWidget *parent) : QWidget(parent) {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ZuiCallStackWnd"));
  resize(400, 304);
  setWindowTitle(tr("Call Stack"));
  actionSelectProcCall = new QAction(ZuiRuntimeIcons::Get("arrow_right_korvane"), tr("Select Procedure Call"), this);
  actionSelectProcCall->setObjectName(QStringLiteral("ActionSelectProcCall"));
  actionSelectProcCall->setShortcut(QKeySequence(QStringLiteral("P")));
  actionSelectProcCall->setShortcutContext(Qt::WidgetShortcut);
  actionSelectProcCall->setToolTip(tr("Select the procedure call under the mouse cursor"));
  actionSelectProcCall->setStatusTip(tr("Select the procedure call under the mouse cursor"));
  auto *layout = new QHBoxLayout(this);
  layout->setObjectName(QStringLiteral("horizontalLayout"));
  layout->setSpacing(4);
  layout->setContentsMargins(0, 0, 0, 0);
  table = new QTableView(this);
  table->setObjectName(QStringLiteral("CallStackTable"));
  table->setContextMenuPolicy(Qt::CustomContextMenu);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table->horizontalHeader()->setStretchLastSection(false);
  table->verticalHeader()->hide();
  table->setToolTip(QString());
  table->addAction(actionSelectProcCall);
  layout->addWidget(table);

  model = new ZuiCallStackModel(this);
  table->setModel(model);
  new ZuiTableExtHandler(table->horizontalHeader());
  table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
  table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);

  connect(table, &QWidget::customContextMenuRequested, this, &ZuiCallStackWnd::ContextMenuRequestedSlot);
  connect(actionSelectProcCall, &QAction::triggered, this, &ZuiCallStackWnd::SelectProcCallSlot);
  connect(table, &QAbstractItemView::doubleClicked, model, &ZuiCallStackModel::SelectProcCallSlot);
  connect(model, &QAbstractItemModel::modelReset, this, &ZuiCallStackWnd::ModelResetSlot);
}

void ZuiCallStackWnd::SetEngineData(ZenExecInstMain *execInst, ZuiEngineProxy *proxy) {
  model->SetEngineData(execInst, proxy);
}

void ZuiCallStackWnd::resizeEvent(QResizeEvent *event) {
  QWidget::resizeEvent(event);
  table->resizeRowsToContents();
}

void ZuiCallStackWnd::ModelResetSlot() { table->resizeRowsToContents(); }

void ZuiCallStackWnd::SelectProcCallSlot() {
  model->SelectProcCallSlot(contextIndex.isValid() ? contextIndex : table->currentIndex());
}

void ZuiCallStackWnd::ContextMenuRequestedSlot(const QPoint &pos) {
  contextIndex = table->indexAt(pos);
  if (!contextIndex.isValid())
    return;
  QMenu menu(table);
  menu.addAction(actionSelectProcCall);
  connect(&menu, &QMenu::aboutToHide, this, &ZuiCallStackWnd::ContextMenuHideSlot, Qt::QueuedConnection);
  menu.exec(table->viewport()->mapToGlobal(pos));
}

void ZuiCallStackWnd::ContextMenuHideSlot() { contextIndex = QModelIndex(); }
