// The listing's text edit, scroll bar and style sheets.
#include "qt_gtest_print.h"

#include "listing/ZuiListingStyle.h"
#include "listing/ZuiProcLineScrollBar.h"
#include "listing/ZuiTextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>
#include "qtry_gtest.h"

namespace {

TEST(ListingStyle, SheetsCarryColoursAndFont) {
  ZuiListingStyle style;
  style.SetBackground(QColor(255, 255, 255));
  style.SetTextColor(QColor(0, 0, 0));
  style.SetSelectionColor(QColor(255, 0, 0));
  style.SetSelectionBackground(QColor(0, 0, 255));
  QFont font("DejaVu Sans Mono", 11);
  font.setItalic(true);
  style.SetFont(font);
  QWidget widget;
  SetListingTextStyleSheet(style, &widget);
  EXPECT_EQ(widget.styleSheet(),
            "ZuiTextEdit{background-color:#ffffff;color:#000000;selection-color:#ff0000;"
            "selection-background-color:#0000ff;font-family:DejaVu Sans Mono;font-size:11pt;"
            "font-weight:normal;font-style:italic;}");
  SetIconListStyleSheet(style, &widget);
  EXPECT_TRUE(widget.styleSheet().startsWith("ZuiProcLineIconListView{"));
  SetProfilerListStyleSheet(style, &widget);
  EXPECT_TRUE(widget.styleSheet().startsWith("ZuiProcLineProfilerListView{"));
}

TEST(ListingStyle, WeightsAreNamedOrScaled) {
  const std::pair<int, const char *> cases[] = {{50, "normal"}, {75, "bold"}, {63, "630"}};
  for (const auto &c : cases) {
    QFont font;
    font.setWeight(c.first);
    ZuiListingStyle style;
    style.SetFont(font);
    EXPECT_EQ(style.fontWeight, c.second) << c.first;
  }
}

TEST(ProcLineScrollBar, AnnouncesSettledValuesOnly) {
  ZuiProcLineScrollBar bar;
  QSignalSpy spy(&bar, &ZuiProcLineScrollBar::SliderChanged);
  bar.setRange(0, 100);
  bar.setPageStep(7);
  QCoreApplication::processEvents();
  EXPECT_EQ(spy.count(), 0);
  bar.setValue(40);
  EXPECT_EQ(spy.count(), 0) << "announced only after the change settled";
  QTRY_COMPARE(spy.count(), 1);
}

class TextEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZuiTextEdit::Routes routes;
    routes.copy = [this] { calls << "copy"; };
    routes.cut = [this] { calls << "cut"; };
    routes.paste = [this] { calls << "paste"; };
    routes.undo = [this] { calls << "undo"; };
    routes.redo = [this] { calls << "redo"; };
    routes.mainDrop = [this](QDropEvent *) { calls << "drop"; };
    ZuiTextEdit::SetRoutes(routes);
  }
  void TearDown() override { ZuiTextEdit::SetRoutes({}); }
  QStringList calls;
};

TEST_F(TextEditTest, EditKeysGoToTheProgramActions) {
  ZuiTextEdit edit;
  edit.setPlainText("A := 1");
  edit.selectAll();
  QApplication::clipboard()->setText("before");
  QTest::keyClick(&edit, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(&edit, Qt::Key_X, Qt::ControlModifier);
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(calls, QStringList({"copy", "cut", "paste", "undo"}));
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  EXPECT_EQ(edit.toPlainText(), "A := 1");
  QTest::keyClick(&edit, Qt::Key_End);
  QTest::keyClicks(&edit, "0");
  EXPECT_EQ(edit.toPlainText(), "A := 10");
}

/// Hands drops straight to the edit, as the drag machinery does.
class DropProbe : public ZuiTextEdit {
public:
  using ZuiTextEdit::dropEvent;
};

TEST_F(TextEditTest, ProgramFilesDropOnlyAsCopies) {
  QTemporaryDir dir;
  QString program = dir.filePath("dropped.zeph");
  QFile(program).open(QIODevice::WriteOnly);
  DropProbe edit;
  for (Qt::DropAction action : {Qt::MoveAction, Qt::CopyAction}) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(program)});
    QDropEvent drop(QPointF(5, 5), action, &data, Qt::LeftButton, Qt::NoModifier);
    edit.dropEvent(&drop);
    if (action == Qt::MoveAction)
      EXPECT_EQ(drop.dropAction(), Qt::IgnoreAction);
  }
  EXPECT_EQ(calls, QStringList({"drop"}));
  EXPECT_TRUE(edit.toPlainText().isEmpty());
}

} // namespace
