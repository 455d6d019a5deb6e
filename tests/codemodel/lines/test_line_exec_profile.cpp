// Run-time statistics of a line: committed, provisional and timing off.

#include "line_exec_test_support.h"

#include "../procedures/proc_test_support.h"

#include <cfloat>

using namespace line_exec_test;

namespace {

struct ProfileTest : LineFrame {
  ZenProcLine *line = nullptr;
  void SetUp() override {
    line = AddOp("count_seconds", {"S"});
    Start();
    call->SetTimingOn(true);
  }
  /// One execution lasting `total` seconds whose operator took `op`.
  ZenProcLine::ProfileTimes Once(double total, double op, bool subCall = false) {
    call->SetTimestamp(0, 100);
    call->SetTimestamp(1, 100);
    call->SetTimestamp(2, 100 + op);
    call->SetTimestamp(3, 100 + total);
    call->SetInSubCall(subCall);
    return line->AccumulateProfile(call);
  }
};

TEST_F(ProfileTest, CommittedFiguresCollectMinMaxLastSum) {
  EXPECT_EQ(line->GetTotalTime().min, DBL_MAX);
  Once(2, 1);
  ZenProcLine::ProfileTimes times = Once(4, 0.5);
  EXPECT_DOUBLE_EQ(times.total, 4);
  EXPECT_DOUBLE_EQ(times.op, 0.5);
  Once(3, 2);
  const ZenProcLine::ProfileStats &total = line->GetTotalTime();
  EXPECT_DOUBLE_EQ(total.min, 2);
  EXPECT_DOUBLE_EQ(total.max, 4);
  EXPECT_DOUBLE_EQ(total.last, 3);
  EXPECT_DOUBLE_EQ(total.sum, 9);
  const ZenProcLine::ProfileStats &op = line->GetOperatorTime();
  EXPECT_DOUBLE_EQ(op.min, 0.5);
  EXPECT_DOUBLE_EQ(op.max, 2);
  EXPECT_DOUBLE_EQ(op.sum, 3.5);
  EXPECT_FALSE(line->IsProfileProvisional());

  line->ResetProfile();
  EXPECT_EQ(line->GetTotalTime().min, DBL_MAX);
  EXPECT_EQ(line->GetTotalTime().sum, 0);
  EXPECT_EQ(line->GetExecutionCount(), 0);
}

TEST_F(ProfileTest, ProvisionalFiguresWhileTheCalleeRuns) {
  Once(2, 1);
  Once(4, 1);
  Once(5, 0.5, true); // the call line waits for its procedure
  EXPECT_TRUE(line->IsProfileProvisional());
  const ZenProcLine::ProfileStats &shown = line->GetTotalTime();
  EXPECT_DOUBLE_EQ(shown.sum, 11);
  EXPECT_DOUBLE_EQ(shown.max, 5);
  EXPECT_DOUBLE_EQ(shown.min, 2);
  EXPECT_DOUBLE_EQ(shown.last, 4);
  EXPECT_DOUBLE_EQ(line->GetOperatorTime().min, 0.5);
  // The committed figures do not count it yet.
  EXPECT_DOUBLE_EQ(line->GetCommittedTotalTime().sum, 6);
  EXPECT_DOUBLE_EQ(line->GetCommittedTotalTime().max, 4);

  Once(7, 1); // the callee returned
  EXPECT_FALSE(line->IsProfileProvisional());
  EXPECT_DOUBLE_EQ(line->GetTotalTime().sum, 13);
  EXPECT_DOUBLE_EQ(line->GetTotalTime().last, 7);
}

TEST_F(ProfileTest, TimingOffChangesOnlyTheLastValues) {
  Once(2, 1);
  Once(4, 3);
  call->SetTimingOn(false);
  ZenProcLine::ProfileTimes times = Once(9, 9);
  EXPECT_EQ(times.total, -1);
  EXPECT_EQ(times.op, -1);
  for (const ZenProcLine::ProfileStats *stats :
       {&line->GetTotalTime(), &line->GetOperatorTime()}) {
    EXPECT_EQ(stats->last, -1);
    EXPECT_GT(stats->min, 0);
    EXPECT_GT(stats->sum, 0);
  }
  EXPECT_DOUBLE_EQ(line->GetTotalTime().sum, 6);
  EXPECT_DOUBLE_EQ(line->GetTotalTime().min, 2);
  EXPECT_DOUBLE_EQ(line->GetOperatorTime().max, 3);
}

TEST_F(ProfileTest, CopiesCarryTheStatistics) {
  Once(2, 1);
  line->SetProfilingEnabled(false, false);
  std::unique_ptr<ZenProcLine> copy(line->Clone());
  EXPECT_DOUBLE_EQ(copy->GetTotalTime().sum, 2);
  EXPECT_TRUE(copy->IsProfilingEnabled());
  EXPECT_EQ(copy->GetUseCount(), 0);
}

TEST_F(ProfileTest, EnablingPublishesOnlyChanges) {
  proc_test::KindRecorder recorder(proc->GetLinePublisher());
  line->SetProfilingEnabled(true, true); // unchanged
  line->SetProfilingEnabled(false, false);
  line->SetProfilingEnabled(true, true);
  line->PublishProfilingChanged();
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1117, 1117}));
}

TEST_F(ProfileTest, BaseStepTakesBothOperatorStamps) {
  call->SetTimestamp(1, -1);
  call->SetTimestamp(2, -1);
  EXPECT_EQ(line->ZenProcLine::Execute(call), 0);
  EXPECT_GT(call->GetTimestamp(1), 0);
  EXPECT_EQ(call->GetTimestamp(1), call->GetTimestamp(2));
}

} // namespace
