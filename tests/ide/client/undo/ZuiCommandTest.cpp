// The macro: one user action is one undo step; children that fail are kept
// out of undo and redo; empty macros never reach the stack; the windows
// see the status texts and the cursor positions of each direction.
#include "client/program_model_fixture.h"
#include "qt_gtest_print.h"

#include "undo/ZuiCommand.h"
#include "undo/ZuiCommandBase.h"
#include "undo/ZuiCommandGuiLink.h"
#include "undo/ZuiLineCommands.h"

#include "infra/ZbException.h"

#include <QStringList>

namespace {

using client_test::ProgramModelTest;
using client_test::Texts;

/// A child whose change is a counter; it may throw instead.
class CounterCommand : public ZuiCommandBase {
public:
  CounterCommand(ZuiCommand *owner, int &counter, bool fail)
      : ZuiCommandBase(owner), counter(counter), fail(fail) {
    redo();
  }

protected:
  void DoRedo() override {
    if (fail)
      throw ZbException(__FILE__, __LINE__, 21043, "refused");
    ++counter;
  }
  void DoUndo() override { --counter; }

private:
  int &counter;
  bool fail;
};

class MacroTest : public ProgramModelTest {
protected:
  void SetUp() override {
    ProgramModelTest::SetUp();
    ZuiCommandGuiLink::Hooks hooks;
    hooks.showStatus = [this](const QString &text) { status << text; };
    hooks.setEditorCursor = [this](int position) { cursor << position; };
    hooks.stopExecution = [this] { ++stops; };
    ZuiCommandGuiLink::Set(hooks);
  }
  void TearDown() override {
    ZuiCommandGuiLink::Set({});
    ProgramModelTest::TearDown();
  }

  QStringList status;
  QList<int> cursor;
  int stops = 0;
};

TEST_F(MacroTest, MacroWithoutLastingChildIsNotPushed) {
  struct Case {
    const char *name;
    std::vector<bool> children; // true: the child fails
    int pushed;
  };
  const Case cases[] = {
      {"no child", {}, 0},
      {"only a failed child", {true}, 0},
      {"one failed, one done", {true, false}, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    stack->clear();
    int counter = 0;
    auto *macro = new ZuiCommand(nullptr, -1, nullptr, false);
    for (bool fail : c.children)
      new CounterCommand(macro, counter, fail);
    EXPECT_EQ(macro->GetCommandCount(), static_cast<int>(c.children.size()));
    macro->Push(stack.get());
    EXPECT_EQ(stack->count(), c.pushed);
    if (!c.pushed)
      continue;
    EXPECT_EQ(counter, 1);
    stack->undo();
    EXPECT_EQ(counter, 0);
    stack->redo();
    EXPECT_EQ(counter, 1);
  }
}

TEST_F(MacroTest, KeepsTheLastErrorForTheCreator) {
  int counter = 0;
  auto *macro = new ZuiCommand(nullptr, -1, nullptr, false);
  new CounterCommand(macro, counter, false);
  new CounterCommand(macro, counter, true);
  EXPECT_EQ(macro->GetFailedCount(), 1);
  ASSERT_TRUE(macro->ContainsError());
  EXPECT_EQ(macro->GetError()->GetCode(), 21043);
  macro->Push(stack.get());
  EXPECT_EQ(stack->count(), 1);
}

TEST_F(MacroTest, UndoAndRedoShowTheirTextsAndCursorPositions) {
  Write({"A := 1", "B := 2"});
  auto *macro = new ZuiCommand(mainProc, 0, nullptr, true);
  macro->setText("Delete program line: assign");
  macro->SetUndoCursorPos(3);
  macro->SetRedoCursorPos(7);
  new ZuiCommandRemoveProcLine(macro, Line(0));
  macro->Push(stack.get());
  // The first execution is quiet: no status, no cursor move.
  EXPECT_TRUE(status.isEmpty());
  EXPECT_TRUE(cursor.isEmpty());
  EXPECT_EQ(stops, 1);

  stack->undo();
  EXPECT_EQ(status, QStringList({"Undo: Delete program line: assign", ""}));
  EXPECT_EQ(cursor, QList<int>({3}));
  status.clear();
  cursor.clear();
  stack->redo();
  EXPECT_EQ(status, QStringList({"Delete program line: assign", ""}));
  EXPECT_EQ(cursor, QList<int>({7}));
  EXPECT_EQ(stops, 3);
}

TEST_F(MacroTest, CursorPositionsLeftUnsetLeaveTheCursorAlone) {
  Write({"A := 1"});
  auto *macro = new ZuiCommand(mainProc, 0, nullptr, true);
  new ZuiCommandRemoveProcLine(macro, Line(0));
  macro->Push(stack.get());
  stack->undo();
  stack->redo();
  EXPECT_TRUE(cursor.isEmpty());
}

TEST_F(MacroTest, ShowsAndSelectsTheChangedLines) {
  Write({"A := 1", "B := 2", "C := 3", "D := 4"});
  QList<QPair<int, int>> scrolled;
  QVector<ZuiCommandGuiLink::LineRange> selected;
  ZuiCommandGuiLink::Hooks hooks = ZuiCommandGuiLink::Get();
  hooks.scrollToLines = [&](int first, int count) { scrolled.append({first, count}); };
  hooks.selectLines = [&](ZenProcedure *, const QVector<ZuiCommandGuiLink::LineRange> &ranges) {
    selected = ranges;
    return true;
  };
  ZuiCommandGuiLink::Set(hooks);

  auto *macro = new ZuiCommand(mainProc, -1, nullptr, true);
  new ZuiCommandInsertProcLine(macro, mainProc, 1, Parse(mainProc, "X := 0", 1));
  new ZuiCommandInsertProcLine(macro, mainProc, 3, Parse(mainProc, "Y := 0", 3));
  macro->Push(stack.get());
  EXPECT_EQ(scrolled, (QList<QPair<int, int>>{{1, 3}}));
  stack->undo();
  stack->redo();
  EXPECT_EQ(selected, (QVector<ZuiCommandGuiLink::LineRange>{{1, 1}, {3, 1}}));
}

TEST_F(MacroTest, CommandsOfAGoneProcedureDoNothingAndDoNotFail) {
  ZenProcedure *proc = program->AddProcedure("proc_a");
  Write(proc, {"A := 1", "B := 2"});
  auto *macro = new ZuiCommand(proc, -1, nullptr, false);
  new ZuiCommandRemoveProcLine(macro, proc->GetLine(0));
  auto *remove = new ZuiCommandRemoveProcLine(macro, proc->GetLine(0));
  macro->Push(stack.get());
  delete program->RemoveProcedure(proc);
  stack->undo();
  stack->redo();
  EXPECT_FALSE(remove->IsFailed());
  EXPECT_EQ(macro->GetFailedCount(), 0);
}

TEST_F(MacroTest, NoScrollWhenTheFirstRecordedLineIsGone) {
  Write({"A := 1", "B := 2", "C := 3"});
  QList<int> scrolled;
  ZuiCommandGuiLink::Hooks hooks = ZuiCommandGuiLink::Get();
  hooks.scrollToLines = [&](int first, int) { scrolled << first; };
  ZuiCommandGuiLink::Set(hooks);
  auto *macro = new ZuiCommand(mainProc, -1, nullptr, true);
  new ZuiCommandActivateProcLine(macro, false, Line(1));
  new ZuiCommandActivateProcLine(macro, false, Line(2));
  // The line recorded first goes before the macro closes.
  ZenProcLine *first = Line(1);
  mainProc->RemoveLine(first);
  delete first;
  macro->Push(stack.get());
  EXPECT_TRUE(scrolled.isEmpty());
}

} // namespace
