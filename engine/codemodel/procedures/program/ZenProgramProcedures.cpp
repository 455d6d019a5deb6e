//===- ZenProgramProcedures.cpp - The program's procedure list as a whole -===//
//
// Adding procedures (renamed on a clash), taking them out again, finding
// the ones the main procedure never reaches, listing invalid lines, and
// deciding whether the older file format can hold the program.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/program/ZenProgram.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZenErrorCodeText.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"

#include <algorithm>
#include <set>

namespace {

ZenExternProcMngr *Manager() {
  ZenExternProcMngr::CreateInstance();
  return ZenExternProcMngr::Instance();
}

bool SameBody(const ZenProcedure *a, const ZenProcedure *b) {
  ZenProcBody *x = a->GetBody(), *y = b->GetBody();
  if (!x || !y)
    return x == y;
  if (x->GetLineCount() != y->GetLineCount())
    return false;
  for (ZenProcLine *l = x->GetFirstLine(), *m = y->GetFirstLine(); l && m;
       l = l->GetNext(), m = m->GetNext())
    if (l->GetText() != m->GetText())
      return false;
  return true;
}

/// Whether the body can be walked now, loading it when needed.
bool BodyAvailable(ZenProcedure *procedure) {
  if (procedure->IsExternal()) {
    ZenExternProcDescr *descr = procedure->GetExternProcDescr();
    if (descr && descr->GetLoadState() == ZenProcedure::Loaded)
      return procedure->GetBody() != nullptr;
  } else if (procedure->ArePartsCreated()) {
    return procedure->GetBody() != nullptr;
  }
  return procedure->LoadBodyOnDemand() && procedure->GetBody();
}

void AddReason(std::vector<int32_t> &reasons, int32_t code) {
  if (std::find(reasons.begin(), reasons.end(), code) == reasons.end())
    reasons.push_back(code);
}

std::string LegacyHeading() {
  return ZbTranslate(
      "The program cannot be saved in legacy Zephrel 5.0 - 9.0 dev file "
      "format.",
      nullptr);
}

/// The procedure named `name`, deactivated and private ones included. Whole
/// names are compared: a name cut short at a NUL byte would match every
/// copy name made from it, and the search for a free one would never end.
ZenProcedure *FindByWholeName(const std::vector<ZenProcedure *> &procedures,
                              const std::string &name) {
  for (ZenProcedure *procedure : procedures)
    if (procedure && procedure->GetName() == name)
      return procedure;
  return nullptr;
}

} // namespace

void ZenProgram::AddProcedure(ZenProcedure *procedure, const char *copySuffix,
                              int firstLineIndex) {
  if (!procedure)
    return;
  // A local procedure hides external and library namesakes from now on.
  std::list<ZenProcedure *> namesakes;
  Manager()->FindProceduresByName(procedure->GetName(), namesakes);
  for (ZenProcedure *namesake : namesakes)
    namesake->AbortProcCalls(this);

  if (ZenProgram *former = procedure->GetProgram())
    if (former != this)
      former->RemoveProcedure(procedure);
  procedure->SetProgram(this);
  procedure->SetKind(procedure->GetName() == "main" ? ZenProcedure::KindMain
                                                    : ZenProcedure::KindLocal);

  if (copySuffix && FindByWholeName(m_procedures, procedure->GetName())) {
    const std::string base = procedure->GetName();
    for (unsigned n = 1;; ++n) {
      std::string candidate = base + copySuffix + std::to_string(n);
      if (!FindByWholeName(m_procedures, candidate)) {
        procedure->SetName(candidate);
        break;
      }
    }
  }

  procedure->AddRef();
  m_procedures.push_back(procedure);

  if ((m_protectionState == 1 || m_protectionState == 2) &&
      procedure->IsLocal(true) && !procedure->IsLocked()) {
    procedure->SetProtectionState(m_protectionState, true);
    if (!m_procedures.empty() && m_procedures.front() != procedure)
      m_procedures.front()->CopyPasswordData(procedure);
  }

  procedure->RefreshCallers(firstLineIndex);
  procedure->RefreshAfterEdit();
  if (m_publisher.CanNotify())
    m_publisher.NotifyObject<ZenProcedure>(ProcedureAdded, procedure);
}

ZenProcedure *ZenProgram::MakeUniqueCopyName(const ZenProcedure *procedure,
                                             std::string &name) const {
  if (!procedure)
    return nullptr;
  const std::string base = procedure->GetName();
  name = base;
  for (unsigned n = 1;; ++n) {
    ZenProcedure *found = FindByWholeName(m_procedures, name);
    if (!found)
      return nullptr;
    if (found->MatchesSignature(procedure) && SameBody(found, procedure))
      return found;
    name = base + "_COPY_" + std::to_string(n);
  }
}

ZenProcedure *ZenProgram::RemoveProcedure(ZenProcedure *procedure) {
  auto it = std::find(m_procedures.begin(), m_procedures.end(), procedure);
  if (!procedure || it == m_procedures.end())
    return nullptr;
  procedure->AbortProcCalls(this);
  procedure->SetProgram(nullptr);
  procedure->SetKind(ZenProcedure::KindUndefined);
  m_procedures.erase(it);
  // The list's reference passes to the caller, who owns it now.
  procedure->Release();
  procedure->UpdateCallers();
  if (m_publisher.CanNotify())
    m_publisher.NotifyObject<ZenProcedure>(ProcedureRemoved, procedure);
  return procedure;
}

ZenProcedure *ZenProgram::RemoveProcedureByName(const char *name) {
  if (!name)
    return nullptr;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure && procedure->GetName() == name)
      return RemoveProcedure(procedure);
  return nullptr;
}

void ZenProgram::CollectUsedProcedures(std::list<ZenProcedure *> &out,
                                       int flags) const {
  out.clear();
  GetMainProcedure()->CollectUsedProcedures(out, flags, false);
}

void ZenProgram::ResetRuntimeStatistics() {
  ZenProcedure *main = GetMainProcedure();
  std::list<ZenProcedure *> procedures;
  CollectUsedProcedures(procedures, 255);
  procedures.push_back(main);
  for (ZenProcedure *procedure : procedures)
    procedure->ResetRunTimeStatistics();
}

size_t ZenProgram::CollectUnusedProcedures(std::list<ZenProcedure *> &out,
                                           int flags) const {
  out.clear();
  if (flags & 1)
    for (size_t i = 1; i < m_procedures.size(); ++i)
      out.push_back(m_procedures[i]);
  if (flags & 2) {
    std::list<ZenProcedure *> candidates;
    Manager()->CollectSourceProcedures(candidates);
    for (ZenProcedure *candidate : candidates) {
      ZenExternProcDescr *descr = candidate->GetExternProcDescr();
      if (candidate->GetKind() != ZenProcedure::KindRemoved &&
          (!descr || descr->GetPathClashMark() <= 0))
        out.push_back(candidate);
    }
  }
  if (out.empty() || m_procedures.empty())
    return out.size();
  std::vector<ZenProcedure *> work{GetMainProcedure()};
  for (size_t i = 0; i < work.size(); ++i) {
    if (!BodyAvailable(work[i]))
      continue;
    for (ZenProcLine *line = work[i]->GetBody()->GetFirstLine(); line;
         line = line->GetNext()) {
      ZenProcedure *called = line->GetCalledProcedure();
      if (!called || std::find(work.begin(), work.end(), called) != work.end())
        continue;
      work.push_back(called);
      int kind = called->GetKind();
      bool local = kind == ZenProcedure::KindLocal;
      bool other =
          kind == ZenProcedure::KindLibrary || kind == ZenProcedure::KindExternal;
      if ((local && (flags & 1)) || (other && (flags & 2))) {
        out.remove(called);
        if (out.empty())
          return 0;
      }
    }
  }
  return out.size();
}

size_t ZenProgram::DeleteUnusedProcedures() {
  std::list<ZenProcedure *> unused;
  size_t count = CollectUnusedProcedures(unused, 1);
  for (ZenProcedure *procedure : unused)
    if (RemoveProcedure(procedure))
      delete procedure;
  return count;
}

size_t ZenProgram::CollectInvalidLines(std::list<ZenProcLine *> &invalid,
                                       std::list<ZenProcLine *> &unresolved,
                                       bool includeInactive) const {
  invalid.clear();
  unresolved.clear();
  std::list<ZenProcedure *> procedures{GetMainProcedure()}, more;
  CollectUsedProcedures(more, 255);
  procedures.splice(procedures.end(), more);
  CollectUnusedProcedures(more, 1);
  procedures.splice(procedures.end(), more);
  size_t total = 0;
  for (ZenProcedure *procedure : procedures) {
    ZenProcBody *body = procedure->GetBody();
    if (!body)
      continue;
    std::list<ZenProcLine *> bad, noOperation;
    total += body->CollectInvalidLines(bad, noOperation, includeInactive);
    invalid.splice(invalid.end(), bad);
    unresolved.splice(unresolved.end(), noOperation);
  }
  return total;
}

bool ZenProgram::CheckLegacySave(std::vector<int32_t> &reasons,
                                 bool raise) const {
  if (m_protectionState == 2) {
    if (raise)
      throw ZenException(__FILE__, __LINE__, 21034,
                         LegacyHeading() + "\n" +
                             ZenLegacySaveReasonText(21034));
    AddReason(reasons, 21034);
    return true;
  }
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      procedure->CheckLegacySave(reasons, false, true);
  if (reasons.empty())
    return false;
  if (!raise)
    return true;
  std::string message = LegacyHeading();
  for (int32_t code : reasons)
    message += "\n- " + ZenLegacySaveReasonText(code);
  throw ZenException(__FILE__, __LINE__, reasons.front(), message);
}
