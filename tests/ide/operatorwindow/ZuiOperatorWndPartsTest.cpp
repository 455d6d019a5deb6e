// The pieces of the operator window that need no program: the wording of
// the block offer, wrapped parameter descriptions and filled value fields.

#include "operatorwindow/ZuiBlockOffer.h"
#include "operatorwindow/ZuiLineLayout.h"
#include "operatorwindow/ZuiValueSuggestions.h"

#include <QComboBox>
#include <QCompleter>

#include <gtest/gtest.h>

#include "codemodel/lines/ZenProcLine.h"

#include <memory>
#include <string>
#include <vector>

namespace {

TEST(BlockOfferText, NamesEveryPartnerQuotedWithATrailingBlank) {
  struct Case {
    std::list<std::string> before, after;
    const char *pattern;
    const char *text;
  };
  const Case cases[] = {
      {{}, {"endif"}, "Insert %1 automatically", "Insert 'endif'  automatically"},
      {{}, {"catch", "endtry"}, "Insert %1 automatically", "Insert 'catch' and 'endtry'  automatically"},
      {{"try", "catch"}, {}, "Insert %1 automatically", "Insert 'try' and 'catch'  automatically"},
      {{"a"}, {"b", "c"}, "Insert %1 automatically", "Insert 'a' , 'b' , and 'c'  automatically"},
      // A translation that lost the marker still names the partners.
      {{}, {"endfor"}, "Insert automatically", "Insert automatically: 'endfor' "},
  };
  for (const Case &c : cases)
    EXPECT_EQ(BlockOfferText(QString::fromLatin1(c.pattern), c.before, c.after).toStdString(), c.text);
}

TEST(WrapParamDescription, BreaksAtTheFirstBlankAfterEightyOneCharacters) {
  QString words;
  while (words.size() < 200)
    words += QStringLiteral("word ");
  words = words.left(200).trimmed();
  const QStringList lines = WrapParamDescription(words).split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 3);
  for (const QString &line : lines.mid(0, 2))
    EXPECT_GE(line.size(), 81);
  EXPECT_EQ(WrapParamDescription(QString(81, QLatin1Char('x'))), QString(81, QLatin1Char('x')));
  EXPECT_EQ(WrapParamDescription(QStringLiteral("  two   blanks ")), QStringLiteral("two blanks"));
}

TEST(FillValueComboBox, AddsSuggestionsThenTheTextAndSelectsIt) {
  struct Case {
    std::list<std::string> suggestions;
    const char *text;
    QStringList items;
    int current;
  };
  const Case cases[] = {
      {{"Image", "Region"}, "Region", {"Image", "Region"}, 1},
      {{"Image", "", "Region"}, "", {"Image", "Region"}, 0},
      {{""}, "", {""}, 0},
      // Case matters: a text differing in case is a further entry.
      {{"image"}, "Image", {"image", "Image"}, 1},
      {{"128"}, "255", {"128", "255"}, 1},
  };
  for (const Case &c : cases) {
    QComboBox box;
    box.setEditable(true);
    FillValueComboBox(&box, c.suggestions, QString::fromLatin1(c.text), true);
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
      items.append(box.itemText(i));
    EXPECT_EQ(items, c.items) << c.text;
    EXPECT_EQ(box.currentIndex(), c.current) << c.text;
    ASSERT_NE(box.completer(), nullptr);
    EXPECT_EQ(box.completer()->caseSensitivity(), Qt::CaseSensitive);
  }
}

} // namespace

namespace {

TEST(LineLayout, PiecesJoinToTheTextAndCarryTheWrittenForm) {
  const char *const texts[] = {"threshold (Image, Region, 128, 255)", "threshold ( Image ,Region,128 , 255 )",
                               "threshold (Image, Region, 1 + \\\n    2, 255)"};
  for (const char *text : texts) {
    SCOPED_TRACE(text);
    std::unique_ptr<ZenProcLine> line(ZenProcLine::CreateFromText(text, nullptr, 0, false));
    ASSERT_NE(line, nullptr);
    ASSERT_NE(line->GetParseResult(true), nullptr);
    std::vector<std::string> pieces;
    SplitLineLayout(line.get(), pieces);
    // Lead, four separators with their parameters, tail.
    ASSERT_EQ(pieces.size(), 10u);
    std::string joined;
    for (const std::string &piece : pieces)
      joined += piece;
    EXPECT_EQ(joined, text);
    EXPECT_EQ(pieces[2], "Image");

    // The rebuilt text of the same values takes the old pieces back.
    std::unique_ptr<ZenProcLine> rebuilt(ZenProcLine::CreateFromText(text, nullptr, 0, false));
    rebuilt->DropParseResult();
    ASSERT_EQ(rebuilt->GetText(), "threshold (Image, Region, " + rebuilt->GetParamText(2, 0) + ", 255)");
    RestoreLineLayout(rebuilt.get(), pieces);
    EXPECT_EQ(rebuilt->GetText(), text);
  }
}

} // namespace
