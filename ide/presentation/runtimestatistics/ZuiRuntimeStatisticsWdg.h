//===- ZuiRuntimeStatisticsWdg.h - The profiler's table window -----*- C++ -*-===//
//
// Shows a runtime statistics model of the program (and procedure) it was
// given; rebuilds the model when they or a filtering option change, and
// switches time kind and unit on the live model. It does not observe the
// engine: its owner calls SetProgram after a run.
//
//===----------------------------------------------------------------------===//
#ifndef ZEPH_IDE_RUNTIMESTATISTICS_ZUIRUNTIMESTATISTICSWDG_H
#define ZEPH_IDE_RUNTIMESTATISTICS_ZUIRUNTIMESTATISTICSWDG_H

#include "runtimestatistics/ZuiRuntimeStatisticsModel.h"

#include <QWidget>

#include <map>

class QAction;
class QTableView;
class ZenProcCall;
class ZenProcedure;
class ZenProgram;

class ZuiRuntimeStatisticsWdg : public QWidget {
  Q_OBJECT
public:
  enum CustomEventType { CopyEvent = 1000 };

  ZuiRuntimeStatisticsWdg();
  ~ZuiRuntimeStatisticsWdg() override;

  static ZuiRuntimeStatisticsWdg *CreateRuntimeStatisticsWdg();
  static ZuiRuntimeStatisticsWdg *Instance();
  static void RegisterWindowKind();

  void SetProgram(ZenProgram *newProgram);
  void SetProcedure(ZenProcedure *newProcedure, ZenProcCall *call);
  void UpdateStatistics();
  int GetUnit() const;
  void SetDisplayPerOperator(bool perOperator);
  void SetDisplayExecTimes(bool exec);
  void SetUnit(int unit);
  void SetShowProcedures(bool on);
  void SetShowOperators(bool on);
  void SetShowUncalled(bool on);
  void SetShowAllProcedures(bool on);
  void SetShowDeactivatedCodeLines(bool on);
  /// The options the window shows; the export's differ (see ExportText).
  ZuiRuntimeStatisticsModel::Options CurrentOptions() const;
  /// What the export writes: fixed filtering, times in milliseconds.
  QString ExportText();

  ZuiRuntimeStatisticsModel *Model() const { return model; }
  QTableView *Table() const { return table; }
  QAction *Action(const char *objectName) const;

public slots:
  void ExportTriggeredSlot();
  void CopyTriggeredSlot();
  void ProfDeActivateCodeLineSlot();
  void DispTimePerOpSlot() { SetDisplayPerOperator(true); }
  void DispTimePerProcLineSlot() { SetDisplayPerOperator(false); }
  void DispExecTimeSlot() { SetDisplayExecTimes(true); }
  void DispOpTimeSlot() { SetDisplayExecTimes(false); }
  void MillisecondsSlot() { SetUnit(0); }
  void SecondsSlot() { SetUnit(1); }
  void HoursSlot() { SetUnit(2); }
  void PercentSlot() { SetUnit(3); }
  void ShowProceduresSlot(bool checked);
  void ShowOperatorsSlot(bool checked);
  void ShowUncalledSlot() { UpdateStatistics(); }
  void ShowAllProceduresSlot() { UpdateStatistics(); }
  void ShowDeactivatedCodeLinesSlot() { UpdateStatistics(); }
  void ContextMenuSlot(const QPoint &pos);
  void SortSectionSlot(int section);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;
  void customEvent(QEvent *event) override;

private:
  QAction *AddAction(const char *name, const QString &text, const QString &toolTip, const char *icon,
                     bool checkable);
  bool Checked(const char *name) const;
  void AdjustColumns();

  std::map<QString, QAction *> actions;
  QTableView *table;
  ZenProgram *program = nullptr;
  ZenProcedure *procedure = nullptr;
  ZuiRuntimeStatisticsModel *model = nullptr;
  int sortColumn = 0;
  QString exportStartName;
};

#endif
