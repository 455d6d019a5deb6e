// The execution commands of the main window move the program counter as
// the user expects: the steps, run to a line and to the insert cursor,
// stop, stop after the procedure, and the reset and abort commands that
// wait for a running program to stop first.

#include "run_control_fixture.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/ZuiProgWnd.h"

#include <QElapsedTimer>

namespace {

using namespace run_control_test;
using exec_gui_test::WaitUntil;

class RunCommandsTest : public RunControlTest {
protected:
  void OpenCountBlobs() {
    Open(Examples + QStringLiteral("/count_blobs.zeph"));
    mainProc = program->GetMainProcedure();
    local = program->FindProcedure("count_blobs", true, false, true);
    ASSERT_NE(local, nullptr);
    callLine = LineOf(mainProc, "count_blobs (");
    ASSERT_GT(callLine, 0);
  }
  /// Steps over until the main call's counter is at `line`.
  void StepOverTo(int line) {
    for (int i = 0; i < 20 && Pc() != std::make_pair(std::string("main"), line); ++i)
      ASSERT_TRUE(Command("actionStep"));
    ASSERT_EQ(Pc(), std::make_pair(std::string("main"), line));
  }

  ZenProcedure *mainProc = nullptr;
  ZenProcedure *local = nullptr;
  int callLine = -1;
};

TEST_F(RunCommandsTest, StepOverIntoAndOutMoveTheProgramCounter) {
  OpenCountBlobs();
  StepOverTo(callLine);
  // Over: the call runs as a whole.
  ASSERT_TRUE(Command("actionStep"));
  EXPECT_EQ(Pc(), std::make_pair(std::string("main"), callLine + 1));
  // Around the loop to the call again, then into the procedure.
  StepOverTo(callLine);
  ASSERT_TRUE(Command("actionStepInto"));
  EXPECT_EQ(Pc(), std::make_pair(std::string("count_blobs"), LineOf(local, "threshold")));
  ASSERT_TRUE(Command("actionStep"));
  EXPECT_EQ(Pc(), std::make_pair(std::string("count_blobs"), LineOf(local, "connection")));
  // Out: back in main after the call.
  ASSERT_TRUE(Command("actionStepOut"));
  EXPECT_EQ(Pc(), std::make_pair(std::string("main"), callLine + 1));
}

TEST_F(RunCommandsTest, RunToLineAndToTheInsertCursorStopBeforeTheLine) {
  OpenCountBlobs();
  const int target = LineOf(mainProc, "Counts := [Counts");
  ASSERT_TRUE(AndWaitForStop(
      [&] { handler->RunToLine(mainProc, nullptr, mainProc->GetLine(static_cast<uint64_t>(target)), 0, 0); }));
  EXPECT_EQ(Pc(), std::make_pair(std::string("main"), target));
  EXPECT_EQ(ValueOf("MinGray").ToString(), ZenTuple(1, Zlong(64)).ToString());

  // The insert cursor of the program window on the call line: the loop
  // runs round to it.
  ZuiActProcWindow *programWindow = ZuiActProcMngr::Instance()->GetProgWnd(false);
  ASSERT_NE(programWindow, nullptr);
  ZuiProcListingEditorWdg *editor = programWindow->GetListingEditor();
  ASSERT_NE(editor, nullptr);
  mainProc->SetInsertPosition(callLine);
  editor->UpdateListing(ZuiProcListingEditorWdg::ReasonProcedureReplaced);
  Flush();
  ASSERT_EQ(programWindow->GetCurrentLine(), callLine);
  ASSERT_TRUE(Command("actionRunTo"));
  EXPECT_EQ(Pc(), std::make_pair(std::string("main"), callLine));
  EXPECT_EQ(ValueOf("MinGray").ToString(), ZenTuple(1, Zlong(128)).ToString());
}

TEST_F(RunCommandsTest, StopEndsAWaitingOperatorThroughTheLibrarysStopHook) {
  OpenLines({QStringLiteral("A := 1"), QStringLiteral("wait_seconds (60)"), QStringLiteral("B := 2")});
  Action("actionRun")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return execution->IsRunning() && Pc().second == 1; }));
  QElapsedTimer timer;
  timer.start();
  Action("actionStop")->trigger();
  ASSERT_TRUE(WaitStopped(10000));
  EXPECT_LT(timer.elapsed(), 5000);
  // The interrupted line runs again on the next run; B was never set.
  EXPECT_EQ(Pc(), std::make_pair(std::string("main"), 1));
  EXPECT_EQ(ValueOf("B").Length(), 0);
}

TEST_F(RunCommandsTest, StopAfterProcedureStopsOnceTheActiveCallsLineHasRun) {
  OpenCountBlobs();
  StepOverTo(callLine);
  // The stop point does not start anything.
  Action("actionStopAfterProc")->trigger();
  Flush();
  EXPECT_FALSE(execution->IsRunning());
  ASSERT_TRUE(Command("actionRun"));
  EXPECT_EQ(Pc(), std::make_pair(std::string("main"), callLine + 1));
  EXPECT_NE(instance->GetStopMode(), ZenExecInst::StopEnd);
}

TEST_F(RunCommandsTest, ResetWhileRunningWaitsForTheStopThenResets) {
  OpenLines({QStringLiteral("I := 0"), QStringLiteral("while (1)"), QStringLiteral("I := I + 1"),
             QStringLiteral("endwhile")});
  Action("actionRun")->trigger();
  ASSERT_TRUE(WaitUntil([&] { return execution->IsRunning() && ValueOf("I").Length() == 1; }));
  Action("actionResetExec")->trigger();
  // Only the stop was asked for; the reset follows the stop.
  ASSERT_TRUE(WaitStopped());
  ASSERT_TRUE(WaitUntil([&] { return window->GetStatusBar()->GetMessageText() == QStringLiteral("Program reset"); }));
  EXPECT_EQ(Pc(), std::make_pair(std::string("main"), 0));
  EXPECT_EQ(ValueOf("I").Length(), 0);
}

TEST_F(RunCommandsTest, ResetAndAbortOfTheActiveProcedureStartItsCallAgain) {
  OpenCountBlobs();
  const int first = LineOf(mainProc, "read_image");
  for (const char *command : {"actionResetProcExec", "actionAbortProc"}) {
    SCOPED_TRACE(command);
    StepOverTo(callLine);
    Action(command)->trigger();
    ASSERT_TRUE(WaitStopped());
    EXPECT_FALSE(execution->IsRunning());
    // The main call is the only one: it starts again at its first line.
    EXPECT_EQ(Pc(), std::make_pair(std::string("main"), first));
  }
}

TEST_F(RunCommandsTest, RunsAndStepsSaveFirstOnlyWhenAsked) {
  OpenLines({QStringLiteral("A := 1"), QStringLiteral("B := 2")});
  for (bool autoSave : {false, true}) {
    SCOPED_TRACE(autoSave);
    {
      ZuiSettingsStore store;
      WriteSettingValue(store, QStringLiteral("AutoSaveOnExec"), autoSave, false);
    }
    program->MarkModified(1);
    ASSERT_TRUE(Command("actionStep"));
    EXPECT_EQ(program->IsModified(), !autoSave);
  }
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("AutoSaveOnExec"), false, false);
}

TEST_F(RunCommandsTest, CommandsThatCannotActDoNothing) {
  // No active call of a procedure, no program window of the active
  // procedure's profiler: nothing happens and nothing runs.
  for (const char *name : {"actionStopAfterProc", "actionProfNumCalls", "actionProfReset", "actionProfPerc"})
    Action(name)->trigger();
  Flush();
  EXPECT_FALSE(execution->IsRunning());
  EXPECT_TRUE(Action("actionAttachToProcess") != nullptr);
}

TEST_F(RunCommandsTest, ProfilerCommandSwitchesTheInstancesProfiler) {
  OpenCountBlobs();
  QAction *profiler = Action("actionDeActivateProfiler");
  profiler->trigger();
  EXPECT_TRUE(instance->IsProfilerActive());
  EXPECT_TRUE(profiler->isChecked());
  EXPECT_EQ(profiler->text(), QStringLiteral("Deactivate &Profiler"));
  profiler->trigger();
  EXPECT_FALSE(instance->IsProfilerActive());
  EXPECT_EQ(profiler->text(), QStringLiteral("Activate &Profiler"));
}

} // namespace

namespace {

// A program opened over one that stopped inside a procedure call: no frame
// of the replaced procedures is left, and the new program runs.
TEST_F(RunCommandsTest, AProgramOpenedOverAStoppedOneStartsAtItsOwnMain) {
  OpenCountBlobs();
  StepOverTo(callLine);
  ASSERT_TRUE(Command("actionStepInto"));
  ASSERT_EQ(Pc().first, "count_blobs");
  OpenLines({QStringLiteral("A := 1"), QStringLiteral("B := A + 1")});
  EXPECT_EQ(instance->GetCallDepth(), 1u);
  EXPECT_EQ(Pc(), std::make_pair(std::string("main"), 0));
  ASSERT_TRUE(Command("actionRun"));
  EXPECT_EQ(instance->GetStopMode(), ZenExecInst::StopEnd);
  EXPECT_EQ(ValueOf("B").ToString(), ZenTuple(1, Zlong(2)).ToString());
}

} // namespace
