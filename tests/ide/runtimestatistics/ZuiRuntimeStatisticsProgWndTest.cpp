// The runtime statistics next to the program window after a real run: the
// program window's statistics command and its refresh after a stop, the
// profiler column's figures, and from a row back to its program line
// through the context menu's Go To entry and a double click.

#include "../../execution/program_text_fixture.h"

#include "activeproc/ZuiActProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZenBookmarkMngr.h"
#include "execution/ZenBreakpointMngr.h"
#include "programwindow/linecolumns/ZuiProcLineProfilerModel.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "programwindow/ZuiProgWnd.h"
#include "runtimestatistics/ZuiRuntimeStatisticsModel.h"
#include "runtimestatistics/ZuiRuntimeStatisticsWdg.h"
#include "window_test_support.h"
#include "windows/ZuiWindowManager.h"
#include "windows/ZuiSubWindow.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class StatisticsWithProgWndTest : public exec_test::ProgramTextTest {
protected:
  void SetUp() override {
    ProgramTextTest::SetUp();
    window_test::ClearSettings();
    ZenBookmarkMngr::CreateInstance();
    ZenBreakpointMngr::CreateInstance();
    work = AddProcedure("work", {"N"}, {"Out"});
    Write(work, {"Out := N + 1", "Out := Out * 2"});
    Write({"A := 1", "work (A, R)", "work (R, S)"});
    Start();
    inst->SetProfilerActive(true);
    RunAndWait(ZenExecInst::RunContinuous);

    progWnd = std::make_unique<ZuiProgWnd>(program.get());
    progWnd->resize(600, 400);
    progWnd->show();
    ZuiActProcMngr::CreateInstance(nullptr);
    ZuiActProcMngr::Hooks hooks;
    hooks.programWindows = [this] { return QList<ZuiActProcWindow *>{progWnd.get()}; };
    ZuiActProcMngr::Instance()->SetHooks(hooks);
    ZuiActProcMngr::Instance()->SetProgWnd(progWnd.get());

    statistics = std::make_unique<ZuiRuntimeStatisticsWdg>();
    statistics->SetDisplayPerOperator(false);
    statistics->SetShowAllProcedures(true);
    statistics->SetProgram(program.get());
    statistics->resize(800, 400);
    statistics->show();
  }
  void TearDown() override {
    statistics.reset();
    ZuiActProcMngr::DestroyInstance();
    progWnd.reset();
    ProgramTextTest::TearDown();
  }
  int RowOf(const QString &where) {
    ZuiRuntimeStatisticsModel *model = statistics->Model();
    for (int row = 0; row < model->rowCount(); ++row)
      if (model->data(model->index(row, 1), Qt::DisplayRole).toString() == where)
        return row;
    return -1;
  }
  QAction *MenuEntry(int row, const QString &text) {
    menu = std::make_unique<QMenu>();
    QTableView *table = statistics->Table();
    statistics->FillContextMenu(*menu, table->visualRect(statistics->Model()->index(row, 1)).center());
    for (QAction *action : menu->actions())
      if (action->text() == text)
        return action;
    return nullptr;
  }
  /// The line indexes selected in the program window's current editor.
  std::vector<int> Selected() {
    std::vector<int> indexes;
    ZuiProcListingEditorWdg *editor = progWnd->GetListingEditor();
    if (!editor)
      return indexes;
    std::vector<ZenProcLine *> lines;
    editor->GetSelectedLines(lines);
    for (ZenProcLine *line : lines)
      indexes.push_back(line->GetLineIndex(true));
    return indexes;
  }

  ZenProcedure *work = nullptr;
  std::unique_ptr<ZuiProgWnd> progWnd;
  std::unique_ptr<ZuiRuntimeStatisticsWdg> statistics;
  std::unique_ptr<QMenu> menu;
};

TEST_F(StatisticsWithProgWndTest, GoToShowsTheRowsLineSelectedInItsProcedure) {
  const int row = RowOf("work, 2");
  ASSERT_NE(row, -1);
  QAction *goTo = MenuEntry(row, "Go To 'work'Line 2");
  ASSERT_NE(goTo, nullptr);
  goTo->trigger();
  EXPECT_EQ(progWnd->GetEditorProcedure(), work);
  EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(StatisticsWithProgWndTest, ADoubleClickGoesToTheLineOnlyPerProgramLine) {
  const int row = RowOf(QString::fromStdString(mainProc->GetName()) + ", 3");
  ASSERT_NE(row, -1);
  statistics->TableViewItemDoubleClickedSlot(statistics->Model()->index(row, 0));
  EXPECT_EQ(progWnd->GetEditorProcedure(), mainProc);
  EXPECT_EQ(Selected(), std::vector<int>{2});

  // Per operator a row is no line: no Go To, and a double click does nothing.
  statistics->SetDisplayPerOperator(true);
  progWnd->GetListingEditor()->SelectLines(0, 1);
  ASSERT_GT(statistics->Model()->rowCount(), 0);
  statistics->TableViewItemDoubleClickedSlot(statistics->Model()->index(0, 0));
  EXPECT_EQ(Selected(), std::vector<int>{0});
  menu = std::make_unique<QMenu>();
  statistics->FillContextMenu(*menu, statistics->Table()->visualRect(statistics->Model()->index(0, 0)).center());
  for (QAction *action : menu->actions())
    EXPECT_FALSE(action->text().startsWith("Go To")) << action->text().toStdString();
}

TEST_F(StatisticsWithProgWndTest, TheProgramWindowsCommandShowsPerLineTimesAndRefreshesAfterARun) {
  statistics.reset();
  ZuiRuntimeStatisticsWdg::RegisterWindowKind();
  ASSERT_EQ(ZuiRuntimeStatisticsWdg::Instance(), nullptr);
  progWnd->ProfStatsSlot();
  ZuiRuntimeStatisticsWdg *opened = ZuiRuntimeStatisticsWdg::Instance();
  ASSERT_NE(opened, nullptr);
  opened->SetDisplayPerOperator(false);
  const auto cell = [&](int row, int column) {
    return opened->Model()->data(opened->Model()->index(row, column), Qt::DisplayRole).toString();
  };
  const auto rowOf = [&](const QString &where) {
    for (int row = 0; row < opened->Model()->rowCount(); ++row)
      if (cell(row, 1) == where)
        return row;
    return -1;
  };
  const QString secondLine = QString::fromStdString(mainProc->GetName()) + ", 2";
  int row = rowOf(secondLine);
  ASSERT_NE(row, -1);
  EXPECT_EQ(cell(row, 2), "1");
  EXPECT_TRUE(cell(row, 3).endsWith(" ms"));

  // The profiler column of the listing sums the same calls.
  ZuiProcListingEditorWdg *editor = progWnd->GetListingEditor();
  ASSERT_NE(editor, nullptr);
  progWnd->ProfRecalcProcTimesSlot();
  EXPECT_EQ(editor->GetProfilerModel()->GetCountSum(), 3);
  EXPECT_GT(editor->GetProfilerModel()->GetExecTimeSum(), 0.0);

  // A second run from the start: the refresh after the stop reaches both.
  inst->Reset();
  RunAndWait(ZenExecInst::RunContinuous);
  progWnd->ProfRecalcProcTimesSlot();
  row = rowOf(secondLine);
  ASSERT_NE(row, -1);
  EXPECT_EQ(cell(row, 2), "2");
  EXPECT_EQ(editor->GetProfilerModel()->GetCountSum(), 6);

  // The reset clears the counters the window shows.
  progWnd->ProfResetSlot();
  row = rowOf(secondLine);
  ASSERT_NE(row, -1);
  EXPECT_EQ(cell(row, 2), "0");

  QWidget *sub = ZuiWindowManager::GetSubWindow(opened);
  delete (sub ? sub : static_cast<QWidget *>(opened));
}

TEST_F(StatisticsWithProgWndTest, SwitchingALinesProfilingInTheListingRefreshesTheOpenStatistics) {
  statistics.reset();
  ZuiRuntimeStatisticsWdg::RegisterWindowKind();
  progWnd->ProfStatsSlot();
  ZuiRuntimeStatisticsWdg *opened = ZuiRuntimeStatisticsWdg::Instance();
  ASSERT_NE(opened, nullptr);
  opened->SetDisplayPerOperator(false);
  opened->SetShowDeactivatedCodeLines(false);
  const QString firstLine = QString::fromStdString(mainProc->GetName()) + ", 1";
  const auto shown = [&] {
    for (int row = 0; row < opened->Model()->rowCount(); ++row)
      if (opened->Model()->data(opened->Model()->index(row, 1), Qt::DisplayRole).toString() == firstLine)
        return true;
    return false;
  };
  ASSERT_TRUE(shown());

  ZuiProcListingEditorWdg *editor = progWnd->GetListingEditor();
  ASSERT_NE(editor, nullptr);
  editor->RecalcProfilerTimes();
  QAbstractItemView *column = editor->GetForm()->ProcProfilerLines;
  column->setCurrentIndex(column->model()->index(0, 0));
  editor->ToggleProfilerLines();
  EXPECT_FALSE(mainProc->GetLine(0)->IsProfilingEnabled());
  EXPECT_FALSE(shown()); // a line switched off is hidden by default
  editor->ToggleProfilerLines();
  EXPECT_TRUE(shown());

  QWidget *sub = ZuiWindowManager::GetSubWindow(opened);
  delete (sub ? sub : static_cast<QWidget *>(opened));
}

} // namespace
