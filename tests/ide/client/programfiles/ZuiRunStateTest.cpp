// What the main window shows of the run state: run and stop actions with
// their icons, the commands the focused window and the active procedure
// allow, the execution settings a new program starts with, the summary
// after a run, and the operators collected at start.

#include "program_files_fixture.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/mainwindow/ZuiMainWndForm.h"
#include "client/mainwindow/ZuiOperatorCollector.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "utilities/library/ZenZarvik.h"
#include "widgets/ZuiLabel.h"

#include <atomic>
#include <thread>

using namespace program_files_test;

namespace {

class RunStateTest : public ProgramFilesTest {
protected:
  /// Whether the main window's own states hold the action disabled.
  bool HeldByWindow(QAction *action) { return window->GetDisabledItems().GetActionReasons(action) & 1; }
  static bool Shows(QAction *action, const char *icon) {
    return action->icon().cacheKey() == ZuiMainWndIcon(icon).cacheKey();
  }
};

TEST_F(RunStateTest, RunningSwapsTheRunIconsAndTheActionsThatMayBeUsed) {
  ZuiMainWndForm &f = *window->GetForm();
  EXPECT_TRUE(HeldByWindow(f.actionStop));
  EXPECT_FALSE(HeldByWindow(f.actionUndo));
  EXPECT_TRUE(Shows(f.actionRun, "run_korvane"));
  window->UpdateOnRun(nullptr);
  EXPECT_FALSE(HeldByWindow(f.actionStop));
  EXPECT_FALSE(HeldByWindow(f.actionStopAfterProc));
  EXPECT_TRUE(HeldByWindow(f.actionUndo));
  EXPECT_TRUE(HeldByWindow(f.actionRedo));
  EXPECT_TRUE(HeldByWindow(f.actionShowApplicationThreads));
  for (auto pair : {std::make_pair(f.actionRun, "run_2_korvane"), std::make_pair(f.actionStep, "step_2_korvane"),
                    std::make_pair(f.actionStepInto, "stepinto_2_korvane"),
                    std::make_pair(f.actionStepOut, "stepout_2_korvane")})
    EXPECT_TRUE(Shows(pair.first, pair.second)) << pair.second;
  // A stop in an attached application keeps the thread view locked; a
  // local stop releases it.
  window->UpdateAfterStop(nullptr, nullptr, true);
  EXPECT_TRUE(HeldByWindow(f.actionShowApplicationThreads));
  EXPECT_TRUE(HeldByWindow(f.actionStop));
  EXPECT_TRUE(Shows(f.actionRun, "run_korvane"));
  window->UpdateAfterStop(nullptr, nullptr, false);
  EXPECT_FALSE(HeldByWindow(f.actionShowApplicationThreads));
}

TEST_F(RunStateTest, RecordingInteractionsIsSuspendedDuringARun) {
  window->SetFlag2020(true);
  window->UpdateOnRun(nullptr);
  EXPECT_FALSE(window->GetFlag2020());
  window->UpdateAfterStop(nullptr, nullptr, false);
  EXPECT_TRUE(window->GetFlag2020());
  // A new program ends the recording.
  handler->NewProgramSlot();
  EXPECT_FALSE(window->GetFlag2020());
}

TEST_F(RunStateTest, ANewProgramSwitchesEveryExecutionSettingOnAgain) {
  ZuiExecMngr *execution = ZuiExecMngr::Instance();
  execution->SetUpdateVars(false);
  execution->SetFlag2001(false);
  execution->SetFlag2002(false);
  execution->SetFlag2003(false);
  execution->SetFlag2004(false);
  handler->NewProgramSlot();
  EXPECT_TRUE(execution->GetUpdateVars());
  EXPECT_TRUE(execution->GetFlag2001());
  EXPECT_TRUE(execution->GetFlag2002());
  EXPECT_TRUE(execution->GetFlag2003());
  EXPECT_TRUE(execution->GetFlag2004());
}

TEST_F(RunStateTest, EditCommandsFollowTheFocusedWindow) {
  handler->OpenProgramSlot(Example);
  ZuiMainWndForm &f = *window->GetForm();
  window->UpdateEditActions(ProgramWindow());
  for (QAction *action : {f.actionCut, f.actionCopy, f.actionPaste, f.actionDelete, f.actionActivate})
    EXPECT_FALSE(HeldByWindow(action)) << action->objectName().toStdString();
  window->UpdateEditActions(nullptr);
  for (QAction *action : {f.actionCut, f.actionCopy, f.actionPaste, f.actionDelete, f.actionDeactivate})
    EXPECT_TRUE(HeldByWindow(action)) << action->objectName().toStdString();
}

TEST_F(RunStateTest, SaveCommandsFollowTheActiveProcedure) {
  handler->OpenProgramSlot(Example);
  ZuiMainWndForm &f = *window->GetForm();
  window->UpdateProcActions();
  EXPECT_TRUE(HeldByWindow(f.actionSave)) << "nothing to save";
  EXPECT_TRUE(HeldByWindow(f.actionSaveProcedureAs)) << "the main procedure is the program";
  EXPECT_TRUE(HeldByWindow(f.actionCloseProcedure));
  program->GetMainProcedure()->MarkModified();
  QCoreApplication::processEvents();
  EXPECT_FALSE(HeldByWindow(f.actionSave));
  ZuiActProcMngr::Instance()->SetActProcedure(program->FindProcedure("count_blobs", false, false, true), 3, false);
  window->UpdateProcActions();
  EXPECT_FALSE(HeldByWindow(f.actionSaveProcedureAs));
  EXPECT_FALSE(HeldByWindow(f.actionDeleteCurrentProc));
  EXPECT_EQ(f.actionCloseProcedure->text(), QStringLiteral("Close Procedure"));
}

TEST_F(RunStateTest, TheProfilerSwitchFollowsTheExecutionInstance) {
  ZuiMainWndForm &f = *window->GetForm();
  handler->OpenProgramSlot(Example);
  window->SetProfilerActive(true);
  EXPECT_TRUE(window->IsProfilerActive());
  EXPECT_TRUE(f.actionDeActivateProfiler->isChecked());
  EXPECT_EQ(f.actionDeActivateProfiler->text(), QStringLiteral("Deactivate &Profiler"));
  EXPECT_FALSE(HeldByWindow(f.actionProfReset));
  window->SetProfilerActive(false);
  EXPECT_FALSE(window->IsProfilerActive());
  EXPECT_FALSE(f.actionDeActivateProfiler->isChecked());
  EXPECT_EQ(f.actionDeActivateProfiler->toolTip(), QStringLiteral("Activate Profiler"));
  EXPECT_TRUE(HeldByWindow(f.actionProfStats));
}

TEST_F(RunStateTest, ARunEndsWithItsSummaryInTheStatusBar) {
  handler->OpenProgramSlot(Example);
  std::shared_ptr<ZenExecInstMain> instance = program->GetExecInst(0);
  window->GetForm()->actionRun->trigger();
  ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return instance->GetStopMode() == ZenExecInst::StopEnd; }, 20000));
  ASSERT_TRUE(exec_gui_test::WaitUntil([] { return !ZuiExecMngr::Instance()->IsRunning(); }, 20000));
  QCoreApplication::processEvents();
  ZuiStatusBar *status = window->GetStatusBar();
  const QString shown = status->GetMessageText();
  EXPECT_TRUE(shown.startsWith(QStringLiteral("Executed "))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral(" program lines in "))) << shown.toStdString();
  ASSERT_FALSE(status->GetHistory().isEmpty());
  EXPECT_EQ(status->GetHistory().last(), shown);
  EXPECT_EQ(status->GetRunState(), 0);
  EXPECT_TRUE(Shows(window->GetForm()->actionRun, "run_korvane"));
}

TEST_F(RunStateTest, TheOperatorsArriveAfterTheWindowIsShown) {
  ZenZarvik *library = ZenZarvik::Instance();
  ASSERT_NE(library, nullptr);
  ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return !window->GetCollectedOperators().empty(); }, 20000));
  const std::vector<Operator> &operators = window->GetCollectedOperators();
  ASSERT_EQ(static_cast<int>(operators.size()), library->GetOperatorCount());
  EXPECT_EQ(operators.front().name, ZenZarvik::GetOperatorName(0));
  EXPECT_NE(operators.front().descr, nullptr);
}

TEST(OperatorCollectorTest, AStopBeforeTheEndDeliversNothing) {
  std::atomic<int> delivered{0};
  std::atomic<int> read{0};
  ZuiOperatorCollector::Source slow;
  slow.count = [] { return 1000000; };
  slow.at = [&read](int index) {
    ++read;
    return Operator{std::to_string(index), nullptr, std::string()};
  };
  {
    ZuiOperatorCollector collector;
    collector.Start(slow, [&](std::vector<Operator>) { ++delivered; });
    while (read.load() == 0)
      std::this_thread::yield();
  } // the destructor stops and joins
  EXPECT_EQ(delivered.load(), 0);
  EXPECT_LT(read.load(), 1000000);

  ZuiOperatorCollector::Source small;
  small.count = [] { return 3; };
  small.at = [](int index) { return Operator{std::to_string(index), nullptr, "short"}; };
  std::vector<Operator> got;
  std::atomic<bool> done{false};
  ZuiOperatorCollector collector;
  collector.Start(small, [&](std::vector<Operator> operators) {
    got = std::move(operators);
    done = true;
  });
  while (!done.load())
    std::this_thread::yield();
  collector.Stop();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[2].name, "2");
}

} // namespace
