// Run-time statistics of procedures and their reset over a program.

#include "runstats_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZenException.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <thread>

using runstats_test::CallLine;

namespace {

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(5)); }

TEST(ProcRunStats, StartsEmptyWithTheLargestFiniteMinimum) {
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  ZenProcedure::RunTimeStatistics stats = proc.GetRunTimeStatistics();
  EXPECT_FALSE(stats.measuring);
  EXPECT_EQ(stats.runCount, 0);
  EXPECT_EQ(stats.minDuration, std::numeric_limits<double>::max());
  EXPECT_EQ(stats.maxDuration, 0.0);
  EXPECT_EQ(stats.totalTime, 0.0);
}

TEST(ProcRunStats, SecondBeginKeepsTheRunAndEndsAccumulate) {
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  proc.BeginRunTimeMeasurement();
  ZenProcedure::RunTimeStatistics begun = proc.GetRunTimeStatistics();
  Pause();
  proc.BeginRunTimeMeasurement(); // a paused run goes on: nothing changes
  ZenProcedure::RunTimeStatistics again = proc.GetRunTimeStatistics();
  EXPECT_EQ(again.runCount, 1);
  EXPECT_EQ(again.startTime, begun.startTime);
  EXPECT_EQ(again.lastMark, begun.lastMark);

  double firstTotal = proc.EndRunTimeMeasurement();
  ZenProcedure::RunTimeStatistics first = proc.GetRunTimeStatistics();
  EXPECT_TRUE(first.measuring); // ending does not stop the measurement
  EXPECT_GT(firstTotal, 0.0);
  EXPECT_DOUBLE_EQ(first.lastDuration, firstTotal);
  Pause();
  double total = proc.EndRunTimeMeasurement();
  ZenProcedure::RunTimeStatistics second = proc.GetRunTimeStatistics();
  // The total is the time since the start; so is the last duration.
  EXPECT_NEAR(total, second.lastMark - second.startTime, 1e-9);
  EXPECT_NEAR(second.lastDuration, total, 1e-9);
  EXPECT_DOUBLE_EQ(second.minDuration, first.lastDuration);
  EXPECT_DOUBLE_EQ(second.maxDuration, second.lastDuration);
  EXPECT_GT(second.maxDuration, second.minDuration);
}

TEST(ProcRunStats, StoppedMeasurementCountsTheNextRun) {
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  proc.BeginRunTimeMeasurement();
  proc.EndRunTimeMeasurement();
  proc.MarkRunTimeMeasurementStopped();
  EXPECT_FALSE(proc.GetRunTimeStatistics().measuring);
  proc.BeginRunTimeMeasurement();
  EXPECT_EQ(proc.GetRunTimeStatistics().runCount, 2);
}

TEST(ProcRunStats, ResetClearsFiguresAndLineStatistics) {
  struct Case {
    int kind;
    bool measuringAfterReset;
  };
  // Only the main procedure's measurement is stopped by a reset.
  for (Case c : {Case{ZenProcedure::KindMain, false},
                 Case{ZenProcedure::KindLocal, true}}) {
    SCOPED_TRACE(c.kind);
    ZenProcedure proc(c.kind, nullptr, "p");
    CallLine *line = new CallLine(nullptr);
    proc.GetBody()->InsertLine(line);
    line->IncrementExecutionCount();
    proc.BeginRunTimeMeasurement();
    proc.EndRunTimeMeasurement();
    proc.ResetRunTimeStatistics();
    ZenProcedure::RunTimeStatistics stats = proc.GetRunTimeStatistics();
    EXPECT_EQ(stats.measuring, c.measuringAfterReset);
    EXPECT_EQ(stats.runCount, 0);
    EXPECT_EQ(stats.minDuration, 1.7976931348623157e308);
    EXPECT_FALSE(std::isinf(stats.minDuration));
    EXPECT_EQ(stats.maxDuration, 0.0);
    EXPECT_EQ(stats.lastDuration, 0.0);
    EXPECT_EQ(stats.totalTime, 0.0);
    EXPECT_EQ(line->GetExecutionCount(), 0);
  }
}

TEST(ProgramRunStats, ResetCoversMainAndTheProceduresItUses) {
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  ZenProcedure *used = program.AddProcedure("used");
  ZenProcedure *nested = program.AddProcedure("nested");
  ZenProcedure *unused = program.AddProcedure("unused");
  main->GetBody()->InsertLine(new CallLine(used));
  used->GetBody()->InsertLine(new CallLine(nested));
  for (ZenProcedure *proc : {main, used, nested, unused}) {
    proc->BeginRunTimeMeasurement();
    proc->EndRunTimeMeasurement();
  }
  program.ResetRuntimeStatistics();
  EXPECT_EQ(main->GetRunTimeStatistics().runCount, 0);
  EXPECT_EQ(used->GetRunTimeStatistics().runCount, 0);
  EXPECT_EQ(nested->GetRunTimeStatistics().runCount, 0);
  EXPECT_EQ(unused->GetRunTimeStatistics().runCount, 1);
  EXPECT_FALSE(main->GetRunTimeStatistics().measuring);
}

TEST(ProgramRunStats, ResetWithoutMainProcedureRaises21030) {
  ZenProgram program;
  std::unique_ptr<ZenProcedure> main(
      program.RemoveProcedure(program.GetMainProcedure()));
  ASSERT_TRUE(main);
  try {
    program.ResetRuntimeStatistics();
    FAIL() << "no exception";
  } catch (const ZenException &e) {
    EXPECT_EQ(e.GetCode(), 21030);
  }
}

} // namespace
