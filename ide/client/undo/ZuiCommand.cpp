#include "undo/ZuiCommand.h"

#include "undo/ZuiCommandBase.h"
#include "undo/ZuiCommandGuiLink.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "gui/ZuiGlobal.h"
#include "gui/ZuiMainWndLink.h"
#include "infra/ZbException.h"
#include "widgets/ZuiStopRequests.h"

#include <QUndoStack>

#include <algorithm>

namespace {

/// Where a line stands in its body now; -1 when it is in none.
int CurrentIndex(ZenProcLine *line) {
  return line ? line->GetLineIndex(true) : -1;
}

ZenExecInstEditMutex::LockGuard LockEdits() {
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  return mutex ? mutex->Lock() : ZenExecInstEditMutex::LockGuard();
}

} // namespace

ZuiCommand::ZuiCommand(ZenProcedure *procedure, int showLine, QUndoCommand *parent,
                       bool gui)
    : QUndoCommand(parent), m_procForward(procedure), m_procUndo(procedure),
      m_showLine(showLine), m_gui(gui) {
  if (procedure)
    AddProcedure(procedure);
  m_begin = new ZuiCommandBegin(this, gui);
  // Begin and End are frames, not changes.
  --m_commandCount;
}

ZuiCommand::~ZuiCommand() {
  if (m_forwardOpen || m_undoOpen)
    CloseExecution();
  // The children go with QUndoCommand's destructor, when this object's own
  // members are gone already: they must not count down on it any more.
  for (int i = 0; i < childCount(); ++i)
    if (auto *child = dynamic_cast<ZuiCommandBase *>(const_cast<QUndoCommand *>(this->child(i))))
      child->m_owner = nullptr;
}

QString ZuiCommand::GetStatusText() const {
  return m_statusText.isEmpty() ? text() : m_statusText;
}

void ZuiCommand::SetProcedures(ZenProcedure *afterForward, ZenProcedure *afterUndo) {
  m_procForward = afterForward;
  m_procUndo = afterUndo == SameProcedure() ? afterForward : afterUndo;
}

ZuiCommand::ProcEntry *ZuiCommand::FindProcEntry(ZenProcedure *procedure) {
  for (ProcEntry &entry : m_relinkSet)
    if (entry.procedure->Get() == procedure)
      return &entry;
  return nullptr;
}

ZuiCommand::LineRecord *ZuiCommand::FindLineRecord(ZenProcedure *procedure) {
  for (LineRecord &record : m_lineRecord)
    if (record.procedure->Get() == procedure)
      return &record;
  return nullptr;
}

void ZuiCommand::AddProcedure(ZenProcedure *procedure) {
  if (!procedure || FindProcEntry(procedure))
    return;
  ProcEntry entry;
  entry.procedure = std::make_unique<ZbAutoRefPtr<ZenProcedure>>(procedure);
  m_relinkSet.push_back(std::move(entry));
  if (m_forwardOpen && m_gui)
    ZuiCommandGuiLink::ClearProcSelections(procedure);
}

void ZuiCommand::MarkRelink(ZenProcedure *procedure) {
  if (!procedure)
    return;
  if (ProcEntry *entry = FindProcEntry(procedure)) {
    entry->relink = true;
    return;
  }
  ProcEntry entry;
  entry.procedure = std::make_unique<ZbAutoRefPtr<ZenProcedure>>(procedure);
  entry.relink = true;
  m_relinkSet.push_back(std::move(entry));
}

void ZuiCommand::RecordLine(ZenProcLine *line, int count) {
  if (!line || !line->GetProcedure())
    return;
  LineRecord *record = FindLineRecord(line->GetProcedure());
  if (!record) {
    LineRecord fresh;
    fresh.procedure = std::make_unique<ZbAutoRefPtr<ZenProcedure>>(line->GetProcedure());
    m_lineRecord.push_back(std::move(fresh));
    record = &m_lineRecord.back();
  }
  LineEntry entry;
  entry.line = std::make_unique<ZbAutoRefPtr<ZenProcLine>>(line);
  entry.count = count;
  record->lines.push_back(std::move(entry));
}

void ZuiCommand::RecordError(const ZbException &error) {
  m_lastError.reset(error.Clone());
  ++m_failedCount;
}

void ZuiCommand::Push(QUndoStack *stack) {
  m_end = new ZuiCommandEnd(this, m_gui);
  for (ZuiCommandBase *frame : {static_cast<ZuiCommandBase *>(m_begin),
                                static_cast<ZuiCommandBase *>(m_end)}) {
    frame->SetUndoCursorPos(m_undoCursorPos);
    frame->SetRedoCursorPos(m_redoCursorPos);
  }
  --m_commandCount;
  if (!stack && m_gui)
    stack = ZuiMainWndLink::UndoStack();
  // Nothing to undo, or nowhere to keep it: the destructor closes the
  // execution, so the model is refreshed all the same.
  if (m_commandCount - m_failedCount <= 0 || !stack) {
    delete this;
    return;
  }
  // The stack's redo runs only End: every other child has run already.
  stack->push(this);
  m_pushed = true;
}

bool ZuiCommand::IsUsable(ZenProcedure *procedure) {
  return procedure && !procedure->IsLocked();
}

void ZuiCommand::OpenExecution(bool undo) {
  if (undo)
    m_undoOpen = true;
  else
    m_forwardOpen = true;
  // The interpreter takes the same mutex for each step, so it never sees
  // half of one user action; nested requests of this thread get nothing.
  if (!m_editLock.HoldsLock())
    m_editLock = LockEdits();
  if (!m_gui)
    return;
  ZuiCommandGuiLink::StopExecution();
  if (!m_pushed)
    return;
  SetWaitCursor();
  ZuiCommandGuiLink::ShowStatus(undo ? tr("Undo: ") + GetStatusText() : GetStatusText());
  ClearEditorSelections();
}

void ZuiCommand::ClearEditorSelections() {
  if (m_relinkSet.empty() && m_lineRecord.empty())
    return;
  for (ProcEntry &entry : m_relinkSet)
    if (IsUsable(*entry.procedure))
      ZuiCommandGuiLink::ClearProcSelections(*entry.procedure);
  m_lineRecord.clear();
}

void ZuiCommand::RefreshProcedures() {
  for (ProcEntry &entry : m_relinkSet) {
    ZenProcedure *procedure = *entry.procedure;
    if (!IsUsable(procedure))
      continue;
    if (entry.relink)
      procedure->LinkControlFlow(true, false);
    procedure->RefreshAfterEdit();
  }
}

void ZuiCommand::CloseExecution() {
  if (m_extProcsChanged) {
    if (m_gui)
      ReloadExternalProcedures();
    else if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
      manager->GetPublisher().NotifyObject<ZenProcedure>(ZenExternProcMngr::RescanBegins,
                                                        nullptr);
  }
  RefreshProcedures();
  m_editLock = ZenExecInstEditMutex::LockGuard();
  if (m_gui) {
    if (m_procListChanged)
      ZuiCommandGuiLink::ApplyListingSettingToAll(16);
    ShowAffectedLines();
    if (m_pushed) {
      SelectRecordedLines();
      ZuiCommandGuiLink::ShowStatus(QString());
      RestoreCursor();
    }
  }
  m_forwardOpen = false;
  m_undoOpen = false;
}

void ZuiCommand::ShowAffectedLines() {
  ZenProcedure *shown = m_undoOpen ? m_procUndo.Get() : m_procForward.Get();
  if (!shown || shown->GetKind() == ZenProcedure::KindRemoved)
    return;
  if (m_gui)
    ZuiCommandGuiLink::SetActProcedure(shown);
  LineRecord *record = FindLineRecord(shown);
  if (!record || record->lines.empty()) {
    if (m_showLine >= 0 && m_gui)
      ZuiCommandGuiLink::ScrollToLines(m_showLine, 1);
    return;
  }
  ZenProcLine *firstLine = *record->lines.front().line;
  int first = CurrentIndex(firstLine);
  if (first < 0)
    return;
  int last = first + record->lines.front().count - 1;
  for (LineEntry &entry : record->lines) {
    int index = CurrentIndex(*entry.line);
    if (index < 0)
      continue;
    first = std::min(first, index);
    last = std::max(last, index + entry.count - 1);
  }
  if (m_gui)
    ZuiCommandGuiLink::ScrollToLines(first, last - first + 1);
}

void ZuiCommand::SelectRecordedLines() {
  for (LineRecord &record : m_lineRecord) {
    ZenProcedure *procedure = *record.procedure;
    if (!procedure)
      continue;
    QVector<ZuiCommandGuiLink::LineRange> ranges;
    for (LineEntry &entry : record.lines) {
      int index = CurrentIndex(*entry.line);
      if (index >= 0)
        ranges.append({index, entry.count});
    }
    if (!m_gui || !ZuiCommandGuiLink::SelectLines(procedure, ranges))
      return;
  }
}
