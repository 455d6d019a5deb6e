//===- ZenExternProcMngrImports.cpp - Looking names up in a record --------===//
//
// The lookups an import line, a procedure file's directory and the name
// resolution of the search paths make in one source record: the record's
// own procedures (or its library's), then breadth first the records below
// it. A procedure whose body cannot be used is never an answer.
//
//===----------------------------------------------------------------------===//

#include "codemodel/externproc/ZenProcSourceData.h"

#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"

#include <deque>

namespace {

bool PassesFilters(ZenProcedure *procedure, bool includeInactive,
                   bool includePrivate) {
  return (includeInactive || procedure->IsActive()) &&
         (includePrivate || !procedure->IsPrivate());
}

/// The procedures a record offers: its library's (read first) or its own.
std::list<ZenProcedure *> OfferedProcedures(const ZenProcSourceData &record) {
  if (ZenProcLibrary *library = record.library) {
    library->EnsureLoaded(1, false);
    return library->GetProcedures();
  }
  return record.procedures;
}

/// The first procedure of that name the record offers whose body is usable
/// and that passes the filters. Access and activation of a procedure file
/// are known only once its body is read, so the body comes first.
ZenProcedure *FindOffered(const ZenProcSourceData &record,
                          const std::string &name, bool includeInactive,
                          bool includePrivate) {
  for (ZenProcedure *procedure : OfferedProcedures(record))
    if (procedure && procedure->GetName() == name &&
        procedure->LoadBodyOnDemand() &&
        PassesFilters(procedure, includeInactive, includePrivate))
      return procedure;
  return nullptr;
}

} // namespace

ZenProcedure *ZenProcSourceData::FindProcedure(const std::string &name,
                                               bool includeInactive,
                                               bool includePrivate) const {
  if (!active)
    return nullptr;
  if (ZenProcedure *found =
          FindOffered(*this, name, includeInactive, includePrivate))
    return found;
  // A record that is not recursive still reaches the libraries in it.
  std::deque<const ZenProcSourceData *> queue;
  for (const ZenProcSourceData *child : children)
    if (recursive || child->pathClass == ClassLibraryFile ||
        child->pathClass == ClassLibraryMember)
      queue.push_back(child);
  while (!queue.empty()) {
    const ZenProcSourceData *record = queue.front();
    queue.pop_front();
    if (ZenProcedure *found =
            FindOffered(*record, name, includeInactive, includePrivate))
      return found;
    queue.insert(queue.end(), record->children.begin(),
                 record->children.end());
  }
  return nullptr;
}

size_t ZenProcSourceData::CollectProcedures(std::list<ZenProcedure *> &out,
                                            bool withSubdirectories,
                                            bool includeInactive,
                                            bool includePrivate) const {
  const std::list<ZenProcedure *> offered = OfferedProcedures(*this);
  for (ZenProcedure *procedure : offered)
    if (procedure && procedure->LoadBodyOnDemand() &&
        PassesFilters(procedure, includeInactive, includePrivate))
      out.push_back(procedure);
  if (withSubdirectories && recursive)
    for (const ZenProcSourceData *child : children)
      child->CollectProcedures(out, true, includeInactive, includePrivate);
  return offered.size();
}
