//===- ZenProgram.cpp - One program of the language -----------------------===//

#include "codemodel/procedures/program/ZenProgram.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "infra/notify/ZbChangeContextString.h"
#include "infra/threads/ZbTaskExecutor.h"
#include "infra/ZenException.h"
#include "utilities/ZbEnvironment.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenPathUtils.h"

#include <cstring>
#include <new>

ZenProgram::ZenProgram() { CreateMainProcedure(); }

ZenProgram::~ZenProgram() {
  // The instances' threads end before anything they run goes.
  ShutdownExecInsts();
  m_taskExecutor.reset();
  // The main procedure goes first.
  std::vector<ZenProcedure *> procedures;
  procedures.swap(m_procedures);
  for (ZenProcedure *procedure : procedures)
    ReleaseProcedure(procedure);
}

void ZenProgram::ReleaseProcedure(ZenProcedure *procedure) {
  if (!procedure)
    return;
  if (procedure->Release()) {
    delete procedure;
    return;
  }
  // Another holder keeps it: it must not point at this program any more.
  procedure->SetProgram(nullptr);
  procedure->SetKind(ZenProcedure::KindUndefined);
}

void ZenProgram::Publish(int kind) {
  if (m_publisher.CanNotify())
    m_publisher.Notify(kind);
}

void ZenProgram::PublishSelf(int kind) {
  m_publisher.NotifyObject<ZenProgram>(kind, this);
}

ZenProcedure *ZenProgram::CreateMainProcedure() {
  if (!m_procedures.empty())
    throw ZenException(__FILE__, __LINE__, 21030,
                       "There was already a main proc while creating main");
  auto *main = new (std::nothrow) ZenProcedure(ZenProcedure::KindMain, this);
  if (!main)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "creation of procedure failed");
  main->SetName("main");
  main->AddRef();
  m_procedures.push_back(main);
  return main;
}

int ZenProgram::Clear() {
  if (IsOutsideEngineThread())
    WarnCallOutsideGuiThread("ZenProgram::Clear");
  PublishSelf(ClearStarted);
  m_publisher.SetEnabled(false);
  // No execution frame may outlive the procedures deleted here.
  CleanupExecInsts();
  while (!m_procedures.empty()) {
    ZenProcedure *procedure = m_procedures.back();
    m_procedures.pop_back();
    ReleaseProcedure(procedure);
  }
  SetFileName("", false);
  m_fileTime = 0;
  m_changeCounter = 0;
  m_protectionState = 0;
  CreateMainProcedure();
  ResetExec();
  m_publisher.SetEnabled(true);
  PublishSelf(ClearFinished);
  return 0;
}

ZenProcedure *ZenProgram::GetMainProcedure() const {
  if (m_procedures.empty())
    throw ZenException(__FILE__, __LINE__, 21030,
                       ZbTranslate("Failed to access the main procedure"));
  ZenProcedure *main = m_procedures.front();
  if (!main || main->GetKind() != ZenProcedure::KindMain)
    throw ZenException(__FILE__, __LINE__, 21030,
                       ZbTranslate("Error while accessing the main procedure"));
  return main;
}

ZenProcedure *ZenProgram::GetProcedureAt(size_t index) const {
  return index < m_procedures.size() ? m_procedures[index] : nullptr;
}

ZenProcedure *ZenProgram::AddProcedure(const std::string &name) {
  auto *procedure = new ZenProcedure(ZenProcedure::KindLocal, this, name);
  procedure->AddRef();
  m_procedures.push_back(procedure);
  // Call lines waiting for this name bind to it now.
  procedure->RefreshCallers(-1);
  if (m_publisher.CanNotify())
    m_publisher.NotifyObject<ZenProcedure>(ProcedureAdded, procedure);
  return procedure;
}

ZenProcedure *ZenProgram::FindProcedure(const char *name,
                                        bool includeDeactivated,
                                        bool matchRemoteId,
                                        bool includePrivate) const {
  if (!name)
    return nullptr;
  for (ZenProcedure *procedure : m_procedures) {
    if (!procedure || (!procedure->IsActive() && !includeDeactivated) ||
        (procedure->IsPrivate() && !includePrivate))
      continue;
    const std::string &own =
        matchRemoteId ? procedure->GetDisplayName() : procedure->GetName();
    if (own == name)
      return procedure;
  }
  return nullptr;
}

void ZenProgram::SetFileName(const std::string &path, bool nameOnly) {
  if (nameOnly) {
    m_displayName = path;
    m_filePath.clear();
    m_name.clear();
    return;
  }
  bool renamed = !m_filePath.empty() && !path.empty() && path != m_filePath;
  m_filePath = path;
  m_displayName = path;
  m_name = PathBaseName(path);
  if (renamed)
    Publish(FileRenamed);
}

std::string ZenProgram::GetFileNameOrName(bool fallback) const {
  return fallback && m_filePath.empty() ? m_displayName : m_filePath;
}

void ZenProgram::SetFileTime(int64_t time) {
  int64_t old = m_fileTime;
  m_fileTime = time;
  if (old == 0)
    Publish(FileTimeStored);
}

void ZenProgram::MarkModified(unsigned n) {
  int32_t old = m_changeCounter;
  m_changeCounter = old + static_cast<int32_t>(n);
  if (old != 0 && m_changeCounter != 0)
    return;
  Publish(ModifiedChanged);
  if (old != 0)
    return;
  bool legacy = GetMainProcedure()->HasLegacyProtection();
  for (ZenProcedure *procedure : m_procedures)
    legacy = legacy || (procedure && procedure->HasLegacyProtection());
  if (legacy && m_publisher.CanNotify())
    m_publisher.Notify(
        new ZbChangeContextString(m_filePath, LegacyProtectionModified));
}

void ZenProgram::UnmarkModified(unsigned n) {
  int32_t old = m_changeCounter;
  m_changeCounter = old - static_cast<int32_t>(n);
  if (old == static_cast<int32_t>(n) || old == 0)
    Publish(ModifiedChanged);
}

void ZenProgram::ClearModified() {
  if (m_changeCounter == 0)
    return;
  for (ZenProcedure *procedure : m_procedures)
    if (procedure)
      procedure->ClearModified();
  m_changeCounter = 0;
  Publish(ModifiedChanged);
}

void ZenProgram::GetModules(std::list<std::string> &out) {
  out.clear();
  GetMainProcedure()->GetModules(out);
}
