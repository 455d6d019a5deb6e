//===- ZenProcBody.cpp - The lines of one procedure -----------------------===//

#include "codemodel/procedures/ZenProcBody.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/ZenProcedure.h"

bool ZenProcedureNameOrder::operator()(const ZenProcedure *a,
                                       const ZenProcedure *b) const {
  return ZenProcedure::CompareNameFirst(a, b) < 0;
}

ZenProcBody::ZenProcBody(ZenProcedure *owner) : m_owner(owner) {}

ZenProcBody::~ZenProcBody() {
  m_invalidLines.clear();
  ZenProcLine *line = m_first;
  m_first = m_last = m_insertPos = nullptr;
  m_count = 0;
  while (line) {
    ZenProcLine *next = line->m_next;
    delete line;
    line = next;
  }
}

ZenProcLine *ZenProcBody::GetLine(uint64_t index) const {
  if (index >= m_count)
    return nullptr;
  if (index == 0)
    return m_first;
  if (index == m_count - 1)
    return m_last;
  ZenProcLine *line = m_first;
  for (uint64_t i = 0; i < index; ++i)
    line = line->m_next;
  return line;
}

void ZenProcBody::InsertLine(ZenProcLine *line, uint64_t position) {
  if (!line)
    return;
  bool atInsertPosition = position == AtInsertPosition;
  ZenProcLine *after; // the line to link after; null: new first line
  if (atInsertPosition)
    after = m_insertPos;
  else if (position == 0 || !m_first)
    after = nullptr;
  else if (position >= m_count)
    after = m_last;
  else
    after = GetLine(position - 1);

  line->m_prev = after;
  line->m_next = after ? after->m_next : m_first;
  if (line->m_next)
    line->m_next->m_prev = line;
  else
    m_last = line;
  if (after)
    after->m_next = line;
  else
    m_first = line;
  ++m_count;
  m_insertPos = line;

  if (atInsertPosition && m_indicesValid && line == m_last)
    line->m_lineIndex = line->m_prev ? line->m_prev->m_lineIndex + 1 : 0;
  else
    m_indicesValid = false;

  line->AttachToProcedure(m_owner);
  if (m_owner)
    m_owner->NoteLineChanged(line);
  if (line->IsProcedureCall()) {
    // The call looks its procedure up by its own line index.
    if (!m_indicesValid)
      ReindexLines(nullptr);
    if (auto *call = dynamic_cast<ZenProcLineProcedure *>(line))
      call->RebindProcedure(false);
  }
  if (!line->IsValid())
    m_invalidLines.insert(line);
}

void ZenProcBody::Unlink(ZenProcLine *line) {
  if (line == m_first) {
    m_first = line->m_next;
    if (m_first)
      m_first->m_prev = nullptr;
    else
      m_last = nullptr;
    if (m_insertPos == line)
      m_insertPos = nullptr;
  } else if (line == m_last) {
    m_last = line->m_prev;
    m_last->m_next = nullptr;
    if (m_insertPos == line)
      m_insertPos = m_last;
  } else {
    if (m_insertPos == line)
      m_insertPos = line->m_prev;
    line->m_prev->m_next = line->m_next;
    line->m_next->m_prev = line->m_prev;
  }
  --m_count;
}

bool ZenProcBody::RemoveLine(ZenProcLine *line) {
  if (!line)
    return false;
  if (m_owner)
    m_owner->NoteLineRemoved(line);
  if (m_count != 0)
    Unlink(line);
  m_indicesValid = false;
  if (!line->IsValid())
    m_invalidLines.erase(line);
  const bool detached = line->DetachFromProcedure();
  // Detaching may re-flag the line once more; it must not stay noted.
  if (m_owner)
    m_owner->NoteLineRemoved(line);
  return detached;
}

void ZenProcBody::Clear() {
  while (ZenProcLine *line = m_last) {
    Unlink(line);
    m_indicesValid = false;
    if (!line->IsValid())
      m_invalidLines.erase(line);
    line->DetachFromProcedure();
  }
  m_indicesValid = false;
  if (m_owner)
    m_owner->RequireFullRevalidation();
}

uint64_t ZenProcBody::GetInsertLineNumber() const {
  if (!m_insertPos)
    return 0;
  return static_cast<uint64_t>(m_insertPos->GetLineIndex(true)) + 1;
}

void ZenProcBody::SetInsertLineNumber(int64_t number) {
  if (number < 1)
    m_insertPos = nullptr;
  else if (static_cast<uint64_t>(number) < m_count)
    m_insertPos = GetLine(static_cast<uint64_t>(number) - 1);
  else
    m_insertPos = m_last;
}

int32_t ZenProcBody::ReindexLines(ZenProcLine *start) {
  ZenProcLine *line = m_first;
  int32_t index = 0;
  if (m_indicesValid && start && start->m_prev) {
    line = start;
    index = start->m_prev->m_lineIndex + 1;
  }
  for (; line; line = line->m_next)
    line->m_lineIndex = index++;
  m_indicesValid = true;
  return index;
}

void ZenProcBody::UpdateInvalidLines(ZenProcLine *line) {
  if (!line)
    return;
  if (line->IsValid())
    m_invalidLines.erase(line);
  else
    m_invalidLines.insert(line);
}

uint64_t
ZenProcBody::CollectInvalidLines(std::list<ZenProcLine *> &invalid,
                                 std::list<ZenProcLine *> &noOperation,
                                 bool includeInactive) const {
  invalid.clear();
  noOperation.clear();
  for (ZenProcLine *line = m_first; line; line = line->m_next) {
    if (!line->IsActive() && !includeInactive)
      continue;
    if (line->GetOperationId().GetKind() == ZenOperationId::KindNone)
      noOperation.push_back(line);
    else if (!line->IsValid())
      invalid.push_back(line);
  }
  return invalid.size() + noOperation.size();
}

namespace {
template <class Set>
void CollectCalled(const ZenProcBody &body, Set &procedures, bool localOnly) {
  for (ZenProcLine *line = body.GetFirstLine(); line; line = line->GetNext()) {
    ZenProcedure *called = line->GetCalledProcedure();
    if (!called || (localOnly && called->GetKind() != ZenProcedure::KindLocal))
      continue;
    if (!procedures.insert(called).second)
      continue;
    if (ZenProcBody *calledBody = called->GetBody())
      CollectCalled(*calledBody, procedures, localOnly);
  }
}
} // namespace

void ZenProcBody::CollectCalledProcedures(std::set<ZenProcedure *> &procedures,
                                          bool localOnly) const {
  CollectCalled(*this, procedures, localOnly);
}

void ZenProcBody::CollectCalledProceduresSorted(
    std::set<ZenProcedure *, ZenProcedureNameOrder> &procedures,
    bool localOnly) const {
  CollectCalled(*this, procedures, localOnly);
}
