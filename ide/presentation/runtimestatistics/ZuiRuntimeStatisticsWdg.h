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
#include "widgets/ZuiRowResizeChunks.h"
#include "windows/ZuiWndSettingsBase.h"

#include <QWidget>

#include <map>
#include <memory>

class QAction;
class QMenu;
class QModelIndex;
class ZenProcLine;
class QTableView;
class ZenExecInstMain;
class ZenProcCall;
class ZenProcedure;
class ZenProgram;
class ZuiRunEndWatcher;
class ZuiSettingChangeContext;

class ZuiRuntimeStatisticsWdg : public QWidget {
  Q_OBJECT
public:
  /// 1001 and 1002 fit row heights (ZuiRowResizeChunks).
  enum CustomEventType { CopyEvent = 1000 };

  /// Geometry and the eight display options in
  /// "ToolProperties/ZuiRuntimeStatisticsWdg".
  class WndSettings : public ZuiWndSettings<ZuiRuntimeStatisticsWdg> {
  public:
    explicit WndSettings(ZuiRuntimeStatisticsWdg *window);
    void OnOptionSetting(ZuiSettingChangeContext *context);
  };

  ZuiRuntimeStatisticsWdg();
  ~ZuiRuntimeStatisticsWdg() override;

  static ZuiRuntimeStatisticsWdg *CreateRuntimeStatisticsWdg();
  static ZuiRuntimeStatisticsWdg *Instance();
  static void RegisterWindowKind();

  void SetProgram(ZenProgram *newProgram);
  /// Rebuilds after every run of `inst` (the seam the execution manager
  /// takes over: it calls SetProgram after a stop instead).
  void FollowExecInst(ZenExecInstMain *inst);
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
  // Stored option values applied to the window (settings handlers).
  void ApplyDisplayPerOperator(const QVariant &value) { SetDisplayPerOperator(value.toBool()); }
  void ApplyDisplayExecTimes(const QVariant &value) { SetDisplayExecTimes(value.toBool()); }
  void ApplyUnit(const QVariant &value) { SetUnit(value.toInt()); }
  void ApplyShowProcedures(const QVariant &value) { SetShowProcedures(value.toBool()); }
  void ApplyShowOperators(const QVariant &value) { SetShowOperators(value.toBool()); }
  void ApplyShowUncalled(const QVariant &value) { SetShowUncalled(value.toBool()); }
  void ApplyShowAllProcedures(const QVariant &value) { SetShowAllProcedures(value.toBool()); }
  void ApplyShowDeactivatedCodeLines(const QVariant &value) { SetShowDeactivatedCodeLines(value.toBool()); }
  /// The options the window shows; the export's differ (see ExportText).
  ZuiRuntimeStatisticsModel::Options CurrentOptions() const;
  /// What the export writes: fixed filtering, times in milliseconds.
  QString ExportText();

  ZuiRuntimeStatisticsModel *Model() const { return model; }
  QTableView *Table() const { return table; }
  QAction *Action(const char *objectName) const;
  /// The context menu's entries for the table position `pos`.
  void FillContextMenu(QMenu &menu, const QPoint &pos);
  /// Shows `line` selected in the program window (the active procedure
  /// becomes its procedure); nothing for null or a line without procedure.
  void GoToProcLine(ZenProcLine *line);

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
  void FindSlot();
  void GoToSlot();
  void TableViewItemDoubleClickedSlot(const QModelIndex &index);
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
  std::unique_ptr<WndSettings> settings;
  ZuiRowResizeChunks rowChunks;
  ZuiRunEndWatcher *runEndWatcher = nullptr;
};

#endif
