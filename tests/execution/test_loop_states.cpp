// Loop states per call of a for-loop line and the jump lines of a block.

#include "exec_test_support.h"

#include "codemodel/lines/control/ZenForLoopState.h"
#include "codemodel/lines/control/ZenForLoopStateList.h"
#include "codemodel/lines/control/ZenJumpLineList.h"
#include "codemodel/procedures/ZenProcBody.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>

using namespace exec_test;

namespace {

TEST(ForLoopStateList, LookupGrowsEmptySlotsUpToTheCallId) {
  ZenForLoopStateList states;
  ZenForLoopState *third = states.GetLoopState(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(states.GetLoopStateCount(), 4u);
  EXPECT_FALSE(third->advancePending);
  EXPECT_FALSE(third->running);
  EXPECT_EQ(states.GetLoopState(3), third); // created once
  EXPECT_EQ(states.GetLoopStateCount(), 4u);
  EXPECT_NE(states.GetLoopState(1), third); // one per call
  EXPECT_EQ(states.GetLoopStateCount(), 4u);
}

TEST(ForLoopStateList, EndingAndDroppingSlots) {
  ZenForLoopStateList states;
  ZenForLoopState *state = states.GetLoopState(1);
  state->StartInteger(0, 1, 3);
  states.EndLoop(5); // beyond the slots: nothing
  EXPECT_TRUE(state->running);
  states.EndLoop(0); // empty slot: nothing
  states.EndLoop(1);
  EXPECT_FALSE(state->running);
  EXPECT_EQ(states.GetLoopState(1), state); // the state stays

  states.PopLoopState(); // slot 1 with its state
  EXPECT_EQ(states.GetLoopStateCount(), 1u);
  states.PopLoopState(); // empty slot 0
  EXPECT_EQ(states.GetLoopStateCount(), 0u);
  states.PopLoopState(); // nothing left
  EXPECT_EQ(states.GetLoopStateCount(), 0u);
}

TEST(ForLoopStateList, CopyStartsWithoutStates) {
  ZenForLoopStateList states;
  states.GetLoopState(2);
  ZenForLoopStateList copy(states);
  EXPECT_EQ(copy.GetLoopStateCount(), 0u);
  EXPECT_EQ(states.GetLoopStateCount(), 3u);
}

// Runs a loop as its line does: test, body, advance; returns the passes.
std::vector<double> RunLoop(ZenForLoopState &state) {
  std::vector<double> passes;
  while (state.EvaluateCondition() && passes.size() < 100) {
    passes.push_back(state.GetCurrentAsReal());
    state.advancePending = true;
    state.AdvanceIfPending();
  }
  return passes;
}

TEST(ForLoopState, PassesInBothModesAndDirections) {
  struct Case {
    bool integer;
    double start, step, end;
    std::vector<double> passes;
  } cases[] = {
      {true, 1, 1, 3, {1, 2, 3}},
      {true, 3, -1, 1, {3, 2, 1}},
      {true, 0, 2, 4.9, {0, 2, 4}}, // a real End is truncated
      {true, 1, 1, 0, {}},
      {false, 0, 0.5, 1, {0, 0.5, 1}},
      {false, 1, -0.5, 0, {1, 0.5, 0}},
  };
  for (const Case &c : cases) {
    ZenForLoopState state;
    if (c.integer)
      state.StartInteger(static_cast<int64_t>(c.start),
                         static_cast<int64_t>(c.step), c.end);
    else
      state.StartReal(c.start, c.step, c.end);
    EXPECT_EQ(state.ascending, c.step > 0);
    EXPECT_EQ(RunLoop(state), c.passes) << c.start << " " << c.step << " " << c.end;
  }
}

TEST(ForLoopState, AdvancesOnlyWhenRunningAndPending) {
  ZenForLoopState state;
  state.StartInteger(5, 1, 10);
  EXPECT_FALSE(state.AdvanceIfPending()); // entered from above
  EXPECT_EQ(state.current.i, 5);
  state.advancePending = true;
  state.running = false; // ended from outside: start afresh instead
  EXPECT_FALSE(state.AdvanceIfPending());
  EXPECT_EQ(state.current.i, 5);
}

TEST(ForLoopState, LeavingIntegerModeKeepsTheNumbers) {
  ZenForLoopState state;
  state.StartInteger(1, 2, 7);
  state.LeaveIntegerMode();
  EXPECT_FALSE(state.integerMode);
  EXPECT_EQ(state.step.d, 2.0);
  EXPECT_EQ(state.end.d, 7.0);
  EXPECT_EQ(state.current.d, 1.0);
}

TEST(ForLoopState, IntegerOverflowEndsTheLoop) {
  const int64_t max = std::numeric_limits<int64_t>::max();
  ZenForLoopState state;
  state.StartInteger(max - 1, 1, 1e300); // End saturates at the maximum
  EXPECT_EQ(state.end.i, max);
  EXPECT_EQ(RunLoop(state), (std::vector<double>{double(max - 1), double(max)}));
  EXPECT_FALSE(state.running);
}

/// A break line: names the block it is attached to.
struct JumpLine : Line {
  JumpLine() : Line("break", true) {}
  ZenJumpLineList *block = nullptr;
};

void AttachTo(JumpLine *line, ZenJumpLineList *block) {
  ZenJumpLineList::Attach(line, line->block, block);
  line->block = block;
}

bool ClearLink(ZenProcLine *line) {
  auto *jump = static_cast<JumpLine *>(line);
  bool named = jump->block != nullptr;
  jump->block = nullptr;
  return named;
}

TEST(JumpLineList, AttachingMovesALineBetweenBlocks) {
  ZenJumpLineList first, second;
  JumpLine a, b;
  AttachTo(&a, &first);
  AttachTo(&b, &first);
  AttachTo(&a, &first); // already there: nothing added
  EXPECT_EQ(first.GetCount(), 2u);
  EXPECT_EQ(first.At(0), &a);
  AttachTo(&a, &second);
  EXPECT_EQ(first.GetCount(), 1u);
  EXPECT_FALSE(first.Contains(&a));
  EXPECT_EQ(second.At(0), &a);
}

TEST(JumpLineList, DetachingAllMarksLinesWithoutBlock) {
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  auto *a = new JumpLine(), *b = new JumpLine(), *stale = new JumpLine();
  for (JumpLine *line : {a, b, stale})
    proc.GetBody()->InsertLine(line);
  b->SetFlags(ZenProcLine::BlockBeginMissing, true, false);
  b->SetFlags(ZenProcLine::PredecessorError, true, false);
  ZenJumpLineList list;
  AttachTo(a, &list);
  AttachTo(b, &list);
  AttachTo(stale, &list);
  stale->block = nullptr; // its link went already: flags stay

  std::map<ZenProcLine *, int> changes;
  struct Recorder : ZbSubscriber {
    std::map<ZenProcLine *, int> *changes;
    void OnChange(ZbObjChangeContext<ZenProcLine> *context) {
      if (context->GetType() == ZenProcLine::FlagsChanged)
        ++(*changes)[context->GetObject()];
    }
  } recorder;
  recorder.changes = &changes;
  new ZbSubscriptionOC<Recorder, ZbObjChangeContext<ZenProcLine>>(
      &proc.GetLinePublisher(), &recorder, &Recorder::OnChange);

  list.DetachAll(true, ClearLink);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(a->block, nullptr);
  EXPECT_EQ(a->GetFlags(), uint32_t(ZenProcLine::BlockBeginMissing));
  EXPECT_EQ(b->GetFlags(), uint32_t(ZenProcLine::BlockBeginMissing));
  EXPECT_EQ(stale->GetFlags(), 0u);
  EXPECT_EQ(changes[a], 1);
  EXPECT_EQ(changes[b], 1); // its flag word changed as well
  EXPECT_EQ(changes[stale], 0);

  // Without notify the flags change silently.
  AttachTo(stale, &list);
  list.DetachAll(false, ClearLink);
  EXPECT_EQ(stale->GetFlags(), uint32_t(ZenProcLine::BlockBeginMissing));
  EXPECT_EQ(changes[stale], 0);
}

TEST(ProcedureLoopStates, LastCallOfAnIdDropsItsLoopSlot) {
  // The pool drops frames above 63; their for-loop slots go with them.
  struct ForLine : Line {
    ForLine() : Line("for", true) {}
    int GetLoopStateCount() const override {
      return static_cast<int>(states.GetLoopStateCount());
    }
    void PopLoopState() override { states.PopLoopState(); }
    ZenForLoopStateList states;
  };
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  auto *loop = new ForLine();
  proc.GetBody()->InsertLine(loop);
  auto inst = std::make_shared<Inst>();
  for (int depth = 0; depth < 66; ++depth)
    loop->states.GetLoopState(inst->Push(&proc)->GetCallIndex());
  EXPECT_EQ(loop->states.GetLoopStateCount(), 66u);
  while (!inst->stack.empty())
    inst->Pop();
  EXPECT_EQ(loop->states.GetLoopStateCount(), 64u);
}

} // namespace
