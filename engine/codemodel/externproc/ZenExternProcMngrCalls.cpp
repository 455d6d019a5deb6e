//===- ZenExternProcMngrCalls.cpp - Call lines and the change relay -------===//
//
// Call lines that found no procedure wait in the manager's registry; when a
// procedure of their name becomes available the manager lets them bind.
// The manager also repeats the changes of external procedures, libraries
// and call lines on its own publisher.
//
//===----------------------------------------------------------------------===//

#include "codemodel/externproc/ZenExternProcMngr.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/notify/ZbChangeContextString.h"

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
  // The second file of a case conflict is not accessible.
  if (ZenExternProcDescr *descr = procedure->GetExternProcDescr())
    if (descr->GetPathClashMark() != 0 && descr->GetPathClashMark() != -1)
      return;
  const std::string &name = procedure->GetName();
  // Lines register and unregister from other threads, and rebinding takes
  // a line out of the registry: the walk works on a copy taken under the
  // lock, and skips a line that left meanwhile.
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
    const bool inform = firstLineIndex >= 0 &&
                        line->GetLineIndex(true) >= firstLineIndex;
    line->RebindProcedure(inform);
  }
}

void ZenExternProcMngr::AddChangeCount(ZenProcedure *procedure, int n) {
  m_changeCount.fetch_add(n);
  AnnounceProcedureChange(ProcedureCountChanged, procedure);
}

void ZenExternProcMngr::SubtractChangeCount(ZenProcedure *procedure, int n) {
  m_changeCount.fetch_sub(n);
  AnnounceProcedureChange(ProcedureCountChanged, procedure);
}

void ZenExternProcMngr::AnnounceProcedureChange(int kind,
                                              ZenProcedure *procedure) {
  // The stand-ins of code export are nobody's business.
  if (procedure && procedure->IsExportProxy())
    return;
  m_publisher.NotifyObject<ZenProcedure>(kind, procedure);
}

void ZenExternProcMngr::AnnounceLibraryChange(int kind,
                                              ZenProcLibrary *library) {
  m_publisher.NotifyObject<ZenProcLibrary>(kind, library);
}

void ZenExternProcMngr::AnnounceCallLineChange(int kind,
                                               ZenProcLineProcedure *line) {
  if (!m_publisher.CanNotify())
    return;
  if (line && line->GetTargetProcedure() &&
      line->GetTargetProcedure()->IsExportProxy())
    return;
  m_publisher.NotifyObject<ZenProcLineProcedure>(kind, line);
}

void ZenExternProcMngr::AnnounceTextChange(int kind, std::string text) {
  if (m_publisher.CanNotify())
    m_publisher.Notify(new ZbChangeContextString(text, kind));
}
