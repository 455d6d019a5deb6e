// The active-procedure manager chooses program windows, shows procedures
// and calls in them and follows the execution instance, with program
// windows played by a recording stand-in.

#include "exec_gui_support.h"

#include "activeproc/ZuiActProcMngr.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbException.h"

#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using exec_gui_test::WaitUntil;

/// A program window that records what the manager asks of it.
class FakeWindow : public QWidget, public ZuiActProcWindow {
public:
  explicit FakeWindow(ZenExecInst *inst) : inst(inst) {}
  QWidget *AsWidget() override { return this; }
  ZenExecInst *GetExecInst() const override { return inst; }
  ZuiProcListingEditorWdg *GetListingEditor() const override {
    return editorProc ? FakeEditor(editorProc) : nullptr;
  }
  int GetListingEditorPcLine() const override { return pcLine; }
  ZenProcedure *GetEditorProcedure() const override { return editorProc; }
  ZenProcCall *GetEditorProcCall() const override { return editorCall; }
  bool IsEditorProcedure(ZenProcedure *p) const override { return p && p == editorProc; }
  bool IsProcInTab(ZenProcedure *p) const override { return tabs.count(p) != 0; }
  ZuiProcListingEditorWdg *FindEditor(ZenProcedure *p) const override {
    return editors.count(p) ? FakeEditor(p) : nullptr;
  }
  ZuiProcListingEditorWdg *GetOrCreateEditor(ZenProcedure *p) override {
    editors.insert(p);
    return FakeEditor(p);
  }
  void ShowProcCall(ZenProcedure *p, ZenProcCall *call, bool, int) override {
    ++shows;
    if (failShow)
      throw ZbException(__FILE__, __LINE__, 20019, "window gone");
    editorProc = p;
    editorCall = call;
    editors.insert(p);
  }
  void SetEditorProcCall(ZenProcedure *, ZenProcCall *call) override { handedCall = call; }
  int GetCurrentLine() const override { return currentLine; }
  void ScrollToPc(bool) override { ++pcScrolls; }
  void ScrollToLines(int first, int, bool) override { scrolledTo = first; }
  void SelectLines(int first, bool, int) override { selected = first; }
  void ClearSelection() override { selected = -1; }
  void ClearSelectionOf(ZenProcedure *p) override { clearedOf = p; }
  void UpdateProcExecIcons(int event) override { iconEvents.push_back(event); }

  // Editors are only compared, never used: a distinct fake address each.
  static ZuiProcListingEditorWdg *FakeEditor(ZenProcedure *p) {
    return reinterpret_cast<ZuiProcListingEditorWdg *>(p);
  }

  ZenExecInst *inst;
  ZenProcedure *editorProc = nullptr;
  ZenProcCall *editorCall = nullptr;
  std::set<ZenProcedure *> tabs, editors;
  int pcLine = -2;
  int currentLine = -1;
  int shows = 0;
  bool failShow = false;
  ZenProcCall *handedCall = nullptr;
  int pcScrolls = 0;
  int scrolledTo = -1;
  int selected = -1;
  ZenProcedure *clearedOf = nullptr;
  std::vector<int> iconEvents;
};

class ActProcMngrTest : public exec_gui_test::ProgramFixture {
protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    Write({"A := 1", "B := 2", "C := 3"});
    helper = program->AddProcedure("helper");
    manager = std::make_unique<ZuiActProcMngr>(nullptr);
    ZuiActProcMngr::Hooks hooks;
    hooks.programWindows = [this] {
      QList<ZuiActProcWindow *> list;
      for (auto &window : windows)
        list << window.get();
      return list;
    };
    hooks.openProgWnd = [this] { manager->SetProgWnd(NewWindow()); };
    hooks.activateWidget = [this](QWidget *widget) {
      ++activations;
      manager->SetProgWnd(dynamic_cast<FakeWindow *>(widget));
    };
    hooks.activeProcChanged = [this](ZenProcedure *p, ZenProcCall *c) {
      changes.push_back({p, c});
    };
    manager->SetHooks(hooks);
  }
  void TearDown() override {
    manager.reset();
    windows.clear();
    ProgramFixture::TearDown();
  }
  FakeWindow *NewWindow() {
    windows.push_back(std::make_unique<FakeWindow>(MainInst().get()));
    return windows.back().get();
  }

  ZenProcedure *helper = nullptr;
  std::unique_ptr<ZuiActProcMngr> manager;
  std::vector<std::unique_ptr<FakeWindow>> windows;
  int activations = 0;
  std::vector<std::pair<ZenProcedure *, ZenProcCall *>> changes;
};

TEST_F(ActProcMngrTest, ModeOneOpensAWindowAndModeZeroDoesNot) {
  EXPECT_EQ(manager->SetActProc(mainProc, nullptr, 0, false), nullptr);
  EXPECT_TRUE(windows.empty());
  EXPECT_EQ(manager->SetActProc(mainProc, nullptr, 1, false), FakeWindow::FakeEditor(mainProc));
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(windows[0]->shows, 1);
  EXPECT_EQ(manager->GetActProc(), mainProc);
  QCoreApplication::processEvents();
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back().first, mainProc);
}

TEST_F(ActProcMngrTest, TheActiveCallIsShownAgainOnlyWhenItsCounterIsGone) {
  FakeWindow *window = NewWindow();
  manager->SetProgWnd(window);
  ZenProcCall *call = MainInst()->GetInnermostCall();
  ASSERT_NE(call, nullptr);
  manager->SetActProc(nullptr, call, 1, false);
  ASSERT_EQ(manager->GetActProcCall(), call);
  const int shows = window->shows;
  window->pcLine = 0;
  EXPECT_EQ(manager->SetActProc(nullptr, call, 1, false), FakeWindow::FakeEditor(mainProc));
  EXPECT_EQ(window->shows, shows);
  window->pcLine = -1;
  manager->SetActProc(nullptr, call, 1, false);
  EXPECT_EQ(window->shows, shows + 1);
}

TEST_F(ActProcMngrTest, TheCurrentWindowAgainIssuesNoUpdate) {
  FakeWindow *window = NewWindow();
  QSignalSpy updates(manager.get(), &ZuiActProcMngr::DoUpdateActiveProc);
  manager->SetProgWnd(window);
  EXPECT_EQ(updates.count(), 1);
  manager->SetProgWnd(window);
  EXPECT_EQ(updates.count(), 1);
}

TEST_F(ActProcMngrTest, AProcedureGoesToTheWindowThatShowsItBest) {
  FakeWindow *current = NewWindow();
  FakeWindow *other = NewWindow();
  manager->SetProgWnd(current);
  EXPECT_EQ(manager->FindProgWnd(helper, false), current); // nobody has it
  other->editors.insert(helper);
  EXPECT_EQ(manager->FindProgWnd(helper, false), other);
  current->editors.insert(helper);
  EXPECT_EQ(manager->FindProgWnd(helper, false), current);
  other->tabs.insert(helper);
  EXPECT_EQ(manager->FindProgWnd(helper, false), other); // a tab beats an editor
  other->editorProc = helper;
  current->tabs.insert(helper);
  EXPECT_EQ(manager->FindProgWnd(helper, false), other); // the shown editor beats a tab
  manager->SetActProcedure(helper, 2, false);
  EXPECT_EQ(activations, 1); // the other window was activated
  EXPECT_EQ(manager->GetProgWnd(false), other);
}

TEST_F(ActProcMngrTest, ADeletedActiveProcedureIsForgotten) {
  // Reading or clearing a program deletes its procedures before any view
  // hears of it; whoever asks meanwhile must not get the deleted one.
  FakeWindow *window = NewWindow();
  manager->SetProgWnd(window);
  manager->SetActProcedure(helper, 1, false);
  ASSERT_EQ(manager->GetActProc(), helper);
  window->editorProc = nullptr;
  delete program->RemoveProcedure(helper);
  helper = nullptr;
  EXPECT_EQ(manager->GetActProc(), nullptr);
}

TEST_F(ActProcMngrTest, WithoutAWindowTheInsertPositionIsTheCurrentLine) {
  FakeWindow *window = NewWindow();
  manager->SetProgWnd(window);
  manager->SetActProcedure(mainProc, 1, false);
  manager->SetProgWnd(nullptr);
  mainProc->SetInsertPosition(2);
  int line = -5;
  EXPECT_EQ(manager->GetActProcCurrentLine(&line, false), mainProc);
  EXPECT_EQ(line, 2);
  manager->SetProgWnd(window);
  window->currentLine = 1;
  EXPECT_EQ(manager->GetActProcCurrentLine(&line, false), mainProc);
  EXPECT_EQ(line, 1);
}

TEST_F(ActProcMngrTest, AFailingWindowDoesNotLeaveTheManagerBusy) {
  FakeWindow *window = NewWindow();
  manager->SetProgWnd(window);
  window->failShow = true;
  EXPECT_THROW(manager->SetActProcedure(helper, 1, false), ZbException);
  EXPECT_FALSE(manager->IsBusy());
  window->failShow = false;
  EXPECT_EQ(manager->SetActProcedure(helper, 1, false), FakeWindow::FakeEditor(helper));
}

TEST_F(ActProcMngrTest, ExecutionEventsFollowTheInstanceUnlessItExecutes) {
  FakeWindow *window = NewWindow();
  manager->SetProgWnd(window);
  ZenProcCall *call = MainInst()->GetInnermostCall();
  manager->OnExecutionEvent(MainInst().get(), 1010);
  EXPECT_EQ(manager->GetActProcCall(), call);
  EXPECT_EQ(window->editorCall, call);
  EXPECT_EQ(window->pcScrolls, 1);
  EXPECT_EQ(window->iconEvents, std::vector<int>{1010});

  // While the instance executes, only the active-call events are followed.
  Write({"while (1)", "endwhile"});
  MainInst()->StartRun(8, true);
  ASSERT_TRUE(WaitUntil([&] { return MainInst()->IsExecuting(); }));
  manager->OnExecutionEvent(MainInst().get(), 1014);
  EXPECT_EQ(window->iconEvents.size(), 1u);
  manager->OnExecutionEvent(MainInst().get(), 1012);
  EXPECT_EQ(window->iconEvents.size(), 2u);
  MainInst()->StopAll(ZenExecInst::StopAbort);
  ASSERT_TRUE(WaitUntil([&] { return !MainInst()->IsExecuting(); }));
}

TEST_F(ActProcMngrTest, LinesAreShownInTheCurrentWindow) {
  FakeWindow *window = NewWindow();
  manager->SetProgWnd(window);
  manager->ShowProcLine(mainProc->GetLine(2), true);
  EXPECT_EQ(window->editorProc, mainProc);
  EXPECT_EQ(window->scrolledTo, 2);
  EXPECT_EQ(window->selected, 2);
  manager->ShowProcLine(nullptr, false);
  EXPECT_EQ(window->selected, -1);
  manager->ClearProcSelections(helper);
  EXPECT_EQ(window->clearedOf, helper);
}

} // namespace
