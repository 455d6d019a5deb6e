//===- ZuiProcLineProfilerModel.h - Rows of the profiler column -*- C++ -*-===//
//
// One row per text line of the listing plus one; a program line's profiler
// figures stand on its first row. Besides the rows the model keeps, for
// each kind of figure, the sum and the largest value over the lines whose
// profiler display is on: bars are drawn relative to the largest value,
// percentages relative to the sum.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLINEPROFILERMODEL_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLINEPROFILERMODEL_H

#include <QAbstractListModel>
#include <QString>

class ZenExecInst;
class ZenProcedure;
class ZenProcLine;
class ZuiProcListingEditorWdg;

/// The text of a profiler figure: a percentage of `total`, a number of
/// calls (display kind 0) or a time in ms or s.
QString FormatProfilerTime(double sum, double total, bool percent, int displayKind);

class ZuiProcLineProfilerModel : public QAbstractListModel {
  Q_OBJECT
public:
  /// Display kinds.
  enum Kind : int { NumCalls = 0, Sum = 1, Average = 2, Maximum = 3, Minimum = 4, Last = 5 };

  ZuiProcLineProfilerModel(ZenProcedure *procedure, ZenExecInst *instance,
                           ZuiProcListingEditorWdg *editor);
  /// The editor's procedure: the editor forgets a procedure that goes away.
  ZenProcedure *GetProcedure() const;

  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int, Qt::Orientation, int) const override { return QVariant(); }

  /// Recomputes the sums and maxima from the lines.
  void UpdateFromProcLines();
  void Reset();
  void LineInserted(int lineIndex, int firstRow, int rowCount);
  void LineRemoved(int lineIndex, int firstRow, int rowCount);
  ZenProcLine *GetProcLine(int row, int &first, int &last) const;
  /// A line's figure of a kind, with the largest value and the sum of that
  /// kind; `value` is -1 where the line has no figure of that kind.
  void GetLineValues(int kind, bool executionTime, ZenProcLine *line, bool &active,
                     double &value, double &max, double &total) const;

  int GetCountSum() const { return countSum; }
  int GetCountMax() const { return countMax; }
  double GetExecTimeSum() const { return time[0].sum; }
  double GetOpTimeSum() const { return time[1].sum; }
  double GetExecTimeMax() const { return time[0].max; }
  double GetOpTimeMax() const { return time[1].max; }
  double GetExecAvgSum() const { return average[0].sum; }
  double GetExecLastSum() const { return last[0].sum; }
  double GetOpLastSum() const { return last[1].sum; }

public slots:
  void UpdateSlot() { emit layoutChanged(); }

private:
  /// The sum and largest value of one figure over the lines.
  struct Statistic {
    double sum = 0;
    double max = 0;
    void Add(double value) {
      sum += value;
      max = std::max(max, value);
    }
  };
  void Clear();
  void AnnounceAll();

  ZenProcedure *procedure;
  ZuiProcListingEditorWdg *editor;
  ZenExecInst *instance;
  int countSum = 0;
  int countMax = 0;
  // Index 0 execution time, 1 operator time.
  Statistic time[2], maximum[2], minimum[2], average[2], last[2];
};

#endif
