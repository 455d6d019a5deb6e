// The listing's auto-highlight: occurrences of the word at the cursor, of a
// selection, the keywords of a block statement and bracket partners.

#include "listing_editor_fixture.h"

#include "codemodel/lines/ZenProcLine.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "listing/ZuiListingHighlight.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

TEST(ListingHighlightText, BracketsFindTheirPartnerOutsideStrings) {
  struct Case {
    const char *text;
    int column;
    int partner;
  };
  const Case cases[] = {
      {"f((a), b)", 1, 8},      // the matching one, not the first met
      {"f((a), b)", 8, 1},      // backwards
      {"f(')', a)", 1, 8},      // a quoted bracket is no partner
      {"f(a", 1, -1},           // unmatched
      {"a := 1", 2, -1},        // no bracket
      {"[x, {y}]", 4, 6},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FindMatchingBracket(QString::fromLatin1(c.text), c.column), c.partner)
        << c.text << " @" << c.column;
  int start = -1, end = -1;
  ASSERT_TRUE(FindStringLiteralAt("S := 'a\\'b' + 'c", 8, start, end));
  EXPECT_EQ(start, 5);
  EXPECT_EQ(end, 10);
  ASSERT_TRUE(FindStringLiteralAt("S := 'a\\'b' + 'c", 15, start, end));
  EXPECT_EQ(start, 14);
  EXPECT_EQ(end, -1); // unterminated
  EXPECT_FALSE(FindStringLiteralAt("S := 'a' + b", 11, start, end));
}

TEST(ListingHighlightText, TheWordAtOrBeforeTheCursor) {
  int start = -1;
  bool bracket = false;
  EXPECT_EQ(HighlightWordAt("Image := Image2", 5, start, bracket), QStringLiteral("Image"));
  EXPECT_EQ(start, 0);
  // The character at the cursor comes before the one behind it.
  EXPECT_EQ(HighlightWordAt("f(a)", 1, start, bracket), QStringLiteral("("));
  EXPECT_EQ(HighlightWordAt("f (a)", 1, start, bracket), QStringLiteral("f"));
  EXPECT_EQ(HighlightWordAt("f (a)", 2, start, bracket), QStringLiteral("("));
  EXPECT_TRUE(bracket);
  EXPECT_TRUE(HighlightWordAt("a  := 1", 2, start, bracket).isEmpty());
}

class ListingHighlightTest : public ListingEditorFixture {
protected:
  /// The marked texts, in document order, with their kinds.
  std::vector<std::pair<std::string, int>> Marks() const {
    std::vector<std::pair<std::string, int>> marks;
    const QString text = Text()->toPlainText();
    for (const ZuiHighlightMark &mark : editor->GetHighlightMarks())
      marks.emplace_back(text.mid(mark.position, mark.length).toStdString(), mark.kind);
    return marks;
  }
  std::vector<int> Positions() const {
    std::vector<int> positions;
    for (const ZuiHighlightMark &mark : editor->GetHighlightMarks())
      positions.push_back(mark.position);
    return positions;
  }
};

TEST_F(ListingHighlightTest, InALongProcedureOnlyMarksAroundTheViewAreInstalledAndScrollingBringsTheOthers) {
  std::vector<std::string> lines(1500, "Value := Value + 1");
  Write(lines);
  Open();
  CursorAt(0, 2);
  ASSERT_EQ(editor->GetHighlightMarks().size(), 1000u); // the limit of marks
  auto installedLines = [&] {
    std::vector<int> numbers;
    for (const QTextEdit::ExtraSelection &selection : Text()->extraSelections())
      numbers.push_back(selection.cursor.block().blockNumber());
    return numbers;
  };
  std::vector<int> shown = installedLines();
  ASSERT_FALSE(shown.empty());
  EXPECT_LT(shown.size(), 1000u);
  EXPECT_LT(*std::max_element(shown.begin(), shown.end()), 400);
  // The marks reach line 499 (two per line); scrolled there, they are shown.
  Text()->verticalScrollBar()->setValue(480);
  shown = installedLines();
  EXPECT_NE(std::find(shown.begin(), shown.end(), 490), shown.end());
  EXPECT_EQ(editor->GetHighlightMarks().size(), 1000u);
}

TEST_F(ListingHighlightTest, TheWordUnderTheCursorMarksItsOtherWholeWords) {
  Write({"Image := 1", "Image2 := Image", "if (Image > 0)", "Image := 2", "else", "endif"});
  Open();
  CursorAt(1, 15); // behind the second line's Image
  const std::vector<std::pair<std::string, int>> expected = {
      {"Image", 0}, {"Image", 0}, {"Image", 0}};
  EXPECT_EQ(Marks(), expected);
  EXPECT_EQ(Text()->extraSelections().size(), 3);
  // On "if" at the start of its line: the statement's keywords, bold.
  CursorAt(2, 1);
  const std::vector<std::pair<std::string, int>> keywords = {{"if", 1}, {"else", 1}, {"endif", 1}};
  EXPECT_EQ(Marks(), keywords);
  // A selection marks every occurrence of its text, inside words too.
  CursorAt(0, 0, 3);
  EXPECT_EQ(Marks().size(), 4u);
  // Typed into, the word is another one: the old marks are gone.
  CursorAt(3, 5);
  ASSERT_EQ(Marks().size(), 3u);
  Text()->setFocus();
  QTest::keyClicks(Text(), "x");
  EXPECT_TRUE(Marks().empty());
  EXPECT_TRUE(Text()->extraSelections().isEmpty());
}

TEST_F(ListingHighlightTest, ABracketMarksItsPartnerAndAnOpenQuoteItself) {
  Write({"A := f((B), C)", "S := 'x)'"});
  Open();
  CursorAt(0, 6); // on the first "("
  EXPECT_EQ(Marks(), (std::vector<std::pair<std::string, int>>{{"(", 2}, {")", 2}}));
  EXPECT_EQ(Positions().back(), 13);
  CursorAt(1, 5); // on the opening quote
  EXPECT_EQ(Marks(), (std::vector<std::pair<std::string, int>>{{"'", 2}, {"'", 2}}));
}

TEST_F(ListingHighlightTest, BreakAndContinueMarkTheKeywordsOfTheLoopTheyLeave) {
  Write({"for I := 1 to 3 by 1", "while (1)", "break", "continue", "endwhile", "repeat", "break",
         "until (1)", "if (I > 1)", "continue", "endif", "endfor"});
  Open();
  using Marked = std::vector<std::pair<std::string, int>>;
  struct Case {
    int line; // the cursor on the line's first keyword
    Marked expected;
  };
  const Case cases[] = {
      // In the inner while: its parts and the jumps attached to it.
      {2, {{"while", 1}, {"break", 1}, {"continue", 1}, {"endwhile", 1}}},
      {3, {{"while", 1}, {"break", 1}, {"continue", 1}, {"endwhile", 1}}},
      {6, {{"repeat", 1}, {"break", 1}, {"until", 1}}},
      // Inside an if the enclosing loop is the for, not the if.
      {9, {{"for", 1}, {"continue", 1}, {"endfor", 1}}},
      {0, {{"for", 1}, {"continue", 1}, {"endfor", 1}}},
      {8, {{"if", 1}, {"endif", 1}}},
  };
  for (const Case &c : cases) {
    const QString text = Text()->document()->findBlockByNumber(c.line).text();
    int keyword = 0;
    while (keyword < text.size() && text[keyword].isSpace())
      ++keyword;
    CursorAt(c.line, keyword + 1);
    EXPECT_EQ(Marks(), c.expected) << "line " << c.line;
  }
  // A break outside any loop is invalid: only the other breaks' word.
  editor.reset();
  mainProc->SetInsertLine(mainProc->GetLine(11));
  Write({"break"});
  ASSERT_FALSE(mainProc->GetLine(12)->IsValid());
  Open();
  CursorAt(12, 1);
  EXPECT_EQ(Marks(), (Marked{{"break", 0}, {"break", 0}}));
}

TEST_F(ListingHighlightTest, TheParseRangeUnderlinesFollowTheCursorOnlyWithTheirSwitch) {
  Write({"A := B + 1", "C := max(2)"});
  Open();
  using Underline = std::tuple<std::string, int, std::string>;
  auto underlines = [&] {
    std::vector<Underline> found;
    const QString text = Text()->toPlainText();
    for (const QTextEdit::ExtraSelection &selection : Text()->extraSelections()) {
      if (selection.format.underlineStyle() == QTextCharFormat::NoUnderline)
        continue;
      const int start = selection.cursor.selectionStart();
      found.emplace_back(text.mid(start, selection.cursor.selectionEnd() - start).toStdString(),
                         selection.format.underlineStyle(),
                         selection.format.underlineColor().name().toStdString());
    }
    return found;
  };
  CursorAt(0, 5);
  EXPECT_TRUE(underlines().empty()); // off unless asked for
  // The editor reads the switch when it is made.
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("DbgEditorUnderlineExprNodeItem"), true, false);
  editor.reset();
  Open();
  WriteSettingValue(store, QStringLiteral("DbgEditorUnderlineExprNodeItem"), false, false);
  const std::string green = QColor(Qt::green).name().toStdString();
  const std::string red = QColor(Qt::red).name().toStdString();
  testing::internal::CaptureStdout();
  CursorAt(0, 9); // on the 1 of B + 1
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "CursorMoved: pos=9->p=9 expr=[5,10] node=[9,10] item=[9,10]\n");
  EXPECT_EQ(underlines(), (std::vector<Underline>{{"B + 1", QTextCharFormat::SingleUnderline, green},
                                                  {"1", QTextCharFormat::SingleUnderline, red},
                                                  {"1", QTextCharFormat::WaveUnderline, green}}));
  // The next move puts the ranges of the new place in the old ones' stead.
  testing::internal::CaptureStdout();
  CursorAt(1, 9); // on the 2 of max(2)
  printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "CursorMoved: pos=20->p=9 expr=[5,11] node=[9,10] item=[9,10]\n");
  EXPECT_EQ(underlines(), (std::vector<Underline>{{"max(2)", QTextCharFormat::SingleUnderline, green},
                                                  {"2", QTextCharFormat::SingleUnderline, red},
                                                  {"2", QTextCharFormat::WaveUnderline, green}}));
}

} // namespace
