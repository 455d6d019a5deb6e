//===- ZenProcLibrary.cpp - A file holding many procedures ----------------===//

#include "codemodel/externproc/ZenProcLibrary.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/files/ZenHashPassword.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/notify/ZbChangeContextString.h"
#include "infra/ZbException.h"
#include "utilities/text/ZenPathUtils.h"

#include <algorithm>
#include <cstring>
#include <new>

ZenProcLibrary::ZenProcLibrary(const std::string &filePath, bool open)
    : m_name(PathBaseName(filePath)), m_filePath(filePath), m_open(open),
      m_manager(ZenExternProcMngr::Instance()) {
  // Without a manager (tools and tests holding a library on their own) the
  // library keeps to itself.
  if (m_manager)
    m_manager->RegisterLibrary(this);
}

ZenProcLibrary::~ZenProcLibrary() {
  m_ending = true;
  while (!m_sources.empty()) {
    ZenProcSourceData *source = m_sources.front();
    m_sources.pop_front();
    if (source)
      source->ClearLibrary(this);
  }
  m_importSources = m_otherSources = 0;
  ReleaseProcedures();
  if (ZenExternProcMngr *manager = m_manager)
    manager->UnregisterLibrary(this);
}

void ZenProcLibrary::ReleaseProcedures() {
  while (!m_procedures.empty()) {
    ZenProcedure *procedure = m_procedures.front();
    m_procedures.pop_front();
    if (!procedure)
      continue;
    DetachProcedure(procedure);
    delete procedure;
  }
}

void ZenProcLibrary::AttachProcedure(ZenProcedure *procedure) {
  procedure->SetLibrary(this);
}

void ZenProcLibrary::DetachProcedure(ZenProcedure *procedure) {
  if (ZenExternProcMngr *manager = m_manager)
    manager->UnindexProcedure(procedure);
  procedure->DetachFromLibrary();
  // The lines calling it look their procedure up again; a library being
  // destroyed leaves that to the procedure's own end.
  if (!m_ending)
    procedure->UpdateCallers();
  m_contentPublisher.NotifyObject<ZenProcedure>(ProcedureRemoved, procedure);
}

void ZenProcLibrary::SetFilePath(const std::string &path) {
  if (&path != &m_filePath)
    m_filePath = path;
  m_name = PathBaseName(m_filePath);
}

// Procedures ------------------------------------------------------------------

ZenProcedure *ZenProcLibrary::GetProcedureAt(size_t index) const {
  if (index >= m_procedures.size())
    return nullptr;
  return *std::next(m_procedures.begin(), static_cast<long>(index));
}

ZenProcedure *ZenProcLibrary::FindProcedure(const std::string &name,
                                            bool includeInactive,
                                            bool includePrivate) const {
  for (ZenProcedure *procedure : m_procedures)
    if (procedure && (procedure->IsActive() || includeInactive) &&
        (!procedure->IsPrivate() || includePrivate) &&
        procedure->GetName() == name)
      return procedure;
  return nullptr;
}

void ZenProcLibrary::AddProcedure(ZenProcedure *procedure) {
  if (!procedure || std::find(m_procedures.begin(), m_procedures.end(),
                              procedure) != m_procedures.end())
    return;
  // A locked procedure keeps a password of its own.
  if (m_protectionState != 0 && !procedure->IsLocked()) {
    procedure->SetProtectionState(m_protectionState, true);
    procedure->SetPasswordData(m_passwordDigest, m_passwordSalt);
  }
  m_procedures.push_back(procedure);
  AttachProcedure(procedure);
  if (ZenExternProcMngr *manager = m_manager)
    manager->AddLibraryProcedure(procedure);
  m_contentPublisher.NotifyObject<ZenProcedure>(ProcedureAdded, procedure);
}

ZenProcedure *ZenProcLibrary::AddProcedure(const std::string &name) {
  auto *procedure = new ZenProcedure(this, name);
  AddProcedure(procedure);
  return procedure;
}

ZenProcedure *ZenProcLibrary::RemoveProcedure(ZenProcedure *procedure) {
  auto it = std::find(m_procedures.begin(), m_procedures.end(), procedure);
  if (it == m_procedures.end())
    return nullptr;
  m_procedures.erase(it);
  if (procedure)
    DetachProcedure(procedure);
  return procedure;
}

ZenProcedure *ZenProcLibrary::RemoveProcedureByName(const std::string &name) {
  for (ZenProcedure *procedure : m_procedures)
    if (procedure && procedure->GetName() == name)
      return RemoveProcedure(procedure);
  return nullptr;
}

void ZenProcLibrary::ForgetProcedure(ZenProcedure *procedure) {
  if (ZenExternProcMngr *manager = ZenExternProcMngr::Instance())
    manager->ForgetProcedure(procedure);
}

// Opening, use and sources ----------------------------------------------------

void ZenProcLibrary::SetOpen(bool open) {
  if (open == m_open)
    return;
  if (!open && !IsInUse()) {
    // A save that did not happen keeps the library, whatever was answered.
    if (IsModified()) {
      ZenExternProcMngr *manager = m_manager;
      int answer = manager ? manager->AskKeepModified(this, nullptr)
                           : ZenExternProcMngr::AnswerKeep;
      if (answer == ZenExternProcMngr::AnswerKeep ||
          (answer == ZenExternProcMngr::AnswerSaved && IsModified()))
        return;
    }
    if (ZenExternProcMngr *manager = m_manager)
      manager->UnregisterLibrary(this);
    delete this;
    return;
  }
  m_open = open;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      procedure->Publish(ZenProcedure::ActivationChanged);
}

bool ZenProcLibrary::AddToDependencyList(std::list<const void *> &visited,
                                         int depth) const {
  if (std::find(visited.begin(), visited.end(), this) != visited.end())
    return false;
  visited.push_back(this);
  if (depth > 0 && m_open)
    return true;
  if (m_sources.empty())
    return false;
  for (const ZenProcSourceData *source : m_sources)
    if (source->kind < ZenProcSourceData::KindImport)
      return true;
  // Reached through imports only: needed while an importing procedure is.
  for (const ZenProcSourceData *source : m_sources) {
    if (source->kind >= ZenProcSourceData::KindImport &&
        source->ownerProcedure &&
        source->ownerProcedure->AddToDependencyList(visited, depth + 1))
      return true;
    const ZenProcSourceData *parent = source->parent;
    if (parent && parent->kind >= ZenProcSourceData::KindImport &&
        parent->ownerProcedure &&
        parent->ownerProcedure->AddToDependencyList(visited, depth + 1))
      return true;
  }
  return false;
}

bool ZenProcLibrary::IsInUse() const {
  std::list<const void *> visited;
  return AddToDependencyList(visited, 0);
}

void ZenProcLibrary::AddSource(ZenProcSourceData *source) {
  if (!source ||
      std::find(m_sources.begin(), m_sources.end(), source) != m_sources.end())
    return;
  m_sources.push_back(source);
  ++(source->IsImport() ? m_importSources : m_otherSources);
  source->SetLibrary(this);
  // The library may now be reachable through a search path.
  if (ZenExternProcMngr *manager = m_manager)
    manager->IndexLibraryProcedures(this);
}

void ZenProcLibrary::RemoveSource(ZenProcSourceData *source) {
  if (!source)
    return;
  size_t before = m_sources.size();
  m_sources.remove(source);
  if (m_sources.size() == before)
    return;
  (source->IsImport() ? m_importSources : m_otherSources) -=
      static_cast<int32_t>(before - m_sources.size());
  source->ClearLibrary(this);
}

ZenProcSourceData *ZenProcLibrary::GetSourceAt(size_t index) const {
  if (index >= m_sources.size())
    return nullptr;
  return *std::next(m_sources.begin(), static_cast<long>(index));
}

// Protection ------------------------------------------------------------------

void ZenProcLibrary::SetPasswordData(const uint8_t digest[16],
                                     const uint8_t salt[8]) {
  std::memcpy(m_passwordDigest, digest, sizeof m_passwordDigest);
  std::memcpy(m_passwordSalt, salt, sizeof m_passwordSalt);
}

void ZenProcLibrary::SetProtectionState(int state, bool notify) {
  if (state != m_protectionState) {
    bool wasProtected = m_protectionState != 0;
    m_protectionState = state;
    if (wasProtected != (state != 0))
      AddChangeCount(1);
  }
  if (notify)
    m_contentPublisher.NotifyObject<ZenProcLibrary>(ProtectionChanged, this);
}

bool ZenProcLibrary::CheckPassword(const std::string &password) const {
  uint8_t digest[16];
  ZenHashPassword(password.c_str(), m_passwordSalt, digest);
  bool equal = ZenDigestEquals(digest, m_passwordDigest);
  ZenWipeMemory(digest, sizeof digest);
  return equal;
}

int ZenProcLibrary::SetPassword(const std::string &password, bool notify) {
  if (m_protectionState == 2)
    return -1;
  if (m_protectionState == 0) {
    int others = 0;
    for (ZenProcedure *procedure : m_procedures)
      if (procedure && procedure->GetProtectionState() != 0 &&
          !procedure->CheckPassword(password))
        ++others;
    if (others > 0)
      return others;
  }
  if (!CheckPassword(password)) {
    uint8_t salt[8];
    std::memcpy(salt, m_passwordSalt, sizeof salt);
    ZenGenerateSalt(salt);
    uint8_t digest[16];
    ZenHashPassword(password.c_str(), salt, digest);
    SetPasswordData(digest, salt);
    ZenWipeMemory(digest, sizeof digest);
    AddChangeCount(1);
  }
  if (m_protectionState != 1) {
    bool wasUnprotected = m_protectionState == 0;
    m_protectionState = 1;
    if (wasUnprotected)
      AddChangeCount(1);
    if (notify)
      m_contentPublisher.NotifyObject<ZenProcLibrary>(ProtectionChanged, this);
  }
  int sum = 0;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      sum += procedure->SetPasswordUnchecked(password, notify);
  return sum;
}

void ZenProcLibrary::DropProtection(bool notify) {
  if (m_protectionState == 0)
    return;
  std::memset(m_passwordDigest, 0, sizeof m_passwordDigest);
  std::memset(m_passwordSalt, 0, sizeof m_passwordSalt);
  AddChangeCount(1);
  m_protectionState = 0;
  AddChangeCount(1);
  if (notify)
    m_contentPublisher.NotifyObject<ZenProcLibrary>(ProtectionChanged, this);
}

int ZenProcLibrary::ClearPassword(bool notify) {
  if (m_protectionState == 2)
    return -1;
  DropProtection(notify);
  int sum = 0;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      sum += procedure->RemovePasswordUnchecked(notify);
  return sum;
}

bool ZenProcLibrary::RemovePassword(const std::string &password, bool notify) {
  if (m_protectionState == 2 && !CheckPassword(password))
    return false;
  DropProtection(notify);
  return true;
}

int ZenProcLibrary::Lock(bool notify) {
  if (m_protectionState == 0)
    return -1;
  if (m_protectionState != 2) {
    m_protectionState = 2;
    if (notify)
      m_contentPublisher.NotifyObject<ZenProcLibrary>(ProtectionChanged, this);
  }
  int sum = 0;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      sum += procedure->Lock(notify);
  return sum;
}

int ZenProcLibrary::Unlock(const std::string &password, bool notify) {
  if (m_protectionState == 2) {
    if (!CheckPassword(password))
      return -1;
    m_protectionState = 1;
    if (notify)
      m_contentPublisher.NotifyObject<ZenProcLibrary>(ProtectionChanged, this);
  }
  int stayedLocked = 0;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      stayedLocked += procedure->Unlock(password, notify);
  return stayedLocked;
}

// Modifications ---------------------------------------------------------------

void ZenProcLibrary::PublishModifiedChange(bool asObject) {
  if (asObject)
    m_contentPublisher.NotifyObject<ZenProcLibrary>(ModifiedChanged, this);
  else if (m_contentPublisher.CanNotify())
    m_contentPublisher.Notify(ModifiedChanged);
  if (ZenExternProcMngr *manager = m_manager)
    manager->AnnounceLibraryChange(ModifiedChanged, this);
}

void ZenProcLibrary::CountChange(int32_t delta) {
  int32_t before = m_changeCounter;
  m_changeCounter = static_cast<int32_t>(static_cast<uint32_t>(before) +
                                         static_cast<uint32_t>(delta));
  if (before == 0 || m_changeCounter == 0)
    PublishModifiedChange(false);
  // Editing a file of the obsolete protection format is worth a warning.
  if (before == 0 && delta > 0 && !m_procedures.empty() &&
      UsesObsoleteProtection())
    if (ZenExternProcMngr *manager = m_manager)
      manager->AnnounceTextChange(ObsoleteProtectionEdited, m_filePath);
}

void ZenProcLibrary::AddChangeCount(uint32_t n) {
  CountChange(static_cast<int32_t>(n));
}

void ZenProcLibrary::SubtractChangeCount(uint32_t n) {
  CountChange(-static_cast<int32_t>(n));
}

void ZenProcLibrary::ClearModified() {
  if (m_changeCounter == 0)
    return;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      procedure->ClearModified();
  m_changeCounter = 0;
  PublishModifiedChange(true);
}

bool ZenProcLibrary::UsesObsoleteProtection() const {
  for (ZenProcedure *procedure : m_procedures)
    if (procedure && procedure->HasLegacyProtection())
      return true;
  return false;
}

void ZenProcLibrary::ClearObsoleteProtection() {
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      procedure->SetLegacyProtection(false);
}

// Loading ---------------------------------------------------------------------

int ZenProcLibrary::Load(bool passExceptions) {
  struct ReadingMark {
    bool &flag;
    bool before;
    explicit ReadingMark(bool &flag) : flag(flag), before(flag) { flag = true; }
    ~ReadingMark() { flag = before; }
  } mark(m_reading);
  try {
    ZenProcLibLoader loader(this);
    return loader.Read();
  } catch (const ZbException &error) {
    SetLoadError(error.Clone());
    if (passExceptions)
      error.Throw();
  } catch (const std::bad_alloc &) {
    SetLoadError(new ZbException(__FILE__, __LINE__, 20030,
                                 "Allocation failed while loading library"));
    if (passExceptions)
      throw;
  }
  return -1;
}

bool ZenProcLibrary::EnsureLoaded(int busyResult, bool retry) {
  if (m_reading)
    return busyResult != 0;
  // A failed read leaves the load state where it stopped; the stored error,
  // not that state, tells that the library is unusable.
  if (HasLoadError() && !retry)
    return false;
  if (m_loadState == Loaded)
    return true;
  Load(false);
  return !HasLoadError();
}

bool ZenProcLibrary::Reload() {
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      procedure->ClearBody();
  m_loadState = NotLoaded;
  return EnsureLoaded(0, false);
}

bool ZenProcLibrary::HasLoadError() const {
  return m_loadError && m_loadError->GetCode() != 0;
}

void ZenProcLibrary::SetLoadError(ZbException *error) {
  m_loadError.reset(error);
}

void ZenProcLibrary::ResolveImports() {
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      procedure->ResolveImports();
}

void ZenProcLibrary::RebindCallsTo(ZenProcedure *procedure) {
  if (!procedure || procedure->GetLibrary() != this || IsInUse())
    return;
  for (ZenProcedure *sibling : m_procedures)
    if (sibling && sibling != procedure)
      sibling->RebindSiblingCalls(procedure);
}
