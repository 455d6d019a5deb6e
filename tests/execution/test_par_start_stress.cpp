// Thread start, stop, reset and program destruction repeated over many
// program lifetimes in one process: the clean-up of sub-threads must never
// touch an instance or a program that is already gone.
//
// ZEPH_PAR_START_ROUNDS raises the number of rounds (a few by default, so
// the suite stays fast; a thousand for a stress run under the sanitizers).

#include "program_text_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

int Rounds() {
  const char *text = std::getenv("ZEPH_PAR_START_ROUNDS");
  int rounds = text ? std::atoi(text) : 0;
  return rounds > 0 ? rounds : 20;
}

class ParStartStress : public exec_test::ProgramTextTest {
protected:
  /// Procedure `name` counts to N and answers N.
  ZenProcedure *AddCounter(const std::string &name) {
    ZenProcedure *proc = AddProcedure(name, {"N"}, {"Out"});
    Write(proc, {"Out := 0", "for I := 1 to N by 1", "Out := Out + 1", "endfor"});
    return proc;
  }
  static bool Eventually(const std::function<bool()> &done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  /// Ends one program lifetime and begins the next.
  void NextProgram() {
    TearDown();
    SetUp();
  }
};

// A finished thread whose last handle is dropped, then the program ends.
TEST_F(ParStartStress, FinishedThreadsAcrossProgramLifetimes) {
  for (int round = 0; round < Rounds(); ++round) {
    SCOPED_TRACE(round);
    AddCounter("count_to");
    Write({"par_start<T> : count_to (3, R)", "par_join ([T])", "T := 0"});
    Start();
    RunAndWait(8);
    ASSERT_EQ(inst->GetStopMode(), 9);
    NextProgram();
  }
}

// Threads stopped at a breakpoint and while running, reset, then the
// program is destroyed.
TEST_F(ParStartStress, StopResetAndDestroyAcrossProgramLifetimes) {
  for (int round = 0; round < Rounds(); ++round) {
    SCOPED_TRACE(round);
    ZenProcedure *loopA = AddCounter("loop_a");
    AddCounter("loop_b");
    Write({"par_start<T1> : loop_a (2000, R1)",
           "par_start<T2> : loop_b (100000000, R2)", "par_join ([T1, T2])"});
    loopA->GetBody()->GetLine(2)->SetBreakpoint(true);
    Start();
    inst->StartRun(8, true);
    ASSERT_TRUE(log->WaitFor(ZenExecInstMain::ChangeAllStopped));
    // The breakpoint stopped loop_a; the other threads stopped with it.
    ASSERT_EQ(inst->GetStopMode(), ZenExecInst::StopOtherThread);
    inst->StopAll(ZenExecInst::StopUser);
    inst->Reset();
    EXPECT_EQ(inst->GetSubThreadCount(), 0u);
    NextProgram();
  }
}

// Alternating the two kinds, as two tests that follow each other do.
TEST_F(ParStartStress, AlternatingLifetimes) {
  for (int round = 0; round < Rounds(); ++round) {
    SCOPED_TRACE(round);
    AddCounter("count_to");
    Write({"par_start<T> : count_to (3, R)", "par_join ([T])", "T := 0"});
    Start();
    RunAndWait(8);
    NextProgram();
    AddCounter("loop_a");
    AddCounter("loop_b");
    Write({"par_start<T1> : loop_a (2000, R1)",
           "par_start<T2> : loop_b (100000000, R2)", "par_join ([T1, T2])"});
    Start();
    inst->StartRun(8, true);
    ASSERT_TRUE(Eventually([&] { return inst->GetSubThreadCount() == 2; }));
    inst->StopAll(ZenExecInst::StopUser);
    ASSERT_TRUE(log->WaitFor(ZenExecInstMain::ChangeAllStopped));
    inst->Reset();
    NextProgram();
  }
}

} // namespace
