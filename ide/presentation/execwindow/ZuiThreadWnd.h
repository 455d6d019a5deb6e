//===- ZuiThreadWnd.h - Threads pane of the execution window -------*- C++ -*-===//
#ifndef ZEPH_IDE_EXECWINDOW_ZUITHREADWND_H
#define ZEPH_IDE_EXECWINDOW_ZUITHREADWND_H

#include <QModelIndex>
#include <QWidget>

class QAction;
class QTableView;
class ZenExecInstMain;
class ZuiEngineProxy;
class ZuiThreadModel;

class ZuiThreadWnd : public QWidget {
  Q_OBJECT
public:
  explicit ZuiThreadWnd(QWidget *parent = nullptr);

  void SetEngineData(ZenExecInstMain *execInst, ZuiEngineProxy *proxy);
  QTableView *Table() const { return table; }
  ZuiThreadModel *Model() const { return model; }

protected slots:
  void ModelResetSlot();
  void SwitchToThreadSlot();
  void SuspendThreadSlot();
  void ResumeThreadSlot();
  void ContextMenuRequestedSlot(const QPoint &pos);
  void ContextMenuHideSlot();

private:
  QModelIndex TargetIndex() const;

  QAction *actionSwitchToThread;
  QAction *actionSuspendThread;
  QAction *actionResumeThread;
  QTableView *table;
  ZuiThreadModel *model;
  QModelIndex contextIndex;
};

#endif
