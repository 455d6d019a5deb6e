//===- ZenExternProcMngr.cpp - Procedures outside programs ----------------===//
//
// Creation, source records, the procedure and library indices, the in-use
// test and the save prompt.
//
//===----------------------------------------------------------------------===//

#include "codemodel/externproc/ZenExternProcMngr.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"
#include "utilities/text/ZenPathUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<ZenExternProcMngr *> s_instance{nullptr};

std::recursive_mutex &InstanceLock() {
  static std::recursive_mutex lock;
  return lock;
}

bool IsModified(const ZenProcedure *procedure) {
  return procedure->GetChangeCounter() != 0;
}

} // namespace

// Creation -------------------------------------------------------------------

ZenExternProcMngr *ZenExternProcMngr::CreateInstance() {
  std::lock_guard<std::recursive_mutex> lock(InstanceLock());
  if (s_instance.load(std::memory_order_acquire))
    return nullptr;
  auto *manager = new (std::nothrow) ZenExternProcMngr();
  if (!manager) {
    std::fputs("err: could not create Extern Proc Manager\n", stderr);
    std::exit(-1);
  }
  s_instance.store(manager, std::memory_order_release);
  return manager;
}

ZenExternProcMngr *ZenExternProcMngr::Instance() {
  return s_instance.load(std::memory_order_acquire);
}

ZenExternProcMngr *ZenExternProcMngr::DetachInstance() {
  std::lock_guard<std::recursive_mutex> lock(InstanceLock());
  return s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

ZenExternProcMngr::ZenExternProcMngr() = default;

ZenExternProcMngr::~ZenExternProcMngr() {
  if (!m_releasedAll)
    ReleaseAll();
}

// Source records -------------------------------------------------------------

ZenProcSourceData *ZenExternProcMngr::GetSourceData(
    std::string path, int kind, bool recursive, ZenProcedure *ownerProcedure,
    ZenProcLineImportOp *ownerLine) {
  if (static_cast<unsigned>(kind) >= ZenProcSourceData::KindCount)
    return nullptr;
  path = AbsolutePath(path);
  ClassifyProcedurePath(path);

  std::lock_guard<std::recursive_mutex> lock(m_sourcesLock);
  std::list<ZenProcSourceData *> &list = m_sourceLists[kind];
  const bool import = kind == ZenProcSourceData::KindImport ||
                      kind == ZenProcSourceData::KindImportOther;
  if (import && !ownerProcedure)
    return nullptr;
  for (ZenProcSourceData *record : list) {
    if (record->recursive != recursive || record->path != path)
      continue;
    if (!import) {
      ++record->useCount;
      return record;
    }
    // An import line holds one claim on its record, however often it asks.
    if (record->ownerProcedure == ownerProcedure &&
        record->ownerLine == ownerLine)
      return record;
  }

  auto *record = new (std::nothrow) ZenProcSourceData(path, kind, recursive);
  if (!record)
    throw ZbException(__FILE__, __LINE__, 20030,
                      std::string("creation of proc source data failed"));
  if (import) {
    record->ownerProcedure = ownerProcedure;
    record->ownerLine = ownerLine;
  }
  record->useCount = 1;
  list.push_back(record);

  PublishMark(SourceAdding);
  try {
    if (record->active) {
      ScanSource(record);
      if (record->IsDirectory() && record->recursive)
        ScanSubdirectories(record, true);
    }
  } catch (...) {
    // Subscribers count the marks as nested brackets: close this one.
    PublishMark(SourceAdded);
    throw;
  }
  PublishMark(SourceAdded);
  return record;
}

void ZenExternProcMngr::ReleaseSourceData(ZenProcSourceData *record,
                                          bool takeLock, bool force) {
  if (!record)
    return;
  std::unique_lock<std::recursive_mutex> lock(m_sourcesLock, std::defer_lock);
  if (takeLock)
    lock.lock();
  // Found by identity before it is looked at: it may be gone already.
  std::list<ZenProcSourceData *> *list = nullptr;
  std::list<ZenProcSourceData *>::iterator found;
  for (auto &candidate : m_sourceLists) {
    found = std::find(candidate.begin(), candidate.end(), record);
    if (found != candidate.end()) {
      list = &candidate;
      break;
    }
  }
  if (!list)
    return;
  if (!force && --record->useCount > 0)
    return;

  PublishMark(SourceRemoving);
  // A forced removal leaves what nobody needs any more to the purge of the
  // following rescan.
  DropSourceProcedures(record, !force);
  DropSubSources(record, !force);
  list->erase(found);
  delete record;
  PublishMark(SourceRemoved);
}

void ZenExternProcMngr::ReleaseSourceDataByPath(const std::string &path,
                                                int kind, bool recursive) {
  if (static_cast<unsigned>(kind) >= ZenProcSourceData::KindCount)
    return;
  std::lock_guard<std::recursive_mutex> lock(m_sourcesLock);
  std::string text = path;
  if (text.compare(0, 2, ZenProcSourceData::InactiveMark) == 0)
    text.erase(0, 2);
  for (ZenProcSourceData *record : m_sourceLists[kind])
    if (record->recursive == recursive && record->path == text) {
      ReleaseSourceData(record, false, false);
      return;
    }
}

size_t ZenExternProcMngr::GetSourceDataCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_sourcesLock);
  size_t count = 0;
  for (const auto &list : m_sourceLists)
    count += list.size();
  return count;
}

std::list<ZenProcSourceData *> ZenExternProcMngr::GetSourceList(int kind) const {
  if (static_cast<unsigned>(kind) >= ZenProcSourceData::KindCount)
    return {};
  std::lock_guard<std::recursive_mutex> lock(m_sourcesLock);
  return m_sourceLists[kind];
}

// Procedure index ------------------------------------------------------------

bool ZenExternProcMngr::IndexContains(const Index &index,
                                      const std::string &key,
                                      const ZenProcedure *procedure) const {
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  auto range = index.equal_range(key);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == procedure)
      return true;
  return false;
}

bool ZenExternProcMngr::IndexInsert(Index &index, const std::string &key,
                                    ZenProcedure *procedure) {
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  if (IndexContains(index, key, procedure))
    return false;
  // A multimap puts a new entry behind the equal keys.
  index.emplace(key, procedure);
  return true;
}

bool ZenExternProcMngr::IndexErase(Index &index, const std::string &key,
                                   const ZenProcedure *procedure) {
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  auto range = index.equal_range(key);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == procedure) {
      index.erase(it);
      return true;
    }
  return false;
}

std::vector<ZenProcedure *>
ZenExternProcMngr::IndexSnapshot(const Index &index) const {
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  std::vector<ZenProcedure *> out;
  out.reserve(index.size());
  for (const auto &entry : index)
    out.push_back(entry.second);
  return out;
}

ZenProcedure *ZenExternProcMngr::FindProcedure(const std::string &filePath,
                                               const std::string &name) const {
  const std::string key = name.empty() ? PathBaseName(filePath) : name;
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  for (const Index *index : {&m_searchPathIndex, &m_openedFileIndex}) {
    auto range = index->equal_range(key);
    for (auto it = range.first; it != range.second; ++it)
      if (it->second && it->second->GetFilePath() == filePath)
        return it->second;
  }
  return nullptr;
}

ZenProcedure *ZenExternProcMngr::FindProcedure(const std::string &name,
                                               bool includeInactive,
                                               bool includePrivate) const {
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  for (const Index *index : {&m_searchPathIndex, &m_openedFileIndex}) {
    auto range = index->equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
      if ((it->second->IsActive() || includeInactive) &&
          (!it->second->IsPrivate() || includePrivate))
        return it->second;
  }
  return nullptr;
}

ZenProcLibrary *ZenExternProcMngr::FindLibrary(const std::string &filePath,
                                               const std::string &name) const {
  const std::string key = name.empty() ? PathBaseName(filePath) : name;
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  auto range = m_libraryIndex.equal_range(key);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second && it->second->GetFilePath() == filePath)
      return it->second;
  return nullptr;
}

void ZenExternProcMngr::AddProcedureToSource(ZenProcSourceData *record,
                                             ZenProcedure *procedure) {
  if (!record || !procedure)
    return;
  ++record->procedureCount;
  if (procedure->IsReady()) {
    ++record->loadedCount;
    ++record->attemptedCount;
  } else if (procedure->HasLoadError()) {
    ++record->attemptedCount;
  }
  record->procedures.push_back(procedure);
  IndexInsert(m_searchPathIndex, procedure->GetName(), procedure);
  IndexErase(m_openedFileIndex, procedure->GetName(), procedure);
  procedure->AddSourceRecord(record);
  procedure->RefreshCallers(-1);
  AnnounceProcedureChange(ProcedureAvailable, procedure);
}

void ZenExternProcMngr::AddProcedure(ZenProcedure *procedure,
                                     bool fromSource) {
  if (procedure)
    IndexInsert(fromSource ? m_searchPathIndex : m_openedFileIndex,
                procedure->GetName(), procedure);
}

void ZenExternProcMngr::UnindexProcedure(ZenProcedure *procedure) {
  if (!procedure)
    return;
  if (!IndexErase(m_searchPathIndex, procedure->GetName(), procedure))
    IndexErase(m_openedFileIndex, procedure->GetName(), procedure);
}

void ZenExternProcMngr::CollectSourceProcedures(
    std::list<ZenProcedure *> &out) const {
  std::vector<ZenProcedure *> all = IndexSnapshot(m_searchPathIndex);
  out.assign(all.begin(), all.end());
}

void ZenExternProcMngr::FindProceduresByName(
    const std::string &name, std::list<ZenProcedure *> &out) const {
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  out.clear();
  for (const Index *index : {&m_searchPathIndex, &m_openedFileIndex}) {
    auto range = index->equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
      out.push_back(it->second);
  }
}

void ZenExternProcMngr::UpdateProcedureName(ZenProcedure *procedure,
                                        const std::string &newName) {
  if (!procedure)
    return;
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  for (Index *index : {&m_searchPathIndex, &m_openedFileIndex})
    if (IndexErase(*index, procedure->GetName(), procedure))
      index->emplace(newName, procedure);
}

// Libraries ------------------------------------------------------------------

void ZenExternProcMngr::RegisterLibrary(ZenProcLibrary *library) {
  if (!library)
    return;
  {
    std::lock_guard<std::recursive_mutex> lock(m_indexLock);
    for (const auto &entry : m_libraryIndex)
      if (entry.second == library)
        return;
  }
  if (ZenProcLibrary *older = FindLibrary(library->GetFilePath(),
                                          library->GetName()))
    delete older; // unregisters itself and releases its procedures
  {
    std::lock_guard<std::recursive_mutex> lock(m_indexLock);
    m_libraryIndex.emplace(library->GetName(), library);
  }
  // A library opened directly may lie in a search path.
  std::list<ZenProcSourceData *> sources;
  CollectSourcesForPath(library->GetFilePath(), sources, true);
  for (ZenProcSourceData *source : sources) {
    ZenProcSourceData *record =
        FindRecordForFile(source, library->GetFilePath(), true);
    if (record && record->library != library)
      record->SetLibrary(library);
  }
  AnnounceLibraryChange(LibraryRegistered, library);
}

void ZenExternProcMngr::UnregisterLibrary(ZenProcLibrary *library) {
  bool found = false;
  {
    std::lock_guard<std::recursive_mutex> lock(m_indexLock);
    for (auto it = m_libraryIndex.begin(); it != m_libraryIndex.end(); ++it)
      if (it->second == library) {
        m_libraryIndex.erase(it);
        found = true;
        break;
      }
  }
  if (found)
    AnnounceLibraryChange(LibraryUnregistered, library);
}

bool ZenExternProcMngr::IndexLibraryProcedure(ZenProcedure *procedure) {
  ZenProcLibrary *library = procedure ? procedure->GetLibrary() : nullptr;
  if (!library)
    return false;
  const std::string &name = procedure->GetName();
  if (library->IsInUse()) {
    IndexErase(m_openedFileIndex, name, procedure);
    const bool added = IndexInsert(m_searchPathIndex, name, procedure);
    procedure->RefreshCallers(-1);
    return added;
  }
  IndexErase(m_searchPathIndex, name, procedure);
  return IndexInsert(m_openedFileIndex, name, procedure);
}

void ZenExternProcMngr::IndexLibraryProcedures(ZenProcLibrary *library) {
  if (!library)
    return;
  const std::list<ZenProcedure *> procedures = library->GetProcedures();
  for (ZenProcedure *procedure : procedures)
    IndexLibraryProcedure(procedure);
}

void ZenExternProcMngr::AddLibraryProcedure(ZenProcedure *procedure) {
  if (IndexLibraryProcedure(procedure))
    AnnounceProcedureChange(ProcedureAvailable, procedure);
}

std::vector<ZenProcLibrary *> ZenExternProcMngr::GetLibraries() const {
  std::lock_guard<std::recursive_mutex> lock(m_indexLock);
  std::vector<ZenProcLibrary *> out;
  out.reserve(m_libraryIndex.size());
  for (const auto &entry : m_libraryIndex)
    out.push_back(entry.second);
  return out;
}

// In use ---------------------------------------------------------------------

bool ZenExternProcMngr::IsProcedureInUse(const ZenProcedure *procedure) const {
  std::list<const void *> visited;
  return procedure && procedure->AddToDependencyList(visited, 0);
}

// Save prompt ----------------------------------------------------------------

bool ZenExternProcMngr::CallSaveHook(ZenProcedure *procedure,
                                     ZenProcLibrary *library) {
  std::lock_guard<std::recursive_mutex> lock(m_saveHookLock);
  return m_saveHook && m_saveHook(procedure, library);
}

int ZenExternProcMngr::AskOne(ZenProcedure *procedure,
                              ZenProcLibrary *library) {
  const int standing = m_standingAnswer.load();
  if (standing == AnswerSaved)
    return CallSaveHook(procedure, library) ? AnswerSaved : AnswerKeep;
  if (standing != 0)
    return standing;

  int answer = AnswerDiscard;
  {
    std::lock_guard<std::recursive_mutex> lock(m_askHookLock);
    if (m_askHook)
      answer = m_askHook(procedure, library);
  }
  if (answer == AnswerSaved) {
    // "Saved" must hold: what the prompt left unsaved the save hook writes,
    // or it stays.
    const bool stillModified = procedure ? IsModified(procedure)
                                         : library->IsModified();
    if (stillModified && !CallSaveHook(procedure, library))
      answer = AnswerKeep;
  } else if (answer != AnswerDiscard && answer != AnswerKeep) {
    answer = AnswerKeep;
  }
  return answer;
}

int ZenExternProcMngr::AskKeepModified(ZenProcLibrary *library,
                                       ZenProcedure *procedure) {
  int answer = AnswerDiscard;
  if (library && library->IsModified())
    answer = AskOne(nullptr, library);
  if (procedure && IsModified(procedure))
    answer = AskOne(procedure, nullptr);
  return answer;
}

void ZenExternProcMngr::SetAskHook(AskHook hook) {
  std::lock_guard<std::recursive_mutex> lock(m_askHookLock);
  m_askHook = std::move(hook);
}

void ZenExternProcMngr::SetSaveHook(SaveHook hook) {
  std::lock_guard<std::recursive_mutex> lock(m_saveHookLock);
  m_saveHook = std::move(hook);
}

void ZenExternProcMngr::SetStandingAnswer(int answer) {
  if (static_cast<unsigned>(answer) <= AnswerKeep)
    m_standingAnswer.store(answer);
}

void ZenExternProcMngr::PublishMark(int kind) {
  m_publisher.NotifyObject<ZenProcedure>(kind, nullptr);
}
