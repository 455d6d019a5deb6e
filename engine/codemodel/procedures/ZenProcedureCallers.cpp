//===- ZenProcedureCallers.cpp - The lines that call a procedure ----------===//
//
// Procedure call lines bind by name. When a procedure's name, kind or
// signature changes, the lines that call it look their procedure up again
// and the procedures holding those lines refresh their variables. Renaming
// itself is in ZenProcedureRename.cpp.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "execution/ZenEngine.h"

#include <algorithm>

namespace {

ZenExternProcMngr *Manager() {
  ZenExternProcMngr::CreateInstance();
  return ZenExternProcMngr::Instance();
}

void RefreshCaller(ZenProcedure *caller) {
  int kind = caller->GetKind();
  if (kind >= ZenProcedure::KindUnplaced && kind <= ZenProcedure::KindExternal)
    caller->RefreshAfterEdit();
}

} // namespace

void ZenProcedure::AddCallLine(ZenProcLineProcedure *line) {
  std::lock_guard<std::mutex> lock(m_callLineLock);
  if (std::find(m_callLines.begin(), m_callLines.end(), line) ==
      m_callLines.end())
    m_callLines.push_back(line);
}

void ZenProcedure::RemoveCallLine(ZenProcLineProcedure *line) {
  std::lock_guard<std::mutex> lock(m_callLineLock);
  m_callLines.remove(line);
}

void ZenProcedure::CollectCallLines(
    std::list<ZenProcLineProcedure *> &out) const {
  std::lock_guard<std::mutex> lock(m_callLineLock);
  out = m_callLines;
}

void ZenProcedure::CollectCallers(std::list<ZenProcedure *> &out) const {
  out.clear();
  std::list<ZenProcLineProcedure *> lines;
  CollectCallLines(lines);
  for (ZenProcLineProcedure *line : lines) {
    ZenProcedure *owner = line->GetProcedure();
    if (owner && std::find(out.begin(), out.end(), owner) == out.end())
      out.push_back(owner);
  }
}

void ZenProcedure::RebindCallLines() {
  if (!IsReady())
    return;
  // A line that binds elsewhere leaves the list: walk a copy.
  std::list<ZenProcLineProcedure *> lines;
  CollectCallLines(lines);
  for (ZenProcLineProcedure *line : lines)
    line->RebindProcedure(false);
}

void ZenProcedure::RebindCallsByName() {
  std::list<ZenProcedure *> namesakes;
  Manager()->FindProceduresByName(GetName(), namesakes);
  for (ZenProcedure *procedure : namesakes)
    procedure->RebindCallLines();
}

void ZenProcedure::UpdateCallers() {
  if (ZenEngine::IsShuttingDown())
    return;
  std::list<ZenProcedure *> callers;
  CollectCallers(callers);
  RebindCallLines();
  for (ZenProcedure *caller : callers)
    RefreshCaller(caller);
}

void ZenProcedure::RefreshCallers(int firstLineIndex) {
  RebindCallsByName();
  Manager()->RebindCallLines(this, firstLineIndex);
  std::list<ZenProcedure *> callers;
  CollectCallers(callers);
  for (ZenProcedure *caller : callers)
    RefreshCaller(caller);
}
