//===- ZenExternProcMngrOpen.cpp - Opening and closing procedure files ----===//
//
// Files the user opens directly, closing them again with the save prompt,
// the lists of modified procedures and libraries, re-keying after renames,
// the standard procedure path and the teardown.
//
//===----------------------------------------------------------------------===//

#include "codemodel/externproc/ZenExternProcMngr.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/ZbException.h"
#include "utilities/text/ZenPath.h"
#include "utilities/text/ZenPathUtils.h"
#include "utilities/library/ZenZarvik.h"

#include <algorithm>
#include <cctype>

namespace {

std::string LowerCase(std::string text) {
  for (char &c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsProcedureFileExt(const std::string &ext) {
  return ext == ".zpo" || ext == ".zphp" || ext == ".zph";
}

bool IsLibraryFileExt(const std::string &ext) {
  return ext == ".zppl" || ext == ".zpp" || ext == ".kvtool" || ext == ".kvt";
}

bool IsModified(const ZenProcedure *procedure) {
  return procedure->GetChangeCounter() != 0;
}

/// The open flag of a procedure file (a library's is the library's own).
void SetOpenFlag(ZenProcedure *procedure, bool open) {
  if (procedure->GetExternProcDescr())
    procedure->SetOpen(open);
}

/// Case-conflict mark 0 or -1, or no descriptor.
bool IsAccessible(const ZenProcedure *procedure) {
  ZenExternProcDescr *descr = procedure->GetExternProcDescr();
  return !descr || descr->GetPathClashMark() == 0 ||
         descr->GetPathClashMark() == -1;
}

bool HasPrefix(const std::string &text, const std::string &prefix) {
  return prefix.empty() || text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

bool ZenExternProcMngr::OpenProcedureFile(const std::string &filePath,
                                          std::list<ZenProcedure *> *out) {
  if (out)
    out->clear();
  const std::string path = NormalizePath(AbsolutePath(filePath));
  const std::string ext = LowerCase(PathExtension(path));

  if (IsProcedureFileExt(ext)) {
    const std::string name = PathBaseName(path);
    auto findIn = [&](const Index &index) -> ZenProcedure * {
      std::lock_guard<std::recursive_mutex> lock(m_indexLock);
      auto range = index.equal_range(name);
      for (auto it = range.first; it != range.second; ++it)
        if (it->second && it->second->GetFilePath() == path)
          return it->second;
      return nullptr;
    };
    if (ZenProcedure *known = findIn(m_openedFileIndex)) {
      if (out)
        out->push_back(known);
      return true;
    }
    if (ZenProcedure *known = findIn(m_searchPathIndex)) {
      SetOpenFlag(known, true);
      if (out)
        out->push_back(known);
      return true;
    }
    auto *procedure = new ZenProcedure(path, name, true);
    SetOpenFlag(procedure, true);
    IndexInsert(m_openedFileIndex, name, procedure);
    const int result = LoadProcedure(procedure);
    AnnounceProcedureChange(ProcedureAvailable, procedure);
    if (out)
      out->push_back(procedure);
    return result == 0;
  }

  if (IsLibraryFileExt(ext)) {
    if (ZenProcLibrary *known = FindLibrary(path, std::string())) {
      known->SetOpen(true);
      return true;
    }
    auto *library = new (std::nothrow) ZenProcLibrary(path, true);
    if (!library)
      throw ZbException(__FILE__, __LINE__, 20030,
                        std::string("creation of proc library failed"));
    // Reader exceptions reach the caller; the library stays registered.
    const int result = library->Load(true);
    if (library->GetProcedureCount() == 0)
      return true;
    if (out) {
      const std::list<ZenProcedure *> procedures = library->GetProcedures();
      for (ZenProcedure *procedure : procedures) {
        procedure->RevalidateVariables(false, 0);
        AnnounceProcedureChange(ProcedureAvailable, procedure);
        out->push_back(procedure);
      }
    }
    return result == 0;
  }
  return true;
}

bool ZenExternProcMngr::CloseProcedure(ZenProcedure *procedure,
                                       bool askToSave) {
  if (!procedure)
    return false;
  if (procedure->IsLibraryProc()) {
    if (!procedure->GetLibrary())
      return false;
    ZbAutoRefPtr<ZenProcLibrary> library(procedure->GetLibrary());
    library->SetOpen(false);
    return library.IsNull();
  }
  if (!procedure->IsExternal())
    return false;

  SetOpenFlag(procedure, false);
  if (IsProcedureInUse(procedure))
    return false;
  if (askToSave && IsModified(procedure) &&
      AskKeepModified(nullptr, procedure) == AnswerKeep) {
    // Kept unsaved: it stays open, so the user still sees it and can save.
    SetOpenFlag(procedure, true);
    return false;
  }
  IndexErase(m_openedFileIndex, procedure->GetName(), procedure);
  IndexErase(m_searchPathIndex, procedure->GetName(), procedure);
  procedure->Dispose();
  return true;
}

bool ZenExternProcMngr::CloseAllProcedures() {
  bool closed = false;
  {
    // A library that ends may take others' procedures along: watch them all.
    std::vector<ZenProcLibrary *> libraries = GetLibraries();
    std::list<ZbAutoRefPtr<ZenProcLibrary>> watched(libraries.begin(),
                                                    libraries.end());
    for (ZbAutoRefPtr<ZenProcLibrary> &library : watched) {
      if (library.IsNull())
        continue;
      library->SetOpen(false);
      closed = closed || library.IsNull();
    }
  }

  auto keep = [this](ZenProcedure *procedure) {
    return IsModified(procedure) &&
           AskKeepModified(nullptr, procedure) == AnswerKeep;
  };
  std::vector<ZenProcedure *> released;
  for (ZenProcedure *procedure : IndexSnapshot(m_searchPathIndex)) {
    if (procedure->IsLibraryProc())
      continue;
    SetOpenFlag(procedure, false);
    if (IsProcedureInUse(procedure))
      continue;
    if (keep(procedure))
      continue;
    IndexErase(m_searchPathIndex, procedure->GetName(), procedure);
    released.push_back(procedure);
  }
  for (ZenProcedure *procedure : IndexSnapshot(m_openedFileIndex)) {
    if (procedure->IsLibraryProc() || keep(procedure))
      continue;
    IndexErase(m_openedFileIndex, procedure->GetName(), procedure);
    released.push_back(procedure);
  }
  closed = closed || !released.empty();
  for (ZenProcedure *procedure : released)
    procedure->Dispose();

  for (ZenProcedure *procedure : IndexSnapshot(m_searchPathIndex))
    SetOpenFlag(procedure, false);
  return closed;
}

void ZenExternProcMngr::GetAllProcedures(
    std::list<ZenProcedure *> &out) const {
  out.clear();
  for (const Index *index : {&m_searchPathIndex, &m_openedFileIndex})
    for (ZenProcedure *procedure : IndexSnapshot(*index))
      if (procedure->GetKind() != ZenProcedure::KindRemoved)
        out.push_back(procedure);
}

size_t ZenExternProcMngr::GetSearchPathProcedures(
    std::list<ZenProcedure *> &out) const {
  for (ZenProcedure *procedure : IndexSnapshot(m_searchPathIndex))
    if (IsAccessible(procedure) &&
        procedure->GetKind() != ZenProcedure::KindRemoved)
      out.push_back(procedure);
  return out.size();
}

size_t ZenExternProcMngr::CountModifiedProcedures(
    const std::string &prefix, bool withLibraryProcedures) const {
  size_t count = 0;
  for (const Index *index : {&m_searchPathIndex, &m_openedFileIndex})
    for (ZenProcedure *procedure : IndexSnapshot(*index))
      if (IsAccessible(procedure) && IsModified(procedure) &&
          (procedure->IsExternal() || withLibraryProcedures) &&
          HasPrefix(procedure->GetFilePath(), prefix))
        ++count;
  return count;
}

size_t ZenExternProcMngr::CollectModifiedProcedures(
    std::list<ZenProcedure *> &out, const std::string &prefix) const {
  out.clear();
  for (const Index *index : {&m_searchPathIndex, &m_openedFileIndex})
    for (ZenProcedure *procedure : IndexSnapshot(*index))
      if (IsAccessible(procedure) && IsModified(procedure) &&
          procedure->IsExternal() &&
          HasPrefix(procedure->GetFilePath(), prefix))
        out.push_back(procedure);
  return out.size();
}

size_t ZenExternProcMngr::CollectModifiedLibraries(
    std::list<ZenProcLibrary *> &out, const std::string &prefix) const {
  out.clear();
  for (ZenProcLibrary *library : GetLibraries())
    if (library->IsModified() && HasPrefix(library->GetFilePath(), prefix))
      out.push_back(library);
  return out.size();
}

void ZenExternProcMngr::UpdateLibraryPath(ZenProcLibrary *library) {
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  for (auto it = m_libraryIndex.begin(); it != m_libraryIndex.end(); ++it)
    if (it->second == library) {
      m_libraryIndex.erase(it);
      m_libraryIndex.emplace(library->GetName(), library);
      return;
    }
}

void ZenExternProcMngr::ForgetProcedure(ZenProcedure *procedure) {
  if (!procedure)
    return;
  IndexErase(m_searchPathIndex, procedure->GetName(), procedure);
  IndexErase(m_openedFileIndex, procedure->GetName(), procedure);
}

void ZenExternProcMngr::AddStandardProcedurePath() {
  const std::string root = ZenZarvik::GetSourceRoot().GetPath();
  GetSourceData(ZenProcSourceData::InactiveMark + root + "/procedures",
                ZenProcSourceData::KindStandard, true, nullptr, nullptr);
}

void ZenExternProcMngr::ReleaseAll() {
  std::lock_guard<std::recursive_mutex> lock(m_sourcesLock);
  while (true) {
    ZenProcLibrary *first = nullptr;
    {
      std::lock_guard<std::recursive_mutex> indexLock(m_indexLock);
      if (m_libraryIndex.empty())
        break;
      first = m_libraryIndex.begin()->second;
    }
    delete first; // leaves the index and releases its procedures
    // A library that failed to leave the index must not stop the teardown.
    std::lock_guard<std::recursive_mutex> indexLock(m_indexLock);
    for (auto it = m_libraryIndex.begin(); it != m_libraryIndex.end(); ++it)
      if (it->second == first) {
        m_libraryIndex.erase(it);
        break;
      }
  }
  for (int kind = ZenProcSourceData::KindCount - 1; kind >= 0; --kind)
    while (!m_sourceLists[kind].empty())
      ReleaseSourceData(m_sourceLists[kind].front(), false, true);

  // The records took their procedures along; what stays in the indices
  // was registered without a record or kept open, and is the manager's.
  std::vector<ZenProcedure *> left;
  {
    std::lock_guard<std::recursive_mutex> indexLock(m_indexLock);
    for (Index *index : {&m_searchPathIndex, &m_openedFileIndex}) {
      for (auto &entry : *index)
        if (std::find(left.begin(), left.end(), entry.second) == left.end())
          left.push_back(entry.second);
      index->clear();
    }
  }
  for (ZenProcedure *procedure : left)
    if (!procedure->IsLibraryProc())
      delete procedure;
  m_releasedAll = true;
}

void ZenProcedure::SetLoadError(const ZbException &error) {
  if (ZenExternProcDescr *descr = GetExternProcDescr())
    descr->SetLoadError(error.Clone());
}
