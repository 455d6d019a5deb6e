//===- ZenProcedureEdit.cpp - Lines entering and leaving a body -----------===//
//
// Single lines enter or leave a body only through these operations, which
// hold the program-edit mutex against running calls and keep the program
// counters of the procedure's active frames valid.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/operations/ZenProcLineImportOp.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenProcCall.h"
#include "execution/ZenProcCallPool.h"

namespace {

/// The program-edit mutex for the guard's life, when there is one.
ZenExecInstEditMutex::LockGuard LockEdits() {
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  return mutex ? mutex->Lock() : ZenExecInstEditMutex::LockGuard();
}

} // namespace

void ZenProcedure::AnnounceInsertedLine(ZenProcLine *line) {
  if (!line)
    return;
  if (line->IsForOp())
    m_forLines.insert(line);
  if (line->CanExecute(false) && line->GetLineIndex(true) >= 0)
    NotifyLineChanged(line, true);
}

void ZenProcedure::InsertLine(ZenProcLine *line, uint64_t position,
                              bool notify) {
  if (!line || !m_body)
    return;
  ZenExecInstEditMutex::LockGuard lock = LockEdits();
  // Imports register again once the line belongs to this procedure.
  bool reactivate =
      line->IsActive() && dynamic_cast<ZenProcLineImportOp *>(line);
  if (reactivate)
    line->SetActive(false, false);
  // The line's own attach-time changes are not published.
  m_linePublisher.SetEnabled(false);
  try {
    m_body->InsertLine(line, position);
  } catch (...) {
    m_linePublisher.SetEnabled(true);
    throw;
  }
  m_linePublisher.SetEnabled(true);
  if (line->IsForOp())
    m_forLines.insert(line);
  if (notify && m_procPublisher.CanNotify())
    m_procPublisher.NotifyObject<ZenProcLine>(LineInserted, line);
  if (reactivate)
    line->SetActive(true, false);
  AnnounceInsertedLine(line);
}

void ZenProcedure::RemoveLine(ZenProcLine *line) {
  if (!line || !m_body)
    return;
  ZenExecInstEditMutex::LockGuard lock = LockEdits();
  line->GetLineIndex(true);
  // Frames standing on the line move on while it is still linked.
  NotifyLineRemoved(line, true);
  if (m_procPublisher.CanNotify())
    m_procPublisher.NotifyObject<ZenProcLine>(LineRemoving, line);
  m_body->RemoveLine(line);
  m_forLines.erase(line);
  if (m_procPublisher.CanNotify())
    m_procPublisher.NotifyObject<ZenProcLine>(LineRemoved, line);
}

bool ZenProcedure::IsForLine(ZenProcLine *line) const {
  return m_forLines.count(line) != 0;
}

size_t ZenProcedure::GetForLineCount() const { return m_forLines.size(); }

ZenProcLine *ZenProcedure::AddLineFromText(const std::string &text,
                                           int flag) {
  if (!m_body)
    return nullptr;
  ZenProcLine *line = m_body->AddLineFromText(text, flag != 0);
  AnnounceInsertedLine(line);
  return line;
}

ZenProcLine *ZenProcedure::AddCommentLine(const std::string &text) {
  if (!m_body)
    return nullptr;
  ZenProcLine *line = m_body->AddCommentLine(text);
  AnnounceInsertedLine(line);
  return line;
}

ZenProcLine *ZenProcedure::AddLineForOperator(const std::string &name,
                                              const int64_t *counts) {
  if (!m_body)
    return nullptr;
  ZenExecInstEditMutex::LockGuard lock = LockEdits();
  ZenProcLine *line = m_body->AddLineForOperator(name, counts);
  AnnounceInsertedLine(line);
  return line;
}
