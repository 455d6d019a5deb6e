// Tool tips of the listing: each kind of expression part brings its own
// heading before its constant or its value in the shown call, and an image
// variable shows a picture of its value instead of a text.

#include "exec_gui_support.h"
#include "qt_gtest_print.h"

#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZenProcCall.h"
#include "graphics/ZuiZarvikIconWdg.h"
#include "infra/ZbException.h"
#include "utilities/ZenParseTreeError.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "programwindow/ZuiProgWnd.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ListingToolTipTest : public exec_gui_test::ProgramFixture {
protected:
  void TearDown() override {
    window.reset();
    ProgramFixture::TearDown();
  }
  /// The program window shows the main procedure in the call where every
  /// line ran once.
  void RunAndOpen(const std::vector<std::string> &lines, size_t invalidFrom = 1000) {
    Write(lines);
    mainProc->RefreshAfterEdit();
    ZenProcCall *call = MainInst()->GetInnermostCall();
    ASSERT_NE(call, nullptr);
    for (uint64_t i = 0; i < mainProc->GetLineCount() && i < invalidFrom; ++i) {
      ASSERT_TRUE(mainProc->GetLine(i)->IsValid()) << lines[i] << " " << std::hex << mainProc->GetLine(i)->GetFlags() << " " << (mainProc->GetLine(i)->GetParseErrors() && !mainProc->GetLine(i)->GetParseErrors()->errors.empty() ? mainProc->GetLine(i)->GetParseErrors()->errors.front()->GetText(true) : std::string());
      try {
        call->ExecuteLineDirect(mainProc->GetLine(i));
      } catch (ZbException &) {
        // A line that fails at run time leaves its variable without value.
      }
    }
    window = std::make_unique<ZuiProgWnd>(program.get());
    window->resize(700, 400);
    editor = window->ShowProcCall(mainProc, call, false, false);
    ASSERT_NE(editor, nullptr);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_EQ(editor->GetShownProcCall(), call);
  }
  /// The mouse over the character at `column` of text line `line`.
  QPoint At(int line, int column) const {
    ZuiTextEdit *text = editor->GetForm()->ProcLines;
    QTextCursor at(text->document()->findBlockByNumber(line));
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    return text->viewport()->mapToGlobal(text->cursorRect(at).center() + QPoint(2, 0));
  }
  std::string TipAt(int line, int column) {
    return editor->ToolTipAt(At(line, column)).toStdString();
  }

  std::unique_ptr<ZuiProgWnd> window;
  ZuiProcListingEditorWdg *editor = nullptr;
};

std::string Html(const std::string &text) { return "<html><body><nobr>" + text + "</nobr></body></html>"; }

TEST_F(ListingToolTipTest, EachKindOfExpressionPartHasItsHeadingBeforeItsValue) {
  RunAndOpen({"V := {[1, 2], [3]}", "E := V.at(1)", "N := V.length()", "S := [1:2:7]",
              "T := N + 1", "D := dict{a: 1}", "M := D.a + 0", "W := V.at(N)", "K := 3 * 4",
              "no_such_operator (V)"},
             9);
  struct Case {
    int line;
    int column;
    std::string expected;
  };
  const Case cases[] = {
      {1, 6, "vector.at(Index) : Element of vector<br>V.at(1) &brvbar; 3<br>semantics: integer"},
      {2, 6, "Vector.length() : Returns the length of a vector.<br>V.length() &brvbar; 2<br>"
             "semantics: "},
      // The range notation names its step in the middle.
      {3, 5, "[Start:Step:End] : Generate a sequence of equidistant values.  &rArr; "
             "tuple_gen_sequence<hr>[1:2:7] &brvbar; [1, 3, 5, 7]<br>4 integer values, semantics: "},
      {4, 7, "S1 + S2 : Add two tuples element by element; strings are concatenated.  &rArr; "
             "tuple_add<hr>N + 1 &brvbar; 3<br>semantics: integer"},
      {5, 6, "dict{} : Initialize a dictionary<br>dict{a: 1} &brvbar; {a: 1}<br>semantics: dict"},
      {6, 7, "struct.member : Element of structure<br>D.a &brvbar; 1<br>semantics: "},
      // An evaluation that throws shows the message, unquoted.
      {7, 6, "vector.at(Index) : Element of vector<br>V.at(N) &brvbar; Index into internal value is "
             "out of range (Zephrel error code: 21902)<br>semantics: any"},
      // A constant the parser computed is not evaluated again.
      {8, 7, "P1 * P2 : Multiply two tuples element by element.  &rArr; tuple_mult<hr>3 * 4 "
             "&brvbar; const &brvbar; 12<br>semantics: any"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TipAt(c.line, c.column), Html(c.expected)) << "line " << c.line;
  // An invalid line explains its error, unless Control asks for values.
  const std::string explained = TipAt(9, 18);
  EXPECT_EQ(explained.find("&brvbar;"), std::string::npos) << explained;
  QTest::keyPress(editor->GetForm()->ProcLines, Qt::Key_Control);
  EXPECT_EQ(TipAt(9, 18), Html("V &brvbar;<br>{ [1, 2],<br>&nbsp;&nbsp;[3] }<hr>vector of size  2,  "
                                "semantics: any<br>3 value(s) alltogether,  dimension: 1"));
  QTest::keyRelease(editor->GetForm()->ProcLines, Qt::Key_Control);
}

TEST_F(ListingToolTipTest, AnImageVariableShowsAPictureOfItsValue) {
  RunAndOpen({"gen_image_const (Image, 'byte', 32, 24)", "N := 1"});
  // Over the variable: no text, a picture next to the mouse.
  const QPoint mouse = At(0, 18);
  EXPECT_EQ(editor->ToolTipAt(mouse), QString());
  QWidget *picture = window->GetIconicToolTip();
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_EQ(picture->pos(), mouse + QPoint(-5, 14));
  auto *thumbnail = qobject_cast<ZuiZarvikIconWdg *>(picture);
  ASSERT_NE(thumbnail, nullptr);
  EXPECT_EQ(thumbnail->GetState(), ZuiZarvikIconWdg::Thumbnail);
  // Leaving the editor onto the picture keeps it, leaving its area not.
  QEvent leave(QEvent::Leave);
  QCursor::setPos(editor->mapToGlobal(editor->rect().center()));
  QApplication::sendEvent(editor, &leave);
  EXPECT_EQ(window->GetIconicToolTip(), picture);
  QCursor::setPos(editor->mapToGlobal(QPoint(-40, -40)));
  QApplication::sendEvent(editor, &leave);
  EXPECT_EQ(window->GetIconicToolTip(), nullptr);
  ASSERT_EQ(editor->ToolTipAt(mouse), QString());
  ASSERT_NE(window->GetIconicToolTip(), nullptr);
  // The next tool tip elsewhere takes the picture away.
  EXPECT_NE(editor->ToolTipAt(At(1, 0)), QString());
  EXPECT_EQ(window->GetIconicToolTip(), nullptr);
  // Without a shown call there is no value to picture.
  editor->SetProcCall(nullptr);
  const std::string tip = editor->ToolTipAt(mouse).toStdString();
  EXPECT_NE(tip.find("Image &brvbar; Uninitialized iconic variable<br>semantics: "), std::string::npos)
      << tip;
  EXPECT_EQ(window->GetIconicToolTip(), nullptr);
}

} // namespace
