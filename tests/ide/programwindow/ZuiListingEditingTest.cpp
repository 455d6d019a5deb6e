// The listing editor's editing operations (selection to lines, clipboard,
// insert cursor, program counter) and its line-icon column: clicks set
// breakpoints that the engine's breakpoint manager holds.

#include "exec_gui_support.h"

#include "clipboard/ZuiClipboard.h"
#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZenBookmarkMngr.h"
#include "execution/ZenBreakpointMngr.h"
#include "execution/ZenLineBreakpoint.h"
#include "gui/ZuiMainWndLink.h"
#include "programwindow/linecolumns/ZuiProcLineIconModel.h"
#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

using exec_gui_test::WaitUntil;

class ListingEditingTest : public exec_gui_test::ProgramFixture {
protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ZenBookmarkMngr::CreateInstance();
    ZenBreakpointMngr::CreateInstance();
    Write({"A := 1", "B := 2", "* note", "C := 3", "D := 4"});
  }
  void TearDown() override {
    editor.reset();
    ZenBookmarkMngr::Instance()->ClearAll();
    ZenBreakpointMngr::Instance()->ClearAll();
    ZuiMainWndLink::Set(nullptr);
    ProgramFixture::TearDown();
  }
  ZuiProcListingEditorWdg &Open(ZenProcedure *proc = nullptr) {
    editor = std::make_unique<ZuiProcListingEditorWdg>(proc ? proc : mainProc, nullptr);
    editor->resize(400, 300);
    editor->show();
    return *editor;
  }
  ZuiTextEdit *Text() const { return editor->GetForm()->ProcLines; }
  /// Selects from one document position to another.
  void Select(int from, int to) {
    QTextCursor cursor = Text()->textCursor();
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    Text()->setTextCursor(cursor);
  }
  int LineStart(int line) const {
    return Text()->document()->findBlockByNumber(line).position();
  }
  ZenProcLine *Line(uint64_t i) const { return mainProc->GetLine(i); }
  ZuiProcLineIconListView *Icons() const { return editor->GetForm()->ProcIconLines; }
  /// Clicks the icon column at a horizontal fraction of its width on a row.
  void ClickIcons(int row, double xFraction, Qt::KeyboardModifiers keys = {},
                  double yFraction = 0.5) {
    ZuiProcLineIconListView *view = Icons();
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    const QPoint at(static_cast<int>(view->width() * xFraction),
                    rect.top() + static_cast<int>(rect.height() * yFraction));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, keys, at);
  }
  std::vector<ZenProcLine *> Selected() const {
    std::vector<ZenProcLine *> lines;
    editor->GetSelectedLines(lines);
    return lines;
  }

  std::unique_ptr<ZuiProcListingEditorWdg> editor;
};

TEST_F(ListingEditingTest, TheSelectionMapsToTheLinesItTouches) {
  Open();
  struct Case {
    int from, to;
    std::vector<uint64_t> lines;
  };
  const Case cases[] = {
      {LineStart(1), LineStart(3) + 1, {1, 2, 3}},
      // Ending exactly at the start of a line leaves that line out.
      {LineStart(1), LineStart(3), {1, 2}},
      {LineStart(4) + 2, LineStart(4) + 3, {4}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.from);
    Select(c.from, c.to);
    std::vector<ZenProcLine *> expected;
    for (uint64_t i : c.lines)
      expected.push_back(Line(i));
    EXPECT_EQ(Selected(), expected);
    EXPECT_EQ(editor->GetSelectedLineCount(), static_cast<int>(c.lines.size()));
    EXPECT_EQ(editor->GetSingleSelectedLine(), c.lines.size() == 1 ? Line(c.lines[0]) : nullptr);
  }
  // Without a selection: the line at the cursor, no count, no single line.
  editor->SetCursorPosition(LineStart(3) + 1);
  EXPECT_EQ(Selected(), std::vector<ZenProcLine *>({Line(3)}));
  EXPECT_EQ(editor->GetSelectedLineCount(), 0);
  EXPECT_EQ(editor->GetSingleSelectedLine(), nullptr);
  int column = -1;
  EXPECT_EQ(editor->GetLineAtCursor(&column), Line(3));
  EXPECT_EQ(column, 1);
  ASSERT_TRUE(editor->SelectLines(1, 2));
  EXPECT_EQ(Text()->textCursor().selectedText(), QStringLiteral("B := 2\u2029* note"));
  EXPECT_FALSE(editor->SelectLines(4, 2));
}

TEST_F(ListingEditingTest, UndoSelectsTheFollowingRowsFromTheFirst) {
  Open();
  QAbstractItemModel *rows = editor->GetIconModel();
  QItemSelection selection;
  selection.select(rows->index(1, 0), rows->index(2, 0));
  selection.select(rows->index(4, 0), rows->index(4, 0));
  editor->SelectItemSelection(selection);
  // Lines 1 and 2 with their line feeds; line 4 does not follow.
  EXPECT_EQ(Text()->textCursor().selectedText(), QStringLiteral("B := 2\u2029* note\u2029"));
  EXPECT_EQ(Selected(), std::vector<ZenProcLine *>({Line(1), Line(2)}));
}

TEST_F(ListingEditingTest, CopyAndCutPutSeveralLinesOnTheClipboard) {
  Open();
  editor->SelectLines(1, 3);
  editor->CopySlot();
  const QMimeData *mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_TRUE(mime->hasFormat(ZuiClipboard::MimeType));
  EXPECT_EQ(mime->text(), QStringLiteral("B := 2\n* note\nC := 3"));
  EXPECT_EQ(Text()->toPlainText(), QStringLiteral("A := 1\nB := 2\n* note\nC := 3\nD := 4"));

  editor->SelectLines(3, 2);
  editor->CutSlot();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("C := 3\nD := 4"));
  EXPECT_EQ(Text()->toPlainText(), QStringLiteral("A := 1\nB := 2\n* note\n"));
}

TEST_F(ListingEditingTest, WithoutASelectionCopyTakesTheLineAndCutAndDeleteRemoveNothing) {
  Open();
  editor->SetCursorPosition(LineStart(1) + 2);
  editor->CopySlot();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("B := 2\n"));
  const QString before = Text()->toPlainText();
  editor->CutSlot();
  editor->DeleteSlot();
  EXPECT_EQ(Text()->toPlainText(), before);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("B := 2\n"));
}

TEST_F(ListingEditingTest, PasteInsertsTheCopiedLinesAtTheCursor) {
  ZenProcedure *other = program->AddProcedure("other");
  Write({"X := 0"}, other);
  Open();
  editor->SelectLines(0, 2);
  editor->CopySlot();
  ZuiProcListingEditorWdg target(other, nullptr);
  target.SetCursorPosition(0);
  target.PasteSlot();
  EXPECT_TRUE(target.IsPasting());
  EXPECT_EQ(target.GetForm()->ProcLines->toPlainText(), QStringLiteral("A := 1\nB := 2X := 0"));
}

TEST_F(ListingEditingTest, EditKeysActOnProgramLinesAndTheMainUndoStack) {
  QUndoStack stack;
  QWidget mainWindow;
  ZuiMainWndLink::Set(&mainWindow, {[&stack] { return &stack; }, {}});
  int undone = 0;
  struct Counting : QUndoCommand {
    explicit Counting(int &undone) : undone(undone) {}
    void undo() override { ++undone; }
    void redo() override {}
    int &undone;
  };
  stack.push(new Counting(undone));
  Open();
  Text()->setFocus();
  editor->SelectLines(2, 2);
  QTest::keySequence(Text(), QKeySequence(QKeySequence::Copy));
  const QMimeData *mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  // The program's own payload comes along: the copy went through the lines.
  EXPECT_TRUE(mime->hasFormat(ZuiClipboard::MimeType));
  EXPECT_EQ(mime->text(), QStringLiteral("* note\nC := 3"));
  QTest::keySequence(Text(), QKeySequence(QKeySequence::Undo));
  EXPECT_EQ(undone, 1);
  EXPECT_EQ(stack.index(), 0);
  QTest::keySequence(Text(), QKeySequence(QKeySequence::Redo));
  EXPECT_EQ(stack.index(), 1);
}

TEST_F(ListingEditingTest, AnInsertedCallIsOneUndoStepAtTheInsertCursor) {
  QUndoStack stack;
  QWidget mainWindow;
  ZuiMainWndLink::Set(&mainWindow, {[&stack] { return &stack; }, {}});
  ZenProcedure *called = program->AddProcedure("my_proc");
  Write({"X := 1"}, called);
  Open();
  editor->SetInsertCursor(2, false);
  EXPECT_EQ(editor->InsertCodeText(QStringLiteral("no_such_thing")), nullptr);
  EXPECT_EQ(stack.count(), 0);
  ZenProcLine *line = editor->InsertCodeText(QStringLiteral("my_proc"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(mainProc->GetLine(2), line);
  EXPECT_EQ(line->GetText(), "my_proc ()");
  EXPECT_EQ(mainProc->GetLineCount(), 6u);
  EXPECT_EQ(editor->GetCurrentLine(), 3);
  ASSERT_EQ(stack.count(), 1);
  stack.undo();
  EXPECT_EQ(mainProc->GetLineCount(), 5u);
  EXPECT_EQ(mainProc->GetLine(2)->GetText(), "* note");
  // A library operator gets its parameters suggested; with no image
  // variable there is nothing to suggest for its input image.
  ZenProcLine *threshold = editor->InsertCodeText(QStringLiteral("threshold"));
  ASSERT_NE(threshold, nullptr);
  EXPECT_EQ(threshold->GetText(), "threshold (, Region, 128, 255)");
  EXPECT_EQ(stack.count(), 1);
  ZuiMainWndLink::Set(nullptr);
}

TEST_F(ListingEditingTest, TheInsertCursorStaysInsideTheProcedure) {
  Open();
  struct Case {
    int line;
    bool after;
    int expected;
  };
  const Case cases[] = {{-1, false, 4}, {4, true, 4}, {1, true, 2}, {2, false, 2}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.line);
    editor->SetInsertCursor(c.line, c.after);
    EXPECT_EQ(editor->GetCurrentLine(), c.expected);
    EXPECT_EQ(mainProc->GetInsertPosition(), static_cast<uint64_t>(c.expected));
    EXPECT_EQ(editor->GetIconModel()->GetInsertCursor(), c.expected);
    EXPECT_EQ(Text()->textCursor().position(), LineStart(c.expected));
  }
}

TEST_F(ListingEditingTest, LinesComeIntoViewCentredOrByTheirPreferredEnd) {
  std::vector<std::string> texts;
  for (int i = 0; i < 300; ++i)
    texts.push_back("V" + std::to_string(i) + " := " + std::to_string(i));
  Write(texts);
  Open();
  const int visible = editor->VisibleRowCount();
  ASSERT_GT(visible, 4);
  ASSERT_LT(visible, 100);
  editor->EnsureLinesVisible(2, 1, false, false);
  EXPECT_EQ(editor->GetScrollPos(), 0); // already in view
  editor->EnsureLinesVisible(200, 1, false, false);
  EXPECT_EQ(editor->GetScrollPos(), 200 - visible / 2);
  editor->EnsureLinesVisible(100, 150, true, false);
  // Lines 100 to 249 and one more below: line 250 at the bottom.
  EXPECT_EQ(editor->GetScrollPos(), 250 - visible + 1);
  editor->EnsureLinesVisible(100, 150, false, false);
  EXPECT_EQ(editor->GetScrollPos(), 99);
  editor->UpdateIconColumnWidth();
  EXPECT_EQ(Icons()->width(), 40);
}

TEST_F(ListingEditingTest, TheProgramCounterMovesToTheChosenLine) {
  Open();
  ZenProcCall *call = MainInst()->GetInnermostCall();
  ASSERT_NE(call, nullptr);
  editor->SetProcCall(call);
  editor->SetProgCounterToLine(3);
  EXPECT_EQ(call->GetCurrentLineIndex(), 3);
  EXPECT_EQ(editor->GetProgCounterLine(), 3);
  EXPECT_EQ(editor->GetIconModel()->GetProgCounter(), 3);
}

TEST_F(ListingEditingTest, TheShownCallsNoticesFromTheExecutionThreadMoveAndDropIt) {
  Open();
  ZenProcCall *call = MainInst()->GetInnermostCall();
  ASSERT_NE(call, nullptr);
  editor->SetProcCall(call);
  call->SetCurrentLineIndex(4, false);
  std::thread([call] { call->NotifyCallChange(ZenProcCall::CounterSet, true); }).join();
  EXPECT_TRUE(WaitUntil([&] { return editor->GetIconModel()->GetProgCounter() == 4; }, 3000));
  EXPECT_EQ(editor->GetProgCounterLine(), 4);
  // The frame lives on in a new call: a late notice of the old one keeps it.
  std::thread([call] { call->NotifyCallChange(ZenProcCall::CallEnded, true); }).join();
  QCoreApplication::processEvents();
  EXPECT_EQ(editor->GetProcCall(), call);
  // A call that has ended goes.
  ZbAutoRefPtr<ZenProcCall> ended(new ZenProcCall(mainProc, 0));
  editor->SetProcCall(ended.Get());
  std::thread([&ended] { ended->NotifyCallChange(ZenProcCall::CallEnded, true); }).join();
  EXPECT_TRUE(WaitUntil([&] { return editor->GetProcCall() == nullptr; }, 3000));
}

TEST_F(ListingEditingTest, TheIconColumnHasOneRowPerTextLineAndOneBehind) {
  Open();
  EXPECT_EQ(editor->GetIconModel()->rowCount(), 6);
  ZenProcedure *empty = program->AddProcedure("empty");
  ZuiProcListingEditorWdg emptyEditor(empty, nullptr);
  EXPECT_EQ(emptyEditor.GetIconModel()->rowCount(), 1);
  int first = -1, last = -1;
  EXPECT_EQ(editor->GetIconModel()->GetProcLine(3, first, last), Line(3));
  EXPECT_EQ(first, 3);
  EXPECT_EQ(editor->GetIconModel()->GetProcLine(5, first, last), nullptr);
  EXPECT_EQ(editor->GetIconModel()->data(editor->GetIconModel()->index(1), Qt::DisplayRole),
            QVariant(QStringLiteral("B := 2")));
}

TEST_F(ListingEditingTest, ClickZonesOfTheIconColumn) {
  Open();
  ZuiProcLineIconListView *view = Icons();
  const int w = view->width() - 2 * view->frameWidth();
  using View = ZuiProcLineIconListView;
  struct Case {
    int x;
    Qt::KeyboardModifiers keys;
    bool editable;
    int mode;
  };
  const Case cases[] = {
      {0, {}, true, View::ClickNone},
      {w / 3, {}, true, View::ClickBreakpoint},
      {w / 3 + 1, {}, true, View::ClickProgCounter},
      {3 * w / 4 + 1, {}, true, View::ClickInsertCursor},
      {w / 2, Qt::ControlModifier, true, View::ClickBreakpoint},
      {w / 2, Qt::ShiftModifier, true, View::ClickInsertCursor},
      // Shift sets the insert cursor only where the listing can be edited.
      {w / 2 + 1, Qt::ShiftModifier, false, View::ClickProgCounter},
      {1, Qt::ControlModifier | Qt::ShiftModifier, true, View::ClickProgCounter},
      {w / 2, {}, false, View::ClickBreakpoint},
      {w / 2 + 1, {}, false, View::ClickProgCounter},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.x);
    view->SetEditable(c.editable);
    EXPECT_EQ(view->GetClickMode(c.x, 1, c.keys), c.mode);
  }
  view->SetEditable(true);
}

TEST_F(ListingEditingTest, BreakpointsClickedInTheIconColumnAreTheEngines) {
  Open();
  ZenBreakpointMngr *breakpoints = ZenBreakpointMngr::Instance();
  // A comment cannot stop: the click goes to the next executable line.
  ClickIcons(2, 0.1);
  ASSERT_NE(Line(3)->GetBreakpoint(), nullptr);
  EXPECT_EQ(Line(2)->GetBreakpoint(), nullptr);
  EXPECT_EQ(breakpoints->GetCount(), 1u);
  ClickIcons(0, 0.5, Qt::ControlModifier);
  EXPECT_NE(Line(0)->GetBreakpoint(), nullptr);
  EXPECT_EQ(breakpoints->GetCount(), 2u);
  // An enabled breakpoint goes, a disabled one is enabled first.
  Line(0)->GetBreakpoint()->SetEnabled(false);
  ClickIcons(0, 0.1);
  ASSERT_NE(Line(0)->GetBreakpoint(), nullptr);
  EXPECT_TRUE(Line(0)->GetBreakpoint()->IsEnabled());
  ClickIcons(0, 0.1);
  EXPECT_EQ(Line(0)->GetBreakpoint(), nullptr);
  EXPECT_EQ(breakpoints->GetCount(), 1u);
}

TEST_F(ListingEditingTest, TheColumnsPaintEveryMark) {
  Line(0)->SetBookmark(true);
  Line(1)->SetBreakpoint(true);
  Line(3)->SetBreakpoint(true);
  Line(3)->GetBreakpoint()->SetEnabled(false);
  Open();
  ZenProcCall *call = MainInst()->GetInnermostCall();
  editor->SetProcCall(call);
  editor->SetProgCounterToLine(1);
  editor->SetInsertCursor(4, true);
  const QImage icons = Icons()->grab().toImage();
  const QImage figures = editor->GetForm()->ProcProfilerLines->grab().toImage();
  EXPECT_FALSE(icons.isNull());
  EXPECT_FALSE(figures.isNull());
  // Something besides the background was drawn into the icon column.
  const QRgb background = icons.pixel(icons.width() - 1, icons.height() - 1);
  bool drawn = false;
  for (int y = 0; y < icons.height() && !drawn; ++y)
    for (int x = 0; x < icons.width() && !drawn; ++x)
      drawn = icons.pixel(x, y) != background;
  EXPECT_TRUE(drawn);
}

TEST_F(ListingEditingTest, InsertCursorClicksTakeTheHalfOfTheRow) {
  Open();
  ClickIcons(1, 0.95, {}, 0.25);
  EXPECT_EQ(editor->GetCurrentLine(), 1);
  ClickIcons(1, 0.95, {}, 0.75);
  EXPECT_EQ(editor->GetCurrentLine(), 2);
  ClickIcons(3, 0.5, Qt::ShiftModifier, 0.25);
  EXPECT_EQ(editor->GetCurrentLine(), 3);
}

} // namespace
