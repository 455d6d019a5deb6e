#include "execwindow/ZuiThreadWnd.h"

#include "execwindow/ZuiThreadModel.h"
#include "widgets/ZuiTableHelpers.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

ZuiThreadWnd::ZuiThreadWnd(QWidget *parent) : QWidget(parent) {
  if (objectName().isEmpty())
    setObjectName(QStringLiteral("ZuiThreadWnd"));
  setWindowTitle(tr("Threads"));
  auto makeAction = [this](const char *name, const QString &text, const QString &tip) {
    auto *action = new QAction(text, this);
    action->setObjectName(QLatin1String(name));
    action->setToolTip(tip);
    return action;
  };
  actionSwitchToThread = makeAction("ActionSwitchToThread", tr("Switch to Thread"),
                                    tr("Switch to the thread under the mouse cursor"));
  actionSwitchToThread->setShortcut(QKeySequence(QStringLiteral("S")));
  actionSwitchToThread->setShortcutContext(Qt::WidgetShortcut);
  actionSwitchToThread->setStatusTip(actionSwitchToThread->toolTip());
  actionSuspendThread = makeAction("ActionSuspendThread", tr("Suspend Thread"), tr("Suspend (freeze) the selected thread"));
  actionResumeThread = makeAction("ActionResumeThread", tr("Resume Thread"), tr("Resume (wake up) the selected thread"));

  auto *layout = new QHBoxLayout(this);
  layout->setSpacing(4);
  layout->setContentsMargins(0, 0, 0, 0);
  table = new QTableView(this);
  table->setObjectName(QStringLiteral("ThreadTable"));
  table->setContextMenuPolicy(Qt::CustomContextMenu);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  table->horizontalHeader()->setStretchLastSection(false);
  table->verticalHeader()->hide();
  table->addAction(actionSwitchToThread);
  layout->addWidget(table);

  model = new ZuiThreadModel(this);
  table->setModel(model);
  new ZuiTableExtHandler(table->horizontalHeader());
  table->horizontalHeader()->hideSection(ZuiThreadModel::RefsColumn);
  table->horizontalHeader()->setSectionResizeMode(ZuiThreadModel::StatusColumn, QHeaderView::ResizeToContents);
  table->horizontalHeader()->setSectionResizeMode(ZuiThreadModel::CallerColumn, QHeaderView::Stretch);

  connect(table, &QWidget::customContextMenuRequested, this, &ZuiThreadWnd::ContextMenuRequestedSlot);
  connect(actionSwitchToThread, &QAction::triggered, this, &ZuiThreadWnd::SwitchToThreadSlot);
  connect(actionSuspendThread, &QAction::triggered, this, &ZuiThreadWnd::SuspendThreadSlot);
  connect(actionResumeThread, &QAction::triggered, this, &ZuiThreadWnd::ResumeThreadSlot);
  connect(table, &QAbstractItemView::doubleClicked, model, &ZuiThreadModel::SelectExecInstSlot);
  connect(model, &QAbstractItemModel::modelReset, this, &ZuiThreadWnd::ModelResetSlot);
}

void ZuiThreadWnd::SetEngineData(ZenExecInstMain *execInst, ZuiEngineProxy *proxy) {
  model->SetEngineData(execInst, proxy);
}

void ZuiThreadWnd::ModelResetSlot() {
  table->resizeColumnsToContents();
  table->resizeRowsToContents();
}

QModelIndex ZuiThreadWnd::TargetIndex() const {
  return contextIndex.isValid() ? contextIndex : table->currentIndex();
}

void ZuiThreadWnd::SwitchToThreadSlot() { model->SelectExecInstSlot(TargetIndex()); }

void ZuiThreadWnd::SuspendThreadSlot() { model->SuspendExecInst(TargetIndex(), true); }

void ZuiThreadWnd::ResumeThreadSlot() { model->SuspendExecInst(TargetIndex(), false); }

void ZuiThreadWnd::ContextMenuRequestedSlot(const QPoint &pos) {
  contextIndex = table->indexAt(pos);
  if (!contextIndex.isValid())
    return;
  QMenu menu(table);
  menu.addActions({actionSwitchToThread, actionSuspendThread, actionResumeThread});
  connect(&menu, &QMenu::aboutToHide, this, &ZuiThreadWnd::ContextMenuHideSlot, Qt::QueuedConnection);
  menu.exec(table->viewport()->mapToGlobal(pos));
}

void ZuiThreadWnd::ContextMenuHideSlot() { contextIndex = QModelIndex(); }
