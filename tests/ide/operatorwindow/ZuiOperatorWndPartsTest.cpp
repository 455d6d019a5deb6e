// The pieces of the operator window that need no program: the wording of
// the block offer, wrapped parameter descriptions and filled value fields.

#include "operatorwindow/ZuiBlockOffer.h"
#include "operatorwindow/ZuiValueSuggestions.h"

#include <QComboBox>
#include <QCompleter>

#include <gtest/gtest.h>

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
