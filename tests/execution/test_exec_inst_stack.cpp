// The call stack of an instance, its settings and channels, and the stops
// that lines and the user cause.

#include "exec_inst_fixture.h"

#include "execution/ZenProcCallPool.h"

#include <thread>

using namespace exec_test;

namespace {

using Main = ZenExecInstMain;
using Where = std::pair<std::string, int>;

/// A line that waits inside its execution until the test lets it go.
struct HeldLine {
  std::mutex lock;
  std::condition_variable changed;
  bool inside = false;
  bool released = false;

  void Install(Line *line) {
    line->onExecute = [this](ZenProcCall *) {
      std::unique_lock<std::mutex> guard(lock);
      inside = true;
      changed.notify_all();
      changed.wait(guard, [this] { return released; });
      return 0;
    };
  }
  bool WaitInside() {
    std::unique_lock<std::mutex> guard(lock);
    return changed.wait_for(guard, std::chrono::seconds(10),
                            [this] { return inside; });
  }
  void Release() {
    std::lock_guard<std::mutex> guard(lock);
    released = true;
    changed.notify_all();
  }
};

TEST(StopModeNames, EveryCodeHasItsName) {
  const char *names[] = {"No stop",
                         "Stop",
                         "Other thread",
                         "User action",
                         "Operator stop()",
                         "Run action completed",
                         "Breakpoint",
                         "Exception",
                         "Blocked",
                         "Reached end of execution",
                         "Reset",
                         "Abort",
                         "Kill",
                         "Stop silently without notifications"};
  for (int code = 0; code < 14; ++code)
    EXPECT_EQ(GetStopModeName(code), names[code]);
  EXPECT_EQ(GetStopModeName(14), "unknown stop mode");
  EXPECT_EQ(GetStopModeName(-1), "unknown stop mode");
}

TEST_F(ExecInstTest, TheMainInstanceStartsInFrameZeroMadeWithTheProcedure) {
  ZenProcCallPool &pool = mainProc->GetCallPool();
  ASSERT_EQ(pool.GetSize(), 1u);
  ZenProcCall *zero = pool.GetCall(0);
  EXPECT_TRUE(pool.IsFree(0));
  Add("a");
  Start();
  EXPECT_EQ(inst->GetInnermostCall(), zero);
  EXPECT_EQ(pool.GetSize(), 1u);
  EXPECT_FALSE(pool.IsFree(0));
}

TEST_F(ExecInstTest, ClearingTheProgramStartsTheInstanceAtTheNewMain) {
  Add("a");
  Start();
  ZenProcedure *oldMain = mainProc;
  ASSERT_EQ(inst->GetInnermostCall()->GetProcedure(), oldMain);
  // The old frames went with their procedures; none may be left behind.
  program->Clear();
  mainProc = program->GetMainProcedure();
  ASSERT_NE(inst->GetInnermostCall(), nullptr);
  EXPECT_EQ(inst->GetInnermostCall()->GetProcedure(), mainProc);
  EXPECT_EQ(inst->GetInnermostCall()->GetCaller(), nullptr);
}

TEST_F(ExecInstTest, CallStackQueriesAnswerSafely) {
  ZenProcedure *sub = program->AddProcedure("p");
  Add(sub, "p0");
  Add("a");
  Start();
  ZenProcCall *bottom = inst->GetInnermostCall();
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(inst->PushCall(nullptr), nullptr); // still announced
  EXPECT_EQ(log->Only({ZenExecInst::ChangeCallPushed}).size(), 1u);
  ZenProcCall *first = inst->PushCall(sub);
  ZenProcCall *second = inst->PushCall(sub);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetCaller(), bottom);
  EXPECT_EQ(second->GetCaller(), first);
  EXPECT_EQ(inst->GetCallDepth(), 3u);
  struct Case {
    int index;
    ZenProcCall *call;
  } cases[] = {{-1, nullptr}, {0, bottom}, {1, first}, {2, second}, {3, nullptr}};
  for (const Case &c : cases)
    EXPECT_EQ(inst->GetCall(c.index), c.call) << c.index;
  EXPECT_EQ(inst->GetCallIndex(second), 2);
  EXPECT_EQ(inst->FindCall(sub), first);
  EXPECT_EQ(inst->FindCallChecked(nullptr), nullptr);
  std::map<ZenProcedure *, int> marks;
  inst->CollectProcedureMarks(marks);
  EXPECT_EQ(marks[mainProc], 1); // no callee mark on the fixture frames
  EXPECT_EQ(marks[sub], 1);

  // A frame of another program's instance is foreign here.
  ZenProgram other;
  std::shared_ptr<Main> otherInst = other.GetExecInst(0);
  ZenProcCall *foreign = otherInst->GetInnermostCall();
  EXPECT_EQ(inst->GetCallIndex(foreign), -1);
  inst->ActivateCall(second, ZenExecInst::NotifyAlways);
  inst->ActivateCall(foreign, ZenExecInst::NotifyAlways);
  EXPECT_EQ(inst->GetActiveCall(), second);

  // Unwinding to an absent frame leaves the bottom frame; popping never
  // removes it.
  inst->UnwindTo(foreign);
  EXPECT_EQ(inst->GetCallDepth(), 1u);
  EXPECT_EQ(inst->GetActiveCall(), nullptr);
  inst->PopCall(true);
  EXPECT_EQ(inst->GetInnermostCall(), bottom);
  EXPECT_EQ(inst->FindCall(sub), nullptr);
}

TEST_F(ExecInstTest, SettingsAndChannels) {
  Add("a");
  Start();
  std::vector<std::string> names;
  EXPECT_EQ(inst->GetExceptionDataNames(names), 8);
  EXPECT_EQ(names, (std::vector<std::string>{
                       "error_code", "add_error_code", "error_message",
                       "add_error_message", "program_line", "operator",
                       "call_stack_depth", "procedure"}));
  std::vector<int> fields;
  EXPECT_EQ(inst->GetExceptionDataFields(fields), 8);
  EXPECT_EQ(fields, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_STREQ(Main::GetExceptionDataName(8), "undefined");

  // While something runs, changes without force are dropped, except the
  // program counter switch.
  inst->IncrementInRun();
  inst->SetUpdateTime(false);
  inst->SetUpdatePc(false);
  inst->DecrementInRun();
  inst->SetUpdateTime(true);
  inst->SetUpdateTime(true); // unchanged: nothing
  EXPECT_EQ(log->Only({Main::ChangeUpdateTime, Main::ChangeUpdatePc}),
            (std::vector<int>{Main::ChangeUpdatePc, Main::ChangeUpdateTime}));
  EXPECT_TRUE(inst->GetInnermostCall()->IsTimingOn());
  inst->SetProfilerActive(true);
  EXPECT_TRUE(inst->GetInnermostCall()->IsCountingOn());

  inst->AdjustCounter(true);
  EXPECT_TRUE(inst->IsCounterPositive());
  inst->AdjustCounter(false);
  EXPECT_FALSE(inst->IsCounterPositive());

  // Without par_start threads every handle is unknown.
  bool stopped = true;
  EXPECT_FALSE(inst->CheckThreadsRunning(ZenTuple(), stopped));
  EXPECT_FALSE(stopped);
  try {
    inst->CheckThreadsRunning(ZenTuple(1, Zlong(77)), stopped);
    FAIL() << "no error";
  } catch (const ZenException &e) {
    EXPECT_EQ(e.GetCode(), 21064);
    EXPECT_EQ(e.GetMessage(), "Invalid thread handle: 77");
  }
  EXPECT_EQ(inst->GetActiveThread(), inst.get());
  inst->SelectNextActiveThread(ZenExecInst::NotifyAlways);
  EXPECT_EQ(inst->GetActiveThread(), inst.get());
  EXPECT_EQ(inst->ExecuteSingleLine(nullptr, inst->GetCurrentLine()), 1);
}

TEST_F(ExecInstTest, ASingleLineRunsWithoutMovingTheCounter) {
  Add("a");
  Line *b = Add("b");
  Start();
  ZenProcCall *call = inst->GetInnermostCall();
  EXPECT_EQ(call->ExecuteLineDirect(b), 0);
  EXPECT_EQ(Executed(), (std::vector<std::string>{"b"}));
  EXPECT_EQ(Position(), (Where{"main", 0}));
  EXPECT_EQ(inst->GetRunMode(), ZenExecInst::RunSingleLine);
  EXPECT_EQ(inst->GetStepCount(), 1);
}

TEST_F(ExecInstTest, LinesAndFramesAskForStops) {
  Add("a");
  Line *stop = Add("stop");
  Line *watch = Add("watch");
  watch->onExecute = [](ZenProcCall *frame) {
    frame->SetStopAfterLine(true); // a watched variable changed
    return 0;
  };
  Add("b");
  stop->stops = true;
  Start();
  struct Case {
    int stopMode;
    Where at;
  } cases[] = {
      {ZenExecInst::StopOperator, {"main", 1}},
      {ZenExecInst::StopBreakpoint, {"main", 3}},
      {ZenExecInst::StopEnd, {"main", 4}},
  };
  for (const Case &c : cases) {
    RunAndWait(ZenExecInst::RunContinuous);
    EXPECT_EQ(inst->GetStopMode(), c.stopMode);
    EXPECT_EQ(Position(), c.at);
  }
}

TEST_F(ExecInstTest, ARunRequestDuringAStepIsTakenOver) {
  HeldLine held;
  held.Install(Add("hold"));
  Add("b");
  Add("c");
  Start();
  inst->StartRun(ZenExecInst::RunStepOver, true);
  ASSERT_TRUE(held.WaitInside());
  inst->StartRun(ZenExecInst::RunStepOver, true); // ignored
  inst->StartRun(ZenExecInst::RunContinuous, true);
  EXPECT_EQ(inst->GetRunMode(), ZenExecInst::RunContinuous);
  held.Release();
  ASSERT_TRUE(log->WaitFor(Main::ChangeAllStopped));
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopEnd);
  EXPECT_EQ(Executed(), (std::vector<std::string>{"b", "c"}));
  // Only the run request counts; the ignored step changed nothing.
  EXPECT_EQ(log->Only({ZenExecInst::ChangeRunWhileBusy}).size(), 1u);
  EXPECT_EQ(log->Only({Main::ChangeRunningStarted, Main::ChangeAllStopped}),
            (std::vector<int>{Main::ChangeRunningStarted, Main::ChangeAllStopped}));
}

TEST_F(ExecInstTest, APausedLoopWaitsUntilResumed) {
  Add("a");
  Add("b");
  Start();
  inst->SetPaused(true);
  inst->StartRun(ZenExecInst::RunContinuous, true);
  for (int i = 0; i < 10000 && inst->GetExecutionState() != ZenExecInst::StateWaiting; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_EQ(inst->GetExecutionState(), ZenExecInst::StateWaiting);
  EXPECT_TRUE(Executed().empty());
  inst->SetPaused(false);
  ASSERT_TRUE(log->WaitFor(Main::ChangeAllStopped));
  EXPECT_EQ(Executed(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(inst->GetExecutionState(), ZenExecInst::StateFinished);
}

TEST_F(ExecInstTest, ResetAndAbortOfAProcedureCall) {
  ZenProcedure *sub = program->AddProcedure("p");
  Add(sub, "p0");
  Add(sub, "p1");
  AddCall(mainProc, sub);
  Add("after");
  Start();
  RunAndWait(ZenExecInst::RunStepInto);
  RunAndWait(ZenExecInst::RunStepOver);
  ASSERT_EQ(Position(), (Where{"p", 1}));
  ZenProcCall *callee = inst->GetInnermostCall();

  // Reset: a fresh frame of the procedure at its first line.
  inst->ResetProcCall(callee);
  EXPECT_EQ(Position(), (Where{"p", 0}));
  EXPECT_EQ(inst->GetCallDepth(), 2u);
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopReset);
  EXPECT_EQ(log->Only({ZenExecInst::ChangeCallReset}).size(), 1u);

  // Abort: the caller stands on its call line again.
  inst->AbortProcCall(inst->GetInnermostCall(), false);
  EXPECT_EQ(Position(), (Where{"main", 0}));
  EXPECT_EQ(inst->GetCallDepth(), 1u);
  EXPECT_FALSE(inst->GetInnermostCall()->HasCallee());
  EXPECT_EQ(log->Only({ZenExecInst::ChangeCallAborted}).size(), 1u);
  executed.clear();
  RunAndWait(ZenExecInst::RunContinuous);
  EXPECT_EQ(Executed(), (std::vector<std::string>{"call p", "p0", "p1", "after"}));
}

TEST_F(ExecInstTest, RunToAFrameNotOnTheStackStopsAtOnce) {
  Add("a");
  Add("b");
  Add("c");
  Start();
  ZenProcCall detached(mainProc, 99);
  inst->RunToLine(mainProc, &detached, 2, false);
  ASSERT_TRUE(log->WaitFor(Main::ChangeAllStopped));
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopTargetReached);
  EXPECT_EQ(Executed(), (std::vector<std::string>{"a"}));
}

} // namespace
