// The program window's commands: the context menu on lines (bookmarks,
// breakpoints, callers), the program counter and navigation, the history
// and the tabs.

#include "exec_gui_support.h"

#include "codemodel/lines/ZenProcLine.h"
#include "execution/ZenBookmarkMngr.h"
#include "execution/ZenBreakpointMngr.h"
#include "execution/ZenLineBreakpoint.h"
#include "programwindow/ZuiGoToLineDlg.h"
#include "programwindow/linecolumns/ZuiProcLineListViews.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/ZuiProgWnd.h"
#include "programwindow/ZuiProgWndActions.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class ProgWndCommandsTest : public exec_gui_test::ProgramFixture {
protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    ZenBookmarkMngr::CreateInstance();
    ZenBreakpointMngr::CreateInstance();
  }
  void TearDown() override {
    window.reset();
    ZuiProgWnd::SetMenuRunner(nullptr);
    ZuiProgWnd::SetLineAsker(nullptr);
    ZenBookmarkMngr::Instance()->ClearAll();
    ZenBreakpointMngr::Instance()->ClearAll();
    ProgramFixture::TearDown();
  }
  ZuiProgWnd &Open() {
    window = std::make_unique<ZuiProgWnd>(program.get());
    window->resize(600, 400);
    window->show();
    return *window;
  }
  ZenProcedure *Procedure(const std::string &name, const std::vector<std::string> &lines = {"X := 1"}) {
    ZenProcedure *procedure = program->AddProcedure(name);
    Write(lines, procedure);
    return procedure;
  }
  QStackedWidget *Stack() const { return window->findChild<QStackedWidget *>("ProcStack"); }
  /// A point of "ProcStack" on a row of the current editor's icon column.
  QPoint IconRowPoint(int row) const {
    ZuiProcLineIconListView *view = window->GetListingEditor()->GetIconListView();
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    return view->viewport()->mapTo(Stack(), rect.center());
  }
  QStringList Tabs() const {
    QStringList names;
    for (int i = 0; i < window->GetTabBar()->count(); ++i)
      names << window->GetTabBar()->tabText(i);
    return names;
  }
  std::vector<std::string> Lines(int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i)
      texts.push_back("V" + std::to_string(i) + " := " + std::to_string(i));
    return texts;
  }

  std::unique_ptr<ZuiProgWnd> window;
};

TEST_F(ProgWndCommandsTest, BookmarksAndBreakpointsFromTheIconColumnsMenuAreTheEngines) {
  Write({"A := 1", "B := 2", "C := 3"});
  Open();
  ZuiProgWndActions &actions = window->GetActions();
  ASSERT_TRUE(window->PrepareContextMenu(IconRowPoint(1)));
  ASSERT_EQ(window->GetContextLine(), mainProc->GetLine(1));
  window->SetupActionsSlot();
  EXPECT_EQ(actions.actionToggleBookmark->text(), QStringLiteral("Set Bookmark"));
  EXPECT_FALSE(actions.actionToggleBreakpointActivation->isEnabled());
  actions.actionToggleBookmark->trigger();
  actions.actionToggleBreakpoint->trigger();
  EXPECT_TRUE(mainProc->GetLine(1)->IsBookmarked());
  EXPECT_EQ(ZenBookmarkMngr::Instance()->GetCount(), 1u);
  EXPECT_EQ(ZenBreakpointMngr::Instance()->GetCount(), 1u);
  window->SetupActionsSlot();
  EXPECT_EQ(actions.actionToggleBookmark->text(), QStringLiteral("Clear Bookmark"));
  EXPECT_EQ(actions.actionToggleBreakpoint->text(), QStringLiteral("Clear Breakpoint"));
  EXPECT_EQ(actions.actionToggleBreakpointActivation->text(), QStringLiteral("Deactivate Breakpoint"));
  actions.actionToggleBreakpointActivation->trigger();
  EXPECT_FALSE(mainProc->GetLine(1)->GetBreakpoint()->IsEnabled());

  // Once the menu has closed, the shortcut acts on the text cursor's line.
  window->ContextMenuProcLineClearSlot();
  window->GetListingEditor()->SetInsertCursor(2, false);
  actions.actionToggleBreakpoint->trigger();
  EXPECT_NE(mainProc->GetLine(2)->GetBreakpoint(), nullptr);
  EXPECT_EQ(ZenBreakpointMngr::Instance()->GetCount(), 2u);
}

TEST_F(ProgWndCommandsTest, AWordThatIsNoVariableDisablesTheVariableEntries) {
  Write({"A := 1"});
  Open();
  ASSERT_TRUE(window->PrepareContextMenu(IconRowPoint(0)));
  ZuiProgWndActions &actions = window->GetActions();
  EXPECT_FALSE(actions.actionAddWatch->isEnabled());
  EXPECT_FALSE(actions.actionToggleVarBreakpoint->isEnabled());
  EXPECT_EQ(actions.actionToggleVarBreakpoint->text(), QStringLiteral("Set Breakpoint on Variable"));
  EXPECT_EQ(actions.actionToggleVarBreakpointActivation->text(),
            QStringLiteral("Activate/Deactivate Breakpoint on Variable"));
}

TEST_F(ProgWndCommandsTest, ShowCallerGroupsTheCallingLines) {
  ZenProcedure *target = Procedure("target");
  std::vector<std::string> mainLines = Lines(12);
  mainLines[4] = "target ()";
  mainLines[11] = "target ()";
  Write(mainLines);
  Procedure("b", {"X := 1", "Y := 2", "target ()"});
  Procedure("Abc", {"target ()"});
  Procedure("abc", {"target ()"});
  Procedure("ABD", {"target ()"});
  Open();
  window->ShowProcCall(target, nullptr, true, true);
  ASSERT_TRUE(window->PrepareContextMenu(IconRowPoint(0)));
  QMenu *callers = window->GetShowCallerMenu();
  EXPECT_TRUE(callers->isEnabled());
  QStringList entries;
  for (QAction *action : callers->actions())
    entries << action->text();
  EXPECT_EQ(entries, QStringList({"main", "Abc: 1", "abc: 1", "ABD: 1", "b: 3"}));
  QStringList inMain;
  for (QAction *action : callers->actions().first()->menu()->actions())
    inMain << action->text();
  EXPECT_EQ(inMain, QStringList({"main: 5", "main: 12"}));

  window->ShowCallerSlot(callers->actions().first()->menu()->actions().last());
  EXPECT_EQ(window->GetEditorProcedure(), mainProc);
  EXPECT_EQ(window->GetSingleSelectedLine(), mainProc->GetLine(11));
}

TEST_F(ProgWndCommandsTest, TheProgramCounterMovesOverExecutableLinesOnly) {
  Write({"A := 1", "* comment", "B := 2", "C := 3"});
  mainProc->GetLine(2)->SetActive(false, false);
  Open();
  ZenProcCall *call = MainInst()->GetInnermostCall();
  ASSERT_NE(call, nullptr);
  window->SetEditorProcCall(mainProc, call);
  call->SetCurrentLineIndex(3, false);
  window->MovePcUpSlot();
  EXPECT_EQ(call->GetCurrentLineIndex(), 0);
  window->MovePcUpSlot();
  EXPECT_EQ(call->GetCurrentLineIndex(), 0);
  // The engine places the counter on the next line that can run.
  window->MovePcDownSlot();
  EXPECT_EQ(call->GetCurrentLineIndex(), 3);
  window->GetListingEditor()->SetInsertCursor(3, false);
  window->SetProgCounterSlot();
  EXPECT_EQ(call->GetCurrentLineIndex(), 3);
}

TEST_F(ProgWndCommandsTest, GoToLineAsksWithinTheProcedureAndScrollsEvenWhenPinned) {
  Write(Lines(57));
  Open();
  window->GetListingEditor()->SetInsertCursor(9, false);
  window->SetListingPinned(true);
  int askedCount = 0, askedInitial = 0, answer = 57;
  ZuiProgWnd::SetLineAsker([&](QWidget *, int count, int initial) {
    askedCount = count;
    askedInitial = initial;
    return answer;
  });
  window->GoToLineNumberSlot();
  EXPECT_EQ(askedCount, 57);
  EXPECT_EQ(askedInitial, 10);
  EXPECT_EQ(window->GetCurrentLine(), 56);
  ZuiProcListingEditorWdg *editor = window->GetListingEditor();
  const int top = editor->GetScrollPos();
  EXPECT_GT(top, 0);
  EXPECT_LE(top, 56);
  EXPECT_GT(top + editor->VisibleRowCount(), 56);
  // Pinned, an unforced request leaves the listing where it is.
  window->ScrollToLines(0, 1, false);
  EXPECT_EQ(editor->GetScrollPos(), top);
  answer = 0;
  window->GoToLineNumberSlot();
  EXPECT_EQ(window->GetCurrentLine(), 56);

  ZuiGoToLineDlg dialog(57, 10);
  EXPECT_EQ(dialog.GetRangeText(), QStringLiteral("(1..57):"));
  EXPECT_EQ(dialog.GetLineNumber(), 10);
  EXPECT_EQ(dialog.findChild<QSpinBox *>("LineNumSpinBox")->maximum(), 57);
}

TEST_F(ProgWndCommandsTest, BackAndForwardReturnToTheScrollValueLeft) {
  Write(Lines(300));
  ZenProcedure *other = Procedure("other", Lines(300));
  // The listing opens at the insert cursor; here it starts at the top.
  mainProc->SetInsertPosition(0);
  Open();
  ZuiProcListingEditorWdg *mainEditor = window->GetListingEditor();
  ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return mainEditor->GetScrollPos() == 0; }));
  mainEditor->SetScrollPos(120);
  window->ShowProcCall(other, nullptr, false, true);
  window->GetListingEditor()->SetScrollPos(40);
  window->ProcHistoryForwardSlot(); // at the newest entry: nothing
  EXPECT_EQ(window->GetEditorProcedure(), other);
  window->ProcHistoryBackSlot();
  EXPECT_EQ(window->GetEditorProcedure(), mainProc);
  EXPECT_EQ(window->GetListingEditor()->GetScrollPos(), 120);
  EXPECT_EQ(window->GetHistoryEntries()[0].direction, 1);
  window->ProcHistoryBackSlot(); // at the oldest entry: nothing
  EXPECT_EQ(window->GetEditorProcedure(), mainProc);
  window->ProcHistoryForwardSlot();
  EXPECT_EQ(window->GetEditorProcedure(), other);
  EXPECT_EQ(window->GetListingEditor()->GetScrollPos(), 40);
  EXPECT_EQ(window->GetHistoryEntries()[1].direction, 2);
}

TEST_F(ProgWndCommandsTest, ADeletedProcedureLeavesTheHistoryAndItsEditorGoes) {
  ZenProcedure *other = Procedure("other");
  Open();
  window->ShowProcCall(other, nullptr, false, true);
  window->ProcHistoryBackSlot();
  ASSERT_EQ(window->GetHistoryEntries().size(), 2);
  QPointer<ZuiProcListingEditorWdg> otherEditor = window->FindEditor(other);
  ASSERT_FALSE(otherEditor.isNull());
  ZenProcedure *removed = program->RemoveProcedure(other);
  ASSERT_EQ(removed, other);
  delete removed;
  EXPECT_EQ(window->FindEditor(other), nullptr);
  ASSERT_EQ(window->GetHistoryEntries().size(), 1);
  window->ProcHistoryForwardSlot(); // the deleted procedure is not reached again
  EXPECT_EQ(window->GetEditorProcedure(), mainProc);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(otherEditor.isNull());
  // A procedure made later gets an editor of its own, whatever its address.
  ZenProcedure *later = Procedure("later");
  ZuiProcListingEditorWdg *laterEditor = window->ShowProcCall(later, nullptr, false, true);
  ASSERT_NE(laterEditor, nullptr);
  EXPECT_EQ(laterEditor->GetProcedure(), later);
}

TEST_F(ProgWndCommandsTest, TabsSwitchAndMoveAroundTheEnds) {
  Write({"A := 1"});
  for (const char *name : {"p1", "p2", "p3"})
    Procedure(name);
  Open();
  for (const char *name : {"p1", "p2", "p3"})
    window->ShowProcCall(program->FindProcedure(name, false, false, true), nullptr, true, true);
  ASSERT_EQ(Tabs(), QStringList({"main", "p1", "p2", "p3"}));
  QTabBar *tabs = window->GetTabBar();
  EXPECT_EQ(tabs->currentIndex(), 3);
  window->ShowNextTabSlot();
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(window->GetEditorProcedure(), mainProc);
  window->ShowPrevTabSlot();
  EXPECT_EQ(tabs->currentIndex(), 3);
  EXPECT_EQ(window->GetEditorProcedure()->GetName(), "p3");
  window->ShowNextTabSlot();
  window->MoveTabLeftSlot();
  EXPECT_EQ(Tabs(), QStringList({"p1", "p2", "p3", "main"}));
  EXPECT_EQ(window->GetEditorProcedure(), mainProc);
  window->MoveTabRightSlot();
  EXPECT_EQ(Tabs(), QStringList({"main", "p1", "p2", "p3"}));
  // Only the current tab shows its close button.
  for (int i = 0; i < tabs->count(); ++i) {
    if (QWidget *button = tabs->tabButton(i, QTabBar::RightSide)) {
      EXPECT_EQ(button->isVisibleTo(tabs), i == tabs->currentIndex()) << i;
    }
  }
}

TEST_F(ProgWndCommandsTest, TheTabMenuClosesOthersAndOffersNewOnlyWhileProceduresLackATab) {
  Write({"A := 1"});
  for (const char *name : {"p1", "p2", "p3", "p4", "p5"})
    Procedure(name);
  Open();
  for (const char *name : {"p1", "p2", "p3", "p4"})
    window->ShowProcCall(program->FindProcedure(name, false, false, true), nullptr, true, true);
  ASSERT_EQ(window->GetTabBar()->count(), 5);
  bool newEnabled = false;
  QAction *closeOthers = nullptr;
  QList<QVariant> data;
  ZuiProgWnd::SetMenuRunner([&](QMenu *menu, const QPoint &) {
    newEnabled = menu->actions().at(0)->isEnabled();
    data.clear();
    for (QAction *action : menu->actions())
      data << action->data();
    closeOthers = nullptr;
  });
  QTabBar *tabs = window->GetTabBar();
  window->BuildTabBarContextMenu(tabs->tabRect(2).center());
  EXPECT_TRUE(newEnabled);
  ASSERT_EQ(data.size(), 3);
  EXPECT_EQ(data[2].toUInt(), 0x80000002u);
  (void)closeOthers;

  window->OpenTabSlot();
  EXPECT_EQ(tabs->count(), 6);
  window->BuildTabBarContextMenu(tabs->tabRect(2).center());
  EXPECT_FALSE(newEnabled);
  window->OpenTabSlot();
  EXPECT_EQ(tabs->count(), 6);

  QAction others;
  others.setData(0x80000002u);
  const QString kept = tabs->tabText(2);
  window->TabBarMenuAction(&others);
  EXPECT_EQ(Tabs(), QStringList({kept}));
}

TEST_F(ProgWndCommandsTest, ClosingTabsHidesTheBarAndCtrlWClosesTheCurrentTab) {
  Write({"A := 1"});
  Procedure("p1");
  Procedure("p2");
  Open();
  window->ShowProcCall(program->FindProcedure("p1", false, false, true), nullptr, true, true);
  window->ShowProcCall(program->FindProcedure("p2", false, false, true), nullptr, true, true);
  QWidget *bar = window->findChild<QWidget *>("TabBarContainer");
  ASSERT_TRUE(bar->isVisibleTo(window.get()));
  QKeyEvent ctrlW(QEvent::ShortcutOverride, Qt::Key_W, Qt::ControlModifier);
  QCoreApplication::sendEvent(window.get(), &ctrlW);
  EXPECT_EQ(Tabs(), QStringList({"main", "p1"}));
  window->CloseTabSlot(1);
  EXPECT_EQ(Tabs(), QStringList({"main"}));
  EXPECT_FALSE(bar->isVisibleTo(window.get()));
  EXPECT_EQ(window->GetEditorProcedure(), mainProc);
}

TEST_F(ProgWndCommandsTest, AModifiedProcedureTabReadsAStarBeforeItsName) {
  Write({"A := 1"});
  ZenProcedure *p1 = Procedure("p1");
  Open();
  window->ShowProcCall(p1, nullptr, true, true);
  p1->MarkModified();
  window->RequestTabBarUpdate();
  ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return Tabs().contains("*p1"); }));
}

} // namespace
