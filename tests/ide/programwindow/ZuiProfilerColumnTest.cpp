// The profiler column: figures per line, sums and maxima over the lines
// whose display is on, the texts of figures, and the program window's
// choice of figure.

#include "exec_gui_support.h"

#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZuiExecMngr.h"
#include "programwindow/linecolumns/ZuiProcLineProfilerDelegate.h"
#include "programwindow/linecolumns/ZuiProcLineProfilerModel.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "programwindow/ZuiProgWnd.h"
#include "programwindow/ZuiProgWndActions.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QSignalSpy>

#include <cfloat>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProfilerColumnTest : public exec_gui_test::ProgramFixture {
protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    Write({"A := 1", "* note", "B := 2", "C := 3"});
    // A ran twice, B once; C never.
    Run(0, {0.002, 0.004}, {0.001, 0.001});
    Run(2, {0.010}, {0.006});
  }
  /// Records executions of line `index` with total and operator times.
  void Run(uint64_t index, const std::vector<double> &totals, const std::vector<double> &ops) {
    ZenProcLine *line = mainProc->GetLine(index);
    ZenProcLine::ProfileStats total{DBL_MAX, 0, 0, 0}, op{DBL_MAX, 0, 0, 0};
    for (size_t i = 0; i < totals.size(); ++i) {
      line->IncrementExecutionCount();
      for (auto [stats, value] : {std::make_pair(&total, totals[i]), std::make_pair(&op, ops[i])}) {
        stats->min = std::min(stats->min, value);
        stats->max = std::max(stats->max, value);
        stats->last = value;
        stats->sum += value;
      }
    }
    SetTimes(line, total, op);
  }
  /// The engine fills a line's figures while a program runs; the tests
  /// write them directly.
  static void SetTimes(ZenProcLine *line, const ZenProcLine::ProfileStats &total,
                       const ZenProcLine::ProfileStats &op) {
    const_cast<ZenProcLine::ProfileStats &>(line->GetCommittedTotalTime()) = total;
    const_cast<ZenProcLine::ProfileStats &>(line->GetCommittedOperatorTime()) = op;
  }
  ZuiProcLineProfilerModel *Model() { return editor->GetProfilerModel(); }

  std::unique_ptr<ZuiProcListingEditorWdg> editor;
};

TEST_F(ProfilerColumnTest, LineFiguresAgainstTheSumsAndMaximaOfTheColumn) {
  editor = std::make_unique<ZuiProcListingEditorWdg>(mainProc, nullptr);
  Model()->UpdateFromProcLines();
  EXPECT_EQ(Model()->GetCountSum(), 3);
  EXPECT_EQ(Model()->GetCountMax(), 2);
  EXPECT_DOUBLE_EQ(Model()->GetExecTimeSum(), 0.016);
  EXPECT_DOUBLE_EQ(Model()->GetExecTimeMax(), 0.010);
  EXPECT_DOUBLE_EQ(Model()->GetOpTimeSum(), 0.008);
  struct Case {
    int kind;
    bool execution;
    uint64_t line;
    double value, max, total;
  };
  const Case cases[] = {
      {0, true, 0, 2, 2, 3},
      {1, true, 0, 0.006, 0.010, 0.016},
      {2, true, 0, 0.003, 0.010, 0.013},
      {3, true, 0, 0.004, 0.010, 0.014},
      {4, true, 0, 0.002, 0.010, 0.012},
      {5, false, 2, 0.006, 0.006, 0.007},
      // A line that never ran: no figure in kinds 2 to 5.
      {0, true, 3, 0, 2, 3},
      {1, true, 3, 0, 0.010, 0.016},
      {2, true, 3, -1, 0.010, 0.013},
      {5, true, 3, -1, 0.010, 0.014},
      {9, true, 0, -1, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.line);
    bool active = false;
    double value = 0, max = 0, total = 0;
    Model()->GetLineValues(c.kind, c.execution, mainProc->GetLine(c.line), active, value, max,
                           total);
    EXPECT_TRUE(active);
    EXPECT_NEAR(value, c.value, 1e-12);
    EXPECT_NEAR(max, c.max, 1e-12);
    EXPECT_NEAR(total, c.total, 1e-12);
  }
}

TEST_F(ProfilerColumnTest, LinesWithTheirDisplayOffCountNowhereAndCommentsShowNothing) {
  mainProc->GetLine(2)->SetProfilingEnabled(false, false);
  editor = std::make_unique<ZuiProcListingEditorWdg>(mainProc, nullptr);
  Model()->UpdateFromProcLines();
  EXPECT_EQ(Model()->GetCountSum(), 2);
  EXPECT_DOUBLE_EQ(Model()->GetExecTimeMax(), 0.004 + 0.002);
  bool active = true;
  double value = 0, max = 0, total = 0;
  EXPECT_FALSE(ZuiProcLineProfilerDelegate::LineTimes(Model(), 1, true, Model()->index(1), active,
                                                      value, max, total));
  ASSERT_TRUE(ZuiProcLineProfilerDelegate::LineTimes(Model(), 1, true, Model()->index(2), active,
                                                     value, max, total));
  EXPECT_FALSE(active);
  EXPECT_EQ(Model()->rowCount(), 5);
  Model()->Reset();
  EXPECT_EQ(Model()->GetCountSum(), 0);
}

TEST_F(ProfilerColumnTest, UnrecordedLastTimesDoNotMakeTheSumNegative) {
  ZenProcLine *line = mainProc->GetLine(3);
  line->IncrementExecutionCount();
  SetTimes(line, {0.5, 0.5, -1, 0.5}, {0.5, 0.5, -1, 0.5});
  editor = std::make_unique<ZuiProcListingEditorWdg>(mainProc, nullptr);
  Model()->UpdateFromProcLines();
  EXPECT_DOUBLE_EQ(Model()->GetExecLastSum(), 0.004 + 0.010);
}

TEST_F(ProfilerColumnTest, SelectedRowsSwitchTheirDisplayAndAddUpTheirFigures) {
  ZuiProgWnd window(program.get());
  ZuiProcListingEditorWdg *listing = window.GetListingEditor();
  ZuiProcLineProfilerModel *model = listing->GetProfilerModel();
  model->UpdateFromProcLines();
  QListView *view = listing->GetForm()->ProcProfilerLines;
  QStringList sums;
  QObject::connect(listing, &ZuiProcListingEditorWdg::ProfilerSelectionSum,
                   [&](const QString &text) { sums << text; });
  view->selectionModel()->select(model->index(0), QItemSelectionModel::Select);
  view->selectionModel()->select(model->index(2), QItemSelectionModel::Select);
  EXPECT_EQ(listing->GetProfilerSelectionSum(), QStringLiteral("16.000 ms"));
  EXPECT_EQ(sums.last(), QStringLiteral("16.000 ms"));
  window.ProfDispPercentSlot(true);
  // Rows 0 and 2 against all rows: the comment and C add nothing.
  EXPECT_EQ(listing->GetProfilerSelectionSum(), QStringLiteral("100.000 %"));

  window.GetProfilerActions().mActProfDeActivateCodeline->trigger();
  EXPECT_FALSE(mainProc->GetLine(0)->IsProfilingEnabled());
  EXPECT_FALSE(mainProc->GetLine(2)->IsProfilingEnabled());
  EXPECT_TRUE(mainProc->GetLine(3)->IsProfilingEnabled());
  EXPECT_EQ(model->GetCountSum(), 0);

  view->selectionModel()->clearSelection();
  EXPECT_EQ(sums.last(), QStringLiteral("-"));
  view->selectionModel()->select(model->index(2), QItemSelectionModel::Select);
  window.GetProfilerActions().mActProfActivateOnlyCodeline->trigger();
  EXPECT_FALSE(mainProc->GetLine(0)->IsProfilingEnabled());
  EXPECT_TRUE(mainProc->GetLine(2)->IsProfilingEnabled());
  EXPECT_FALSE(mainProc->GetLine(3)->IsProfilingEnabled());
  EXPECT_EQ(model->GetCountSum(), 1);
}

TEST(ProfilerTimeText, FiguresReadAsTimesCountsOrPercentages) {
  struct Case {
    double sum, total;
    bool percent;
    int kind;
    const char *text;
  };
  const Case cases[] = {
      {0.0042, 0, false, 1, "4.200 ms"}, {2.5, 0, false, 1, "2.500  s"},
      {1, 4, true, 1, "25.000 %"},       {0, 4, true, 1, "-  "},
      {0, 0, false, 2, "-   "},          {1234567, 0, false, 0, "1.23457e+06"},
      {42, 0, false, 0, "42"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatProfilerTime(c.sum, c.total, c.percent, c.kind), QString(c.text)) << c.text;
}

TEST_F(ProfilerColumnTest, TheWindowsChoiceOfFigureAndItsStoredForm) {
  ZuiProgWnd window(program.get());
  ZuiProgWndProfilerActions &a = window.GetProfilerActions();
  EXPECT_EQ(window.GetProfilerDisplayMode(), 1);
  EXPECT_TRUE(a.mActProfTimeSum->isChecked());
  a.mActProfTimeMin->trigger();
  EXPECT_EQ(window.GetProfilerDisplayMode(), 4);
  EXPECT_EQ(window.GetProfDispSettingValue(), 3);
  EXPECT_FALSE(a.mActProfTimeSum->isChecked());
  a.mActProfTimeMin->trigger(); // the checked one stays checked
  EXPECT_TRUE(a.mActProfTimeMin->isChecked());
  window.ApplyProfDispSettingValue(4);
  EXPECT_EQ(window.GetProfilerDisplayMode(), 3);
  window.ApplyProfDispSettingValue(7);
  EXPECT_EQ(window.GetProfilerDisplayMode(), 3);

  window.ProfTimeExecOpSlot(true);
  EXPECT_TRUE(window.IsOperatorTime());
  EXPECT_TRUE(a.mActProfOp->isChecked());
  EXPECT_FALSE(a.mActProfExec->isChecked());
  a.mActProfExec->trigger();
  EXPECT_FALSE(window.IsOperatorTime());
  a.mActProfPerc->trigger();
  EXPECT_TRUE(window.IsProfDispPercent());
  EXPECT_EQ(window.GetListingEditor()->FormatProfilerValue(1, 4), QStringLiteral("25.000 %"));

  window.ProfResetSlot();
  EXPECT_EQ(mainProc->GetLine(0)->GetExecutionCount(), 0);
}

} // namespace

namespace {

class ProfilerAfterRunTest : public exec_gui_test::ProgramFixture {};

TEST_F(ProfilerAfterRunTest, TheColumnShowsTheFiguresOfARun) {
  Write({"I := 0", "for J := 1 to 50 by 1", "I := I + J", "endfor"});
  ZuiProgWnd window(program.get());
  MainInst()->SetProfilerActive(true);
  ZuiExecMngr manager(nullptr);
  manager.SetExecInst(MainInst().get());
  QSignalSpy stopped(&manager, &ZuiExecMngr::HasStopped);
  manager.Run(8);
  ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return stopped.count() > 0; }));
  window.ProfRecalcProcTimesSlot();
  ZuiProcLineProfilerModel *model = window.GetListingEditor()->GetProfilerModel();
  EXPECT_EQ(mainProc->GetLine(2)->GetExecutionCount(), 50);
  EXPECT_GE(model->GetCountSum(), 50);
  // The loop head runs once more than its body.
  EXPECT_EQ(model->GetCountMax(), 51);
  bool active = false;
  double value = 0, max = 0, total = 0;
  model->GetLineValues(ZuiProcLineProfilerModel::Sum, true, mainProc->GetLine(2), active, value,
                       max, total);
  EXPECT_GT(value, 0);
  EXPECT_GT(total, 0);
}

} // namespace
