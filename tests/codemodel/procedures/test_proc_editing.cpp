// Lines entering and leaving a procedure body while call frames stand in
// it, and the refresh that waits for a running call.

#include "proc_mgmt_test_support.h"

#include "../../execution/exec_test_support.h"
#include "codemodel/procedures/ZenPendingRefresh.h"
#include "infra/notify/ZbObjChangeContext.h"

#include <gtest/gtest.h>

namespace {

using exec_test::Line;

/// A line the procedure keeps in its for-line set.
class ForLine : public Line {
public:
  bool IsForOp() const override { return true; }
};

/// Records kind and line of each line change on a procedure publisher,
/// and whether the line was still in the body when it came.
class LineRecorder : public ZbSubscriber {
public:
  LineRecorder(ZenProcedure *procedure) : procedure(procedure) {
    new ZbSubscriptionOC<LineRecorder, ZbObjChangeContext<ZenProcLine>>(
        &procedure->GetProcPublisher(), this, &LineRecorder::OnChange);
  }
  void OnChange(ZbObjChangeContext<ZenProcLine> *context) {
    kinds.push_back(context->GetType());
    linked.push_back(context->GetObject()->GetLineIndex(true) >= 0 &&
                     procedure->GetBody()->GetLineCount() ==
                         expectedCountWhileLinked);
  }
  ZenProcedure *procedure;
  uint64_t expectedCountWhileLinked = 0;
  std::vector<int> kinds;
  std::vector<bool> linked;
};

/// A procedure with three executable lines and a call standing on the
/// second.
class ProcEditing : public ::testing::Test {
protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      lines.push_back(new Line("op" + std::to_string(i)));
      proc.GetBody()->InsertLine(lines.back());
    }
    frame = inst->Push(&proc);
    frame->SetCurrentLine(lines[1], false, true);
  }
  void TearDown() override {
    while (!inst->stack.empty())
      inst->Pop();
  }

  ZenProcedure proc{ZenProcedure::KindLocal, nullptr, "edited"};
  std::vector<Line *> lines;
  std::shared_ptr<exec_test::Inst> inst = std::make_shared<exec_test::Inst>();
  ZenProcCall *frame = nullptr;
};

} // namespace

TEST_F(ProcEditing, InsertPublishesOnlyWhenAskedAndRemoveBracketsTheUnlink) {
  LineRecorder recorder(&proc);
  proc.InsertLine(new Line("quiet"), 3, false);
  EXPECT_TRUE(recorder.kinds.empty());
  auto *loud = new Line("loud");
  recorder.expectedCountWhileLinked = 5;
  proc.InsertLine(loud, ~0ull, true);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{ZenProcedure::LineInserted}));

  recorder.kinds.clear();
  recorder.linked.clear();
  proc.RemoveLine(loud);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{ZenProcedure::LineRemoving,
                                              ZenProcedure::LineRemoved}));
  // 1078 while the line is still in the body, 1079 after.
  EXPECT_EQ(recorder.linked, (std::vector<bool>{true, false}));
  EXPECT_EQ(proc.GetBody()->GetLineCount(), 4u);
  delete loud; // the remover owns it
}

TEST_F(ProcEditing, FrameCounterFollowsInsertedAndRemovedLines) {
  struct Case {
    const char *what;
    uint64_t position;
    bool comment;
    bool becomesCurrent;
  } cases[] = {
      {"before the current line", 1, false, true},
      {"after the current line", 3, false, false},
      {"comment before the current line", 0, true, false},
  };
  for (const Case &c : cases) {
    frame->SetCurrentLine(lines[1], false, true);
    auto *line = new Line("new");
    line->comment = c.comment;
    proc.InsertLine(line, c.position, false);
    EXPECT_EQ(frame->GetCurrentLine(), c.becomesCurrent ? line : lines[1])
        << c.what;
    proc.RemoveLine(line);
    delete line;
  }
  // Removing the line the frame stands on moves it to the next one.
  frame->SetCurrentLine(lines[1], false, true);
  proc.RemoveLine(lines[1]);
  EXPECT_EQ(frame->GetCurrentLine(), lines[2]);
  delete lines[1];
}

TEST_F(ProcEditing, ForLineSetFollowsInsertAndRemove) {
  auto *loop = new ForLine;
  proc.InsertLine(loop, 0, false);
  EXPECT_TRUE(proc.IsForLine(loop));
  EXPECT_EQ(proc.GetForLineCount(), 1u);
  proc.RemoveLine(loop);
  EXPECT_FALSE(proc.IsForLine(loop));
  EXPECT_EQ(proc.GetForLineCount(), 0u);
  delete loop;
}

TEST_F(ProcEditing, NullLineOrMissingBodyChangesNothing) {
  LineRecorder recorder(&proc);
  proc.InsertLine(nullptr, 0, true);
  proc.RemoveLine(nullptr);
  EXPECT_TRUE(recorder.kinds.empty());
  EXPECT_EQ(proc.GetBody()->GetLineCount(), 3u);
}

TEST(ProcEditingRefresh, DeferredWhileACallExecutesAndAppliedAtItsEnd) {
  using namespace proc_mgmt_test;
  ProcFixture f(2);
  f.Use("kept", 0, 0);
  ZenVariable *gone = f.Use("gone", 1, 0);
  auto inst = std::make_shared<exec_test::Inst>();
  inst->Push(f.proc.get());
  inst->executing = true;

  // The line using "gone" leaves while the call runs.
  ZenProcLine *removed = f.lines[1];
  f.proc->RemoveLine(removed);
  gone->RemoveUse(removed);
  f.proc->RefreshAfterEdit();
  EXPECT_TRUE(ZenProcedure::IsPendingRefresh(f.proc.get()));
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"kept", "gone"}));

  inst->executing = false;
  ZenFlushPendingRefresh(ZenPendingRefreshSet::Instance());
  EXPECT_FALSE(ZenProcedure::IsPendingRefresh(f.proc.get()));
  EXPECT_EQ(f.Names(), (std::vector<std::string>{"kept"}));
  inst->Pop();
  delete removed;
}

TEST(ProcEditingRefresh, UndefinedAndRemovedProceduresAreLeftAlone) {
  using namespace proc_mgmt_test;
  for (int kind : {ZenProcedure::KindUndefined, ZenProcedure::KindRemoved}) {
    ProcFixture f(1, kind);
    auto inst = std::make_shared<exec_test::Inst>();
    inst->Push(f.proc.get());
    inst->executing = true;
    f.proc->RefreshAfterEdit();
    EXPECT_FALSE(ZenProcedure::IsPendingRefresh(f.proc.get())) << kind;
    inst->Pop();
  }
}
