//===- ZenExternProcMngrQueries.cpp - Listing and resolving search paths --===//
//
// Read-side operations on the source records: listings for the settings and
// the dialogs, which search path covers a directory, switching a path on
// and off, and which external procedure a name means when several files
// define it (command-line paths before the user's before the standard
// ones). Lookups that may read bodies walk a copy of a record list and hold
// no manager lock while they do.
//
//===----------------------------------------------------------------------===//

#include "codemodel/externproc/ZenExternProcMngr.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "utilities/text/ZenPathUtils.h"

#include <algorithm>
#include <cctype>

namespace {

bool EndsWith(const std::string &text, const char *suffix) {
  const size_t length = std::char_traits<char>::length(suffix);
  return text.size() >= length &&
         text.compare(text.size() - length, length, suffix) == 0;
}

std::string LowerCase(std::string text) {
  for (char &c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

/// Whether the procedure's file (or library) is reached through a record
/// that is not an import. One registered in the search-path index without
/// any record (ZenExternProcMngr::AddProcedure) counts as reached.
bool HasSearchPathRecord(const ZenProcedure *procedure) {
  return !procedure->IsOnlyImported();
}

} // namespace

// Per-record queries ----------------------------------------------------------

int ZenProcSourceData::CountProcedures() const {
  if (!active)
    return 0;
  int count = library ? static_cast<int>(library->GetProcedureCount())
                      : static_cast<int>(procedures.size());
  for (const ZenProcSourceData *child : children)
    count += child->CountProcedures();
  return count;
}

int ZenProcSourceData::CountLoadedProcedures() const {
  if (!active)
    return 0;
  int count = library ? static_cast<int>(library->GetProcedureCount())
                      : loadedCount.load();
  for (const ZenProcSourceData *child : children)
    count += child->CountLoadedProcedures();
  return count;
}

int ZenProcSourceData::CountLibraries() const {
  if (library)
    return 1;
  int count = 0;
  for (const ZenProcSourceData *child : children)
    count += child->CountLibraries();
  return count;
}

int ZenProcSourceData::CountLibraryProcedures() const {
  if (library)
    return static_cast<int>(library->GetProcedureCount());
  int count = 0;
  for (const ZenProcSourceData *child : children)
    count += child->CountLibraryProcedures();
  return count;
}

bool ZenProcSourceData::SetActive(bool on) {
  if (active == on)
    return false;
  active = on;
  return true;
}

void ZenProcSourceData::SetLibrary(ZenProcLibrary *newLibrary) {
  if (!newLibrary || newLibrary == library)
    return;
  library = newLibrary;
  newLibrary->AddSource(this);
}

void ZenProcSourceData::ClearLibrary(ZenProcLibrary *oldLibrary) {
  if (!oldLibrary || oldLibrary != library)
    return;
  library = nullptr;
  oldLibrary->RemoveSource(this);
}

void ZenProcSourceData::RemoveProcedure(ZenProcedure *procedure) {
  if (!procedure)
    return;
  procedure->RemoveSourceRecord(this);
  procedures.remove(procedure);
  --procedureCount;
  if (procedure->IsReady()) {
    --attemptedCount;
    --loadedCount;
  } else if (procedure->HasLoadError()) {
    --attemptedCount;
  }
}

// Listings --------------------------------------------------------------------

size_t ZenExternProcMngr::ListSources(std::list<ZenProcSourceData *> &out,
                                      int kind, bool activeOnly) const {
  if (static_cast<unsigned>(kind) >= ZenProcSourceData::KindCount)
    return 0;
  out.clear();
  for (ZenProcSourceData *record : GetSourceList(kind))
    if (record && (!activeOnly || record->active))
      out.push_back(record);
  return out.size();
}

size_t
ZenExternProcMngr::ListStandardSources(std::list<ZenProcSourceData *> &out,
                                       bool activeOnly) const {
  return ListSources(out, ZenProcSourceData::KindStandard, activeOnly);
}

size_t ZenExternProcMngr::ListUserSources(std::list<ZenProcSourceData *> &out,
                                          bool activeOnly) const {
  return ListSources(out, ZenProcSourceData::KindUser, activeOnly);
}

size_t
ZenExternProcMngr::ListImportSources(std::list<ZenProcSourceData *> &out,
                                     bool activeOnly) const {
  return ListSources(out, ZenProcSourceData::KindImport, activeOnly);
}

size_t ZenExternProcMngr::GetStandardPathTexts(std::list<std::string> &out,
                                               bool activeOnly) const {
  std::list<ZenProcSourceData *> records;
  ListStandardSources(records, activeOnly);
  out.clear();
  for (ZenProcSourceData *record : records)
    out.push_back(record->GetPath(true));
  return out.size();
}

size_t ZenExternProcMngr::GetUserPathTexts(std::list<std::string> &out,
                                           bool activeOnly) const {
  std::list<ZenProcSourceData *> records;
  ListUserSources(records, activeOnly);
  out.clear();
  for (ZenProcSourceData *record : records)
    out.push_back(record->GetPath(true));
  return out.size();
}

std::list<bool> ZenExternProcMngr::GetStandardPathFlags() const {
  std::list<bool> flags;
  for (ZenProcSourceData *record :
       GetSourceList(ZenProcSourceData::KindStandard))
    if (record)
      flags.push_back(record->active);
  return flags;
}

size_t ZenExternProcMngr::GetSearchPathTexts(std::list<std::string> &out,
                                             bool activeOnly) const {
  out.clear();
  for (int kind : {ZenProcSourceData::KindCommandLine,
                   ZenProcSourceData::KindUser,
                   ZenProcSourceData::KindStandard})
    for (ZenProcSourceData *record : GetSourceList(kind))
      if (record && (!activeOnly || record->active))
        out.push_back(record->GetPath(false));
  return out.size();
}

size_t ZenExternProcMngr::CollectPathTexts(std::list<std::string> &texts,
                                           std::list<int> &kinds,
                                           bool activeOnly) const {
  texts.clear();
  kinds.clear();
  for (int kind : {ZenProcSourceData::KindUser,
                   ZenProcSourceData::KindCommandLine,
                   ZenProcSourceData::KindImport,
                   ZenProcSourceData::KindStandard})
    for (ZenProcSourceData *record : GetSourceList(kind)) {
      if (!record || (activeOnly && !record->active))
        continue;
      std::string text = record->GetPath(true);
      // Library files are no place to put a procedure.
      if (std::find(texts.begin(), texts.end(), text) != texts.end() ||
          EndsWith(text, ".zppl") || EndsWith(text, ".zpp") ||
          EndsWith(text, ".kvtool") || EndsWith(text, ".kvt"))
        continue;
      texts.push_back(text);
      kinds.push_back(record->kind);
    }
  return texts.size();
}

std::string ZenExternProcMngr::GetRootPath(const ZenProcSourceData *record) {
  if (!record)
    return std::string();
  while (record->parent)
    record = record->parent;
  return record->GetPath(false);
}

// Covering search paths -------------------------------------------------------

std::list<ZenProcSourceData *>::const_iterator
ZenExternProcMngr::FindSource(const std::list<ZenProcSourceData *> &list,
                              const std::string &path, int recursiveFilter,
                              bool exactOnly, bool activeOnly) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    const ZenProcSourceData *record = *it;
    if (!record || (activeOnly && !record->active))
      continue;
    if ((recursiveFilter == 0 || recursiveFilter == 1) &&
        record->recursive != (recursiveFilter == 1))
      continue;
    const std::string recordPath = record->GetPath(false);
    if (path == recordPath)
      return it;
    if (exactOnly)
      continue;
    if (!record->recursive) {
      // A library file directly in the record's directory.
      if (EndsWith(LowerCase(path), ".zppl") &&
          PathDirectory(path) == recordPath)
        return it;
    } else if (path.compare(0, recordPath.size(), recordPath) == 0) {
      return it;
    }
  }
  return list.end();
}

std::string ZenExternProcMngr::FindCoveringSearchPath(const std::string &path,
                                                      bool *active,
                                                      bool exactOnly,
                                                      bool withoutStandard,
                                                      bool activeOnly) const {
  if (active)
    *active = false;
  for (int kind :
       {ZenProcSourceData::KindImport, ZenProcSourceData::KindCommandLine,
        ZenProcSourceData::KindUser, ZenProcSourceData::KindStandard}) {
    if (withoutStandard && kind == ZenProcSourceData::KindStandard)
      break;
    const std::list<ZenProcSourceData *> list = GetSourceList(kind);
    auto found = FindSource(list, path, -1, exactOnly, activeOnly);
    if (found == list.end())
      continue;
    std::string result = (*found)->GetPath(false);
    if ((*found)->active) {
      if (active)
        *active = true;
    } else if (result.compare(0, 2, ZenProcSourceData::InactiveMark) == 0) {
      result.erase(0, 2);
    }
    return result;
  }
  return std::string();
}

bool ZenExternProcMngr::SetSearchPathActive(const std::string &path, bool on) {
  ZenProcSourceData *record = nullptr;
  {
    std::lock_guard<std::recursive_mutex> lock(m_sourcesLock);
    for (int kind : {ZenProcSourceData::KindUser,
                     ZenProcSourceData::KindStandard}) {
      for (ZenProcSourceData *candidate : m_sourceLists[kind])
        if (candidate && candidate->path == path) {
          record = candidate;
          break;
        }
      if (record)
        break;
    }
    if (!record || !record->SetActive(on))
      return false;
  }
  RescanSearchPaths();
  return true;
}

// Name resolution -------------------------------------------------------------

ZenProcedure *ZenExternProcMngr::FindInSearchPaths(const std::string &filePath,
                                                   const std::string &name)
    const {
  return FindProcedure(filePath, name);
}

size_t ZenExternProcMngr::GetProceduresNamed(
    const std::string &name, std::list<ZenProcedure *> &out) const {
  out.clear();
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  auto range = m_searchPathIndex.equal_range(name);
  for (auto it = range.first; it != range.second; ++it)
    out.push_back(it->second);
  return out.size();
}

ZenProcedure *ZenExternProcMngr::ResolveProcedureName(const std::string &name,
                                                      bool includeInactive,
                                                      bool includePrivate) {
  std::list<ZenProcedure *> candidates;
  GetProceduresNamed(name, candidates);
  if (candidates.empty())
    return nullptr;
  if (candidates.size() == 1) {
    ZenProcedure *only = candidates.front();
    // A file that only an import line reaches is the import's business.
    if (!only || !HasSearchPathRecord(only) || !only->LoadBodyOnDemand() ||
        (!includeInactive && !only->IsActive()) ||
        (!includePrivate && only->IsPrivate()))
      return nullptr;
    return only;
  }
  for (int kind : {ZenProcSourceData::KindCommandLine,
                   ZenProcSourceData::KindUser,
                   ZenProcSourceData::KindStandard})
    for (ZenProcSourceData *record : GetSourceList(kind))
      if (record)
        if (ZenProcedure *found =
                record->FindProcedure(name, includeInactive, includePrivate))
          return found;
  return nullptr;
}

size_t
ZenExternProcMngr::CollectActiveProcedures(std::list<ZenProcedure *> &out) const {
  out.clear();
  for (int kind : {ZenProcSourceData::KindCommandLine,
                   ZenProcSourceData::KindUser,
                   ZenProcSourceData::KindStandard})
    for (ZenProcSourceData *record : GetSourceList(kind))
      if (record && record->active)
        record->CollectProcedures(out, true, false, false);
  return out.size();
}
