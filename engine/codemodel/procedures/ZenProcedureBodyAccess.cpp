//===- ZenProcedureBodyAccess.cpp - Reading and positioning in the body ---===//
//
// Small forwards to the body for the editors and the file layer, and the
// comparison of two bodies that tells whether two versions of a procedure
// differ in more than layout.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"

#include <memory>

namespace {

// A line's text with continued lines joined and every blank dropped.
std::string CompactLineText(const std::string &text) {
  std::string joined = text;
  for (size_t i = 0; i < joined.size(); ++i) {
    if (joined[i] != '\n')
      continue;
    size_t before = i;
    while (before > 0 && joined[before - 1] == ' ')
      --before;
    if (before > 0 && joined[before - 1] == '\\')
      joined[before - 1] = ' ';
    joined[i] = ' ';
  }
  std::string compact;
  compact.reserve(joined.size());
  for (char c : joined)
    if (c != ' ')
      compact += c;
  return compact;
}

} // namespace

void ZenProcedure::ClearBody() {
  if (!m_body)
    return;
  // Through RemoveLine, last first, so frames and observers let go of each
  // line before it is deleted.
  while (ZenProcLine *line = m_body->GetLastLine()) {
    RemoveLine(line);
    if (m_body->GetLastLine() == line)
      break;
    delete line;
  }
}

uint64_t ZenProcedure::GetInsertPosition() const {
  if (!m_body)
    return 0;
  uint64_t position = m_body->GetInsertLineNumber();
  // A stale insert line that left the body counts as none.
  return position > 0 && position <= m_body->GetLineCount() ? position : 0;
}

void ZenProcedure::SetInsertPosition(int64_t position) {
  if (m_body)
    m_body->SetInsertLineNumber(position);
}

void ZenProcedure::SetInsertLine(ZenProcLine *line) {
  if (m_body && (!line || line->GetProcedure() == this))
    m_body->SetInsertLine(line);
}

void ZenProcedure::LinkControlFlow(bool notify, bool markForLoops) {
  if (m_body)
    m_body->LinkControlFlow(notify, markForLoops);
}

bool ZenProcedure::IsRelinking() const { return m_body && m_body->IsLinking(); }

void ZenProcedure::UpdateInvalidLines(ZenProcLine *line) {
  if (m_body)
    m_body->UpdateInvalidLines(line);
}

uint64_t ZenProcedure::CollectInvalidLines(std::list<ZenProcLine *> &invalid,
                                           std::list<ZenProcLine *> &unresolved,
                                           bool includeInactive) const {
  return m_body ? m_body->CollectInvalidLines(invalid, unresolved, includeInactive)
                : 0;
}

bool ZenProcedure::IsBodyEqual(const ZenProcedure *other) const {
  if (!other || GetLineCount() != other->GetLineCount())
    return false;
  if (!m_body || !other->m_body)
    return true; // both without lines
  ZenProcLine *mine = m_body->GetFirstLine();
  ZenProcLine *theirs = other->m_body->GetFirstLine();
  for (; mine && theirs; mine = mine->GetNext(), theirs = theirs->GetNext())
    if (CompactLineText(mine->GetText()) != CompactLineText(theirs->GetText()))
      return false;
  return !mine && !theirs;
}

void ZenProcedure::LockBody() const { m_loadLock.lock(); }

void ZenProcedure::UnlockBody() const { m_loadLock.unlock(); }
