#include "undo/ZuiProcLineCommand.h"

#include "undo/ZuiCommand.h"

#include "codemodel/lines/control/ZenProcLineControlOp.h"
#include "execution/ZenExecInstEditMutex.h"
#include "infra/ZbException.h"

ZuiProcLineCommand::ZuiProcLineCommand(ZenProcLine *line, ZuiCommand *owner)
    : ZuiProcCommand(line->GetProcedure(), owner), m_line(line),
      m_index(line->GetLineIndex(true)), m_selectLines(owner->GetSelectLines()) {
  owner->AddProcedure(line->GetProcedure());
  if (line->IsBlockOp())
    owner->MarkRelink(line->GetProcedure());
}

ZuiProcLineCommand::ZuiProcLineCommand(ZenProcedure *procedure, int index,
                                       ZuiCommand *owner)
    : ZuiProcCommand(procedure, owner), m_index(index),
      m_selectLines(owner->GetSelectLines()) {
  owner->AddProcedure(procedure);
}

ZenProcLine *ZuiProcLineCommand::ResolveLine() {
  ZenProcedure *procedure = m_procedure.Get();
  if (m_line.IsNull() && m_index > 0 && procedure &&
      static_cast<uint64_t>(m_index) < procedure->GetLineCount())
    m_line = procedure->GetLine(static_cast<uint64_t>(m_index));
  return m_line.Get();
}

bool ZuiProcLineCommand::PutLineIntoBody(ZenProcedure *procedure) {
  ZenProcLine *line = m_line.Get();
  if (!line)
    return false;
  // Checked before the line goes in: a failed command keeps its line
  // outside the body, so the body never holds a line the command deletes.
  ZenProcLineJumpOp *jump = nullptr;
  if (line->IsJumpOp()) {
    jump = dynamic_cast<ZenProcLineJumpOp *>(line);
    if (!jump)
      throw ZbException(__FILE__, __LINE__, 20019, "access to jump proc line");
  }
  procedure->InsertLine(line, static_cast<uint64_t>(m_index), true);
  m_line = nullptr; // the body owns it now
  if (jump)
    ZenProcLineControlOp::AttachToBlock(jump, nullptr, true);
  if (m_selectLines)
    GetOwner()->RecordLine(line, 1);
  return true;
}

void ZuiProcLineCommand::TakeLineOutOfBody(ZenProcedure *procedure) {
  ZenProcLine *line = m_index < 0 ? nullptr
                                  : procedure->GetLine(static_cast<uint64_t>(m_index));
  m_line = line;
  if (line)
    procedure->RemoveLine(line);
}

void ZuiProcLineCommand::DisposeHeldLine() {
  ZenProcLine *line = m_line.Get();
  if (!line)
    return;
  m_line = nullptr;
  // As every deletion of program lines: away from a running step.
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  ZenExecInstEditMutex::LockGuard guard =
      mutex ? mutex->Lock() : ZenExecInstEditMutex::LockGuard();
  ZenProcLine::DeleteOrDefer(line);
}
