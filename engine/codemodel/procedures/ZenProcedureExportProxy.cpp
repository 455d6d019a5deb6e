//===- ZenProcedureExportProxy.cpp - A procedure the exporters work on ----===//

#include "codemodel/procedures/ZenProcedureExportProxy.h"

#include "infra/ZbException.h"

ZenProcedureExportProxy::ZenProcedureExportProxy(ZenProcedure *real)
    : ZenProcedure(KindUndefined, nullptr), m_real(real) {
  m_exportProxy = true;
  if (!real)
    throw ZbException(__FILE__, __LINE__, 20019,
                      "Unexpected access to NULL pointer");
  SetName(real->GetInterfaceName()); // 20019 when it has no name either
  // The lines bind through this object's lookups, which already forward.
  real->CopyInto(this, false, nullptr);
}

ZenProcedureExportProxy::~ZenProcedureExportProxy() {
  // Gone like any procedure, while the lookups still forward.
  MarkRemoved();
}

bool ZenProcedureExportProxy::MayCall(const ZenProcedure *other) const {
  return m_real->MayCall(other);
}

ZenProcedure *ZenProcedureExportProxy::FindImportedProcedure(
    const std::string &name, int lineIndex, bool includeInactive,
    bool includePrivate) const {
  return m_real->FindImportedProcedure(name, lineIndex, includeInactive,
                                       includePrivate);
}

void ZenProcedureExportProxy::CollectImportedProcedures(
    std::list<ZenProcedure *> &out, int lineIndex, bool includeInactive,
    bool includePrivate) const {
  m_real->CollectImportedProcedures(out, lineIndex, includeInactive,
                                    includePrivate);
}

ZenProcedure *ZenProcedureExportProxy::FindInOwnSources(
    const std::string &name, bool includeInactive, bool includePrivate) const {
  return m_real->FindInOwnSources(name, includeInactive, includePrivate);
}

void ZenProcedureExportProxy::CollectOwnSourceProcedures(
    std::list<ZenProcedure *> &out, bool includeInactive,
    bool includePrivate) const {
  m_real->CollectOwnSourceProcedures(out, includeInactive, includePrivate);
}

ZenProcedure *ZenProcedureExportProxy::FindProcedure(const std::string &name,
                                                     bool includeInactive,
                                                     bool includePrivate) const {
  return m_real->FindProcedure(name, includeInactive, includePrivate);
}
