// What the program window's listings show in their profiler columns: which
// figure, execution or operator time, times or percentages; and resetting
// the figures.

#include "programwindow/ZuiProgWnd.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/ZuiProgWndActions.h"
#include "runtimestatistics/ZuiRuntimeStatisticsWdg.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QMenu>
#include <QStackedWidget>

namespace {
struct ProfilerActionSpec {
  QAction *ZuiProgWndProfilerActions::*member;
  const char *name;
  const char *icon;
  const char *text;
  bool checkable;
};

const ProfilerActionSpec ProfilerSpecs[] = {
    {&ZuiProgWndProfilerActions::mActProfDeActivateCodeline, "mActProfDeActivateCodeline", "check_uncheck_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "Acti&vate/Deactivate display"), false},
    {&ZuiProgWndProfilerActions::mActProfActivateOnlyCodeline, "mActProfActivateOnlyCodeline", "check_uncheck_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "Activate onl&y selected"), false},
    {&ZuiProgWndProfilerActions::mActProfNumCalls, "mActProfNumCalls", "prof_num_calls_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "&Number of Calls"), true},
    {&ZuiProgWndProfilerActions::mActProfTimeSum, "mActProfTimeSum", "prof_time_sum_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "T&otal Execution Time"), true},
    {&ZuiProgWndProfilerActions::mActProfTimeAvg, "mActProfTimeAvg", "prof_time_avg_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "A&verage Execution Time"), true},
    {&ZuiProgWndProfilerActions::mActProfTimeMin, "mActProfTimeMin", "prof_time_min_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "M&inimum Execution Time"), true},
    {&ZuiProgWndProfilerActions::mActProfTimeMax, "mActProfTimeMax", "prof_time_max_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "M&aximum Execution Time"), true},
    {&ZuiProgWndProfilerActions::mActProfTimeLast, "mActProfTimeLast", "prof_disp_last_exe_v3_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "Last Execution Ti&me"), true},
    {&ZuiProgWndProfilerActions::mActProfExec, "mActProfExec", "prof_time_exec_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "E&xecution Time"), true},
    {&ZuiProgWndProfilerActions::mActProfOp, "mActProfOp", "prof_time_op_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "&Operator Time"), true},
    {&ZuiProgWndProfilerActions::mActProfTime, "mActProfTime", "prof_disp_time_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "&Time"), true},
    {&ZuiProgWndProfilerActions::mActProfPerc, "mActProfPerc", "prof_disp_perc_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "&Percentage"), true},
    {&ZuiProgWndProfilerActions::mActProfReset, "mActProfReset", "prof_reset_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "Reset Profi&ler"), false},
    {&ZuiProgWndProfilerActions::mActProfStats, "mActProfStats", "prof_rt_stats_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "Show &Runtime Statistics"), false},
    {&ZuiProgWndProfilerActions::mActDeactivateProf, "mActDeactivateProf", "prof_profiler_korvane", QT_TRANSLATE_NOOP("ZuiProgWnd", "&Deactivate Profiler"), false},
};
} // namespace

void ZuiProgWndProfilerActions::Create(QWidget *window) {
  for (const ProfilerActionSpec &spec : ProfilerSpecs) {
    auto *action = new QAction(QIcon::fromTheme(QLatin1String(spec.icon)),
                               QCoreApplication::translate("ZuiProgWnd", spec.text), window);
    action->setObjectName(QLatin1String(spec.name));
    action->setCheckable(spec.checkable);
    this->*spec.member = action;
  }
}

QList<QAction *> ZuiProgWndProfilerActions::ValueActions() const {
  return {mActProfNumCalls, mActProfTimeSum, mActProfTimeAvg,
          mActProfTimeMax,  mActProfTimeMin, mActProfTimeLast};
}

void ZuiProgWnd::SetupProfilerActions() {
  mProfActions = std::make_unique<ZuiProgWndProfilerActions>();
  mProfActions->Create(this);
  ZuiProgWndProfilerActions &a = *mProfActions;
  connect(a.mActProfNumCalls, &QAction::triggered, this, &ZuiProgWnd::ProfNumCallsSlot);
  connect(a.mActProfTimeSum, &QAction::triggered, this, &ZuiProgWnd::ProfTimeSumSlot);
  connect(a.mActProfTimeAvg, &QAction::triggered, this, &ZuiProgWnd::ProfTimeAvgSlot);
  connect(a.mActProfTimeMin, &QAction::triggered, this, &ZuiProgWnd::ProfTimeMinSlot);
  connect(a.mActProfTimeMax, &QAction::triggered, this, &ZuiProgWnd::ProfTimeMaxSlot);
  connect(a.mActProfTimeLast, &QAction::triggered, this, &ZuiProgWnd::ProfTimeLastSlot);
  connect(a.mActProfExec, &QAction::triggered, this, &ZuiProgWnd::ProfTimeExecSlot);
  connect(a.mActProfOp, &QAction::triggered, this, &ZuiProgWnd::ProfTimeOpSlot);
  connect(a.mActProfTime, &QAction::triggered, this, &ZuiProgWnd::ProfDispTimeSlot);
  connect(a.mActProfPerc, &QAction::triggered, this,
          QOverload<>::of(&ZuiProgWnd::ProfDispPercentSlot));
  connect(a.mActProfReset, &QAction::triggered, this, &ZuiProgWnd::ProfResetSlot);
  connect(a.mActProfStats, &QAction::triggered, this, &ZuiProgWnd::ProfStatsSlot);
  connect(a.mActProfDeActivateCodeline, &QAction::triggered, this, [this] {
    if (ZuiProcListingEditorWdg *editor = GetListingEditor())
      editor->ToggleProfilerLines();
  });
  connect(a.mActProfActivateOnlyCodeline, &QAction::triggered, this, [this] {
    if (ZuiProcListingEditorWdg *editor = GetListingEditor())
      editor->ProfileOnlySelectedLines();
  });
  CheckProfValueAction(a.ValueActions().value(mProfDispValue));
  a.mActProfExec->setChecked(mProfOperatorTimes == 0);
  a.mActProfOp->setChecked(mProfOperatorTimes == 1);
  a.mActProfTime->setChecked(!mProfDispPercent);
  a.mActProfPerc->setChecked(mProfDispPercent);
}

void ZuiProgWnd::FillProfilerMenu(QMenu *menu) {
  if (!menu)
    return;
  ZuiProgWndProfilerActions &a = *mProfActions;
  menu->addAction(a.mActProfDeActivateCodeline);
  menu->addAction(a.mActProfActivateOnlyCodeline);
  menu->addSeparator();
  for (QAction *action : {a.mActProfNumCalls, a.mActProfTimeSum, a.mActProfTimeAvg,
                          a.mActProfTimeMin, a.mActProfTimeMax, a.mActProfTimeLast})
    menu->addAction(action);
  menu->addSeparator();
  menu->addAction(a.mActProfExec);
  menu->addAction(a.mActProfOp);
  menu->addSeparator();
  menu->addAction(a.mActProfTime);
  menu->addAction(a.mActProfPerc);
  menu->addSeparator();
  menu->addAction(a.mActProfReset);
  menu->addSeparator();
  menu->addAction(a.mActProfStats);
  menu->addSeparator();
  menu->addAction(a.mActDeactivateProf);
}

void ZuiProgWnd::CheckProfValueAction(QAction *action) {
  for (QAction *value : mProfActions->ValueActions())
    value->setChecked(false);
  if (action)
    action->setChecked(true);
}

void ZuiProgWnd::RefreshProfilerEditors() {
  for (int i = 0; i < mStack->count(); ++i)
    if (auto *editor = qobject_cast<ZuiProcListingEditorWdg *>(mStack->widget(i)))
      editor->RefreshProfilerColumn();
}

void ZuiProgWnd::SetProfValue(int code, QAction *action) {
  mProfDispValue = code;
  CheckProfValueAction(action);
  RefreshProfilerEditors();
}

void ZuiProgWnd::ProfNumCallsSlot() { SetProfValue(0, mProfActions->mActProfNumCalls); }
void ZuiProgWnd::ProfTimeSumSlot() { SetProfValue(1, mProfActions->mActProfTimeSum); }
void ZuiProgWnd::ProfTimeAvgSlot() { SetProfValue(2, mProfActions->mActProfTimeAvg); }
void ZuiProgWnd::ProfTimeMaxSlot() { SetProfValue(3, mProfActions->mActProfTimeMax); }
void ZuiProgWnd::ProfTimeMinSlot() { SetProfValue(4, mProfActions->mActProfTimeMin); }
void ZuiProgWnd::ProfTimeLastSlot() { SetProfValue(5, mProfActions->mActProfTimeLast); }

void ZuiProgWnd::ProfTimeExecOpSlot(bool operatorTimes) {
  mProfOperatorTimes = operatorTimes ? 1 : 0;
  mProfActions->mActProfExec->setChecked(mProfOperatorTimes == 0);
  mProfActions->mActProfOp->setChecked(mProfOperatorTimes == 1);
  RefreshProfilerEditors();
}

void ZuiProgWnd::ProfTimeExecSlot() {
  mProfActions->mActProfExec->setChecked(true);
  if (mProfOperatorTimes != 0)
    ProfTimeExecOpSlot(false);
}

void ZuiProgWnd::ProfTimeOpSlot() {
  mProfActions->mActProfOp->setChecked(true);
  if (mProfOperatorTimes != 1)
    ProfTimeExecOpSlot(true);
}

void ZuiProgWnd::ProfDispPercentSlot(bool percent) {
  mProfDispPercent = percent;
  mProfActions->mActProfTime->setChecked(!percent);
  mProfActions->mActProfPerc->setChecked(percent);
  RefreshProfilerEditors();
}

void ZuiProgWnd::ProfDispPercentSlot() {
  mProfActions->mActProfPerc->setChecked(true);
  if (!mProfDispPercent)
    ProfDispPercentSlot(true);
}

void ZuiProgWnd::ProfDispTimeSlot() {
  mProfActions->mActProfTime->setChecked(true);
  if (mProfDispPercent)
    ProfDispPercentSlot(false);
}

int ZuiProgWnd::GetProfDispSettingValue() const {
  const ZuiProgWndProfilerActions &a = *mProfActions;
  const std::pair<QAction *, int> order[] = {{a.mActProfNumCalls, 0}, {a.mActProfTimeSum, 1},
                                             {a.mActProfTimeAvg, 2},  {a.mActProfTimeMax, 4},
                                             {a.mActProfTimeMin, 3}};
  for (const auto &entry : order)
    if (entry.first->isChecked())
      return entry.second;
  return 5;
}

void ZuiProgWnd::ApplyProfDispSettingValue(int value) {
  switch (value) {
  case 0: ProfNumCallsSlot(); break;
  case 1: ProfTimeSumSlot(); break;
  case 2: ProfTimeAvgSlot(); break;
  case 3: ProfTimeMinSlot(); break;
  case 4: ProfTimeMaxSlot(); break;
  case 5: ProfTimeLastSlot(); break;
  default: break;
  }
}

void ZuiProgWnd::ProfResetSlot() {
  if (mProgram)
    for (size_t i = 0; i < mProgram->GetProcedureCount(); ++i)
      if (ZenProcedure *procedure = mProgram->GetProcedureAt(i))
        for (ZenProcLine *line = procedure->GetLine(0); line; line = line->GetNext())
          line->ResetProfile();
  for (int i = 0; i < mStack->count(); ++i)
    if (auto *editor = qobject_cast<ZuiProcListingEditorWdg *>(mStack->widget(i)))
      editor->ResetProfilerModel();
  RefreshRuntimeStatistics();
}

void ZuiProgWnd::ProfRecalcProcTimesSlot() {
  for (int i = 0; i < mStack->count(); ++i)
    if (auto *editor = qobject_cast<ZuiProcListingEditorWdg *>(mStack->widget(i)))
      editor->RecalcProfilerTimes();
  RefreshRuntimeStatistics();
}

void ZuiProgWnd::ProfStatsSlot() {
  ZuiWindowManager::Instance()->OpenWindow(Zui::WindowManager::RuntimeStatisticsWdg, QVariant(), 0, QString());
  if (ZuiRuntimeStatisticsWdg *statistics = ZuiRuntimeStatisticsWdg::Instance()) {
    ZuiProcListingEditorWdg *editor = GetListingEditor();
    statistics->SetProcedure(editor ? editor->GetProcedure() : nullptr, nullptr);
  }
  RefreshRuntimeStatistics();
}

void ZuiProgWnd::RefreshRuntimeStatistics() {
  if (ZuiRuntimeStatisticsWdg *statistics = ZuiRuntimeStatisticsWdg::Instance())
    statistics->SetProgram(mProgram);
}
