// Text typed, pasted and deleted in the listing becomes program lines:
// each change is one undo step, edits keep their line objects, replaced
// lines keep their marks, the blocks stay in step with the text, and
// nothing changes while a program runs until it has stopped.
#include "client/program_model_fixture.h"
#include "listing_host.h"
#include "qt_gtest_print.h"

#include "gui/ZuiMainWndLink.h"
#include "undo/ZuiCommandGuiLink.h"

#include "execution/ZenBookmarkMngr.h"

#include <QSignalSpy>
#include <QTest>

#include <random>
#include "qtry_gtest.h"

namespace {

using client_test::ProgramModelTest;
using client_test::Texts;

class SourceCodeTest : public ProgramModelTest {
protected:
  void SetUp() override {
    ProgramModelTest::SetUp();
    ZuiMainWndLink::Set(&mainWindow, {[this] { return stack.get(); }, {}});
  }
  void TearDown() override {
    host.reset();
    ZuiCommandGuiLink::Set({});
    ZuiMainWndLink::Set(nullptr);
    ProgramModelTest::TearDown();
  }
  ListingHost &Open(const Texts &texts) {
    Write(texts);
    host = std::make_unique<ListingHost>(mainProc);
    return *host;
  }
  /// Puts the cursor at the start of text line `line`, column `column`.
  void At(int line, int column = 0) {
    QTextCursor cursor(host->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    host->setTextCursor(cursor);
  }
  void EndOf(int line) {
    At(line);
    host->moveCursor(QTextCursor::EndOfBlock);
  }
  void ExpectInStep() {
    EXPECT_EQ(host->source.CheckConsistency(), 0);
    ASSERT_EQ(host->source.GetBlocks().size(), mainProc->GetLineCount());
    for (size_t i = 0; i < mainProc->GetLineCount(); ++i)
      EXPECT_EQ(host->source.GetBlock(static_cast<int>(i))->GetProcLine(), Line(i)) << i;
  }

  QWidget mainWindow;
  std::unique_ptr<ListingHost> host;
};

TEST_F(SourceCodeTest, TypingInsideALineEditsItInPlace) {
  Open({"A := 1", "B := 2"});
  ZenProcLine *line = Line(0);
  EndOf(0);
  QTest::keyClicks(host.get(), "0");
  EXPECT_EQ(TextsOf(), Texts({"A := 10", "B := 2"}));
  EXPECT_EQ(Line(0), line);
  ASSERT_EQ(stack->count(), 1);
  EXPECT_EQ(stack->text(0), "Selected text edited");
  ExpectInStep();
  stack->undo();
  EXPECT_EQ(TextsOf(), Texts({"A := 1", "B := 2"}));
}

TEST_F(SourceCodeTest, ReturnAndTypingAddLines) {
  Open({"A := 1", "B := 2"});
  EndOf(1);
  QTest::keyClick(host.get(), Qt::Key_Return);
  QTest::keyClicks(host.get(), "C := 3");
  EXPECT_EQ(TextsOf(), Texts({"A := 1", "B := 2", "C := 3"}));
  ExpectInStep();
  At(0);
  QTest::keyClick(host.get(), Qt::Key_Return);
  EXPECT_EQ(mainProc->GetLineCount(), 4u);
  EXPECT_EQ(Line(1)->GetText(), "A := 1");
  ExpectInStep();
  At(1, 3);
  QTest::keyClick(host.get(), Qt::Key_Return);
  EXPECT_EQ(mainProc->GetLineCount(), 5u);
  ExpectInStep();
}

TEST_F(SourceCodeTest, PastedLinesAndDeletedLinesFollow) {
  Open({"A := 1", "B := 2", "C := 3"});
  At(1);
  host->insertPlainText("X := 8\nY := 9\n");
  EXPECT_EQ(TextsOf(), Texts({"A := 1", "X := 8", "Y := 9", "B := 2", "C := 3"}));
  ExpectInStep();
  // Select line 1 with its line feed up to the start of line 3 and delete.
  At(1);
  QTextCursor cursor = host->textCursor();
  cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor, 2);
  host->setTextCursor(cursor);
  QTest::keyClick(host.get(), Qt::Key_Delete);
  EXPECT_EQ(TextsOf(), Texts({"A := 1", "B := 2", "C := 3"}));
  ExpectInStep();
  // Joining two lines re-parses the first.
  EndOf(0);
  QTest::keyClick(host.get(), Qt::Key_Delete);
  EXPECT_EQ(mainProc->GetLineCount(), 2u);
  ExpectInStep();
}

TEST_F(SourceCodeTest, BackslashContinuesTheProgramLine) {
  Open({"A := 1", "B := 2"});
  EndOf(0);
  QTest::keyClicks(host.get(), " + \\");
  QTest::keyClick(host.get(), Qt::Key_Return);
  QTest::keyClicks(host.get(), "2");
  ASSERT_EQ(mainProc->GetLineCount(), 2u);
  EXPECT_EQ(host->source.GetBlock(0)->GetLineCount(), 2);
  EXPECT_TRUE(Line(0)->IsValid()) << Line(0)->GetText() << ": " << Line(0)->GetErrorText();
  ExpectInStep();
  // Without the backslash the two text lines are two program lines again.
  EndOf(0);
  QTest::keyClick(host.get(), Qt::Key_Backspace);
  EXPECT_EQ(mainProc->GetLineCount(), 3u);
  ExpectInStep();
}

TEST_F(SourceCodeTest, ChangedOperatorReplacesTheLineAndKeepsItsBookmark) {
  ZenBookmarkMngr::CreateInstance();
  Open({"A := 1", "* note"});
  ZenProcLine *old = Line(1);
  old->SetBookmark(true);
  At(1);
  QTest::keyClick(host.get(), Qt::Key_Delete);
  QTest::keyClick(host.get(), Qt::Key_Delete);
  EXPECT_NE(Line(1), old);
  EXPECT_TRUE(Line(1)->IsBookmarked());
  ExpectInStep();
  ZenBookmarkMngr::Instance()->ClearAll();
}

TEST_F(SourceCodeTest, EditsWaitForTheRunningProgram) {
  Open({"A := 1"});
  bool running = true;
  int stops = 0;
  ZuiCommandGuiLink::Hooks hooks;
  hooks.isRunning = [&] { return running; };
  hooks.stopExecution = [&] { ++stops; };
  ZuiCommandGuiLink::Set(hooks);
  QSignalSpy state(&host->source, &ZuiProcSourceCode::ExecutionRunningStateChanged);
  EndOf(0);
  QTest::keyClicks(host.get(), "23");
  EXPECT_EQ(Line(0)->GetText(), "A := 1");
  EXPECT_TRUE(host->source.IsSyncPending());
  EXPECT_GE(stops, 2);
  running = false;
  QTRY_COMPARE(Line(0)->GetText(), std::string("A := 123"));
  EXPECT_EQ(stack->count(), 1) << "several edits, one synchronisation";
  ASSERT_EQ(state.count(), 2);
  EXPECT_FALSE(state[0][0].toBool());
  EXPECT_TRUE(state[1][0].toBool());
  ExpectInStep();
}

TEST_F(SourceCodeTest, RandomEditsKeepBlocksAndLinesInStep) {
  Open({"A := 1", "B := 2", "if (A)", "C := 3", "endif", "D := 4"});
  std::mt19937 random(24);
  const char *pieces[] = {"E", " := 5", "\n", "\nF := 6\n", "* c", "\\"};
  for (int round = 0; round < 300; ++round) {
    QTextCursor cursor = host->textCursor();
    int size = host->document()->characterCount() - 1;
    cursor.setPosition(static_cast<int>(random() % (size + 1)));
    if (random() % 3 == 0 && size > 0) {
      int end = std::min(size, cursor.position() + static_cast<int>(random() % 9));
      cursor.setPosition(end, QTextCursor::KeepAnchor);
      cursor.removeSelectedText();
    } else {
      cursor.insertText(pieces[random() % 6]);
    }
    ASSERT_EQ(host->source.CheckConsistency(), 0) << "round " << round;
    ASSERT_EQ(host->source.GetBlocks().size(), mainProc->GetLineCount()) << "round " << round;
  }
  ExpectInStep();
  while (stack->canUndo())
    stack->undo();
  EXPECT_EQ(TextsOf(), Texts({"A := 1", "B := 2", "if (A)", "C := 3", "endif", "D := 4"}));
}

} // namespace
