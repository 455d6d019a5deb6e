// The main instance runs, steps and stops a program on its own thread.

#include "exec_inst_fixture.h"

#include <atomic>
#include <thread>

using namespace exec_test;

namespace {

using Main = ZenExecInstMain;

TEST_F(ExecInstTest, RunsTheMainProcedureToTheEnd) {
  // Changes without force are dropped while a run is going on, unless the
  // call stack is shown live.
  struct Case {
    bool liveCallStack;
    std::vector<int> expected;
  } cases[] = {
      {false, {Main::ChangeRunningStarted, Main::ChangeAllStopped}},
      {true,
       {Main::ChangeRunningStarted, ZenExecInst::ChangeRunBegins,
        ZenExecInst::ChangeRunEnded, Main::ChangeAllStopped}},
  };
  Add("a");
  Add("b");
  Add("c");
  Start();
  for (const Case &c : cases) {
    inst->Reset();
    executed.clear();
    log->Clear();
    inst->SetUpdateCallStack(c.liveCallStack);
    RunAndWait(ZenExecInst::RunContinuous);
    EXPECT_EQ(Executed(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopEnd);
    EXPECT_EQ(inst->GetExecutionState(), ZenExecInst::StateFinished);
    EXPECT_EQ(log->Only({Main::ChangeRunningStarted, Main::ChangeAllStopped,
                         ZenExecInst::ChangeRunBegins,
                         ZenExecInst::ChangeRunEnded}),
              c.expected)
        << c.liveCallStack;
    EXPECT_EQ(inst->GetRunningCount(), 0);
    EXPECT_EQ(inst->GetInRunCount(), 0);
  }
  // Nothing is left: a new run ends at once without waking the thread.
  inst->StartRun(ZenExecInst::RunContinuous, true);
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopEnd);
  EXPECT_EQ(Executed().size(), 3u);
}

TEST_F(ExecInstTest, StepsStopWhereTheRunModeSays) {
  ZenProcedure *sub = program->AddProcedure("p");
  Add(sub, "p0");
  Add(sub, "p1");
  Add("a");
  AddCall(mainProc, sub);
  Add("b");
  Add("c");
  Add("d");
  Start();
  struct Case {
    int mode;
    std::pair<std::string, int> stop;
    size_t depth;
    std::vector<std::string> ran;
  } cases[] = {
      {ZenExecInst::RunStepOver, {"main", 1}, 1, {"a"}},
      {ZenExecInst::RunStepInto, {"p", 0}, 2, {"call p"}},
      {ZenExecInst::RunStepOver, {"p", 1}, 2, {"p0"}},
      {ZenExecInst::RunStepOut, {"main", 2}, 1, {"p1"}},
      {ZenExecInst::RunStepOver, {"main", 3}, 1, {"b"}},
      {ZenExecInst::RunStepNext, {"main", 4}, 1, {"c"}},
  };
  for (const Case &c : cases) {
    executed.clear();
    RunAndWait(c.mode);
    EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopTargetReached) << c.mode;
    EXPECT_EQ(inst->GetExecutionState(), ZenExecInst::StateStopped);
    EXPECT_EQ(Position(), c.stop) << c.mode;
    EXPECT_EQ(inst->GetCallDepth(), c.depth);
    EXPECT_EQ(Executed(), c.ran) << c.mode;
  }
  // Step over a call runs the callee through.
  inst->Reset();
  executed.clear();
  RunAndWait(ZenExecInst::RunStepOver);
  RunAndWait(ZenExecInst::RunStepOver);
  EXPECT_EQ(Position(), (std::pair<std::string, int>{"main", 2}));
  EXPECT_EQ(Executed(), (std::vector<std::string>{"a", "call p", "p0", "p1"}));
}

TEST_F(ExecInstTest, RunToLineStopsBeforeOrAfterTheTarget) {
  for (int i = 0; i < 5; ++i)
    Add("l" + std::to_string(i));
  Start();
  inst->RunToLine(mainProc, nullptr, 3, false);
  ASSERT_TRUE(log->WaitFor(Main::ChangeAllStopped));
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopTargetReached);
  EXPECT_EQ(Position(), (std::pair<std::string, int>{"main", 3}));
  EXPECT_EQ(inst->GetRunToLine(), nullptr);
  // Standing on the target with "execute it": just that line runs.
  inst->RunToLine(mainProc, inst->GetInnermostCall(), 3, true);
  ASSERT_TRUE(log->WaitFor(Main::ChangeAllStopped, 2));
  EXPECT_EQ(Position(), (std::pair<std::string, int>{"main", 4}));
  // Past the end: the last line is the target and runs too.
  inst->RunToLine(mainProc, nullptr, 99, false);
  ASSERT_TRUE(log->WaitFor(Main::ChangeAllStopped, 3));
  EXPECT_EQ(Executed(), (std::vector<std::string>{"l0", "l1", "l2", "l3", "l4"}));
}

TEST_F(ExecInstTest, StopRequestsKeepTheLargerMode) {
  std::mutex gate;
  std::condition_variable entered;
  bool inside = false, release = false;
  Line *hold = Add("hold");
  hold->onExecute = [&](ZenProcCall *) {
    std::unique_lock<std::mutex> guard(gate);
    inside = true;
    entered.notify_all();
    entered.wait(guard, [&] { return release; });
    return 0;
  };
  Add("never");
  Start();
  // Idle: only recorded, and the next run clears it.
  inst->RequestStop(ZenExecInst::StopUser);
  inst->RequestStop(ZenExecInst::StopAbort);
  inst->RequestStop(ZenExecInst::StopTargetReached);
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopAbort);

  inst->StartRun(ZenExecInst::RunContinuous, true);
  {
    std::unique_lock<std::mutex> guard(gate);
    ASSERT_TRUE(entered.wait_for(guard, std::chrono::seconds(10),
                                 [&] { return inside; }));
  }
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopNone);
  EXPECT_EQ(inst->GetExecutionState(), ZenExecInst::StateRunning);
  inst->RequestStop(ZenExecInst::StopBreakpoint);
  inst->RequestStop(ZenExecInst::StopUser);
  {
    std::lock_guard<std::mutex> guard(gate);
    release = true;
  }
  entered.notify_all();
  ASSERT_TRUE(log->WaitFor(Main::ChangeAllStopped));
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopBreakpoint);
  EXPECT_EQ(inst->GetExecutionState(), ZenExecInst::StateStopped);
  EXPECT_EQ(Executed(), (std::vector<std::string>{}));
  EXPECT_EQ(Position(), (std::pair<std::string, int>{"main", 1}));
}

TEST_F(ExecInstTest, AnErrorWithoutTryStopsWithAReport) {
  Add("a");
  Line *fail = Add("fail");
  fail->onExecute = [](ZenProcCall *) { return 5; };
  Add("b");
  Start();
  RunAndWait(ZenExecInst::RunContinuous);
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopException);
  EXPECT_EQ(inst->GetExecutionState(), ZenExecInst::StateStopped);
  EXPECT_EQ(Position(), (std::pair<std::string, int>{"main", 1}));
  ASSERT_EQ(log->exceptions.size(), 1u);
  const ZenException &report = log->exceptions[0];
  EXPECT_EQ(report.GetCode(), 21000);
  EXPECT_EQ(report.GetExtCode(), 5);
  EXPECT_EQ(report.procedureName, "main");
  EXPECT_EQ(report.line, 2);
  EXPECT_EQ(report.callDepth, 1);
  EXPECT_EQ(inst->GetPendingException(), nullptr);
}

TEST_F(ExecInstTest, AReportAnsweredWithoutStopLetsTheRunGoOn) {
  Line *flaky = Add("flaky");
  int calls = 0;
  flaky->onExecute = [&](ZenProcCall *) {
    if (calls++ == 0)
      return 5;
    Record("flaky");
    return 0;
  };
  Add("b");
  Start();
  log->answer = 0;
  RunAndWait(ZenExecInst::RunContinuous);
  EXPECT_EQ(log->exceptions.size(), 1u);
  // The failed line is still the counter: the next step runs it again.
  EXPECT_EQ(Executed(), (std::vector<std::string>{"flaky", "b"}));
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopEnd);
}

TEST_F(ExecInstTest, TryCatchesAnErrorAndTheRunGoesOn) {
  Line *tryLine = Add("try", true);
  Line *fail = Add("fail");
  fail->onExecute = [this](ZenProcCall *) {
    Record("fail");
    return 7;
  };
  Add("skipped");
  Line *catchLine = Add("catch", true);
  Line *endtry = Add("endtry", true);
  Add("after");
  Pair(tryLine, catchLine);
  Pair(catchLine, endtry);
  Start();
  RunAndWait(ZenExecInst::RunContinuous);
  EXPECT_EQ(Executed(), (std::vector<std::string>{"try", "fail", "catch",
                                                  "endtry", "after"}));
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopEnd);
  EXPECT_TRUE(log->exceptions.empty());
  const ZenException *pending = inst->GetPendingException();
  ASSERT_NE(pending, nullptr);
  EXPECT_EQ(pending->GetCode(), 21000);
  EXPECT_EQ(pending->GetExtCode(), 7);
}

TEST_F(ExecInstTest, GiveErrorOffSwallowsErrors) {
  Line *fail = Add("fail");
  fail->onExecute = [this](ZenProcCall *) {
    Record("fail");
    return 9;
  };
  Add("after");
  Start();
  inst->SetGiveError(false);
  EXPECT_TRUE(log->WaitFor(ZenExecInst::ChangeGiveError));
  inst->SetGiveError(false); // no change, no notification
  RunAndWait(ZenExecInst::RunContinuous);
  EXPECT_EQ(Executed(), (std::vector<std::string>{"fail", "after"}));
  EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopEnd);
  EXPECT_TRUE(log->exceptions.empty());
  EXPECT_EQ(log->Only({ZenExecInst::ChangeGiveError}).size(), 1u);
}

TEST_F(ExecInstTest, ACallPushesAndReturns) {
  ZenProcedure *sub = program->AddProcedure("p");
  Add(sub, "p0");
  AddCall(mainProc, sub);
  Add("after");
  Start();
  inst->SetUpdateCallStack(true);
  RunAndWait(ZenExecInst::RunContinuous);
  EXPECT_EQ(Executed(), (std::vector<std::string>{"call p", "p0", "after"}));
  EXPECT_EQ(log->Only({ZenExecInst::ChangeCallPushed,
                       ZenExecInst::ChangeCallReturned}),
            (std::vector<int>{ZenExecInst::ChangeCallPushed,
                              ZenExecInst::ChangeCallReturned}));
  EXPECT_EQ(inst->GetCallDepth(), 1u);
}

TEST_F(ExecInstTest, TerminateEndsTheThread) {
  Add("a");
  Start();
  EXPECT_TRUE(inst->IsLoopRunning());
  EXPECT_NE(inst->GetThreadId(), -1);
  EXPECT_EQ(inst->GetDisplayName(), std::to_string(inst->GetThreadId()) + " (main)");
  inst->Terminate();
  EXPECT_FALSE(inst->IsLoopRunning());
  EXPECT_EQ(inst->GetDisplayName(), "-1 (main)");
  inst->Terminate(); // returns at once
  // The program keeps the instance; destroying the program ends it.
  std::weak_ptr<ZenExecInstMain> weak = inst;
  log.reset();
  inst.reset();
  EXPECT_FALSE(weak.expired());
  program.reset();
  EXPECT_TRUE(weak.expired());
}

TEST_F(ExecInstTest, AnInstanceHeldBeyondItsProgramLetsGoOfIt) {
  Add("a");
  Start();
  std::shared_ptr<ZenExecInstMain> kept = inst;
  log.reset();
  inst.reset();
  program.reset();
  EXPECT_EQ(kept->GetProgram(), nullptr);
  EXPECT_EQ(kept->GetCallDepth(), 0u);
  EXPECT_FALSE(kept->IsLoopRunning());
  kept->StartRun(ZenExecInst::RunContinuous, true); // nothing left
  EXPECT_EQ(kept->GetExecutionState(), ZenExecInst::StateFinished);
}

TEST_F(ExecInstTest, DestroyingTheProgramEndsARunningLoop) {
  Line *spin = Add("spin");
  std::atomic<bool> entered{false};
  spin->onExecute = [&](ZenProcCall *frame) {
    entered.store(true);
    // Loops until the instance is asked to end.
    while (!frame->IsFinished() &&
           !frame->GetExecInst()->IsTerminating())
      std::this_thread::yield();
    return 0;
  };
  Start();
  inst->StartRun(ZenExecInst::RunContinuous, true);
  while (!entered.load())
    std::this_thread::yield();
  log.reset();
  inst.reset();
  program.reset(); // must not hang
  SUCCEED();
}

} // namespace
