//===- ZenProcedureLoad.cpp - Bodies of library and file procedures -------===//
//
// Procedures of libraries and procedure files are created with their
// interface only; the body is read when it is first needed. A failed read
// is kept (by the library or the file's descriptor) and reported, not
// thrown, and further demands give up at once unless forced.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "infra/ZbException.h"

namespace {

ZenExternProcMngr *Manager() {
  ZenExternProcMngr::CreateInstance();
  return ZenExternProcMngr::Instance();
}

} // namespace

bool ZenProcedure::HasLoadError() const {
  if (m_loadError)
    return true;
  switch (m_kind) {
  case KindLibrary:
    return m_library && m_library->HasLoadError();
  case KindExternal:
    return m_externDescr && m_externDescr->HasLoadError();
  default:
    return false;
  }
}

bool ZenProcedure::IsBodyMissing() const {
  if (m_kind == KindExternal)
    return !m_externDescr || m_externDescr->GetLoadState() != Loaded;
  return !m_partsCreated;
}

bool ZenProcedure::IsBodyPresent() const {
  if (m_kind == KindExternal) {
    // From reading the interface on, the reader is under way or done.
    int state = m_externDescr ? m_externDescr->GetLoadState() : LoadUnloaded;
    return state >= 3 && state <= Loaded;
  }
  return m_partsCreated;
}

int ZenProcedure::LoadExternalBody() {
  if (!m_externDescr)
    throw ZbException(__FILE__, __LINE__, 20019, "no extern proc descr");
  return Manager()->LoadProcedure(this);
}

int ZenProcedure::LoadBody() {
  switch (m_kind) {
  case KindLibrary:
    if (!m_library)
      throw ZbException(__FILE__, __LINE__, 20019, "no extern proc library");
    return m_library->Load(false);
  case KindExternal:
    return LoadExternalBody();
  default:
    return 1;
  }
}

int ZenProcedure::ReloadBody() {
  if (m_kind == KindExternal && m_externDescr) {
    ClearBody();
    m_externDescr->SetLoadState(LoadUnloaded);
  }
  return LoadBody();
}

bool ZenProcedure::LoadBodyOnDemand(bool force, bool *notLoaded) {
  if (m_kind == KindRemoved)
    return false;
  if (notLoaded)
    *notLoaded = IsBodyMissing();
  if (HasLoadError() && !force)
    return false;
  if (IsBodyPresent())
    return true;
  if (m_kind == KindLibrary || m_kind == KindExternal)
    LoadBody();
  if (notLoaded)
    *notLoaded = IsBodyMissing();
  return !HasLoadError();
}
