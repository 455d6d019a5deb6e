// Breakpoints, bookmarks and run-to markers of program lines: which lines
// take them, the change kinds 1115/1116, what copies and destruction do, and
// when execution stops before a line.

#include "../procedures/proc_test_support.h"

#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenBookmark.h"
#include "execution/ZenBookmarkMngr.h"
#include "execution/ZenBreakpointMngr.h"
#include "execution/ZenLineBreakpoint.h"
#include "execution/ZenProcCall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace proc_test;

namespace {

class NoExecLine : public TestLine {
public:
  NoExecLine() : TestLine(ZenOperationId(), "note", nullptr) {}
  bool IsExecutable() const override { return false; }
};

struct LineMarks : ::testing::Test {
  ZenProgram program;
  ZenProcedure *proc = program.GetMainProcedure();
  ZenProcBody &body = *proc->GetBody();
  KindRecorder kinds{proc->GetLinePublisher()};

  ZenProcLine *Add(ZenProcLine *line) {
    body.InsertLine(line);
    kinds.kinds.clear();
    return line;
  }
  int Count(int kind) const {
    return int(std::count(kinds.kinds.begin(), kinds.kinds.end(), kind));
  }
};

TEST_F(LineMarks, BreakpointsOnlyOnExecutableLines) {
  ZenProcLine *note = Add(new NoExecLine);
  note->SetBreakpoint(true);
  EXPECT_EQ(note->GetBreakpoint(), nullptr);
  std::unique_ptr<ZenProcLine> patternLine(MakeUnresolved());
  patternLine->SetBreakpoint(true);
  note->SetBreakpointLike(patternLine->GetBreakpoint());
  EXPECT_EQ(note->GetBreakpoint(), nullptr);
  EXPECT_TRUE(kinds.kinds.empty());
}

TEST_F(LineMarks, SetAndClearPublishBreakpointKind) {
  ZenProcLine *line = Add(MakeUnresolved());
  line->SetBreakpoint(true);
  ZenLineBreakpoint *bp = line->GetBreakpoint();
  ASSERT_NE(bp, nullptr);
  EXPECT_TRUE(bp->IsEnabled());
  EXPECT_TRUE(line->IsBreakpointActive());
  EXPECT_EQ(bp->GetLine(), line);
  EXPECT_EQ(Count(ZenProcLine::BreakpointRemoved), 1);
  line->SetBreakpoint(true); // already there: no second breakpoint
  EXPECT_EQ(line->GetBreakpoint(), bp);
  EXPECT_EQ(Count(ZenProcLine::BreakpointRemoved), 1);

  bp->SetEnabled(false);
  EXPECT_FALSE(line->IsBreakpointActive());
  EXPECT_EQ(Count(ZenProcLine::BreakpointRemoved), 2);
  bp->SetEnabled(false); // unchanged: nothing published
  EXPECT_EQ(Count(ZenProcLine::BreakpointRemoved), 2);

  line->SetBreakpoint(false);
  EXPECT_EQ(line->GetBreakpoint(), nullptr);
  EXPECT_EQ(Count(ZenProcLine::BreakpointRemoved), 3);
  line->SetBreakpoint(false);
  EXPECT_EQ(Count(ZenProcLine::BreakpointRemoved), 3);
}

TEST_F(LineMarks, DestroyedBreakpointClearsTheLineLink) {
  ZenProcLine *line = Add(MakeUnresolved());
  line->SetBreakpoint(true);
  ZenLineBreakpoint *bp = line->GetBreakpoint();
  ASSERT_TRUE(ZenBreakpointMngr::Instance()->Contains(bp));
  kinds.kinds.clear();
  delete bp; // as the breakpoint view does
  EXPECT_EQ(line->GetBreakpoint(), nullptr);
  EXPECT_FALSE(ZenBreakpointMngr::Instance()->Contains(bp));
  EXPECT_EQ(Count(ZenProcLine::BreakpointRemoved), 1);
}

TEST_F(LineMarks, BreakpointFollowsAPattern) {
  struct Case {
    bool hasOwn, ownEnabled, patternEnabled;
  } cases[] = {{false, false, true},
               {false, false, false},
               {true, true, false},
               {true, false, true}};
  std::unique_ptr<ZenProcLine> patternLine(MakeUnresolved());
  patternLine->SetBreakpoint(true);
  ZenLineBreakpoint *pattern = patternLine->GetBreakpoint();
  for (const Case &c : cases) {
    ZenProcLine *line = Add(MakeUnresolved());
    if (c.hasOwn) {
      line->SetBreakpoint(true);
      line->GetBreakpoint()->SetEnabled(c.ownEnabled);
    }
    ZenLineBreakpoint *own = line->GetBreakpoint();
    pattern->SetEnabled(c.patternEnabled);
    line->SetBreakpointLike(pattern);
    ASSERT_NE(line->GetBreakpoint(), nullptr);
    if (c.hasOwn) {
      EXPECT_EQ(line->GetBreakpoint(), own) << "the line keeps its own";
    }
    EXPECT_EQ(line->GetBreakpoint()->IsEnabled(), c.patternEnabled);
    line->SetBreakpointLike(nullptr);
    EXPECT_EQ(line->GetBreakpoint(), nullptr);
  }
}

TEST_F(LineMarks, BookmarksOnAnyLine) {
  for (ZenProcLine *line : {Add(MakeUnresolved()), Add(new NoExecLine)}) {
    kinds.kinds.clear();
    line->SetBookmark(true);
    ASSERT_TRUE(line->IsBookmarked());
    EXPECT_EQ(line->GetBookmark()->GetLine(), line);
    EXPECT_TRUE(ZenBookmarkMngr::Instance()->Contains(line->GetBookmark()));
    line->SetBookmark(true);
    EXPECT_EQ(Count(ZenProcLine::BookmarkChanged), 1);
    ZenBookmark *bookmark = line->GetBookmark();
    line->SetBookmark(false);
    EXPECT_FALSE(line->IsBookmarked());
    EXPECT_FALSE(ZenBookmarkMngr::Instance()->Contains(bookmark));
    EXPECT_EQ(Count(ZenProcLine::BookmarkChanged), 2);
  }
}

TEST_F(LineMarks, DestroyingALinePublishesNeitherKind) {
  // Owned by the procedure but outside the body, so it can be deleted.
  ZenProcLine *line = MakeUnresolved();
  line->SetProcedure(proc, false);
  line->SetBreakpoint(true);
  line->SetBookmark(true);
  ASSERT_TRUE(ZenBreakpointMngr::Instance()->Contains(line->GetBreakpoint()));
  ASSERT_TRUE(ZenBookmarkMngr::Instance()->Contains(line->GetBookmark()));
  size_t breakpoints = ZenBreakpointMngr::Instance()->GetCount();
  size_t bookmarks = ZenBookmarkMngr::Instance()->GetCount();
  kinds.kinds.clear();
  delete line;
  EXPECT_EQ(Count(ZenProcLine::BreakpointRemoved), 0);
  EXPECT_EQ(Count(ZenProcLine::BookmarkChanged), 0);
  EXPECT_EQ(ZenBreakpointMngr::Instance()->GetCount(), breakpoints - 1);
  EXPECT_EQ(ZenBookmarkMngr::Instance()->GetCount(), bookmarks - 1);
}

TEST_F(LineMarks, CopiesHaveNoMarks) {
  ZenProcLine *line = Add(MakeUnresolved());
  line->SetBreakpoint(true);
  line->SetBookmark(true);
  line->SetRunToMarker(ZenProcLine::RunToAnyCall());
  std::unique_ptr<ZenProcLine> copy(line->Clone());
  EXPECT_EQ(copy->GetBreakpoint(), nullptr);
  EXPECT_FALSE(copy->IsBookmarked());
  EXPECT_EQ(copy->GetRunToMarker(), nullptr);
  EXPECT_EQ(line->GetBreakpoint()->GetLine(), line);
}

TEST_F(LineMarks, StopPoints) {
  ZenProcCall call(proc, 0), other(proc, 1);
  struct Case {
    const char *name;
    int breakpoint; // 0 none, 1 enabled, -1 disabled
    ZenProcCall *marker;
    bool stopAfterLine;
    bool stops;
  } cases[] = {
      {"nothing", 0, nullptr, false, false},
      {"enabled breakpoint", 1, nullptr, false, true},
      {"disabled breakpoint", -1, nullptr, false, false},
      {"marker for this call", 0, &call, false, true},
      {"marker for another call", 0, &other, false, false},
      {"marker for any call", -1, ZenProcLine::RunToAnyCall(), false, true},
      {"stop after line", 0, nullptr, true, true},
  };
  for (const Case &c : cases) {
    ZenProcLine *line = Add(MakeUnresolved());
    if (c.breakpoint) {
      line->SetBreakpoint(true);
      line->GetBreakpoint()->SetEnabled(c.breakpoint > 0);
    }
    line->SetRunToMarker(c.marker);
    call.SetStopAfterLine(c.stopAfterLine);
    EXPECT_EQ(line->IsStopPoint(&call), c.stops) << c.name;
    call.SetStopAfterLine(false);
  }
  ZenProcLine *plain = Add(MakeUnresolved());
  EXPECT_FALSE(plain->IsStopPoint(nullptr)) << "no marker is no call";
}

TEST_F(LineMarks, BreakpointChangesReachTheCompiledForm) {
  ZenJitProc *compiled = proc->GetJitProc();
  ASSERT_NE(compiled, nullptr);
  ZenProcLine *line = Add(MakeUnresolved());
  line->SetFlags(0xFFFFFFFFu, false, false); // valid, so it can execute
  proc->AdjustActiveVarBreakpointCount(1); // an answer of no to start from
  compiled->CheckAndReport(nullptr);
  proc->AdjustActiveVarBreakpointCount(-1);
  ASSERT_EQ(compiled->GetReportedState(), ZenJitProc::StateNo);
  line->SetBreakpoint(true); // active: an answer of no stays
  EXPECT_EQ(compiled->GetReportedState(), ZenJitProc::StateNo);
  line->GetBreakpoint()->SetEnabled(false);
  EXPECT_EQ(compiled->GetReportedState(), ZenJitProc::StateUnknown);
  EXPECT_EQ(compiled->GetEligibilityState(), ZenJitProc::StateUnknown);
  compiled->CheckAndReport(nullptr);
  line->GetBreakpoint()->SetEnabled(false); // unchanged, still told
  EXPECT_EQ(compiled->GetReportedState(), ZenJitProc::StateUnknown);
}

} // namespace
