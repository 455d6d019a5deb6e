// The execution instance measures its start procedure's run time while the
// profiler is on: one measured run per program run, however often it stops.

#include "exec_inst_fixture.h"

using namespace exec_test;

namespace {

using Stats = ZenProcedure::RunTimeStatistics;

TEST_F(ExecInstTest, ProfiledProgramRunsAreMeasuredOnce) {
  Add("a");
  Add("b");
  Start();
  inst->SetProfilerActive(true);
  RunAndWait(ZenExecInst::RunContinuous);
  Stats first = mainProc->GetRunTimeStatistics();
  EXPECT_EQ(first.runCount, 1);
  EXPECT_FALSE(first.measuring); // the main procedure returned
  EXPECT_GE(first.totalTime, 0.0);
  EXPECT_EQ(first.minDuration, first.lastDuration);

  // Stepping through a second run: it stops after each step but stays one
  // measured run until the program ends.
  inst->Reset();
  RunAndWait(ZenExecInst::RunStepOver);
  Stats paused = mainProc->GetRunTimeStatistics();
  EXPECT_EQ(paused.runCount, 2);
  EXPECT_TRUE(paused.measuring);
  RunAndWait(ZenExecInst::RunContinuous);
  Stats second = mainProc->GetRunTimeStatistics();
  EXPECT_EQ(second.runCount, 2);
  EXPECT_FALSE(second.measuring);
  EXPECT_GE(second.totalTime, paused.totalTime);

  // Without the profiler nothing is measured.
  inst->SetProfilerActive(false);
  inst->Reset();
  RunAndWait(ZenExecInst::RunContinuous);
  EXPECT_EQ(mainProc->GetRunTimeStatistics().runCount, 2);

  program->ResetRuntimeStatistics();
  EXPECT_EQ(mainProc->GetRunTimeStatistics().runCount, 0);
}

} // namespace
