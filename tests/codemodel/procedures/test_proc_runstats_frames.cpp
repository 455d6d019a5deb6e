// Call frames of a procedure: reuse, trimming, clean reuse, aborting calls
// and per-call parameter values.

#include "runstats_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenProcCall.h"
#include "execution/ZenProcCallPool.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using runstats_test::CallLine;
using runstats_test::TestInst;

namespace {

ZenTuple Ints(std::initializer_list<Zlong> values) {
  std::vector<Zlong> v(values);
  return ZenTuple(static_cast<Zlong>(v.size()), v.data());
}

ZenValueContainer Value(Zlong number) {
  ZenValueContainer value{ZenVarType(1, 0)};
  value.SetTuple(Ints({number}));
  return value;
}

struct ProcFrames : ::testing::Test {
  ZenProcedure proc{ZenProcedure::KindLocal, nullptr, "p"};
  std::shared_ptr<TestInst> inst = std::make_shared<TestInst>();
  ZenVariable *count = nullptr;

  void SetUp() override {
    proc.GetBody()->InsertLine(new CallLine(nullptr));
    count = proc.GetOrCreateVariableForUse("Count", ZenVarType(1, 0), nullptr,
                                           true, false);
    ASSERT_NE(count, nullptr);
  }
  void TearDown() override { inst->ClearCallStack(); }
};

TEST_F(ProcFrames, RecursionUsesFramesZeroToTwoAndReusesTheSmallestFree) {
  std::vector<ZenProcCall *> calls;
  for (int depth = 0; depth < 3; ++depth)
    calls.push_back(inst->PushFirstCall(&proc));
  ZenProcCallPool &pool = proc.GetCallPool();
  for (uint64_t i = 0; i < 3; ++i)
    EXPECT_EQ(calls[i]->GetCallIndex(), i);
  EXPECT_EQ(pool.GetSize(), 3u);
  EXPECT_EQ(count->GetInstCount(), 3u);
  EXPECT_TRUE(proc.IsCallActive());

  inst->PopCall(false);
  inst->PopCall(false);
  EXPECT_TRUE(pool.IsFree(1));
  EXPECT_TRUE(pool.IsFree(2));
  EXPECT_EQ(inst->PushFirstCall(&proc), calls[1]);
  inst->ClearCallStack();
  // All free, none removed: the pool keeps what it has below 64 frames.
  EXPECT_EQ(pool.GetFreeCount(), 3u);
  EXPECT_EQ(pool.GetSize(), 3u);
  EXPECT_FALSE(proc.IsCallActive());
  EXPECT_EQ(inst->PushFirstCall(&proc), calls[0]);
}

TEST_F(ProcFrames, AFreedFrameLeavesNoValueForTheNextCall) {
  ZenProcCall *outer = inst->PushFirstCall(&proc);
  ZenProcCall *inner = inst->PushFirstCall(&proc);
  count->GetInstFor(outer)->SetValue(Ints({1}));
  count->GetInstFor(inner)->SetValue(Ints({2}));
  inst->PopCall(false);
  EXPECT_FALSE(count->GetInst(1)->IsDefined());
  // The running call keeps its own value.
  ZenTuple kept;
  ASSERT_TRUE(count->GetInst(0)->GetTuple(kept));
  EXPECT_EQ(kept.ToString(), "[1]");
  EXPECT_FALSE(count->GetInstFor(inst->PushFirstCall(&proc))->IsDefined());
}

TEST_F(ProcFrames, TrimmingRemovesOnlyFreeTopFramesAboveSixtyFour) {
  std::vector<ZenProcCall *> calls;
  for (int i = 0; i < 70; ++i)
    calls.push_back(proc.AcquireCall(inst.get()));
  ZenProcCallPool &pool = proc.GetCallPool();
  ASSERT_EQ(pool.GetSize(), 70u);
  for (int i = 64; i < 69; ++i)
    proc.ReleaseCall(calls[i]);
  proc.ReleaseCall(calls[50]);
  EXPECT_EQ(pool.GetSize(), 70u); // none of them was the last frame
  proc.ReleaseCall(calls[69]);
  EXPECT_EQ(pool.GetSize(), 64u);
  EXPECT_EQ(count->GetInstCount(), 64u);
  EXPECT_TRUE(pool.IsFree(50));
  EXPECT_FALSE(pool.IsFree(63));
  // The smallest free index comes first.
  EXPECT_EQ(proc.AcquireCall(inst.get()), calls[50]);
  for (int i = 0; i < 64; ++i)
    proc.ReleaseCall(calls[i]);
  EXPECT_EQ(pool.GetSize(), 64u);
  EXPECT_EQ(pool.GetFreeCount(), 64u);
}

TEST_F(ProcFrames, AbortPopsEveryRunningCallOfTheProcedure) {
  ZenProcedure main(ZenProcedure::KindLocal, nullptr, "caller");
  main.GetBody()->InsertLine(new CallLine(&proc));
  ZenProcCall *bottom = inst->PushFirstCall(&main);
  inst->PushFirstCall(&proc);
  inst->PushFirstCall(&proc);
  proc.AbortProcCalls(nullptr);
  EXPECT_EQ(inst->GetCallDepth(), 1u);
  EXPECT_EQ(inst->GetInnermostCall(), bottom);
  EXPECT_EQ(proc.GetCallPool().GetFreeCount(), proc.GetCallPool().GetSize());
  EXPECT_FALSE(proc.IsCallActive());

  // A procedure running at the bottom of the stack leaves it empty.
  inst->ClearCallStack();
  inst->PushFirstCall(&proc);
  proc.AbortProcCalls(nullptr);
  EXPECT_EQ(inst->GetCallDepth(), 0u);
}

TEST_F(ProcFrames, AbortWithAProgramSparesOtherProgramsCalls) {
  ZenProgram *mine = reinterpret_cast<ZenProgram *>(0x1000);
  ZenProgram *other = reinterpret_cast<ZenProgram *>(0x2000);
  ZenProcedure main(ZenProcedure::KindLocal, nullptr, "caller");
  auto here = std::make_shared<TestInst>(mine);
  auto there = std::make_shared<TestInst>(other);
  for (TestInst *each : {here.get(), there.get()}) {
    each->PushFirstCall(&main);
    each->PushFirstCall(&proc);
  }
  proc.AbortProcCalls(mine);
  EXPECT_EQ(here->GetCallDepth(), 1u);
  EXPECT_EQ(there->GetCallDepth(), 2u);
  EXPECT_EQ(there->GetInnermostCall()->GetProcedure(), &proc);
  here->ClearCallStack();
  there->ClearCallStack();
}

TEST_F(ProcFrames, ParameterValuesGoToOneCallsInstances) {
  proc.SetParamDescr(2, 0, "In", "integer", "");
  proc.SetParamDescr(2, 1, "Other", "integer", "");
  ZenVariable *in = proc.FindVariable("In");
  ZenVariable *other = proc.FindVariable("Other");
  ASSERT_TRUE(in && other);
  ZenProcCall *first = inst->PushFirstCall(&proc);
  ZenProcCall *second = inst->PushFirstCall(&proc);
  proc.SetParameterValuesTyped({Value(7), Value(8)},
                               {-1, -1}, second->GetCallIndex());
  ZenTuple value;
  ASSERT_TRUE(in->GetInstFor(second)->GetTuple(value));
  EXPECT_EQ(value.ToString(), "[7]");
  ASSERT_TRUE(other->GetInstFor(second)->GetTuple(value));
  EXPECT_EQ(value.ToString(), "[8]");
  EXPECT_FALSE(in->GetInstFor(first)->IsDefined());
  // Fewer values than parameters set only the first ones.
  proc.SetParameterValues({Value(9)}, first->GetCallIndex());
  ASSERT_TRUE(in->GetInstFor(first)->GetTuple(value));
  EXPECT_EQ(value.ToString(), "[9]");
  EXPECT_FALSE(other->GetInstFor(first)->IsDefined());
}

} // namespace
