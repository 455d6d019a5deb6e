// The listing's text, icon column and profiler column scroll as one: any of
// them moved by the user takes the other two along, so that a column row
// always stands beside its text line.

#include "exec_gui_support.h"

#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "listing/ZuiTextEdit.h"

#include <QApplication>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using exec_gui_test::WaitUntil;

class ListingScrollCouplingTest : public exec_gui_test::ProgramFixture {
public:
  void SetUp() override {
    ProgramFixture::SetUp();
    std::vector<std::string> texts;
    for (int i = 0; i < 200; ++i)
      texts.push_back("A" + std::to_string(i) + " := " + std::to_string(i));
    Write(texts);
    editor = std::make_unique<ZuiProcListingEditorWdg>(mainProc, nullptr);
    Form()->ProcProfilerLines->show();
    editor->resize(500, 240);
    editor->show();
    ASSERT_TRUE(WaitUntil([this] { return Form()->ProcIconLines->verticalScrollBar()->maximum() > 0; }));
  }
  void TearDown() override {
    editor.reset();
    ProgramFixture::TearDown();
  }
  ZuiProcListingEditorWdgForm *Form() const { return editor->GetForm(); }
  QScrollBar *TextBar() const { return Form()->ProcLines->verticalScrollBar(); }
  QScrollBar *IconBar() const { return Form()->ProcIconLines->verticalScrollBar(); }
  QScrollBar *ProfilerBar() const { return Form()->ProcProfilerLines->verticalScrollBar(); }
  int TopTextLine() const { return Form()->ProcLines->cursorForPosition(QPoint(2, 2)).blockNumber(); }
  /// The rows at the top of the three views, once the event loop has run.
  void ExpectAlignedAt(int row) {
    QApplication::processEvents();
    EXPECT_EQ(TextBar()->value(), row);
    EXPECT_EQ(IconBar()->value(), row);
    EXPECT_EQ(ProfilerBar()->value(), row);
    EXPECT_EQ(TopTextLine(), row);
    EXPECT_EQ(Form()->ProcIconLines->indexAt(QPoint(2, 2)).row(), row);
    EXPECT_EQ(Form()->ProcProfilerLines->indexAt(QPoint(2, 2)).row(), row);
  }

  std::unique_ptr<ZuiProcListingEditorWdg> editor;
};

TEST_F(ListingScrollCouplingTest, EachViewScrolledTakesTheOtherTwoAlong) {
  struct Case {
    const char *moved;
    QScrollBar *(ListingScrollCouplingTest::*bar)() const;
    int row;
  };
  const Case cases[] = {{"text", &ListingScrollCouplingTest::TextBar, 40},
                        {"icon column", &ListingScrollCouplingTest::IconBar, 90},
                        {"profiler column", &ListingScrollCouplingTest::ProfilerBar, 17},
                        {"text back to the top", &ListingScrollCouplingTest::TextBar, 0}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.moved);
    (this->*c.bar)()->setValue(c.row);
    ExpectAlignedAt(c.row);
  }
}

TEST_F(ListingScrollCouplingTest, DraggingTheTextSliderMovesTheColumns) {
  TextBar()->setSliderDown(true);
  TextBar()->setSliderPosition(55);
  TextBar()->setSliderDown(false);
  ExpectAlignedAt(55);
}

TEST_F(ListingScrollCouplingTest, TheWheelOverTheIconColumnScrollsTheText) {
  QWidget *viewport = Form()->ProcIconLines->viewport();
  const QPoint at(5, 5);
  QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &wheel);
  ASSERT_GT(IconBar()->value(), 0);
  ExpectAlignedAt(IconBar()->value());
}

TEST_F(ListingScrollCouplingTest, TheLastLinesCanBeReachedInAllViews) {
  IconBar()->setValue(IconBar()->maximum());
  TextBar()->setValue(TextBar()->maximum());
  QApplication::processEvents();
  EXPECT_EQ(TextBar()->value(), IconBar()->value());
  EXPECT_EQ(ProfilerBar()->value(), IconBar()->value());
  EXPECT_EQ(Form()->ProcIconLines->indexAt(QPoint(2, 2)).row(),
            TopTextLine());
}

} // namespace
