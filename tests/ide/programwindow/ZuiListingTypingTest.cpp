// Typing into the real listing editor: lines are parsed into program
// lines, block ends appear after Enter, indentation follows the blocks,
// invalid lines are coloured and explained, and one undo takes back one
// key press with everything it caused.

#include "exec_gui_support.h"
#include "qt_gtest_print.h"

#include "codemodel/lines/ZenProcLine.h"
#include "gui/ZuiMainWndLink.h"
#include "listing/ZuiListingBlocks.h"
#include "listing/ZuiListingLineColor.h"
#include "listing/ZuiProcSourceCode.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "themes/ZuiTheme.h"
#include "undo/ZuiCommandGuiLink.h"
#include "execution/ZenExecInstEditMutex.h"
#include "utilities/ZenParseTreeError.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTextBlock>
#include <QElapsedTimer>
#include <QUndoStack>

#include <atomic>
#include <functional>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exec_gui_test::WaitUntil;

class ListingTypingTest : public exec_gui_test::ProgramFixture {
protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ZuiMainWndLink::Set(&window, {[this] { return &stack; }, {}});
    ZuiTextEdit::Routes routes;
    routes.undo = [this] { stack.undo(); };
    routes.redo = [this] { stack.redo(); };
    ZuiTextEdit::SetRoutes(routes);
  }
  void TearDown() override {
    ZuiCommandGuiLink::Set({});
    editor.reset();
    ZuiTextEdit::SetRoutes({});
    ZuiMainWndLink::Set(nullptr);
    stack.clear();
    ProgramFixture::TearDown();
  }

  void Open() {
    editor = std::make_unique<ZuiProcListingEditorWdg>(mainProc, nullptr);
    editor->resize(600, 400);
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    Text()->setFocus();
  }
  ZuiTextEdit *Text() const { return editor->GetForm()->ProcLines; }
  QStringList Lines() const { return Text()->toPlainText().split('\n'); }
  std::vector<std::string> ProgramLines() const {
    std::vector<std::string> texts;
    for (uint64_t i = 0; i < mainProc->GetLineCount(); ++i)
      texts.push_back(mainProc->GetLine(i)->GetText());
    return texts;
  }
  /// Every text line is the program line of the same index.
  void ExpectTextIsProgram() {
    const QStringList lines = Lines();
    const std::vector<std::string> program = ProgramLines();
    ASSERT_EQ(static_cast<size_t>(lines.size()), program.size()) << Text()->toPlainText().toStdString();
    for (size_t i = 0; i < program.size(); ++i)
      EXPECT_EQ(lines[static_cast<int>(i)].toStdString(), program[i]) << i;
  }
  void CursorToEndOfLine(int line) {
    QTextCursor cursor(Text()->document()->findBlockByNumber(line));
    cursor.movePosition(QTextCursor::EndOfBlock);
    Text()->setTextCursor(cursor);
  }
  void Type(const QString &text) { QTest::keyClicks(Text(), text); }
  void Enter() { QTest::keyClick(Text(), Qt::Key_Return); }
  void Undo() { QTest::keyClick(Text(), Qt::Key_Z, Qt::ControlModifier); }
  bool WaitForText(const QStringList &lines) {
    return WaitUntil([&] { return Lines() == lines; }, 3000);
  }

  QWidget window;
  QUndoStack stack;
  std::unique_ptr<ZuiProcListingEditorWdg> editor;
};

struct BlockEndCase {
  const char *typed;
  QStringList lines;
  int cursorLine;
  bool cursorAtEnd; // else behind the indentation of the empty line
};

class BlockEndTest : public ListingTypingTest,
                     public ::testing::WithParamInterface<BlockEndCase> {};

TEST_P(BlockEndTest, EnterAfterABlockBeginAddsItsEndWithTheCursorInside) {
  const BlockEndCase &c = GetParam();
  Open();
  Type(QString::fromLatin1(c.typed));
  Enter();
  EXPECT_EQ(Lines(), c.lines);
  ExpectTextIsProgram();
  const QTextCursor cursor = Text()->textCursor();
  EXPECT_EQ(cursor.blockNumber(), c.cursorLine);
  if (c.cursorAtEnd)
    EXPECT_TRUE(cursor.atEnd());
  else
    EXPECT_EQ(cursor.positionInBlock(), 4);
  // One undo takes back the Enter, its indentation and the block end.
  Undo();
  EXPECT_TRUE(WaitForText({QString::fromLatin1(c.typed)})) << Text()->toPlainText().toStdString();
  ExpectTextIsProgram();
}

INSTANTIATE_TEST_SUITE_P(
    Statements, BlockEndTest,
    ::testing::Values(
        BlockEndCase{"if (a)", {"if (a)", "    ", "endif"}, 1, false},
        BlockEndCase{"for I := 1 to 3 by 1", {"for I := 1 to 3 by 1", "    ", "endfor"}, 1, false},
        BlockEndCase{"while (a)", {"while (a)", "    ", "endwhile"}, 1, false},
        BlockEndCase{"repeat", {"repeat", "    ", "until ("}, 2, true},
        BlockEndCase{"try", {"try", "    ", "catch (Exception)", "endtry"}, 1, false},
        BlockEndCase{"switch (a)", {"switch (a)", "    ", "endswitch"}, 1, false}));

TEST_F(ListingTypingTest, EnterAfterABlockThatHasItsEndInsertsNothing) {
  Write({"if (a)", "endif"});
  Open();
  CursorToEndOfLine(0);
  Enter();
  EXPECT_EQ(Lines(), (QStringList{"if (a)", "    ", "endif"}));
  ExpectTextIsProgram();
}

TEST_F(ListingTypingTest, AnInnerBlockOfTheSameKindWithoutEndGetsOne) {
  // The new outer if took the old one's endif: the inner one lacks its end.
  Write({"if (b)", "endif"});
  Open();
  Text()->moveCursor(QTextCursor::Start);
  Type("if (a)");
  Enter();
  EXPECT_EQ(Lines().count(QStringLiteral("endif")) +
                Lines().count(QStringLiteral("    endif")),
            2)
      << Text()->toPlainText().toStdString();
  ExpectTextIsProgram();
}

TEST_F(ListingTypingTest, EnterInsideALinePutsTheEndBetweenTheNewLineAndTheRest) {
  Write({"if (a)B := 1"});
  Open();
  QTextCursor cursor(Text()->document());
  cursor.setPosition(6);
  Text()->setTextCursor(cursor);
  Enter();
  EXPECT_EQ(Lines(), (QStringList{"if (a)", "    ", "endif", "B := 1"}));
  ExpectTextIsProgram();
}

TEST_F(ListingTypingTest, IndentationFollowsTheBlocks) {
  Open();
  Type("for I := 1 to 3 by 1");
  Enter();
  Type("if (I > 1)");
  Enter();
  Type("A := I");
  Enter();
  Type("else");
  EXPECT_EQ(Lines(), (QStringList{"for I := 1 to 3 by 1", "    if (I > 1)", "        A := I",
                                  "    else", "    endif", "endfor"}))
      << Text()->toPlainText().toStdString();
  ExpectTextIsProgram();
  // Tab on a misplaced line puts it where its block wants it.
  CursorToEndOfLine(5);
  Type(" ");
  QTest::keyClick(Text(), Qt::Key_Home);
  Type("  ");
  QTest::keyClick(Text(), Qt::Key_Tab);
  EXPECT_EQ(Lines()[5], QStringLiteral("endfor "));
}

TEST_F(ListingTypingTest, EachKeyIsOneUndoStep) {
  Open();
  Type("A := 1");
  const int steps = stack.count();
  EXPECT_EQ(steps, 6);
  // The text follows the undone lines at once, in place.
  Undo();
  EXPECT_EQ(Lines(), QStringList{"A := "});
  Undo();
  EXPECT_EQ(Lines(), QStringList{"A :="});
  ExpectTextIsProgram();
}

TEST_F(ListingTypingTest, LinesChangedWithoutTheListingChangeItsTextInPlace) {
  struct Case {
    const char *what;
    std::function<void(ZenProcedure *)> change;
    QStringList lines;
  };
  auto insert = [](ZenProcedure *proc, uint64_t at, const char *text) {
    proc->InsertLine(ZenProcLine::CreateFromText(text, proc, static_cast<int32_t>(at), false), at,
                     true);
  };
  auto remove = [](ZenProcedure *proc, uint64_t at) {
    ZenProcLine *line = proc->GetLine(at);
    proc->RemoveLine(line);
    delete line;
  };
  const Case cases[] = {
      {"insert at the end", [&](ZenProcedure *p) { insert(p, 2, "C := 3"); },
       {"A := 1", "B := 2", "C := 3"}},
      {"insert at the start", [&](ZenProcedure *p) { insert(p, 0, "C := 3"); },
       {"C := 3", "A := 1", "B := 2"}},
      {"remove the last line", [&](ZenProcedure *p) { remove(p, 1); }, {"A := 1"}},
      {"remove the first line", [&](ZenProcedure *p) { remove(p, 0); }, {"B := 2"}},
      {"deactivate a line", [](ZenProcedure *p) { p->GetLine(1)->SetActive(false, true); },
       {"A := 1", "* B := 2"}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Write({"A := 1", "B := 2"});
    Open();
    c.change(mainProc);
    EXPECT_EQ(Lines(), c.lines); // before any rebuild could run
    ExpectTextIsProgram();
    const auto &blocks = editor->GetSourceCode()->GetBlocks();
    ASSERT_EQ(blocks.size(), mainProc->GetLineCount());
    EXPECT_EQ(editor->GetSourceCode()->CheckConsistency(), 0);
  }
}

TEST_F(ListingTypingTest, AnInvalidLineIsColouredAsInvalidAndExplainsItsError) {
  Open();
  Type("A := ");
  ASSERT_EQ(mainProc->GetLineCount(), 1u);
  ZenProcLine *line = mainProc->GetLine(0);
  ASSERT_FALSE(line->IsValid());
  ASSERT_TRUE(WaitUntil([&] { return editor->GetHighlightCount() == 0; }));
  const QTextBlock block = Text()->document()->firstBlock();
  ASSERT_FALSE(block.textFormats().isEmpty());
  EXPECT_EQ(block.textFormats().front().format.foreground().color(),
            GetThemeColor(ListingColorRole(line)));
  EXPECT_EQ(ListingColorRole(line), ListingRoleInvalid);

  const QRect at = Text()->cursorRect(QTextCursor(Text()->document()));
  const QPoint global = Text()->viewport()->mapToGlobal(at.center() + QPoint(2, 0));
  const QString tip = editor->ToolTipAt(global);
  ZenParseTreeErrorList *errors = line->GetParseErrors();
  ASSERT_TRUE(errors && !errors->errors.empty());
  // The error's text and code, not only the operator's description.
  const ZenParseTreeError *error = errors->errors.front();
  const QString text = QString::fromStdString(error->GetText(true)).section(" - ", 0, 0);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_TRUE(tip.contains(text.toHtmlEscaped())) << tip.toStdString();
  EXPECT_TRUE(tip.contains(QString::number(error->code))) << tip.toStdString();
  // Behind the text of the line there is nothing to explain.
  const QPoint behind = Text()->viewport()->mapToGlobal(QPoint(500, at.center().y()));
  EXPECT_TRUE(editor->ToolTipAt(behind).isEmpty());

  // Completing the line makes it valid and recolours it.
  Type("1");
  ASSERT_TRUE(mainProc->GetLine(0)->IsValid());
  ASSERT_TRUE(WaitUntil([&] {
    return Text()->document()->firstBlock().textFormats().front().format.foreground().color() ==
           GetThemeColor(ListingColorRole(mainProc->GetLine(0)));
  }));
  EXPECT_NE(ListingColorRole(mainProc->GetLine(0)), ListingRoleInvalid);
}

TEST_F(ListingTypingTest, AVariableOfAValidLineShowsItsValueText) {
  Write({"Count := 5", "* no variables here"});
  mainProc->RefreshAfterEdit();
  Open();
  QTextCursor at(Text()->document());
  at.setPosition(2);
  const QPoint global =
      Text()->viewport()->mapToGlobal(Text()->cursorRect(at).center() + QPoint(2, 0));
  // No call shown: the variable has no value to show yet.
  const QString tip = editor->ToolTipAt(global);
  EXPECT_TRUE(tip.contains("Count &brvbar; Uninitialized control variable")) << tip.toStdString();
  // Over the operator of the line, not a variable: the line explains itself.
  at.setPosition(6);
  const QString operatorTip = editor->ToolTipAt(
      Text()->viewport()->mapToGlobal(Text()->cursorRect(at).center() + QPoint(2, 0)));
  EXPECT_FALSE(operatorTip.isEmpty());
  EXPECT_FALSE(operatorTip.contains("&brvbar;")) << operatorTip.toStdString();
}

TEST_F(ListingTypingTest, AnExpressionPartShowsItsConstantOrItsValueInTheShownCall) {
  Write({"B := 3 * 4", "C := B + 1"});
  mainProc->RefreshAfterEdit();
  Open();
  auto tipAt = [&](int line, int column) {
    QTextCursor at(Text()->document()->findBlockByNumber(line));
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    return editor->ToolTipAt(
        Text()->viewport()->mapToGlobal(Text()->cursorRect(at).center() + QPoint(2, 0)));
  };
  const QString constant = tipAt(0, 7);
  EXPECT_TRUE(constant.contains("&brvbar; const")) << constant.toStdString();
  EXPECT_TRUE(constant.contains("12")) << constant.toStdString();
  // Not constant, no call shown: the line explains itself.
  EXPECT_FALSE(tipAt(1, 7).contains("&brvbar;")) << tipAt(1, 7).toStdString();
}

TEST_F(ListingTypingTest, AKeyWhileAProgramRunsWaitsOneStepAndBecomesALineOnceStopped) {
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  ASSERT_NE(mutex, nullptr);
  bool running = true;
  int stops = 0;
  ZuiCommandGuiLink::Hooks hooks;
  hooks.isRunning = [&] { return running; };
  hooks.stopExecution = [&] {
    ++stops;
    QTimer::singleShot(50, [&] { running = false; });
  };
  ZuiCommandGuiLink::Set(hooks);
  Open();
  // Moving around leaves the program running.
  QTest::keyClick(Text(), Qt::Key_End);
  QTest::keyClick(Text(), Qt::Key_Home);
  EXPECT_EQ(stops, 0);
  // An interpreter step of 150 ms holds the edit lock.
  std::atomic<bool> holding{false};
  std::thread step([&] {
    mutex->RegisterThread();
    {
      ZenExecInstEditMutex::LockGuard guard = mutex->Lock();
      holding = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
    }
    mutex->UnregisterThread();
  });
  while (!holding)
    std::this_thread::yield();
  QElapsedTimer timer;
  timer.start();
  Type("A");
  const qint64 waited = timer.elapsed();
  step.join();
  EXPECT_GE(waited, 100);  // the key waited for the step
  EXPECT_LT(waited, 2000); // and not for more
  EXPECT_EQ(Lines(), QStringList{"A"});
  EXPECT_GE(stops, 1);
  EXPECT_EQ(mainProc->GetLineCount(), 0u); // not while the program runs
  ASSERT_TRUE(WaitUntil([&] { return mainProc->GetLineCount() == 1; }, 3000));
  EXPECT_EQ(mainProc->GetLine(0)->GetText(), "A");
  ZuiCommandGuiLink::Set({});
}

TEST_F(ListingTypingTest, TheCursorSetsWhereNewLinesGo) {
  Write({"A := 1", "B := 2", "C := 3", "D := 4", "E := 5", "F := 6"});
  Open();
  struct Case {
    int line;
    int column;
    uint64_t insertPosition;
  };
  // At the start of line 5 new lines go before it, anywhere else behind it.
  const Case cases[] = {{4, 0, 4}, {4, 3, 5}, {4, 6, 5}, {0, 0, 0}, {5, 6, 6}};
  for (const Case &c : cases) {
    QTextCursor cursor(Text()->document()->findBlockByNumber(c.line));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, c.column);
    Text()->setTextCursor(cursor);
    EXPECT_EQ(mainProc->GetInsertPosition(), c.insertPosition) << c.line << ":" << c.column;
    EXPECT_EQ(editor->GetCurrentLine(), static_cast<int>(c.insertPosition));
  }
  // Typing keeps it behind the line typed in.
  CursorToEndOfLine(2);
  Type("0");
  EXPECT_EQ(mainProc->GetInsertPosition(), 3u);
}

TEST_F(ListingTypingTest, AnInconsistencySecuresTheTextWithoutOverwritingAFile) {
  QString shown, caption;
  ZuiProcListingEditorWdg::SetReportShower(
      [&](QWidget *, const QString &text, const QString &title) {
        shown = text;
        caption = title;
      });
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  Write({"A := 1"});
  Open();
  // Not saved yet: the clipboard gets the text.
  editor->ReportInconsistency("test problem");
  EXPECT_EQ(caption, QStringLiteral("Internal data corruption"));
  EXPECT_TRUE(shown.contains("copied to the clipboard")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("The encountered inconsistency was: 'test problem'"));
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A := 1"));
  // Saved: a copy next to the program, beside a user's file of that name.
  program->SetFileName(dir.filePath("prog.zeph").toStdString(), false);
  const QString taken = dir.filePath("prog_" + QString::fromStdString(mainProc->GetName()) + ".txt");
  {
    QFile user(taken);
    ASSERT_TRUE(user.open(QIODevice::WriteOnly));
    user.write("mine");
  }
  editor->ReportInconsistency("again");
  const QString copy = dir.filePath("prog_" + QString::fromStdString(mainProc->GetName()) + "_1.txt");
  EXPECT_TRUE(shown.contains(copy)) << shown.toStdString();
  QFile written(copy);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(written.readAll(), QByteArray("A := 1"));
  QFile user(taken);
  ASSERT_TRUE(user.open(QIODevice::ReadOnly));
  EXPECT_EQ(user.readAll(), QByteArray("mine"));
  ZuiProcListingEditorWdg::SetReportShower(nullptr);
}

TEST_F(ListingTypingTest, CutAndDeleteRemoveTheSelectedLinesAsOneUndoStep) {
  using Removal = std::function<void(ZuiProcListingEditorWdg &)>;
  const std::pair<const char *, Removal> removals[] = {
      {"cut", [](ZuiProcListingEditorWdg &e) { e.CutSlot(); }},
      {"delete", [](ZuiProcListingEditorWdg &e) { e.DeleteSlot(); }}};
  struct Case {
    int fromLine, fromColumn, toLine, toColumn;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      // Whole lines, a block among them.
      {1, 0, 4, 0, {"A := 1", "E := 5"}},
      // From inside one line into another: the rest joins the first.
      {1, 4, 3, 0, {"A := 1", "if (endif", "E := 5"}},
  };
  for (const auto &removal : removals) {
    for (const Case &c : cases) {
      SCOPED_TRACE(std::string(removal.first) + " from line " + std::to_string(c.fromLine) + ":" +
                   std::to_string(c.fromColumn));
      TearDown();
      SetUp();
      Write({"A := 1", "if (A > 0)", "B := 2", "endif", "E := 5"});
      Open();
      const std::vector<std::string> before = ProgramLines();
      const QString text = Text()->toPlainText();
      QTextDocument *document = Text()->document();
      QTextCursor selection(document);
      selection.setPosition(document->findBlockByNumber(c.fromLine).position() + c.fromColumn);
      selection.setPosition(document->findBlockByNumber(c.toLine).position() + c.toColumn,
                            QTextCursor::KeepAnchor);
      Text()->setTextCursor(selection);
      const int steps = stack.count();
      removal.second(*editor);
      EXPECT_EQ(ProgramLines(), c.left);
      ExpectTextIsProgram();
      EXPECT_EQ(stack.count(), steps + 1);
      Undo();
      EXPECT_EQ(ProgramLines(), before);
      EXPECT_EQ(Text()->toPlainText(), text);
      ExpectTextIsProgram();
      EXPECT_EQ(editor->GetSourceCode()->CheckConsistency(), 0);
    }
  }
}

TEST(ListingBlocks, LeadingIndentWidthCountsOneStarOfADeactivatedLine) {
  struct Case {
    const char *text;
    bool keepStar;
    int width;
    bool starred;
  };
  const Case cases[] = {{"    A := 1", false, 4, false}, {"* A := 1", false, 2, true},
                        {"*    A", false, 5, true},      {"* comment", true, 0, false},
                        {"**", false, 1, true},          {"   ", false, 3, false},
                        {"  x\n    y", false, 2, false}};
  for (const Case &c : cases) {
    bool starred = !c.starred;
    EXPECT_EQ(LeadingIndentWidth(QString::fromLatin1(c.text), c.keepStar, &starred), c.width)
        << c.text;
    EXPECT_EQ(starred, c.starred) << c.text;
  }
}

TEST_F(ListingTypingTest, ShiftReturnBreaksTheLineLikeEnter) {
  Open();
  Type("A := 1");
  QTest::keyClick(Text(), Qt::Key_Return, Qt::ShiftModifier);
  Type("B := 2");
  EXPECT_EQ(Lines(), (QStringList{"A := 1", "B := 2"}));
  EXPECT_FALSE(Text()->toPlainText().contains(QChar(0x2028)));
  ExpectTextIsProgram();
}

TEST_F(ListingTypingTest, F1AsksHelpForTheLineAtTheCursor) {
  ZenProcedure *called = program->AddProcedure("my_proc");
  Write({"X := 1"}, called);
  Write({"my_proc ()", "A := 1"});
  mainProc->RefreshAfterEdit();
  Open();
  std::vector<ZuiProcListingEditorWdg::HelpRequest> asked;
  ZuiProcListingEditorWdg::ContextHelpHandler() =
      [&](const ZuiProcListingEditorWdg::HelpRequest &request) { asked.push_back(request); };
  for (int line = 0; line < 2; ++line) {
    CursorToEndOfLine(line);
    QTest::keyClick(Text(), Qt::Key_F1);
  }
  ZuiProcListingEditorWdg::ContextHelpHandler() = nullptr;
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].kind, ZuiProcListingEditorWdg::HelpRequest::Procedure);
  EXPECT_EQ(asked[0].procedure, called);
  EXPECT_EQ(asked[1].kind, ZuiProcListingEditorWdg::HelpRequest::Operator);
  EXPECT_EQ(asked[1].text, QString::fromStdString(mainProc->GetLine(1)->GetOperatorName()));
  EXPECT_FALSE(asked[1].text.isEmpty());
  // F1 changes no text.
  EXPECT_EQ(Lines(), (QStringList{"my_proc ()", "A := 1"}));
}

TEST_F(ListingTypingTest, ControlWheelZoomsTheListingFontOtherWheelsScroll) {
  Open();
  QWidget *viewport = Text()->viewport();
  const int size = Text()->font().pointSize();
  auto wheel = [&](Qt::KeyboardModifiers keys, QPoint angle, QPoint pixels = {}) {
    QWheelEvent event(QPointF(10, 10), viewport->mapToGlobal(QPoint(10, 10)), pixels, angle,
                      Qt::NoButton, keys, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &event);
  };
  wheel(Qt::ControlModifier, QPoint(0, 120));
  EXPECT_EQ(Text()->font().pointSize(), size + 1);
  wheel(Qt::ControlModifier | Qt::ShiftModifier, QPoint(0, 120));
  wheel(Qt::ShiftModifier, QPoint(0, 120));
  EXPECT_EQ(Text()->font().pointSize(), size + 1);
  // A touchpad's pixel delta counts as it is; the size stays at least 2.
  wheel(Qt::ControlModifier, QPoint(0, -120), QPoint(0, -100));
  EXPECT_EQ(Text()->font().pointSize(), 2);
  // The font is every listing's (and the settings'): back for the others.
  editor->ZoomListingFont(size - 2);
  EXPECT_EQ(Text()->font().pointSize(), size);
}

TEST_F(ListingTypingTest, ADoubleClickedWordOfAStringTakesItsQuotes) {
  Write({"Name := 'camera'", "Other := camera"});
  Open();
  auto doubleClickAt = [&](int line, int column) {
    QTextCursor at(Text()->document()->findBlockByNumber(line));
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    QTest::mouseDClick(Text()->viewport(), Qt::LeftButton, {}, Text()->cursorRect(at).center());
  };
  doubleClickAt(0, 11);
  EXPECT_EQ(Text()->textCursor().selectedText(), QStringLiteral("'camera'"));
  doubleClickAt(1, 11);
  EXPECT_EQ(Text()->textCursor().selectedText(), QStringLiteral("camera"));
}

TEST(ListingBlocks, AContinuationLinesUpWithTheOpenBracketOrTheAssignment) {
  struct Case {
    const char *full; // up to the line feed of the continuation
    int indent;
  };
  const Case cases[] = {
      // The first argument of an open call.
      {"    foo (Image, \\", 9},
      // Nothing behind the bracket yet: just behind it.
      {"V := [\\", 6},
      // The innermost open bracket; closed ones and quoted ones do not count.
      {"V := [f(1), g(2, \\", 14},
      {"S := '(' + [A, \\", 12},
      // No bracket open: behind ":=" and its blanks.
      {"Sum := A + (B) + \\", 7},
      // Neither: the line's own indentation.
      {"  foo A \\", 2},
      // A later continuation counts from its own text line.
      {"V := [1, \\\n      g(2, \\", 8},
  };
  for (const Case &c : cases) {
    const QString full = QString::fromLatin1(c.full);
    EXPECT_EQ(ContinuationIndent(full + QLatin1Char('\n'), static_cast<int>(full.size())), c.indent)
        << c.full;
  }
}

TEST_F(ListingTypingTest, EnterAfterABackslashAlignsTheContinuation) {
  Open();
  Type("V := [1, \\");
  Enter();
  EXPECT_EQ(Lines(), (QStringList{"V := [1, \\", "      "})) << Text()->toPlainText().toStdString();
  EXPECT_EQ(Text()->textCursor().positionInBlock(), 6);
  ASSERT_EQ(mainProc->GetLineCount(), 1u);
}

TEST_F(ListingTypingTest, AutoIndentOfASelectionIsOneUndoStep) {
  Write({"if (A)", "B := 1", "  endif", "C := 2"});
  Open();
  QTextCursor selection(Text()->document());
  selection.setPosition(Text()->document()->findBlockByNumber(1).position());
  selection.setPosition(Text()->document()->findBlockByNumber(3).position() + 1,
                        QTextCursor::KeepAnchor);
  Text()->setTextCursor(selection);
  const int steps = stack.count();
  editor->AutoIndentSelection();
  EXPECT_EQ(Lines(), (QStringList{"if (A)", "    B := 1", "endif", "C := 2"}));
  ExpectTextIsProgram();
  EXPECT_EQ(stack.count(), steps + 1);
  EXPECT_EQ(stack.text(stack.count() - 1), QStringLiteral("Change indentation of text lines."));
  Undo();
  EXPECT_EQ(Lines(), (QStringList{"if (A)", "B := 1", "  endif", "C := 2"}));
  ExpectTextIsProgram();
}

} // namespace
