//===- ZenExternProcMngrCalls.cpp - Call lines waiting for a procedure ----===//
//
// Call lines that found no procedure wait in the manager's list; when a
// procedure of their name becomes available the manager lets them bind.
//
//===----------------------------------------------------------------------===//

#include "codemodel/ZenExternProcMngr.h"

#include "codemodel/ZenProcLineProcedure.h"
#include "codemodel/ZenProcedure.h"
#include "infra/ZbObjChangeContext.h"

#include <algorithm>
#include <vector>

void ZenExternProcMngr::RegisterCallLine(ZenProcLineProcedure *line) {
  if (!line)
    return;
  {
    std::lock_guard<std::recursive_mutex> lock(m_callLineLock);
    m_callLines.push_back(line);
  }
  AnnounceCallLineChange(CallLineRegistered, line);
}

void ZenExternProcMngr::UnregisterCallLine(ZenProcLineProcedure *line) {
  if (!line)
    return;
  {
    std::lock_guard<std::recursive_mutex> lock(m_callLineLock);
    m_callLines.remove(line);
  }
  AnnounceCallLineChange(CallLineUnregistered, line);
}

bool ZenExternProcMngr::IsCallLineRegistered(
    const ZenProcLineProcedure *line) const {
  std::lock_guard<std::recursive_mutex> lock(m_callLineLock);
  return std::find(m_callLines.begin(), m_callLines.end(), line) !=
         m_callLines.end();
}

size_t ZenExternProcMngr::GetRegisteredCallLineCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_callLineLock);
  return m_callLines.size();
}

void ZenExternProcMngr::RebindCallLines(ZenProcedure *procedure,
                                        int firstLineIndex) {
  if (!procedure)
    return;
  const std::string &name = procedure->GetName();
  // Rebinding takes a line out of the list, so the walk works on a copy;
  // a line that left the list meanwhile is skipped.
  std::vector<ZenProcLineProcedure *> waiting;
  {
    std::lock_guard<std::recursive_mutex> lock(m_callLineLock);
    for (ZenProcLineProcedure *line : m_callLines)
      if (line->GetOperatorName() == name &&
          std::find(waiting.begin(), waiting.end(), line) == waiting.end())
        waiting.push_back(line);
  }
  if (waiting.empty() || !procedure->LoadBodyOnDemand())
    return;
  for (ZenProcLineProcedure *line : waiting) {
    if (!IsCallLineRegistered(line))
      continue;
    bool inform = firstLineIndex >= 0 &&
                  line->GetLineIndex(true) >= firstLineIndex;
    line->RebindProcedure(inform);
  }
}

void ZenExternProcMngr::AnnounceCallLineChange(int kind,
                                               ZenProcLineProcedure *line) {
  m_publisher.NotifyObject<ZenProcLineProcedure>(kind, line);
}

void ZenExternProcMngr::FindProceduresByName(
    const std::string &name, std::list<ZenProcedure *> &out) const {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  out.clear();
  for (const Index *index : {&m_sourceIndex, &m_openedIndex}) {
    auto range = index->equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
      out.push_back(it->second);
  }
}

void ZenExternProcMngr::RenameProcedure(ZenProcedure *procedure,
                                        const std::string &newName) {
  if (!procedure)
    return;
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  for (Index *index : {&m_sourceIndex, &m_openedIndex}) {
    auto range = index->equal_range(procedure->GetName());
    for (auto it = range.first; it != range.second; ++it)
      if (it->second == procedure) {
        index->erase(it);
        index->emplace(newName, procedure);
        return;
      }
  }
}
