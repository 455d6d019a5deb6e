// The Edit menu's commands on program lines and the undo framework's view
// of the windows: cut, copy, paste and delete act on the program window
// with the user's attention (the listing's edit keys reach the same slots
// and the main undo stack through the editor itself); undo macros stop
// the program, show their text in the status bar and select what they
// changed in the listing.

#include "client/actionhandler/ZuiProgActionHandler.h"

#include "activeproc/ZuiActProcMngr.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/mainwindow/ZuiMainWndForm.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "execution/ZuiExecMngr.h"
#include "lineactions/ZuiProgLineActions.h"
#include "programwindow/linecolumns/ZuiProcLineIconModel.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "programwindow/ZuiProgWnd.h"
#include "undo/ZuiCommandGuiLink.h"

#include <QAction>

namespace {
ZuiProgWnd *AttendedProgWnd() {
  ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
  ZuiActProcWindow *window = manager ? manager->GetProgWnd(false) : nullptr;
  return window ? qobject_cast<ZuiProgWnd *>(window->AsWidget()) : nullptr;
}

bool CallWindowSlot(const char *slot) {
  ZuiProgWnd *window = AttendedProgWnd();
  return window && QMetaObject::invokeMethod(window, slot);
}

ZuiProcListingEditorWdg *AttendedEditor() {
  ZuiProgWnd *window = AttendedProgWnd();
  return window ? window->GetListingEditor() : nullptr;
}

void SetUndoHooks() {
  ZuiCommandGuiLink::Hooks hooks;
  hooks.stopExecution = [] {
    if (ZuiExecMngr *execution = ZuiExecMngr::Instance())
      execution->StopExecution(true, false);
  };
  hooks.isRunning = [] {
    ZuiExecMngr *execution = ZuiExecMngr::Instance();
    return execution && execution->IsRunning();
  };
  hooks.clearProcSelections = [](ZenProcedure *procedure) {
    if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
      manager->ClearProcSelections(procedure);
  };
  hooks.setActProcedure = [](ZenProcedure *procedure) {
    if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
      manager->SetActProcedure(procedure, 3, false);
  };
  hooks.scrollToLines = [](int first, int count) {
    if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
      manager->ScrollToLines(first, count);
  };
  hooks.selectLines = [](ZenProcedure *procedure,
                         const QVector<ZuiCommandGuiLink::LineRange> &ranges) {
    ZuiActProcMngr *manager = ZuiActProcMngr::Instance();
    ZuiProcListingEditorWdg *editor =
        manager ? manager->GetProcListingEditor(procedure, false) : nullptr;
    if (!editor || !editor->GetIconModel())
      return false;
    QAbstractItemModel *rows = editor->GetIconModel();
    QItemSelection selection;
    for (const ZuiCommandGuiLink::LineRange &range : ranges)
      selection.select(rows->index(range.first, 0), rows->index(range.first + range.second - 1, 0));
    editor->SelectItemSelection(selection);
    return true;
  };
  hooks.setEditorCursor = [](int position) {
    if (ZuiProcListingEditorWdg *editor = AttendedEditor())
      editor->SetCursorPosition(position);
  };
  hooks.showStatus = [](const QString &text) {
    if (ZuiStatusBar *bar = ZuiStatusBar::Instance())
      bar->ShowExclusiveMessage(text, 0);
  };
  ZuiCommandGuiLink::Set(std::move(hooks));
}
} // namespace

void ZuiProgActionHandler::SetupEditActions() {
  auto *lineActions = new ZuiProgLineActions(this);
  ZuiProgLineActions::Context context;
  context.selectedLines = [] {
    std::vector<ZenProcLine *> lines;
    if (ZuiProgWnd *window = AttendedProgWnd())
      window->GetSelectedLines(lines);
    return lines;
  };
  context.windowSlot = CallWindowSlot;
  context.editorProcedure = []() -> ZenProcedure * {
    ZuiProcListingEditorWdg *editor = AttendedEditor();
    return editor ? editor->GetProcedure() : nullptr;
  };
  context.editorLine = [] {
    ZuiProcListingEditorWdg *editor = AttendedEditor();
    return editor ? editor->GetCurrentLine() : -1;
  };
  context.showLine = [](ZenProcLine *line) {
    if (ZuiActProcMngr *manager = ZuiActProcMngr::Instance())
      manager->ShowProcLine(line, true);
  };
  lineActions->SetContext(std::move(context));
  lineActions->ConnectActions(m_mainWindow);
  connect(m_form->actionPaste, &QAction::triggered, this, [] { CallWindowSlot("PasteSlot"); });
  for (const char *name :
       {"actionCut", "actionCopy", "actionPaste", "actionDelete", "actionActivate",
        "actionDeactivate", "actionToggleBookmark", "actionNextBookmark", "actionPrevBookmark",
        "actionClearAllBookmarks", "actionSetBreakpoint", "actionToggleBreakpoint",
        "actionToggleBreakpointActivation", "actionClearBreakpoint", "actionClearAllBreakpoints"})
    m_wired.insert(QLatin1String(name));

  // The program windows' context menus offer these commands of ours.
  ZuiProgWnd::MainWindowEntries entries;
  entries.help = m_form->actionHelp;
  entries.cut = m_form->actionCut;
  entries.copy = m_form->actionCopy;
  entries.paste = m_form->actionPaste;
  entries.remove = m_form->actionDelete;
  entries.activate = m_form->actionActivate;
  entries.deactivate = m_form->actionDeactivate;
  entries.createProc = m_form->actionCreateProc;
  entries.breakpoints = m_form->actionBreakpoints;
  entries.print = m_form->actionPrint;
  ZuiProgWnd::SetMainWindowEntries(entries);
  SetUndoHooks();
}
