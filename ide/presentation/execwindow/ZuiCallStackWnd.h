//===- ZuiCallStackWnd.h - Call stack pane of the execution window -*- C++ -*-===//
#ifndef ZEPH_IDE_EXECWINDOW_ZUICALLSTACKWND_H
#define ZEPH_IDE_EXECWINDOW_ZUICALLSTACKWND_H

#include <QModelIndex>
#include <QWidget>

class QAction;
class QTableView;
class ZenExecInstMain;
class ZuiCallStackModel;
class ZuiEngineProxy;

class ZuiCallStackWnd : public QWidget {
  Q_OBJECT
public:
  explicit ZuiCallStackWnd(QWidget *parent = nullptr);

  void SetEngineData(ZenExecInstMain *execInst, ZuiEngineProxy *proxy);
  QTableView *Table() const { return table; }
  ZuiCallStackModel *Model() const { return model; }

protected:
  void resizeEvent(QResizeEvent *event) override;

protected slots:
  void ModelResetSlot();
  void SelectProcCallSlot();
  void ContextMenuRequestedSlot(const QPoint &pos);
  void ContextMenuHideSlot();

private:
  QAction *actionSelectProcCall;
  QTableView *table;
  ZuiCallStackModel *model;
  QModelIndex contextIndex;
};

#endif
