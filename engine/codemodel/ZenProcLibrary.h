//===- ZenProcLibrary.h - A file holding many procedures --------*- C++ -*-===//
//
// A procedure library owns its procedures (all of kind library) in file
// order.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCLIBRARY_H
#define ZENGINE_CODEMODEL_ZENPROCLIBRARY_H

#include <list>
#include <string>

class ZenProcedure;

class ZenProcLibrary {
public:
  explicit ZenProcLibrary(const std::string &name) : m_name(name) {}
  ~ZenProcLibrary();
  ZenProcLibrary(const ZenProcLibrary &) = delete;
  ZenProcLibrary &operator=(const ZenProcLibrary &) = delete;

  const std::string &GetName() const { return m_name; }
  /// Creates a procedure of this library and appends it.
  ZenProcedure *AddProcedure(const std::string &name);
  const std::list<ZenProcedure *> &GetProcedures() const {
    return m_procedures;
  }
  /// The first procedure of that name, or null.
  ZenProcedure *FindProcedure(const std::string &name, bool includeInactive,
                              bool includePrivate) const;

private:
  std::string m_name;
  std::list<ZenProcedure *> m_procedures;
};

#endif
