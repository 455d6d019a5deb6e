//===- ZenExternProcMngrPaths.cpp - Search paths and directory scanning ---===//
//
// Installing the user's and the standard search paths, scanning a record
// (a procedure file, a library, or a directory with its files and, for a
// recursive record, its sub-directories), rescanning all of them, and
// purging the procedures and libraries no record reaches any more. A scan
// makes procedure objects and library objects but reads no body.
//
// Directories are listed through std::filesystem; links are followed like
// their targets, except into a directory that is already on the way down
// from the record's root, so a link loop ends the descent instead of
// recursing without end.
//
//===----------------------------------------------------------------------===//

#include "codemodel/externproc/ZenExternProcMngr.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenEngine.h"
#include "infra/ZbException.h"
#include "utilities/text/ZenPathUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <new>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using DirId = std::pair<uint64_t, uint64_t>;

std::string LowerCase(std::string text) {
  for (char &c : text)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

/// The entries of `directory` (ending in "/") that are directories, or
/// regular files, links taken as their targets; full paths, sorted bytewise.
/// A directory that cannot be listed has no entries.
std::vector<std::string> ListEntries(const std::string &directory,
                                     bool directories) {
  std::vector<std::string> out;
  std::error_code error;
  fs::directory_iterator it(fs::path(directory), error);
  for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code statError;
    const fs::file_status status = it->status(statError);
    if (statError)
      continue;
    if (directories ? !fs::is_directory(status) : !fs::is_regular_file(status))
      continue;
    out.push_back(directory + it->path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

/// Device and inode of the directory a path leads to; false when it cannot
/// be read.
bool GetDirId(const std::string &path, DirId &id) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0)
    return false;
  id = DirId(static_cast<uint64_t>(info.st_dev),
             static_cast<uint64_t>(info.st_ino));
  return true;
}

bool IsRegularFile(const std::string &path) {
  std::error_code error;
  return fs::is_regular_file(fs::path(path), error);
}

bool IsLibraryExtension(const std::string &path) {
  const std::string ext = LowerCase(PathExtension(path));
  return ext == ".zppl" || ext == ".zpp" || ext == ".kvtool" || ext == ".kvt";
}

ZenProcSourceData *NewRecord(const std::string &path, int kind, bool recursive,
                             const char *failure) {
  auto *record = new (std::nothrow) ZenProcSourceData(path, kind, recursive);
  if (!record)
    throw ZbException(__FILE__, __LINE__, 20030, failure);
  return record;
}

ZenProcSourceData *NewChildRecord(ZenProcSourceData *parent,
                                  const std::string &path, bool recursive) {
  ZenProcSourceData *child = NewRecord(path, parent->kind, recursive,
                                       "creation of proc source data failed");
  child->useCount = 1;
  child->parent = parent;
  parent->children.push_back(child);
  return child;
}

bool IsModified(const ZenProcedure *procedure) {
  return procedure->GetChangeCounter() != 0;
}

/// Ends a procedure nothing needs: at once, or after its running calls.
void ReleaseProcedure(ZenProcedure *procedure) { procedure->Dispose(); }

/// Takes the inactivity marks off a path text; whether there were any.
bool StripInactiveMarks(std::string &text) {
  bool marked = false;
  while (text.compare(0, 2, ZenProcSourceData::InactiveMark) == 0) {
    text.erase(0, 2);
    marked = true;
  }
  return marked;
}

} // namespace

// Installing search paths -----------------------------------------------------

void ZenExternProcMngr::SetSearchPaths(
    const std::list<std::string> &userPaths,
    const std::list<std::string> &standardPaths) {
  std::lock_guard<std::recursive_mutex> lock(m_sourcesLock);
  auto install = [this](int kind, const std::list<std::string> &texts) {
    // Forced: procedures and libraries left without record go in the purge.
    for (ZenProcSourceData *record : GetSourceList(kind))
      ReleaseSourceData(record, false, true);
    for (const std::string &text : texts) {
      // Marks first: behind one mark a second one would read as a
      // relative path.
      std::string path = text;
      const bool inactive = StripInactiveMarks(path);
      path = AbsolutePath(path);
      ClassifyProcedurePath(path);
      ZenProcSourceData *record =
          NewRecord(path, kind, true, "creation of dir data failed");
      record->active = !inactive;
      record->useCount = 1;
      m_sourceLists[kind].push_back(record);
    }
  };
  install(ZenProcSourceData::KindUser, userPaths);
  if (!standardPaths.empty())
    install(ZenProcSourceData::KindStandard, standardPaths);
  RescanSearchPaths();
}

// Rescanning ------------------------------------------------------------------

void ZenExternProcMngr::RescanRecords() {
  const bool remote = ZenEngine::IsDebugClientConnected();
  for (int kind = ZenProcSourceData::KindCount - 1;
       kind >= ZenProcSourceData::KindStandard; --kind)
    for (ZenProcSourceData *record : GetSourceList(kind)) {
      if (!record)
        continue;
      DropSourceProcedures(record, false);
      DropSubSources(record, false);
      record->procedureCount = 0;
      record->attemptedCount = 0;
      record->loadedCount = 0;
      // While attached to an engine in another process the records stay
      // empty: the procedures are that engine's.
      if (!record->active || remote)
        continue;
      ScanSource(record);
      if (record->IsDirectory() && record->recursive)
        ScanSubdirectories(record, record->recursive);
    }
}

void ZenExternProcMngr::RescanSearchPaths() {
  std::lock_guard<std::recursive_mutex> lock(m_sourcesLock);
  PublishMark(RescanBegins);
  RescanRecords();
  // A saved file may lie in a search path: look once more.
  if (PurgeUnused() == AnswerSaved) {
    RescanRecords();
    PurgeUnused();
  }
  PublishMark(RescanEnds);
}

// Scanning one record ---------------------------------------------------------

void ZenExternProcMngr::ScanSubdirectories(ZenProcSourceData *record,
                                           bool recursive) {
  if (!record || !record->IsDirectory() || !record->active)
    return;
  std::vector<DirId> ancestors;
  for (const ZenProcSourceData *up = record; up; up = up->parent) {
    DirId id;
    if (GetDirId(up->path, id))
      ancestors.push_back(id);
  }
  ScanSubdirectoriesBelow(record, recursive, ancestors);
}

void ZenExternProcMngr::ScanSubdirectoriesBelow(
    ZenProcSourceData *record, bool recursive, std::vector<DirId> &ancestors) {
  if (!record || !record->IsDirectory() || !record->active)
    return;
  for (const std::string &directory : ListEntries(record->path, true)) {
    DirId id;
    if (!GetDirId(directory, id) ||
        std::find(ancestors.begin(), ancestors.end(), id) != ancestors.end())
      continue;
    ZenProcSourceData *child = NewChildRecord(record, directory, recursive);
    ScanSource(child);
    ancestors.push_back(id);
    ScanSubdirectoriesBelow(child, recursive, ancestors);
    ancestors.pop_back();
  }
}

void ZenExternProcMngr::ScanSource(ZenProcSourceData *record) {
  if (!record)
    return;
  switch (record->pathClass) {
  case ZenProcSourceData::ClassProcedureFile:
    AttachProcedureFile(record, record->path, PathBaseName(record->path));
    return;
  case ZenProcSourceData::ClassLibraryFile:
  case ZenProcSourceData::ClassLibraryMember:
    AttachProcLibrary(record, record->path);
    return;
  default:
    break;
  }
  // The procedure files of a directory come before its libraries.
  std::vector<std::string> libraries;
  for (std::string path : ListEntries(record->path, false)) {
    const int pathClass = ClassifyProcedurePath(path);
    if (pathClass == ZenProcSourceData::ClassProcedureFile)
      AttachProcedureFile(record, path, PathBaseName(path));
    else if (pathClass == ZenProcSourceData::ClassLibraryFile)
      libraries.push_back(path);
  }
  for (const std::string &library : libraries)
    AttachProcLibrary(record, library);
}

void ZenExternProcMngr::AttachProcedureFile(ZenProcSourceData *record,
                                            const std::string &filePath,
                                            const std::string &name) {
  // Two files whose names differ only in case: the first stays usable with
  // a warning, the second cannot be reached.
  bool conflict = false;
  const std::string lowered = LowerCase(filePath);
  for (ZenProcedure *other : record->procedures) {
    const std::string otherPath = other->GetFilePath();
    if (otherPath != filePath && LowerCase(otherPath) == lowered) {
      if (ZenExternProcDescr *descr = other->GetExternProcDescr())
        descr->SetPathClashMark(-1);
      conflict = true;
      break;
    }
  }
  ZenProcedure *procedure = FindProcedure(filePath, name);
  if (!procedure) {
    procedure = new (std::nothrow) ZenProcedure(filePath, name, false);
    if (!procedure)
      throw ZbException(__FILE__, __LINE__, 20030, "creation of procedure failed");
  }
  if (conflict)
    if (ZenExternProcDescr *descr = procedure->GetExternProcDescr())
      descr->SetPathClashMark(1);
  AddProcedureToSource(record, procedure);
  procedure->UpdateLibraryMembership();
}

void ZenExternProcMngr::AttachProcLibrary(ZenProcSourceData *record,
                                          const std::string &libraryPath) {
  if (!record || !record->active || !IsRegularFile(libraryPath))
    return;
  if (record->IsDirectory())
    record = NewChildRecord(record, libraryPath, false);
  if (record->pathClass != ZenProcSourceData::ClassLibraryFile &&
      record->pathClass != ZenProcSourceData::ClassLibraryMember)
    return;
  ZenProcLibrary *library = FindLibrary(record->path, std::string());
  if (library) {
    record->SetLibrary(library);
    return;
  }
  // The constructor registers the library, which attaches it to the other
  // active records that hold its file.
  library = new (std::nothrow) ZenProcLibrary(record->path, false);
  if (!library)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "creation of proc library failed");
  record->SetLibrary(library);
  library->Load(false);
}

// Dropping and purging --------------------------------------------------------

void ZenExternProcMngr::DropSourceProcedures(ZenProcSourceData *record,
                                             bool release) {
  if (!record)
    return;
  const std::list<ZenProcedure *> snapshot = record->procedures;
  for (ZenProcedure *procedure : snapshot) {
    // One that ended during the walk has left every record.
    if (std::find(record->procedures.begin(), record->procedures.end(),
                  procedure) == record->procedures.end())
      continue;
    record->RemoveProcedure(procedure);
    if (!release || IsProcedureInUse(procedure))
      continue;
    if (IsModified(procedure) && !procedure->IsOpen() &&
        AskKeepModified(nullptr, procedure) == AnswerKeep)
      procedure->SetOpen(true);
    const std::string key = procedure->GetName();
    if (procedure->IsOpen()) {
      IndexInsert(m_openedFileIndex, key, procedure);
      IndexErase(m_searchPathIndex, key, procedure);
    } else {
      IndexErase(m_searchPathIndex, key, procedure);
      ReleaseProcedure(procedure);
    }
  }
  record->procedures.clear();
  record->procedureCount = 0;
  record->attemptedCount = 0;
  record->loadedCount = 0;
}

void ZenExternProcMngr::DropSubSources(ZenProcSourceData *record,
                                       bool release) {
  if (!record)
    return;
  while (!record->children.empty()) {
    ZenProcSourceData *child = record->children.front();
    record->children.pop_front();
    DropSubSources(child, release);
    DropSourceProcedures(child, release);
    delete child;
  }
  ZenProcLibrary *library = record->library;
  if (!library)
    return;
  record->ClearLibrary(library);
  if (!release || library->IsInUse() || library->IsOpen())
    return;
  if (library->IsModified() && AskKeepModified(library, nullptr) == AnswerKeep) {
    library->SetOpen(true);
    return;
  }
  if (!library->IsEnding())
    delete library;
}

int ZenExternProcMngr::PurgeUnused() {
  int result = 0;
  std::vector<ZenProcLibrary *> doomed;
  for (ZenProcLibrary *library : GetLibraries()) {
    if (!library || library->IsInUse() || library->IsOpen())
      continue;
    if (library->IsModified()) {
      result = AskKeepModified(library, nullptr);
      if (result == AnswerKeep) {
        library->SetOpen(true);
        continue;
      }
    }
    doomed.push_back(library);
  }
  for (ZenProcLibrary *library : doomed) {
    // Deleting one library may have taken another with it.
    const std::vector<ZenProcLibrary *> alive = GetLibraries();
    if (std::find(alive.begin(), alive.end(), library) != alive.end() &&
        !library->IsEnding())
      delete library;
  }

  std::vector<std::pair<std::string, ZenProcedure *>> entries;
  {
    std::lock_guard<std::recursive_mutex> lock(m_indexLock);
    entries.assign(m_searchPathIndex.begin(), m_searchPathIndex.end());
  }
  std::vector<ZenProcedure *> released;
  for (const auto &entry : entries) {
    ZenProcedure *procedure = entry.second;
    if (!procedure || !IndexContains(m_searchPathIndex, entry.first, procedure) ||
        IsProcedureInUse(procedure))
      continue;
    if (IsModified(procedure) && !procedure->IsOpen()) {
      result = AskKeepModified(nullptr, procedure);
      if (result == AnswerKeep)
        procedure->SetOpen(true);
    }
    // Its callers look again and no longer find it.
    procedure->UpdateCallers();
    if (procedure->IsOpen()) {
      IndexInsert(m_openedFileIndex, entry.first, procedure);
      IndexErase(m_searchPathIndex, entry.first, procedure);
    } else {
      IndexErase(m_searchPathIndex, entry.first, procedure);
      released.push_back(procedure);
    }
  }
  for (ZenProcedure *procedure : released)
    ReleaseProcedure(procedure);
  return result;
}

// Records of a path -----------------------------------------------------------

void ZenExternProcMngr::CollectSourcesForPath(
    const std::string &path, std::list<ZenProcSourceData *> &out,
    bool activeOnly) const {
  out.clear();
  for (int kind = ZenProcSourceData::KindCount - 1;
       kind >= ZenProcSourceData::KindStandard; --kind)
    for (ZenProcSourceData *record : GetSourceList(kind))
      if (record && (!activeOnly || record->active) &&
          path.compare(0, record->path.size(), record->path) == 0)
        out.push_back(record);
}

ZenProcSourceData *
ZenExternProcMngr::FindRecordForFile(ZenProcSourceData *record,
                                     const std::string &filePath,
                                     bool activeOnly) const {
  if (!record || (activeOnly && !record->active))
    return nullptr;
  std::string held = record->GetFilePath();
  if (filePath.compare(0, held.size(), held) != 0)
    return nullptr;
  const std::string target =
      IsLibraryExtension(filePath) ? filePath : PathDirectory(filePath);
  // Record paths of directories end in "/", so "d/" never matches "dir/".
  while (held != target) {
    ZenProcSourceData *next = nullptr;
    for (ZenProcSourceData *child : record->children) {
      const std::string childPath = child->GetFilePath();
      if (target.compare(0, childPath.size(), childPath) == 0) {
        next = child;
        break;
      }
    }
    if (!next)
      return nullptr;
    record = next;
    held = record->GetFilePath();
  }
  return record;
}
