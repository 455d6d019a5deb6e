//===- ZenProgram.h - One program of the language ---------------*- C++ -*-===//
//
// A program owns its procedures: the main procedure first, then the local
// procedures in the order they were added.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROGRAM_H
#define ZENGINE_CODEMODEL_ZENPROGRAM_H

#include <cstddef>
#include <string>
#include <vector>

class ZenProcedure;

class ZenProgram {
public:
  /// A program with its main procedure "main".
  ZenProgram();
  virtual ~ZenProgram();
  ZenProgram(const ZenProgram &) = delete;
  ZenProgram &operator=(const ZenProgram &) = delete;

  ZenProcedure *GetMainProcedure() const { return m_procedures.front(); }
  size_t GetProcedureCount() const { return m_procedures.size(); }
  /// Null when `index` is not below the number of procedures.
  ZenProcedure *GetProcedureAt(size_t index) const;
  /// Creates a local procedure and appends it.
  ZenProcedure *AddProcedure(const std::string &name);
  /// The first procedure named exactly `name`, or null. Deactivated and
  /// private procedures count only when asked for; `matchRemoteId` is
  /// accepted for callers that compare remote identifiers, which equal the
  /// names here.
  ZenProcedure *FindProcedure(const char *name, bool includeDeactivated,
                              bool matchRemoteId, bool includePrivate) const;

private:
  std::vector<ZenProcedure *> m_procedures;
};

#endif
