//===- ZenProcedureExportProxy.h - A procedure the exporters work on -*- C++ -*-===//
//
// The code exporters change what they export (names, lines, variables)
// without touching the user's procedure: they work on a copy that stands in
// for it. The copy answers every name lookup as the real procedure would,
// through the real procedure's program, library, imports and directory.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCEDUREEXPORTPROXY_H
#define ZENGINE_CODEMODEL_ZENPROCEDUREEXPORTPROXY_H

#include "codemodel/procedures/ZenProcedure.h"

class ZenProcedureExportProxy : public ZenProcedure {
public:
  /// A copy (kind -1) of `real` with its name, protection, flags,
  /// interface, documentation and lines; ZbException 20019 when `real` has
  /// no name to tell. `real` must outlive the proxy.
  explicit ZenProcedureExportProxy(ZenProcedure *real);
  ~ZenProcedureExportProxy() override;

  ZenProcedure *GetRealProcedure() const { return m_real; }

  bool MayCall(const ZenProcedure *other) const override;
  ZenProcedure *FindImportedProcedure(const std::string &name, int lineIndex,
                                      bool includeInactive,
                                      bool includePrivate) const override;
  void CollectImportedProcedures(std::list<ZenProcedure *> &out, int lineIndex,
                                 bool includeInactive,
                                 bool includePrivate) const override;
  ZenProcedure *FindInOwnSources(const std::string &name, bool includeInactive,
                                 bool includePrivate) const override;
  void CollectOwnSourceProcedures(std::list<ZenProcedure *> &out,
                                  bool includeInactive,
                                  bool includePrivate) const override;
  ZenProcedure *FindProcedure(const std::string &name, bool includeInactive,
                              bool includePrivate) const override;

private:
  ZenProcedure *m_real;
};

#endif
