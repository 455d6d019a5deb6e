//===- ZuiRuntimeStatisticsModel.h - Profiler counters as table rows -*- C++ -*-===//
//
// One snapshot of the profiler counters of lines and procedures, per program
// line (8 logical columns) or per operator name (7 shown columns; the calling
// point is left out). The model never refreshes itself: its owner builds a
// new one when the program, the filter or a filtering option changes, so
// the line and procedure pointers stay valid for the model's life.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_RUNTIMESTATISTICS_ZUIRUNTIMESTATISTICSMODEL_H
#define ZEPH_IDE_RUNTIMESTATISTICS_ZUIRUNTIMESTATISTICSMODEL_H

#include "runtimestatistics/ZuiRuntimeStatisticsEntry.h"

#include <QAbstractTableModel>

#include <vector>

class QTableView;
class ZenProgram;

class ZuiRuntimeStatisticsModel : public QAbstractTableModel {
  Q_OBJECT
public:
  /// Cells whose text is a number and a unit separated by one blank.
  static constexpr int NumberWithUnitRole = Qt::UserRole + 25;

  struct Options {
    bool perOperator = true;
    bool execTimes = true;
    int unit = 0;
    bool showProcedures = true;
    bool showOperators = true;
    bool showUncalled = true;
    bool allProcedures = false;
    bool showDeactivated = false;
  };

  ZuiRuntimeStatisticsModel(QObject *parent, QTableView *tableView, ZenProgram *program, ZenProcedure *filter,
                            const Options &options);

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  /// Each column has one fixed direction; the order argument is ignored.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  void SetExecTimes(bool on);
  void SetUnit(int newUnit);
  void NotifyAllChanged();
  QString FormatTime(double seconds) const;
  ZenProcLine *GetRowProcLine(int row) const;
  std::string GetRowName(int row) const;
  bool IsPerOperator() const { return perOperator; }
  /// Appends the tab-separated export text, times in milliseconds.
  void WriteText(QString &text) const;

private:
  int LogicalColumn(int viewColumn) const { return perOperator && viewColumn > 0 ? viewColumn + 1 : viewColumn; }
  const ZuiRuntimeStatisticsEntry::Times &Shown(const ZuiRuntimeStatisticsEntry &entry) const {
    return execTimes ? entry.exec : entry.op;
  }
  QString CellText(const ZuiRuntimeStatisticsEntry &entry, int logical) const;
  void Build(ZenProgram *program, ZenProcedure *filter, const Options &options);

  QTableView *tableView;
  bool perOperator;
  bool execTimes;
  int sortColumn = 0;
  int unit;
  std::vector<ZuiRuntimeStatisticsEntry> entries;
  double execReferenceTime = 0;
  double opReferenceTime = 0;
};

#endif
