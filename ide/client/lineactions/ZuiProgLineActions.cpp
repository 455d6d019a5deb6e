#include "lineactions/ZuiProgLineActions.h"

#include "lineactions/ZuiLineMarkCommands.h"
#include "lineactions/ZuiProgLineCommands.h"
#include "undo/ZuiCommandGuiLink.h"

#include "execution/ZenBookmark.h"

#include <QAction>

ZuiProgLineActions::ZuiProgLineActions(QObject *parent) : QObject(parent) {
  for (QTimer *timer : {&m_activateTimer, &m_deactivateTimer}) {
    timer->setSingleShot(true);
    timer->setInterval(250);
  }
  connect(&m_activateTimer, &QTimer::timeout, this, &ZuiProgLineActions::ActivateSlot);
  connect(&m_deactivateTimer, &QTimer::timeout, this, &ZuiProgLineActions::DeactivateSlot);
}

void ZuiProgLineActions::ConnectActions(QObject *form) {
  using Slot = void (ZuiProgLineActions::*)();
  const std::pair<const char *, Slot> table[] = {
      {"actionCut", &ZuiProgLineActions::CutSlot},
      {"actionCopy", &ZuiProgLineActions::CopySlot},
      {"actionDelete", &ZuiProgLineActions::DeleteSlot},
      {"actionActivate", &ZuiProgLineActions::ActivateSlot},
      {"actionDeactivate", &ZuiProgLineActions::DeactivateSlot},
      {"actionToggleBookmark", &ZuiProgLineActions::ToggleBookmarkSlot},
      {"actionNextBookmark", &ZuiProgLineActions::NextBookmarkSlot},
      {"actionPrevBookmark", &ZuiProgLineActions::PrevBookmarkSlot},
      {"actionClearAllBookmarks", &ZuiProgLineActions::ClearAllBookmarksSlot},
      {"actionSetBreakpoint", &ZuiProgLineActions::SetBreakpointSlot},
      {"actionToggleBreakpoint", &ZuiProgLineActions::ToggleBreakpointSlot},
      {"actionToggleBreakpointActivation",
       &ZuiProgLineActions::ToggleBreakpointActivationSlot},
      {"actionClearBreakpoint", &ZuiProgLineActions::ClearBreakpointSlot},
      {"actionClearAllBreakpoints", &ZuiProgLineActions::ClearAllBreakpointsSlot},
  };
  for (const auto &entry : table)
    if (auto *action = form->findChild<QAction *>(entry.first))
      connect(action, &QAction::triggered, this, entry.second);
}

std::vector<ZenProcLine *> ZuiProgLineActions::Selected() const {
  return m_context.selectedLines ? m_context.selectedLines() : std::vector<ZenProcLine *>();
}

bool ZuiProgLineActions::ToWindow(const char *slot) const {
  return m_context.windowSlot && m_context.windowSlot(slot);
}

void ZuiProgLineActions::CutSlot() {
  if (!ToWindow("CutSlot"))
    ZuiProgLineCommands::CutLines(Selected(), nullptr);
}

void ZuiProgLineActions::CopySlot() {
  if (!ToWindow("CopySlot"))
    ZuiProgLineCommands::CopyLines(Selected());
}

void ZuiProgLineActions::DeleteSlot() {
  if (!ToWindow("DeleteSlot"))
    ZuiProgLineCommands::DeleteLines(Selected(), nullptr);
}

void ZuiProgLineActions::ChangeActivation(bool activate) {
  QTimer &timer = activate ? m_activateTimer : m_deactivateTimer;
  if (ZuiCommandGuiLink::IsRunning()) {
    // Lines change only in a stopped program: ask for the stop, try again.
    ZuiCommandGuiLink::StopExecution();
    timer.start();
    if (m_context.indicateStopExec)
      m_context.indicateStopExec(false);
    return;
  }
  timer.stop();
  if (m_context.indicateStopExec)
    m_context.indicateStopExec(true);
  ZuiProgLineCommands::ChangeLinesActivation(activate, Selected());
}

void ZuiProgLineActions::ToggleBookmarkSlot() { ZuiLineMarkCommands::ToggleBookmarks(Selected()); }

void ZuiProgLineActions::GoToBookmark(bool forward) {
  if (!m_context.editorProcedure)
    return;
  ZenProcedure *procedure = m_context.editorProcedure();
  if (!procedure)
    return;
  int line = m_context.editorLine ? m_context.editorLine() : -1;
  ZenBookmark *bookmark = ZuiLineMarkCommands::FindBookmark(procedure, line, forward);
  if (bookmark && bookmark->GetLine() && m_context.showLine)
    m_context.showLine(bookmark->GetLine());
}

void ZuiProgLineActions::ClearAllBookmarksSlot() { ZuiLineMarkCommands::ClearAllBookmarks(); }

void ZuiProgLineActions::SetBreakpointSlot() {
  ZuiLineMarkCommands::SetBreakpoints(Selected(), true);
}

void ZuiProgLineActions::ToggleBreakpointSlot() {
  ZuiLineMarkCommands::ToggleBreakpoints(Selected());
}

void ZuiProgLineActions::ToggleBreakpointActivationSlot() {
  ZuiLineMarkCommands::ToggleBreakpointActivation(Selected());
}

void ZuiProgLineActions::ClearBreakpointSlot() {
  ZuiLineMarkCommands::SetBreakpoints(Selected(), false);
}

void ZuiProgLineActions::ClearAllBreakpointsSlot() { ZuiLineMarkCommands::ClearAllBreakpoints(); }
