// The listing's auto-highlight: occurrences of the word at the cursor, of a
// selection, the keywords of a block statement and bracket partners.

#include "exec_gui_support.h"

#include "listing/ZuiListingHighlight.h"
#include "listing/ZuiTextEdit.h"
#include "programwindow/ZuiProcListingEditorWdg.h"
#include "programwindow/ZuiProcListingEditorWdgForm.h"

#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

class ListingHighlightTest : public exec_gui_test::ProgramFixture {
protected:
  void Open() {
    editor = std::make_unique<ZuiProcListingEditorWdg>(mainProc, nullptr);
    editor->resize(600, 400);
    editor->show();
  }
  void TearDown() override {
    editor.reset();
    ProgramFixture::TearDown();
  }
  ZuiTextEdit *Text() const { return editor->GetForm()->ProcLines; }
  void CursorAt(int line, int column, int selectTo = -1) {
    QTextCursor at(Text()->document()->findBlockByNumber(line));
    at.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, column);
    if (selectTo >= 0)
      at.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, selectTo - column);
    Text()->setTextCursor(at);
  }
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

  std::unique_ptr<ZuiProcListingEditorWdg> editor;
};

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

} // namespace
