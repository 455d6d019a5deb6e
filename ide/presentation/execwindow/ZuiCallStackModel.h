//===- ZuiCallStackModel.h - Frames of the active instance --------*- C++ -*-===//
//
// Row 0 is the innermost call. Reads only the collector's snapshot; selecting
// a row acts on the live engine, which may have moved on since.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_EXECWINDOW_ZUICALLSTACKMODEL_H
#define ZEPH_IDE_EXECWINDOW_ZUICALLSTACKMODEL_H

#include <QAbstractTableModel>
#include <QFont>

class ZenExecInstMain;
class ZuiEngineProxy;

class ZuiCallStackModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit ZuiCallStackModel(QObject *parent = nullptr);

  void SetEngineData(ZenExecInstMain *execInst, ZuiEngineProxy *proxy);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

public slots:
  void BeginCallStackDataUpdateSlot();
  void CallStackDataUpdatedSlot();
  void SelectProcCallSlot(const QModelIndex &index);

private:
  /// The setting "MainFont", read again at every reset.
  void ReadMainFont();

  QFont mainFont;
  ZenExecInstMain *execInst = nullptr;
  ZuiEngineProxy *proxy = nullptr;
};

#endif
