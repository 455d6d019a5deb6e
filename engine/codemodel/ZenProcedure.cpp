//===- ZenProcedure.cpp - One procedure of the language -------------------===//

#include "codemodel/ZenProcedure.h"

#include "codemodel/ZenExternProcDescr.h"
#include "codemodel/ZenProcInterface.h"
#include "codemodel/ZenProcLibrary.h"
#include "codemodel/ZenProgram.h"
#include "utilities/ZenPathUtils.h"

ZenExternProcDescr::ZenExternProcDescr(const std::string &filePath,
                                       const std::string &name)
    : m_filePath(filePath),
      m_procName(name.empty() ? PathBaseName(filePath) : name) {}

ZenProcedure::ZenProcedure(int kind, ZenProgram *program,
                           const std::string &name)
    : m_kind(kind), m_name(name), m_program(program) {}

ZenProcedure::ZenProcedure(ZenProcLibrary *library, const std::string &name)
    : m_kind(KindLibrary), m_name(name), m_library(library) {}

ZenProcedure::ZenProcedure(const std::string &filePath,
                           const std::string &name, bool createParts)
    : m_kind(KindExternal),
      m_externDescr(new ZenExternProcDescr(filePath, name)) {
  m_name = m_externDescr->GetProcName();
  if (createParts)
    CreateParts();
}

ZenProcedure::~ZenProcedure() = default;

ZenProcInterface *ZenProcedure::GetInterface() const {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  return m_interface.get();
}

int ZenProcedure::GetParamCounts(int64_t counts[4]) const {
  if (ZenProcInterface *interface = GetInterface())
    return interface->GetParamCounts(counts);
  return 0;
}

void ZenProcedure::CreateParts() {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  if (!m_interface)
    m_interface.reset(new ZenProcInterface(this));
}

bool ZenProcedure::LoadBodyOnDemand() { return !m_loadError; }

ZenProcedure *ZenProcedure::FindImportedProcedure(const std::string &, int,
                                                  bool, bool) const {
  return nullptr;
}

void ZenProcedure::CollectImportedProcedures(std::list<ZenProcedure *> &, int,
                                             bool, bool) const {}

ZenProcedure *ZenProcedure::FindInOwnSources(const std::string &, bool,
                                             bool) const {
  return nullptr;
}

void ZenProcedure::CollectOwnSourceProcedures(std::list<ZenProcedure *> &out,
                                              bool, bool) const {
  out.clear();
}

ZenProcedure *ZenProcedure::FindProcedure(const std::string &name,
                                          bool includeInactive,
                                          bool includePrivate) const {
  if (m_library)
    return m_library->FindProcedure(name, includeInactive, includePrivate);
  if (m_program)
    return m_program->FindProcedure(name.c_str(), includeInactive, false,
                                    includePrivate);
  return nullptr;
}
