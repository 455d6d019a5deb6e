//===- ZenProcedureCallers.cpp - The lines that call a procedure ----------===//
//
// Procedure call lines bind by name. When a procedure's name, kind or
// signature changes, the lines that call it look their procedure up again
// and the procedures holding those lines refresh their variables.
//
//===----------------------------------------------------------------------===//

#include "codemodel/ZenProcedure.h"

#include "codemodel/ZenExternProcMngr.h"
#include "codemodel/ZenProcLineProcedure.h"
#include "codemodel/ZenProgram.h"
#include "infra/ZenException.h"
#include "operatordb/ZenOperatorDB.h"
#include "utilities/ZenIdentifier.h"

#include <algorithm>

namespace {

ZenExternProcMngr *Manager() {
  ZenExternProcMngr::CreateInstance();
  return ZenExternProcMngr::Instance();
}

[[noreturn]] void RefuseRename() {
  throw ZenException(__FILE__, __LINE__, 21033,
                     std::string("Renaming of procedure failed"));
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

void ZenProcedure::Rename(const std::string &newName, bool updateCallLines) {
  if (newName == GetName())
    return;
  if (newName == "main" || m_kind == KindMain)
    RefuseRename();
  // The name becomes part of a file path for external procedures: only
  // identifiers are taken.
  if (CheckIdentifier(newName) != 0)
    RefuseRename();
  if (m_kind == KindLocal && m_program &&
      m_program->FindProcedure(newName.c_str(), true, false, true))
    RefuseRename();
  if (ZenOperatorDB::Instance()->FindOperation(newName).IsValid())
    RefuseRename();

  if (m_kind != KindLocal)
    Manager()->RenameProcedure(this, newName);
  SetName(newName);

  std::list<ZenProcLineProcedure *> lines;
  CollectCallLines(lines);
  for (ZenProcLineProcedure *line : lines) {
    if (updateCallLines) {
      line->SetOperatorName(newName);
      if (ZenProcedure *owner = line->GetProcedure())
        owner->MarkModified();
      if (m_kind != KindLocal)
        line->RebindProcedure(false);
    } else {
      line->RebindProcedure(false);
    }
  }
  RefreshCallers(-1);
  Publish(NameChanged);
}
