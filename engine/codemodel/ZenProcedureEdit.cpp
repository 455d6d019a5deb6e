//===- ZenProcedureEdit.cpp - Lines entering a procedure's body -----------===//
//
// Single lines enter a body only through these operations, which hold the
// program-edit mutex against running calls and move the program counters
// of the procedure's active frames when a line appears before them.
//
//===----------------------------------------------------------------------===//

#include "codemodel/ZenProcedure.h"

#include "codemodel/ZenProcBody.h"
#include "codemodel/ZenProcLine.h"
#include "execution/ZenExecInstEditMutex.h"

namespace {

/// The program-edit mutex for the guard's life, when there is one.
ZenExecInstEditMutex::LockGuard LockEdits() {
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  return mutex ? mutex->Lock() : ZenExecInstEditMutex::LockGuard();
}

} // namespace

void ZenProcedure::AnnounceInsertedLine(ZenProcLine *line) {
  if (line && line->CanExecute(false) && line->GetLineIndex(true) >= 0)
    NotifyLineChanged(line, true);
}

void ZenProcedure::InsertLine(ZenProcLine *line, uint64_t position,
                              bool notify) {
  if (!line || !m_body)
    return;
  ZenExecInstEditMutex::LockGuard lock = LockEdits();
  // The line's own attach-time changes are not published.
  m_linePublisher.SetEnabled(false);
  try {
    m_body->InsertLine(line, position);
  } catch (...) {
    m_linePublisher.SetEnabled(true);
    throw;
  }
  m_linePublisher.SetEnabled(true);
  if (notify && m_procPublisher.CanNotify())
    m_procPublisher.NotifyObject<ZenProcLine>(LineInserted, line);
  AnnounceInsertedLine(line);
}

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
