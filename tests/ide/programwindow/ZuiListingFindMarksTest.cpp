// Find results in the listing: where they are marked, in which colour, and
// that they and the auto-highlight marks leave each other alone.

#include "listing_editor_fixture.h"

#include "listing/ZuiTextEdit.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"

#include <QTextBlock>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Result = ZuiProcListingEditorWdg::FindResult;

TEST(ListingFindMarkColor, StrongColoursLoseAFixedShareWeakOnesHalf) {
  struct Case {
    int s, v;          // of the highlight colour (hue 210)
    int markS, markV;  // of the mark
  };
  const Case cases[] = {
      {200, 180, 72, 255}, // above 150: s - 128, full value
      {151, 10, 23, 255},
      {150, 90, 75, 255},  // up to 150: half; above 128 full value
      {129, 90, 64, 255},  // half, rounded toward zero
      {128, 90, 64, 240},  // 128 and below: value 240
      {0, 255, 0, 240},
  };
  for (const Case &c : cases) {
    const QColor mark = ZuiProcListingEditorWdg::FindMarkColor(QColor::fromHsv(210, c.s, c.v, 90));
    EXPECT_EQ(mark.hsvSaturation(), c.markS) << c.s;
    EXPECT_EQ(mark.value(), c.markV) << c.s;
    EXPECT_EQ(mark.alpha(), 255) << c.s;
    if (c.markS > 0) {
      EXPECT_EQ(mark.hsvHue(), 210) << c.s;
    }
  }
}

class ListingFindMarksTest : public ListingEditorFixture {
protected:
  /// The texts of the last `count` extra selections (the find marks).
  std::vector<std::string> FindMarks() const {
    const QList<QTextEdit::ExtraSelection> all = Text()->extraSelections();
    std::vector<std::string> texts;
    for (int i = all.size() - editor->GetFindMarkCount(); i < all.size(); ++i)
      texts.push_back(all[i].cursor.selectedText().toStdString());
    return texts;
  }
  /// The texts of the auto-highlight marks, which come first.
  std::vector<std::string> AutoMarks() const {
    const QList<QTextEdit::ExtraSelection> all = Text()->extraSelections();
    std::vector<std::string> texts;
    for (int i = 0; i < all.size() - editor->GetFindMarkCount(); ++i)
      texts.push_back(all[i].cursor.selectedText().toStdString());
    return texts;
  }
  void UsePalette(const QColor &highlight, const QColor &highlightedText) {
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    editor->setPalette(palette);
  }
};

TEST_F(ListingFindMarksTest, ResultsMarkTheirRangesAndAnEmptyListRemovesThem) {
  Write({"Image := 1", "Area := Image + 2", "Image2 := Area"});
  Open();
  editor->HighlightFindResults({
      {1, 8, 5},   // "Image"
      {2, 10, -1}, // the rest of the line: "Area"
      {0, 6, 50},  // past the line's end: cut there
      {7, 0, 3},   // no such line
  });
  EXPECT_EQ(FindMarks(), (std::vector<std::string>{"Image", "Area", ":= 1"}));
  editor->HighlightFindResults({{0, 0, -1}});
  EXPECT_EQ(FindMarks(), std::vector<std::string>{"Image := 1"});
  editor->HighlightFindResults({});
  EXPECT_EQ(editor->GetFindMarkCount(), 0);
  EXPECT_TRUE(FindMarks().empty());
}

TEST_F(ListingFindMarksTest, FindMarksAndAutoHighlightLeaveEachOtherInPlace) {
  Write({"Image := 1", "Area := Image + 2", "Image2 := Area"});
  Open();
  CursorAt(0, 1); // on Image: its other whole-word occurrence is marked
  ASSERT_EQ(AutoMarks(), std::vector<std::string>{"Image"});
  editor->HighlightFindResults({{2, 0, 6}});
  EXPECT_EQ(AutoMarks(), std::vector<std::string>{"Image"});
  EXPECT_EQ(FindMarks(), std::vector<std::string>{"Image2"});
  // The cursor on another word renews the auto marks only.
  CursorAt(1, 1);
  EXPECT_EQ(AutoMarks(), std::vector<std::string>{"Area"});
  EXPECT_EQ(FindMarks(), std::vector<std::string>{"Image2"});
  // Removing the find marks keeps the auto marks.
  editor->HighlightFindResults({});
  EXPECT_EQ(AutoMarks(), std::vector<std::string>{"Area"});
  EXPECT_EQ(editor->GetFindMarkCount(), 0);
  // And a word without other occurrences clears the auto marks only.
  editor->HighlightFindResults({{0, 0, 5}});
  CursorAt(0, 9); // on "1"
  EXPECT_TRUE(AutoMarks().empty());
  EXPECT_EQ(FindMarks(), std::vector<std::string>{"Image"});
}

TEST_F(ListingFindMarksTest, TheMarkColoursFollowTheEditorsPalette) {
  Write({"Image := 1"});
  Open();
  const struct {
    QColor highlight, text, expected;
  } palettes[] = {
      {QColor::fromHsv(210, 200, 180), QColor(Qt::yellow), QColor::fromHsv(210, 72, 255)},
      {QColor::fromHsv(30, 100, 60), QColor(Qt::white), QColor::fromHsv(30, 50, 240)},
  };
  for (const auto &p : palettes) {
    UsePalette(p.highlight, p.text);
    editor->HighlightFindResults({{0, 0, 5}});
    const QList<QTextEdit::ExtraSelection> all = Text()->extraSelections();
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].format.background().color().rgba(), p.expected.rgba());
    EXPECT_EQ(all[0].format.foreground().color().rgba(), p.text.rgba());
  }
}

TEST_F(ListingFindMarksTest, ALockedProcedureGetsNoMarks) {
  Write({"Image := 1"});
  mainProc->SetProtectionState(2, false);
  ASSERT_TRUE(mainProc->IsLocked());
  Open();
  editor->HighlightFindResults({{0, 0, 5}});
  EXPECT_EQ(editor->GetFindMarkCount(), 0);
  EXPECT_TRUE(Text()->extraSelections().isEmpty());
}

} // namespace
