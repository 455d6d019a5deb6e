// The breakpoint manager: registration following the owners, the order of
// its set, its notices, clearing, and breakpoint reads on an interpreter
// thread while the editing thread sets and clears breakpoints.

#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenBreakpointMngr.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenLineBreakpoint.h"
#include "execution/ZenProcCall.h"
#include "execution/ZenVarBreakpoint.h"
#include "infra/ZbException.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "operatordb/ZenOperationId.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace {

class Line : public ZenProcLine {
public:
  Line() : ZenProcLine(ZenOperationId(), "op", nullptr) {
    SetFlags(0xFFFFFFFFu, false, false); // valid
  }
  Line(const Line &other) : ZenProcLine(other) {}
  ZenProcLine *Clone() const override { return new Line(*this); }
  int GetLineKind() const override { return 0; }
  int GetDisplayClass() const override { return 1; }
};

/// Records (kind, object) of one publisher's object notices.
template <class T> class Notices : public ZbSubscriber {
public:
  explicit Notices(ZbPublisher &publisher) {
    new ZbSubscriptionOC<Notices, ZbObjChangeContext<T>>(
        &publisher, this, &Notices::OnChange);
  }
  void OnChange(ZbObjChangeContext<T> *context) {
    seen.emplace_back(context->GetType(), context->GetObject());
  }
  int Count(int kind) const {
    return int(std::count_if(seen.begin(), seen.end(),
                             [kind](auto &s) { return s.first == kind; }));
  }
  std::vector<std::pair<int, T *>> seen;
};

struct BreakpointManager : ::testing::Test {
  ZenBreakpointMngr &manager = *ZenBreakpointMngr::Instance();
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();

  ZenProcLine *Add(ZenProcedure *proc) {
    ZenProcLine *line = new Line;
    proc->GetBody()->InsertLine(line);
    return line;
  }
  ZenProcLine *AddWithBreakpoint(ZenProcedure *proc) {
    ZenProcLine *line = Add(proc);
    line->SetBreakpoint(true);
    return line;
  }
  /// The registered breakpoints of this test's program, in order.
  std::vector<ZenBreakpoint *> Ours() const {
    std::vector<ZenBreakpoint *> out;
    for (ZenBreakpoint *bp : manager.GetBreakpoints())
      if (bp->GetProcedure() && bp->GetProcedure()->GetProgram() == &program)
        out.push_back(bp);
    return out;
  }
};

TEST_F(BreakpointManager, OrderedByProcedureThenVariablesThenLines) {
  ZenProcedure *lower = program.AddProcedure("b");
  ZenProcedure *upper = program.AddProcedure("A");
  ZenProcLine *inB = AddWithBreakpoint(lower);
  ZenProcLine *inA = AddWithBreakpoint(upper);
  std::vector<ZenProcLine *> lines;
  for (int i = 0; i < 4; ++i)
    lines.push_back(Add(main));
  lines[3]->SetBreakpoint(true);
  lines[1]->SetBreakpoint(true);
  ZenVariable small("x", main), capital("X", main);
  small.SetBreakpoint(true);
  capital.SetBreakpoint(true);

  std::vector<ZenBreakpoint *> expected = {
      capital.GetBreakpoint(), small.GetBreakpoint(),
      lines[1]->GetBreakpoint(), lines[3]->GetBreakpoint(),
      inA->GetBreakpoint(), inB->GetBreakpoint()};
  EXPECT_EQ(Ours(), expected);
  EXPECT_EQ(manager.GetBreakpoints(upper),
            std::vector<ZenBreakpoint *>{inA->GetBreakpoint()});
  EXPECT_EQ(manager.GetBreakpoints(main).size(), 4u);
  EXPECT_EQ(lines[1]->GetBreakpoint()->GetLineIndex(), 1);
  EXPECT_EQ(small.GetBreakpoint()->GetLineIndex(), -1);
  EXPECT_EQ(small.GetBreakpoint()->GetVariableName(), "x");
  EXPECT_TRUE(ZenBreakpoint::Less(capital.GetBreakpoint(), small.GetBreakpoint()));
  EXPECT_THROW(ZenBreakpoint::Less(nullptr, small.GetBreakpoint()), ZbException);
}

TEST_F(BreakpointManager, FollowsLinesBetweenProcedures) {
  ZenProcedure *other = program.AddProcedure("other");
  ZenProcLine *line = AddWithBreakpoint(main);
  ZenLineBreakpoint *bp = line->GetBreakpoint();
  Notices<ZenBreakpoint> notices(manager.GetPublisher());

  main->GetBody()->RemoveLine(line);
  EXPECT_FALSE(manager.Contains(bp));
  EXPECT_EQ(line->GetBreakpoint(), bp) << "the line keeps its breakpoint";
  other->GetBody()->InsertLine(line);
  EXPECT_EQ(manager.GetBreakpoints(other), std::vector<ZenBreakpoint *>{bp});
  EXPECT_TRUE(manager.GetBreakpoints(main).empty());
  using Seen = std::vector<std::pair<int, ZenBreakpoint *>>;
  EXPECT_EQ(notices.seen, (Seen{{ZenBreakpointMngr::BreakpointRemoved, bp},
                                {ZenBreakpointMngr::BreakpointAdded, bp}}));

  notices.seen.clear();
  line->SetProcedure(other, true); // set again: re-sorted
  EXPECT_EQ(notices.seen, (Seen{{ZenBreakpointMngr::BreakpointRemoved, bp},
                                {ZenBreakpointMngr::BreakpointAdded, bp}}));
}

TEST_F(BreakpointManager, UnattachedLineRegistersWhenAttached) {
  Notices<ZenBreakpoint> notices(manager.GetPublisher());
  ZenProcLine *line = new Line;
  line->SetBreakpoint(true);
  ZenLineBreakpoint *bp = line->GetBreakpoint();
  EXPECT_FALSE(manager.Contains(bp));
  bp->SetEnabled(false);
  EXPECT_FALSE(bp->IsEnabled());
  EXPECT_TRUE(notices.seen.empty());
  main->GetBody()->InsertLine(line);
  EXPECT_TRUE(manager.Contains(bp));
  EXPECT_EQ(notices.Count(ZenBreakpointMngr::BreakpointAdded), 1);
  bp->SetEnabled(true);
  EXPECT_EQ(notices.Count(ZenBreakpointMngr::BreakpointEnabledChanged), 1);
  bp->SetEnabled(true);
  EXPECT_EQ(notices.Count(ZenBreakpointMngr::BreakpointEnabledChanged), 1);
  EXPECT_TRUE(bp->IsActive());
  EXPECT_TRUE(bp->IsAccessible());
  line->SetFlags(ZenProcLine::SyntaxError, true, false);
  EXPECT_FALSE(bp->IsActive()) << "an invalid line cannot stop";
  EXPECT_FALSE(bp->IsAccessible());
  EXPECT_TRUE(bp->IsEnabled()) << "switched on, but its line cannot be reached";
}

TEST_F(BreakpointManager, AddingAgainAndEqualKeys) {
  ZenProcLine *line = AddWithBreakpoint(main);
  ZenVariable first("v", main), second("v", main);
  first.SetBreakpoint(true);
  Notices<ZenBreakpoint> notices(manager.GetPublisher());
  ZenBreakpoint *bp = line->GetBreakpoint();
  EXPECT_TRUE(manager.Add(bp));
  using Seen = std::vector<std::pair<int, ZenBreakpoint *>>;
  EXPECT_EQ(notices.seen, (Seen{{ZenBreakpointMngr::BreakpointRemoved, bp},
                                {ZenBreakpointMngr::BreakpointAdded, bp}}));
  notices.seen.clear();
  second.SetBreakpoint(true); // same key as the first one's
  EXPECT_FALSE(manager.Contains(second.GetBreakpoint()));
  EXPECT_TRUE(manager.Contains(first.GetBreakpoint()));
  EXPECT_TRUE(notices.seen.empty());
  EXPECT_FALSE(manager.Remove(second.GetBreakpoint()));
}

TEST_F(BreakpointManager, VariableBreakpointNeedsAKnownType) {
  ZenVariable untyped("u", main);
  untyped.SetBreakpoint(true);
  ZenVarBreakpoint *bp = untyped.GetBreakpoint();
  ASSERT_NE(bp, nullptr);
  EXPECT_TRUE(bp->IsEnabled());
  EXPECT_FALSE(bp->IsActive());
  EXPECT_FALSE(bp->IsAccessible());
  EXPECT_EQ(bp->GetVariable(), &untyped);
  EXPECT_FALSE(bp->IsLineBreakpoint());
}

TEST_F(BreakpointManager, VariableBreakpointsCountedByTheirProcedure) {
  ZenJitProc &compiled = *main->GetJitProc();
  auto variable = std::make_unique<ZenVariable>("c", main);
  main->AdjustActiveVarBreakpointCount(1); // an answer of no to start from
  compiled.CheckAndReport(nullptr);
  main->AdjustActiveVarBreakpointCount(-1);
  variable->SetBreakpoint(true);
  EXPECT_EQ(main->GetActiveVarBreakpointCount(), 1);
  EXPECT_EQ(compiled.GetReportedState(), ZenJitProc::StateNo)
      << "an active breakpoint keeps an answer of no";
  variable->GetBreakpoint()->SetEnabled(false);
  EXPECT_EQ(main->GetActiveVarBreakpointCount(), 0);
  EXPECT_EQ(compiled.GetReportedState(), ZenJitProc::StateUnknown);
  variable->GetBreakpoint()->SetEnabled(true);
  EXPECT_EQ(main->GetActiveVarBreakpointCount(), 1);
  variable.reset();
  EXPECT_EQ(main->GetActiveVarBreakpointCount(), 0);
}

TEST_F(BreakpointManager, UnchangedEnabledStateStillReachesCompiledForm) {
  ZenProcLine *line = AddWithBreakpoint(main);
  ZenLineBreakpoint *bp = line->GetBreakpoint();
  ZenJitProc &compiled = *main->GetJitProc();
  bp->SetEnabled(false);
  main->AdjustActiveVarBreakpointCount(1); // an answer of no to start from
  compiled.CheckAndReport(nullptr);
  main->AdjustActiveVarBreakpointCount(-1);
  ASSERT_EQ(compiled.GetReportedState(), ZenJitProc::StateNo);
  Notices<ZenBreakpoint> notices(manager.GetPublisher());
  bp->SetEnabled(false);
  EXPECT_TRUE(notices.seen.empty());
  EXPECT_EQ(compiled.GetReportedState(), ZenJitProc::StateUnknown);
}

TEST_F(BreakpointManager, ClearAllDeletesQuietly) {
  Notices<ZenBreakpoint> notices(manager.GetPublisher());
  manager.ClearAll();
  EXPECT_EQ(notices.seen, (std::vector<std::pair<int, ZenBreakpoint *>>{
                              {ZenBreakpointMngr::BreakpointsCleared, nullptr}}));
  EXPECT_TRUE(manager.GetPublisher().IsEnabled());

  ZenProcLine *a = AddWithBreakpoint(main), *b = AddWithBreakpoint(main);
  ZenVariable variable("w", main);
  variable.SetBreakpoint(true);
  std::vector<int> lineKinds;
  struct LineKinds : ZbSubscriber {
    std::vector<int> *out;
    void OnChange(ZbChangeContext *c) { out->push_back(c->GetType()); }
  } lineWatch;
  lineWatch.out = &lineKinds;
  new ZbSubscriptionOC<LineKinds, ZbChangeContext>(
      &main->GetLinePublisher(), &lineWatch, &LineKinds::OnChange);
  notices.seen.clear();
  manager.GetPublisher().SetEnabled(false); // enabled again afterwards
  manager.GetPublisher().SetEnabled(true);
  manager.ClearAll();
  EXPECT_EQ(notices.Count(ZenBreakpointMngr::BreakpointsCleared), 1);
  EXPECT_EQ(notices.Count(ZenBreakpointMngr::BreakpointRemoved), 0);
  EXPECT_EQ(manager.GetCount(), 0u);
  EXPECT_EQ(a->GetBreakpoint(), nullptr);
  EXPECT_EQ(b->GetBreakpoint(), nullptr);
  EXPECT_EQ(variable.GetBreakpoint(), nullptr);
  EXPECT_EQ(std::count(lineKinds.begin(), lineKinds.end(),
                       int(ZenProcLine::BreakpointRemoved)),
            2);
  EXPECT_TRUE(manager.GetPublisher().IsEnabled());
}

TEST_F(BreakpointManager, ManagerEndTakesTheBreakpointsAlong) {
  ZenProcLine *line = AddWithBreakpoint(main);
  ZenBreakpointMngr::DeleteInstance();
  EXPECT_EQ(ZenBreakpointMngr::Existing(), nullptr);
  EXPECT_EQ(line->GetBreakpoint(), nullptr);
  line->SetBreakpoint(true); // makes a new manager
  ASSERT_NE(ZenBreakpointMngr::Existing(), nullptr);
  EXPECT_TRUE(ZenBreakpointMngr::Existing()->Contains(line->GetBreakpoint()));
}

TEST(BreakpointThreads, InterpreterReadsWhileEditorToggles) {
  bool ownMutex = ZenExecInstEditMutex::Instance() == nullptr;
  ZenExecInstEditMutex::CreateInstance();
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  mutex->RegisterThread();
  ZenProgram program;
  ZenProcLine *line = new Line;
  program.GetMainProcedure()->GetBody()->InsertLine(line);
  ZenProcCall call(program.GetMainProcedure(), 0);
  std::atomic<bool> done{false};
  std::atomic<int> stops{0};
  std::thread interpreter([&] {
    mutex->RegisterThread();
    while (!done.load()) {
      ZenExecInstEditMutex::LockGuard step = mutex->Lock();
      if (line->IsStopPoint(&call))
        ++stops;
      if (ZenLineBreakpoint *bp = line->GetBreakpoint())
        (void)bp->IsActive();
    }
    mutex->UnregisterThread();
  });
  for (int i = 0; i < 2000; ++i) {
    line->SetBreakpoint(true);
    line->SetBreakpoint(false);
  }
  line->SetBreakpoint(true);
  while (stops.load() == 0)
    std::this_thread::yield();
  done = true;
  interpreter.join();
  if (ownMutex)
    delete mutex;
  else
    mutex->UnregisterThread();
}

} // namespace
