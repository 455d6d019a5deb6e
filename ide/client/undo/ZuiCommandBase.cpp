#include "undo/ZuiCommandBase.h"

#include "undo/ZuiCommand.h"
#include "undo/ZuiCommandGuiLink.h"

#include "infra/ZbException.h"

ZuiCommandBase::ZuiCommandBase(ZuiCommand *owner) : QUndoCommand(owner), m_owner(owner) {
  ++m_owner->m_commandCount;
}

ZuiCommandBase::~ZuiCommandBase() {
  // Null once the macro itself is being destroyed.
  if (!m_owner)
    return;
  --m_owner->m_commandCount;
  if (m_failed)
    --m_owner->m_failedCount;
}

template <class Step> void ZuiCommandBase::Execute(Step step) {
  try {
    step();
  } catch (const ZbException &error) {
    m_owner->RecordError(error);
    m_failed = true;
  }
}

void ZuiCommandBase::redo() {
  if (m_done || m_failed)
    return;
  Execute([this] { DoRedo(); });
  m_done = true;
}

void ZuiCommandBase::undo() {
  if (m_failed)
    return;
  Execute([this] { DoUndo(); });
  m_done = false;
}

ZuiCommandBegin::ZuiCommandBegin(ZuiCommand *owner, bool gui)
    : ZuiCommandBase(owner), m_gui(gui) {
  redo();
}

void ZuiCommandBegin::DoRedo() { GetOwner()->OpenExecution(false); }

void ZuiCommandBegin::DoUndo() {
  GetOwner()->CloseExecution();
  if (m_gui)
    ZuiCommandGuiLink::SetEditorCursor(UndoCursorPos());
}

ZuiCommandEnd::ZuiCommandEnd(ZuiCommand *owner, bool gui)
    : ZuiCommandBase(owner), m_gui(gui) {}

void ZuiCommandEnd::DoRedo() {
  GetOwner()->CloseExecution();
  if (GetOwner()->IsPushed() && m_gui)
    ZuiCommandGuiLink::SetEditorCursor(RedoCursorPos());
}

void ZuiCommandEnd::DoUndo() { GetOwner()->OpenExecution(true); }
