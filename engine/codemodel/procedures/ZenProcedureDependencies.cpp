//===- ZenProcedureDependencies.cpp - What a procedure uses and needs -----===//
//
// The procedures a procedure calls, directly or through others, and the
// test whether something still needs a procedure: a program always needs
// its own, a library decides for its members, and a procedure file is
// needed while a search path reaches it or an import line of a needed
// procedure names it.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/externproc/ZenProcSourceData.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

size_t ZenProcedure::CollectUsedProcedures(std::list<ZenProcedure *> &out,
                                           int flags, bool onlyActiveCallers) {
  std::vector<ZenProcedure *> work{this};
  std::unordered_set<ZenProcedure *> seen{this};
  for (size_t i = 0; i < work.size(); ++i) {
    ZenProcedure *caller = work[i];
    if (!caller->LoadBodyOnDemand() || !caller->GetBody())
      continue;
    const bool callerCounts = caller->IsActive() &&
                              caller->GetKind() >= KindUnplaced &&
                              caller->GetKind() <= KindExternal;
    for (ZenProcLine *line = caller->GetBody()->GetFirstLine(); line;
         line = line->GetNext()) {
      ZenProcedure *called = line->GetCalledProcedure();
      if (!called || seen.count(called) ||
          (onlyActiveCallers && !callerCounts))
        continue;
      seen.insert(called);
      work.push_back(called);
      const int kind = called->GetKind();
      const bool sameLibrary = kind == KindLibrary &&
                               GetKind() == KindLibrary &&
                               called->GetLibrary() == GetLibrary();
      const bool listed =
          ((kind == KindLocal || sameLibrary) && (flags & 1)) ||
          (((kind == KindLibrary && !sameLibrary) || kind == KindExternal) &&
           (flags & 2));
      if (listed)
        out.push_back(called);
    }
  }
  return out.size();
}

bool ZenProcedure::AddToDependencyList(std::list<const void *> &visited,
                                       int depth) const {
  if (std::find(visited.begin(), visited.end(), this) != visited.end())
    return false;
  visited.push_back(this);
  switch (GetKind()) {
  case KindLibrary:
    return m_library && m_library->AddToDependencyList(visited, depth);
  case KindExternal:
    break;
  default:
    return GetKind() == KindMain || GetKind() == KindLocal;
  }
  const ZenExternProcDescr *descr = GetExternProcDescr();
  if (!descr)
    return false;
  // An open file is needed by the user; asked directly it is the caller
  // who wants to know about the rest.
  if (depth > 0 && descr->IsOpen())
    return true;
  const std::list<ZenProcSourceData *> &records = descr->GetSourceRecords();
  for (const ZenProcSourceData *record : records)
    if (record && record->kind <= ZenProcSourceData::KindCommandLine)
      return true;
  // Reached only through imports: needed while an importer is.
  for (const ZenProcSourceData *record : records)
    if (record && record->kind > ZenProcSourceData::KindCommandLine &&
        record->ownerProcedure &&
        record->ownerProcedure->AddToDependencyList(visited, depth + 1))
      return true;
  return false;
}

void ZenProcedure::CollectCalledProcedures(
    std::set<ZenProcedure *, ZenProcedureNameOrder> &out,
    bool localOnly) const {
  if (ZenProcBody *body = GetBody())
    body->CollectCalledProceduresSorted(out, localOnly);
}

void ZenProcedure::CollectCalledProcedureSet(std::set<ZenProcedure *> &out,
                                             bool localOnly) const {
  if (ZenProcBody *body = GetBody())
    body->CollectCalledProcedures(out, localOnly);
}
