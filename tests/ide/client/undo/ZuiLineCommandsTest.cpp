// Line commands: every kind undone and redone gives back the program
// exactly (texts, the same line objects, their indices, the change
// counter), and block statements and jump lines are linked again.
#include "client/program_model_fixture.h"
#include "qt_gtest_print.h"

#include "undo/ZuiCommand.h"
#include "undo/ZuiLineCommands.h"

#include "codemodel/lines/control/ZenProcLineControlOp.h"
#include "infra/ZbException.h"

#include <functional>

namespace {

using client_test::ProgramModelTest;
using client_test::Texts;

class LineCommandTest : public ProgramModelTest {
protected:
  /// Runs one macro built by `build`, then checks undo and redo against
  /// the texts before and after.
  void RoundTrip(const Texts &before, const std::function<void(ZuiCommand *)> &build) {
    Write(before);
    auto *macro = new ZuiCommand(mainProc, -1, nullptr, false);
    build(macro);
    macro->Push(stack.get());
    ASSERT_EQ(stack->count(), 1) << "one user action is one undo step";
    Texts after = TextsOf();
    stack->undo();
    EXPECT_EQ(TextsOf(), before);
    EXPECT_EQ(mainProc->GetChangeCounter(), 0);
    stack->redo();
    EXPECT_EQ(TextsOf(), after);
    stack->undo();
    EXPECT_EQ(TextsOf(), before);
    for (uint64_t i = 0; i < mainProc->GetLineCount(); ++i)
      EXPECT_TRUE(Line(i)->IsValid()) << Line(i)->GetText() << ": " << Line(i)->GetErrorText();
  }
};

TEST_F(LineCommandTest, EveryKindRestoresTheProgramExactly) {
  const Texts loop = {"S := 0", "for I := 1 to 3 by 1", "if (I == 2)", "break",
                      "endif", "S := S + I", "endfor"};
  struct Case {
    const char *name;
    std::function<void(LineCommandTest &, ZuiCommand *)> build;
  };
  const Case cases[] = {
      {"insert", [](LineCommandTest &t, ZuiCommand *m) {
         new ZuiCommandInsertProcLine(m, t.mainProc, 1, Parse(t.mainProc, "T := 7", 1));
       }},
      {"remove", [](LineCommandTest &t, ZuiCommand *m) {
         new ZuiCommandRemoveProcLine(m, t.Line(5));
       }},
      {"remove three in a row", [](LineCommandTest &t, ZuiCommand *m) {
         for (int i = 0; i < 3; ++i)
           new ZuiCommandRemoveProcLine(m, t.Line(2));
       }},
      {"remove a break line", [](LineCommandTest &t, ZuiCommand *m) {
         new ZuiCommandRemoveProcLine(m, t.Line(3));
       }},
      {"insert a block", [](LineCommandTest &t, ZuiCommand *m) {
         new ZuiCommandInsertProcLine(m, t.mainProc, 6, Parse(t.mainProc, "while (0)", 6));
         new ZuiCommandInsertProcLine(m, t.mainProc, 7, Parse(t.mainProc, "endwhile", 7));
       }},
      {"edit in place", [](LineCommandTest &t, ZuiCommand *m) {
         std::unique_ptr<ZenProcLine> edited(Parse(t.mainProc, "S := 10", 0));
         new ZuiCommandEditProcLine(m, edited.get(), t.Line(0));
       }},
      {"deactivate", [](LineCommandTest &t, ZuiCommand *m) {
         new ZuiCommandActivateProcLine(m, false, t.Line(5));
       }},
      {"replace: remove and insert", [](LineCommandTest &t, ZuiCommand *m) {
         new ZuiCommandRemoveProcLine(m, t.Line(5));
         new ZuiCommandInsertProcLine(m, t.mainProc, 5, Parse(t.mainProc, "* note", 5));
       }},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    mainProc->ClearBody();
    stack->clear();
    RoundTrip(loop, [&](ZuiCommand *macro) { c.build(*this, macro); });
  }
}

TEST_F(LineCommandTest, InsertedLineReturnsAsTheSameObject) {
  Write({"A := 1", "B := 2"});
  ZenProcLine *line = Parse(mainProc, "C := 3", 1);
  auto *macro = new ZuiCommand(mainProc, -1, nullptr, false);
  new ZuiCommandInsertProcLine(macro, mainProc, 1, line);
  macro->Push(stack.get());
  EXPECT_EQ(Line(1), line);
  stack->undo();
  EXPECT_EQ(line->GetProcedure(), nullptr);
  EXPECT_EQ(mainProc->GetLineCount(), 2u);
  stack->redo();
  EXPECT_EQ(Line(1), line);
  stack->undo();
  // The stack drops the command, which deletes the line it holds.
  stack->clear();
  EXPECT_EQ(mainProc->GetLineCount(), 2u);
}

TEST_F(LineCommandTest, RemovedBreakIsAttachedToItsLoopAgain) {
  Write({"while (1)", "break", "endwhile"});
  ZenProcLine *brk = Line(1);
  auto *macro = new ZuiCommand(mainProc, -1, nullptr, false);
  new ZuiCommandRemoveProcLine(macro, brk);
  macro->Push(stack.get());
  stack->undo();
  ASSERT_EQ(Line(1), brk);
  EXPECT_TRUE(brk->IsValid()) << brk->GetErrorText();
}

TEST_F(LineCommandTest, EditKeepsTheLineObjectAndCountsOnlyRealChanges) {
  Write({"A := 1"});
  ZenProcLine *line = Line(0);
  std::unique_ptr<ZenProcLine> same(Parse(mainProc, "A := 1", 0));
  auto *unchanged = new ZuiCommand(mainProc, -1, nullptr, false);
  new ZuiCommandEditProcLine(unchanged, same.get(), line);
  unchanged->Push(stack.get());
  EXPECT_EQ(mainProc->GetChangeCounter(), 0);

  std::unique_ptr<ZenProcLine> edited(Parse(mainProc, "A := 2", 0));
  auto *changed = new ZuiCommand(mainProc, -1, nullptr, false);
  new ZuiCommandEditProcLine(changed, edited.get(), line);
  changed->Push(stack.get());
  EXPECT_EQ(Line(0), line);
  EXPECT_EQ(line->GetText(), "A := 2");
  EXPECT_EQ(mainProc->GetChangeCounter(), 1);
  stack->undo();
  EXPECT_EQ(Line(0), line);
  EXPECT_EQ(line->GetText(), "A := 1");
  EXPECT_EQ(mainProc->GetChangeCounter(), 0);
}

TEST_F(LineCommandTest, DeactivatingAnInactiveLineStillCounts) {
  Write({"A := 1"});
  Line(0)->SetActive(false, false);
  auto *macro = new ZuiCommand(mainProc, -1, nullptr, false);
  new ZuiCommandActivateProcLine(macro, false, Line(0));
  EXPECT_EQ(mainProc->GetChangeCounter(), 1);
  macro->Push(stack.get());
  stack->undo();
  EXPECT_EQ(mainProc->GetChangeCounter(), 0);
  EXPECT_TRUE(Line(0)->IsActive());
}

TEST_F(LineCommandTest, ActivationTextsNameLineAndOperator) {
  Write({"A := 1", "B := 2"});
  auto *macro = new ZuiCommand(mainProc, -1, nullptr, false);
  auto *off = new ZuiCommandActivateProcLine(macro, false, Line(1));
  EXPECT_EQ(off->text(), "Deactivate program line 2 (assign)");
  auto *on = new ZuiCommandActivateProcLine(macro, true, Line(1));
  EXPECT_EQ(on->text(), "Activate program line 2 (assign)");
  macro->Push(stack.get());
}

/// A line that says it is a jump but is of another class.
class FalseJumpLine : public ZenProcLine {
public:
  FalseJumpLine() : ZenProcLine(ZenOperationId(), "false_jump", nullptr) {}
  FalseJumpLine(const FalseJumpLine &other) : ZenProcLine(other) {}
  ZenProcLine *Clone() const override { return new FalseJumpLine(*this); }
  int GetLineKind() const override { return 5; }
  int GetDisplayClass() const override { return 3; }
  bool IsJumpOp() const override { return true; }
};

TEST_F(LineCommandTest, JumpLineOfAWrongClassFailsWithoutEnteringTheBody) {
  Write({"A := 1"});
  auto *macro = new ZuiCommand(mainProc, -1, nullptr, false);
  auto *insert = new ZuiCommandInsertProcLine(macro, mainProc, 1, new FalseJumpLine);
  EXPECT_TRUE(insert->IsFailed());
  EXPECT_NE(macro->GetError()->GetText().find("access to jump proc line"), std::string::npos);
  EXPECT_EQ(mainProc->GetLineCount(), 1u);
  macro->Push(stack.get());
  // Nothing lasting: the macro went, and the line with it.
  EXPECT_EQ(stack->count(), 0);
}

TEST_F(LineCommandTest, DestroyedLineIsFoundAgainOnlyBelowTheFirst) {
  Write({"A := 1", "B := 2", "C := 3"});
  auto *macro = new ZuiCommand(mainProc, -1, nullptr, false);
  auto *first = new ZuiCommandActivateProcLine(macro, false, Line(0));
  auto *second = new ZuiCommandActivateProcLine(macro, false, Line(1));
  macro->Push(stack.get());
  // Lines 0 and 1 are replaced behind the commands' backs.
  for (int index : {1, 0}) {
    ZenProcLine *old = Line(index);
    mainProc->RemoveLine(old);
    delete old;
    mainProc->InsertLine(Parse(mainProc, "Z := 0", index), index, true);
  }
  EXPECT_EQ(first->ResolveLine(), nullptr);
  EXPECT_EQ(second->ResolveLine(), Line(1));
}

} // namespace
