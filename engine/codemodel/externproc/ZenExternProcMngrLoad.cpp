//===- ZenExternProcMngrLoad.cpp - Loading and reloading bodies -----------===//
//
// External procedures are created with their names only; their bodies are
// read when first needed, on whichever thread needs them. A read holds the
// sources lock throughout: it guards the descriptors' record lists and the
// records' lifetime, whose counters the read raises, and it serialises the
// reads, so a second caller waits and then finds the body loaded. The scans
// take the same lock before they load anything, so no other order arises;
// the procedure's body lock comes second.
//
//===----------------------------------------------------------------------===//

#include "codemodel/externproc/ZenExternProcMngr.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZenException.h"
#include "utilities/text/ZenPathUtils.h"

#include <mutex>

namespace {

class BodyLock {
public:
  explicit BodyLock(const ZenProcedure *procedure) : m_procedure(procedure) {
    m_procedure->LockBody();
  }
  ~BodyLock() { m_procedure->UnlockBody(); }
  BodyLock(const BodyLock &) = delete;
  BodyLock &operator=(const BodyLock &) = delete;

private:
  const ZenProcedure *m_procedure;
};

bool IsOneOf(const std::string &text,
             std::initializer_list<const char *> options) {
  for (const char *option : options)
    if (text == option)
      return true;
  return false;
}

} // namespace

int ZenExternProcMngr::LoadProcedure(ZenProcedure *procedure) {
  if (!procedure)
    return 0;
  std::lock_guard<std::recursive_mutex> sources(m_sourcesLock);
  BodyLock body(procedure);
  ZenExternProcDescr *descr = procedure->GetExternProcDescr();
  if (!descr || procedure->IsReady())
    return 0;

  // A procedure counts as attempted once, whether it fails once or often.
  if (!descr->HasLoadError())
    for (ZenProcSourceData *record : descr->GetSourceRecords())
      if (record)
        ++record->attemptedCount;

  int result;
  try {
    ZenExternProcLoader loader(procedure);
    result = loader.Read();
    if (result == 0) {
      for (ZenProcSourceData *record : descr->GetSourceRecords())
        if (record)
          ++record->loadedCount;
    } else {
      // No exception for the code: keep one all the same, so the failure
      // is not taken for a loaded body.
      ZbException *error = ZbCreateException(__FILE__, __LINE__, result);
      if (!error)
        error = new ZenException(__FILE__, __LINE__, result,
                                 "Procedure file '" + descr->GetFilePath() +
                                     "' was not read");
      descr->SetLoadError(error);
    }
  } catch (const ZbException &error) {
    descr->SetLoadError(error.Clone());
    result = error.GetCode();
  }

  if (!procedure->IsExportProxy())
    m_publisher.NotifyObject<ZenProcedure>(ProcedureLoaded, procedure);
  procedure->GetProcPublisher().NotifyObject<ZenProcedure>(ProcedureLoaded,
                                                           procedure);
  return result;
}

void ZenExternProcMngr::ReloadChangedFiles(
    const std::list<std::string> &paths) {
  for (const std::string &path : paths) {
    std::string ext = PathExtension(path);
    if (IsOneOf(ext, {".zpo", ".zphp", ".zph"})) {
      if (ZenProcedure *procedure = FindProcedure(path, std::string()))
        procedure->ReloadBody();
    } else if (IsOneOf(ext, {".zppl", ".zpp", ".kvtool", ".kvt"})) {
      if (ZenProcLibrary *library = FindLibrary(path, std::string()))
        library->Reload();
    }
  }
  RescanSearchPaths();
}

// Saving bookkeeping ----------------------------------------------------------

void ZenExternProcMngr::RegisterSavedProcedure(ZenProcedure *procedure,
                                               bool open) {
  if (!procedure || procedure->GetKind() != ZenProcedure::KindExternal)
    return;
  const std::string name = procedure->GetName();
  if (IndexContains(m_searchPathIndex, name, procedure) ||
      IndexContains(m_openedFileIndex, name, procedure))
    return;
  LoadProcedure(procedure);
  if (open)
    procedure->SetOpen(true);

  const std::string filePath = procedure->GetFilePath();
  std::list<ZenProcSourceData *> sources;
  CollectSourcesForPath(filePath, sources, true);
  if (!sources.empty()) {
    for (ZenProcSourceData *source : sources)
      if (ZenProcSourceData *record = FindRecordForFile(source, filePath, true))
        AddProcedureToSource(record, procedure);
    procedure->UpdateLibraryMembership();
    return;
  }
  if (open && IndexInsert(m_openedFileIndex, name, procedure) &&
      !procedure->IsExportProxy())
    m_publisher.NotifyObject<ZenProcedure>(ProcedureAvailable, procedure);
}

void ZenExternProcMngr::DetachFromRecords(ZenProcedure *procedure) {
  ZenExternProcDescr *descr = procedure->GetExternProcDescr();
  if (!descr)
    return;
  // A copy: each step shortens the descriptor's list.
  const std::list<ZenProcSourceData *> records = descr->GetSourceRecords();
  for (ZenProcSourceData *record : records)
    if (record)
      record->RemoveProcedure(procedure);
}

void ZenExternProcMngr::DetachProcedure(ZenProcedure *procedure) {
  if (!procedure || procedure->GetKind() != ZenProcedure::KindExternal)
    return;
  ZenExternProcDescr *descr = procedure->GetExternProcDescr();
  const std::string name = procedure->GetName();
  if (!descr || descr->GetSourceRecords().empty()) {
    IndexErase(m_openedFileIndex, name, procedure);
    procedure->Dispose();
    return;
  }
  DetachFromRecords(procedure);
  // Without records nothing needs it any more.
  IndexErase(m_searchPathIndex, name, procedure);
  procedure->Dispose();
}

void ZenExternProcMngr::DropProcedure(ZenProcedure *procedure) {
  if (!procedure || procedure->GetKind() != ZenProcedure::KindExternal)
    return;
  DetachFromRecords(procedure);
  const std::string name = procedure->GetName();
  IndexErase(m_searchPathIndex, name, procedure);
  IndexErase(m_openedFileIndex, name, procedure);
}
