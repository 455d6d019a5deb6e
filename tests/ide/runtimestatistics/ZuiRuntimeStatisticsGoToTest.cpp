// From a row of the runtime statistics to its program line: the context
// menu's Go To entry and a double click show the line selected in the
// program window.

#include "../../execution/program_text_fixture.h"

#include "activeproc/ZuiActProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZenBookmarkMngr.h"
#include "execution/ZenBreakpointMngr.h"
#include "programwindow/ZuiProcListingEditorWdg.h"
#include "programwindow/ZuiProgWnd.h"
#include "runtimestatistics/ZuiRuntimeStatisticsModel.h"
#include "runtimestatistics/ZuiRuntimeStatisticsWdg.h"
#include "window_test_support.h"

#include <QAction>
#include <QMenu>
#include <QTableView>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class RuntimeStatisticsGoToTest : public exec_test::ProgramTextTest {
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

TEST_F(RuntimeStatisticsGoToTest, GoToShowsTheRowsLineSelectedInItsProcedure) {
  const int row = RowOf("work, 2");
  ASSERT_NE(row, -1);
  QAction *goTo = MenuEntry(row, "Go To 'work'Line 2");
  ASSERT_NE(goTo, nullptr);
  goTo->trigger();
  EXPECT_EQ(progWnd->GetEditorProcedure(), work);
  EXPECT_EQ(Selected(), std::vector<int>{1});
}

TEST_F(RuntimeStatisticsGoToTest, ADoubleClickGoesToTheLineOnlyPerProgramLine) {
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

} // namespace
