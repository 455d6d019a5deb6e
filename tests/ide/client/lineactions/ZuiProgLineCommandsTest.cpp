// Edit commands on selected lines: block partners go and come back with
// the line, texts name the line or count the lines, one action is one
// undo step, and activation waits for a running program to stop.
#include "client/clipboard/memory_settings.h"
#include "client/program_model_fixture.h"
#include "qt_gtest_print.h"

#include "lineactions/ZuiProgLineActions.h"
#include "lineactions/ZuiProgLineCommands.h"
#include "undo/ZuiCommandGuiLink.h"
#include "gui/ZuiMainWndLink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include "qtry_gtest.h"

namespace {

using client_test::ProgramModelTest;
using client_test::Texts;

const Texts kBlock = {"A := 1", "if (A)", "B := 2", "else", "B := 3", "endif", "C := 4"};

class LineEditTest : public ProgramModelTest {
protected:
  void SetUp() override {
    ProgramModelTest::SetUp();
    auto access = std::make_unique<MemorySettings>();
    settings = access.get();
    ZuiSettingsAccess::Install(std::move(access));
  }
  void TearDown() override {
    ZuiSettingsAccess::Install(nullptr);
    ZuiCommandGuiLink::Set({});
    ProgramModelTest::TearDown();
  }
  std::vector<ZenProcLine *> Lines(std::initializer_list<uint64_t> indices) {
    std::vector<ZenProcLine *> lines;
    for (uint64_t i : indices)
      lines.push_back(Line(i));
    return lines;
  }
  /// Undo gives back the program before, redo the one after.
  void ExpectUndoRedo(const Texts &before) {
    ASSERT_EQ(stack->count(), 1);
    Texts after = TextsOf();
    stack->undo();
    EXPECT_EQ(TextsOf(), before);
    stack->redo();
    EXPECT_EQ(TextsOf(), after);
  }

  MemorySettings *settings = nullptr;
};

TEST_F(LineEditTest, DeleteTakesTheOtherBlockPartsAlong) {
  struct Case {
    const char *name;
    std::vector<uint64_t> selected;
    bool otherSide;
    Texts after;
    QString text;
  };
  const Case cases[] = {
      {"if alone", {1}, true, {"A := 1", "B := 2", "B := 3", "C := 4"},
       "Delete program line: if"},
      {"endif, setting off", {5}, false, {"A := 1", "if (A)", "B := 2", "else", "B := 3", "C := 4"},
       "Delete program line: endif"},
      {"if and endif", {1, 5}, true, {"A := 1", "B := 2", "B := 3", "C := 4"},
       "Delete 2 program line(s)"},
      {"else", {3}, true, {"A := 1", "if (A)", "B := 2", "B := 3", "endif", "C := 4"},
       "Delete program line: else"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    stack->clear();
    mainProc->ClearBody();
    Write(kBlock);
    settings->values["AutoDeleteOtherBlockSide"] = c.otherSide;
    std::vector<ZenProcLine *> lines;
    for (uint64_t i : c.selected)
      lines.push_back(Line(i));
    ZuiProgLineCommands::DeleteLines(lines, mainProc, stack.get());
    EXPECT_EQ(TextsOf(), c.after);
    EXPECT_EQ(stack->text(0), c.text);
    ExpectUndoRedo(kBlock);
  }
}

TEST_F(LineEditTest, DeletingElseLinksIfToEndif) {
  Write(kBlock);
  ZenProcLine *ifLine = Line(1), *endif = Line(5);
  ZuiProgLineCommands::DeleteLines(Lines({3}), mainProc, stack.get());
  EXPECT_EQ(ifLine->NextBlockPart(), endif);
  EXPECT_EQ(endif->PrevBlockPart(), ifLine);
  EXPECT_TRUE(ifLine->IsValid() && endif->IsValid());
}

TEST_F(LineEditTest, ActivatingABlockBeginActivatesItsParts) {
  Write(kBlock);
  for (uint64_t i : {1, 3, 5})
    Line(i)->SetActive(false, false);
  Texts before = TextsOf();
  ZuiProgLineCommands::ChangeLinesActivation(true, Lines({1}), stack.get());
  EXPECT_EQ(stack->text(0), "Activation of 3 program lines");
  for (uint64_t i : {1, 3, 5})
    EXPECT_TRUE(Line(i)->IsActive()) << i;
  ExpectUndoRedo(before);
  stack->undo();
  for (uint64_t i : {1, 3, 5})
    EXPECT_FALSE(Line(i)->IsActive()) << i;
}

TEST_F(LineEditTest, ActivationOfNothingPushesNothing) {
  Write({"A := 1", "* note"});
  ZuiProgLineCommands::ChangeLinesActivation(true, Lines({0, 1}), stack.get());
  ZuiProgLineCommands::ChangeLinesActivation(false, {nullptr, Line(1)}, stack.get());
  EXPECT_EQ(stack->count(), 0);
  ZuiProgLineCommands::ChangeLinesActivation(false, Lines({0}), stack.get());
  EXPECT_EQ(stack->text(0), "Deactivation of program line: 1 (assign)");
}

TEST_F(LineEditTest, CutCopiesAndRemovesInOneStep) {
  Write({"A := 1", "B := 2", "C := 3"});
  ZuiProgLineCommands::CutLines({nullptr, Line(0), Line(1)}, mainProc, stack.get());
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "A := 1\nB := 2\n");
  EXPECT_EQ(TextsOf(), Texts({"C := 3"}));
  EXPECT_EQ(stack->text(0), "Cut 2 program line(s)");
  ExpectUndoRedo({"A := 1", "B := 2", "C := 3"});
}

TEST_F(LineEditTest, ActivationWaitsForTheRunningProgram) {
  Write({"A := 1"});
  bool running = true;
  int stops = 0;
  QList<bool> shown;
  ZuiCommandGuiLink::Hooks hooks;
  hooks.isRunning = [&] { return running; };
  hooks.stopExecution = [&] { ++stops; };
  ZuiCommandGuiLink::Set(hooks);
  QUndoStack *mainStack = stack.get();
  QWidget mainWindow;
  ZuiMainWndLink::Set(&mainWindow, {[mainStack] { return mainStack; }, {}});

  ZuiProgLineActions actions;
  ZuiProgLineActions::Context context;
  context.selectedLines = [this] { return Lines({0}); };
  context.indicateStopExec = [&](bool stopped) { shown << stopped; };
  actions.SetContext(context);
  actions.DeactivateSlot();
  EXPECT_TRUE(Line(0)->IsActive());
  EXPECT_GE(stops, 1);
  QTest::qWait(300);
  EXPECT_GE(stops, 2) << "retried while running";
  running = false;
  QTRY_VERIFY(!Line(0)->IsActive());
  EXPECT_EQ(shown.first(), false);
  EXPECT_EQ(shown.last(), true);
  EXPECT_EQ(stack->count(), 1);
  ZuiMainWndLink::Set(nullptr);
}

} // namespace
