// The variable window as the user meets it: opened from the main window,
// following Step Over from the menu, and displaying a tile in the active
// graphics window on a double click.

#include "ide/execution/exec_gui_support.h"
#include "main_window_fixture.h"

#include "client/actionhandler/ZuiProgramFiles.h"
#include "execution/ZuiExecMngr.h"
#include "graphics/ZuiZarvikIconWdg.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/display/ZuiZObjEntry.h"
#include "variablewindow/ZuiCtrlVarWdgItem.h"
#include "variablewindow/ZuiIconicVarWdg.h"
#include "variablewindow/ZuiVarWdg.h"
#include "variablewindow/ZuiVarWnd.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"

#include <QAction>
#include <QUndoStack>
#include <QSignalSpy>
#include <QTest>

namespace {

class VarWindowInMainWindowTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ZuiVarWnd::RegisterWindowKind();
    Start();
    window->showNormal();
    window->resize(1400, 900);
    ZuiProgActionHandler::Instance()->OpenProgramSlot(QStringLiteral(ZEPH_EXAMPLES_DIR "/count_blobs.zeph"));
    Flush();
  }
  void TearDown() override {
    ZenProgram *program = ZuiProgramFiles::CurrentProgram();
    MainWindowTest::TearDown();
    program->ClearModified();
    program->Clear();
  }
  void StepFromTheMenu() {
    ZuiExecMngr *execution = ZuiExecMngr::Instance();
    QAction *step = window->findChild<QAction *>(QStringLiteral("actionStep"));
    ASSERT_TRUE(step && step->isEnabled());
    QSignalSpy stopped(execution, &ZuiExecMngr::HasStopped);
    step->trigger();
    ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return stopped.count() > 0; }, 20000));
    Flush();
  }
  ZuiVarWnd *OpenFromTheMenu() {
    if (!ZuiVarWnd::Instance()) {
      window->VarWndSlot();
      Flush();
    }
    return ZuiVarWnd::Instance();
  }
  /// Steps until "Counts := []" has run (the first step only enters main).
  void StepPastCounts() {
    std::shared_ptr<ZenExecInstMain> inst = ZuiProgramFiles::CurrentProgram()->GetExecInst(0);
    for (int i = 0; i < 5; ++i) {
      ZenProcCall *call = inst->GetInnermostCall();
      if (call && call->GetCurrentLineIndex() >= 4)
        return;
      StepFromTheMenu();
    }
  }
};

TEST_F(VarWindowInMainWindowTest, StepsShowInTheWindowAndADoubleClickedTileGoesToTheGraphicsWindow) {
  ZuiVarWnd *vars = ZuiVarWnd::Instance();
  if (!vars) {
    window->VarWndSlot();
    Flush();
    vars = ZuiVarWnd::Instance();
  }
  ASSERT_NE(vars, nullptr);
  EXPECT_EQ(SubWindowsOf(Zui::WindowManager::VarWnd).size(), 1);
  StepPastCounts();
  ZuiVarWdg *widget = vars->ActiveVarWdg();
  ASSERT_NE(widget, nullptr);
  ZuiIconicVarWdg *tile = widget->FindIconicVarWdg(QStringLiteral("Image"));
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->IconView()->GetState(), ZuiZarvikIconWdg::Thumbnail);
  ZuiCtrlVarWdgItem *counts = widget->FindCtrlVarItem(QStringLiteral("Counts"));
  ASSERT_NE(counts, nullptr);
  EXPECT_EQ(counts->text(), "[]");
  EXPECT_TRUE(counts->HasModifiedMark());

  auto *graphics = qobject_cast<ZuiGraphicsWnd *>(window->GetActiveGraphicsWnd());
  ASSERT_NE(graphics, nullptr);
  graphics->ClearDisplayList();
  QTest::mouseDClick(tile, Qt::LeftButton, Qt::NoModifier, tile->rect().center());
  Flush();
  ASSERT_EQ(graphics->DisplayListSize(), 1u);
  EXPECT_EQ(graphics->GetDisplayList().front()->mName, "Image");
}

TEST_F(VarWindowInMainWindowTest, ACtrlDoubleClickedTileInsertsADisplayLineAtTheCurrentLine) {
  ZuiVarWnd *vars = OpenFromTheMenu();
  ASSERT_NE(vars, nullptr);
  StepPastCounts();
  ZuiIconicVarWdg *tile = vars->ActiveVarWdg()->FindIconicVarWdg(QStringLiteral("Image"));
  ASSERT_NE(tile, nullptr);
  ZenProcedure *main = ZuiProgramFiles::CurrentProgram()->GetMainProcedure();
  const uint64_t before = main->GetLineCount();
  QUndoStack *undo = window->GetUndoStack();
  const int undoSteps = undo ? undo->count() : 0;
  QTest::mouseDClick(tile, Qt::LeftButton, Qt::ControlModifier, tile->rect().center());
  Flush();
  ASSERT_EQ(main->GetLineCount(), before + 1);
  int found = 0;
  for (uint64_t i = 0; i < main->GetLineCount(); ++i)
    if (main->GetLine(i)->GetText() == "dev_display (Image)")
      ++found;
  EXPECT_EQ(found, 1);
  if (undo) {
    ASSERT_EQ(undo->count(), undoSteps + 1);
    undo->undo();
    EXPECT_EQ(main->GetLineCount(), before);
  }
}

TEST_F(VarWindowInMainWindowTest, TheMenuEntryWaitsWhileTheWindowIsOpen) {
  QAction *action = window->findChild<QAction *>(QStringLiteral("actionVariable"));
  ASSERT_NE(action, nullptr);
  if (ZuiVarWnd::Instance())
    ZuiVarWnd::Instance()->close();
  Flush();
  EXPECT_TRUE(action->isEnabled());
  action->trigger();
  Flush();
  ZuiVarWnd *vars = ZuiVarWnd::Instance();
  ASSERT_NE(vars, nullptr);
  EXPECT_FALSE(action->isEnabled());
  vars->close();
  Flush();
  EXPECT_TRUE(action->isEnabled());
  action->trigger();
  Flush();
  EXPECT_FALSE(action->isEnabled());
}

TEST_F(VarWindowInMainWindowTest, AnIconicVariableChangedByAStepAppearsInTheGraphicsWindow) {
  ASSERT_NE(OpenFromTheMenu(), nullptr);
  auto *graphics = qobject_cast<ZuiGraphicsWnd *>(window->GetActiveGraphicsWnd());
  ASSERT_NE(graphics, nullptr);
  // Back to the start, bound to the fresh main call as after F2.
  QAction *reset = window->findChild<QAction *>(QStringLiteral("actionResetExec"));
  ASSERT_TRUE(reset && reset->isEnabled());
  reset->trigger();
  Flush();
  graphics->ClearDisplayList();
  StepPastCounts();
  ASSERT_GE(graphics->DisplayListSize(), 1u);
  EXPECT_EQ(graphics->GetDisplayList().back()->mName, "Image");
}

} // namespace
