// The main window's Edit commands act on the program window with the
// user's attention, its context menu offers them, and undo macros reach
// the windows through the hooks the main window registers.

#include "main_window_fixture.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/actionhandler/ZuiProgramFiles.h"
#include "clipboard/ZuiClipboard.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenBookmarkMngr.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdgForm.h"
#include "programwindow/ZuiProgWnd.h"
#include "listing/ZuiTextEdit.h"
#include "undo/ZuiCommandGuiLink.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace {

class MainWndEditTest : public MainWindowTest {
protected:
  void TearDown() override {
    if (ZenBookmarkMngr *bookmarks = ZenBookmarkMngr::Existing())
      bookmarks->ClearAll();
    if (ZenProgram *program = ZuiProgramFiles::CurrentProgram()) {
      program->Clear();
      program->ClearModified();
    }
    MainWindowTest::TearDown();
  }
  ZuiProgWnd *ProgramWindow() const {
    for (QWidget *widget : QApplication::allWidgets())
      if (auto *found = qobject_cast<ZuiProgWnd *>(widget))
        return found;
    return nullptr;
  }
  QAction *Action(const char *name) const { return window->findChild<QAction *>(name); }
  /// A main window whose program window shows three lines and has the
  /// user's attention.
  void OpenProgram() {
    Start();
    mainProc = ZuiProgramFiles::CurrentProgram()->GetMainProcedure();
    for (const char *text : {"A := 1", "B := 2", "C := 3"})
      mainProc->AddLineFromText(text, mainProc->GetLineCount());
    window->ShowCurrentProgram();
    Flush();
    programWindow = ProgramWindow();
    ASSERT_NE(programWindow, nullptr);
    ZuiActProcMngr::Instance()->SetProgWnd(programWindow);
    editor = programWindow->GetListingEditor();
    ASSERT_NE(editor, nullptr);
  }

  ZenProcedure *mainProc = nullptr;
  ZuiProgWnd *programWindow = nullptr;
  ZuiProcListingEditorWdg *editor = nullptr;
};

TEST_F(MainWndEditTest, EditCommandsActOnTheAttendedProgramWindow) {
  ASSERT_NO_FATAL_FAILURE(OpenProgram());
  ASSERT_EQ(editor->GetForm()->ProcLines->toPlainText(), QStringLiteral("A := 1\nB := 2\nC := 3"));

  editor->SelectLines(0, 2);
  ASSERT_TRUE(Action("actionCopy")->isEnabled());
  Action("actionCopy")->trigger();
  const QMimeData *mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  EXPECT_TRUE(mime->hasFormat(ZuiClipboard::MimeType));
  EXPECT_EQ(mime->text(), QStringLiteral("A := 1\nB := 2"));

  editor->SetInsertCursor(2, false);
  Action("actionToggleBookmark")->trigger();
  EXPECT_TRUE(mainProc->GetLine(2)->IsBookmarked());
  EXPECT_EQ(ZenBookmarkMngr::Instance()->GetCount(), 1u);

  // The program window's context menu offers the main window's commands.
  const QList<QAction *> entries = programWindow->GetContextMenu()->actions();
  for (const char *name : {"actionCut", "actionCopy", "actionPaste", "actionDelete"})
    EXPECT_TRUE(entries.contains(Action(name))) << name;

  // Undo macros see the windows.
  EXPECT_TRUE(static_cast<bool>(ZuiCommandGuiLink::Get().isRunning));
  EXPECT_FALSE(ZuiCommandGuiLink::IsRunning());
  EXPECT_TRUE(ZuiCommandGuiLink::SelectLines(mainProc, {{1, 2}}));
  std::vector<ZenProcLine *> selected;
  editor->GetSelectedLines(selected);
  EXPECT_EQ(selected, std::vector<ZenProcLine *>({mainProc->GetLine(1), mainProc->GetLine(2)}));
}

TEST_F(MainWndEditTest, OneUndoKeyInTheListingUndoesEachCommand) {
  ASSERT_NO_FATAL_FAILURE(OpenProgram());
  ZuiTextEdit *text = editor->GetForm()->ProcLines;
  editor->SelectLines(0, 2);
  Action("actionDeactivate")->trigger();
  editor->SelectLines(2, 1);
  Action("actionDeactivate")->trigger();
  ASSERT_FALSE(mainProc->GetLine(0)->IsActive());
  ASSERT_FALSE(mainProc->GetLine(2)->IsActive());
  QTest::keySequence(text, QKeySequence(QKeySequence::Undo));
  EXPECT_TRUE(mainProc->GetLine(2)->IsActive());
  EXPECT_FALSE(mainProc->GetLine(1)->IsActive());
  QTest::keySequence(text, QKeySequence(QKeySequence::Undo));
  EXPECT_TRUE(mainProc->GetLine(0)->IsActive());
  EXPECT_TRUE(mainProc->GetLine(1)->IsActive());
  QTest::keySequence(text, QKeySequence(QKeySequence::Redo));
  EXPECT_FALSE(mainProc->GetLine(0)->IsActive());
  EXPECT_FALSE(mainProc->GetLine(1)->IsActive());
  EXPECT_TRUE(mainProc->GetLine(2)->IsActive());
}

} // namespace
