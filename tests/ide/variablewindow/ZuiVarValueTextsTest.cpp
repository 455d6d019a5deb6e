// The texts the variable window shows for control values: bounded cells,
// tool tips with counts and statistics, scope remarks and the copy text.

#include "exec_gui_support.h"
#include "qt_gtest_print.h"

#include "execution/ZuiExecMngr.h"
#include "variablewindow/ZuiVarValueTexts.h"

#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenProcCall.h"

#include <QSignalSpy>

#include <memory>

namespace {

using namespace ZuiVarValueTexts;

class ValueTextsTest : public exec_gui_test::ProgramFixture {
protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    manager = std::make_unique<ZuiExecMngr>(nullptr);
  }
  void TearDown() override {
    manager.reset();
    ProgramFixture::TearDown();
  }
  /// Runs the lines up to `stopAt`, so that the call stays.
  void RunTo(const std::vector<std::string> &lines, int stopAt) {
    Write(lines);
    // Types as the editor leaves them after typing the lines.
    mainProc->RefreshAfterEdit();
    manager->SetExecInst(MainInst().get());
    QSignalSpy stopped(manager.get(), &ZuiExecMngr::HasStopped);
    manager->RunToLine(mainProc, nullptr, stopAt, nullptr, false, false);
    ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return stopped.count() > 0; }));
    call = inst->GetInnermostCall();
    ASSERT_NE(call, nullptr);
  }
  ZenVariable *Var(const char *name) const { return mainProc->FindVariable(name); }
  ZenVariableInst *Inst(const char *name) const { return Var(name)->GetInstFor(call); }

  std::unique_ptr<ZuiExecMngr> manager;
  ZenProcCall *call = nullptr;
};

TEST_F(ValueTextsTest, CellsAreBoundedAndTellMissingAndUndefinedValuesApart) {
  RunTo({"Long := gen_tuple_const(150, 7)", "One := 42", "Mixed := [1, 2.5, 'a']", "Empty := []",
         "Vec := {1, 2}", "Unset := 1"},
        5);
  struct Case {
    const char *variable;
    QString cell;
  } cases[] = {
      {"One", "42"},
      {"Mixed", "[1, 2.5, 'a']"},
      {"Empty", "[]"},
      {"Vec", "{[1],[2]}"},
      {"Unset", "?"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(CellText(Var(c.variable), Inst(c.variable)), c.cell) << c.variable;
  const QString longCell = CellText(Var("Long"), Inst("Long"));
  EXPECT_EQ(longCell.count(QLatin1Char('7')), kMaxTupleElements);
  EXPECT_TRUE(longCell.contains(QStringLiteral("...")));
  EXPECT_EQ(CellText(Var("One"), nullptr), "-");
  EXPECT_EQ(CellText(Var("Vec"), nullptr), "{-}");
  // The copy holds the whole tuple.
  EXPECT_EQ(CopyText(Inst("Long")).count(QLatin1Char('7')), 150);
  EXPECT_EQ(CopyText(Inst("Unset")), QString());
}

TEST_F(ValueTextsTest, ToolTipsCountStatisticsAndScope) {
  RunTo({"Mixed := [1, 2.5, 'a']", "Twice := [3, 3]", "Empty := []", "Vec := {1, 2}", "One := 7",
         "Later := 1"},
        5);
  const QString mixed = ToolTipText(Var("Mixed"), Inst("Mixed"));
  EXPECT_TRUE(mixed.startsWith("3 values: 1 integer(s), 1 real(s), 1 string(s)\nsemantics: ")) << mixed.toStdString();
  EXPECT_TRUE(mixed.endsWith("\nmin = 1, max = 2.5, mean = 1.75, deviation = 1.06066")) << mixed.toStdString();
  // A second hover reads the cached text.
  EXPECT_TRUE(Inst("Mixed")->IsCachedTextValid());
  EXPECT_EQ(ToolTipText(Var("Mixed"), Inst("Mixed")), mixed);
  EXPECT_TRUE(ToolTipText(Var("Twice"), Inst("Twice")).endsWith("deviation = 0"));
  EXPECT_TRUE(ToolTipText(Var("One"), Inst("One")).startsWith("1 integer values: 7\nsemantics: "));
  EXPECT_EQ(ToolTipText(Var("Empty"), Inst("Empty")), "Empty tuple");
  EXPECT_TRUE(ToolTipText(Var("Vec"), Inst("Vec")).startsWith("2 vector elements"));
  const QString later = ToolTipText(Var("Later"), Inst("Later"));
  EXPECT_TRUE(later.startsWith("Control variable\nNot instantiated")) << later.toStdString();
  EXPECT_TRUE(ToolTipText(Var("One"), nullptr).contains("\nNot in scope"));
}

TEST(ValueTexts, CuttingKeepsMultiByteCharactersWhole) {
  EXPECT_EQ(CutUtf8("abc", 3), "abc");
  EXPECT_EQ(CutUtf8("abcd", 3), "abc...");
  // "\xc3\xa4" is one character: cutting inside it drops it whole.
  EXPECT_EQ(CutUtf8("a\xc3\xa4z", 2), "a...");
}

} // namespace
