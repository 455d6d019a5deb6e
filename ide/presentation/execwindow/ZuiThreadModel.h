//===- ZuiThreadModel.h - Instances of the running program ---------*- C++ -*-===//
//
// The main instance first, then the par_start threads in creation order.
// Reads only the collector's snapshot; switching, suspending and resuming
// find the thread again by its id in the live engine.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_EXECWINDOW_ZUITHREADMODEL_H
#define ZEPH_IDE_EXECWINDOW_ZUITHREADMODEL_H

#include <QAbstractTableModel>
#include <QFont>

class ZenExecInstMain;
class ZuiEngineProxy;
struct ZuiExecInstData;

class ZuiThreadModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Column { StatusColumn, IdColumn, RefsColumn, StateColumn, RunModeColumn, StopModeColumn, CallerColumn };

  explicit ZuiThreadModel(QObject *parent = nullptr);

  void SetEngineData(ZenExecInstMain *execInst, ZuiEngineProxy *proxy);
  void SuspendExecInst(const QModelIndex &index, bool suspend);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

public slots:
  void BeginExecInstDataUpdateSlot();
  void ExecInstDataUpdatedSlot();
  void SelectExecInstSlot(const QModelIndex &index);

private:
  /// The setting "MainFont", read again at every reset.
  void ReadMainFont();
  static QVariant ToolTip(const ZuiExecInstData &data, int column);
  int64_t ThreadIdOfRow(const QModelIndex &index) const;

  QFont mainFont;
  ZenExecInstMain *execInst = nullptr;
  ZuiEngineProxy *proxy = nullptr;
};

#endif
