//===- ZenProcedure.h - One procedure of the language -----------*- C++ -*-===//
//
// A procedure is the main or a local procedure of a program, a procedure of
// a procedure library or an external procedure with a file of its own. This
// class carries what the operator catalogue asks of a procedure: its name,
// kind, owner, activity, interface, load state and the lookups of the
// procedures it can see. Body, variables and call frames come with the
// program model.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROCEDURE_H
#define ZENGINE_CODEMODEL_ZENPROCEDURE_H

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>

class ZenProgram;
class ZenProcLibrary;
class ZenExternProcDescr;
class ZenProcInterface;

class ZenProcedure {
public:
  enum Kind : int {
    KindMain = 0,
    KindLocal = 1,
    KindLibrary = 2,
    KindExternal = 3,
  };

  /// A main or local procedure of `program` (may be null while detached).
  ZenProcedure(int kind, ZenProgram *program, const std::string &name);
  /// A procedure of a procedure library.
  ZenProcedure(ZenProcLibrary *library, const std::string &name);
  /// An external procedure stored in `filePath`; an empty name is taken
  /// from the file's base name.
  ZenProcedure(const std::string &filePath, const std::string &name,
               bool createParts);
  virtual ~ZenProcedure();
  ZenProcedure(const ZenProcedure &) = delete;
  ZenProcedure &operator=(const ZenProcedure &) = delete;

  const std::string &GetName() const { return m_name; }
  void SetName(const std::string &name) { m_name = name; }
  int GetKind() const { return m_kind; }
  bool IsActive() const { return m_active; }
  void SetActive(bool active) { m_active = active; }
  /// Private procedures are hidden from lookups that do not ask for them.
  bool IsPrivate() const { return m_private; }
  void SetPrivate(bool value) { m_private = value; }
  ZenProgram *GetProgram() const { return m_program; }
  void SetProgram(ZenProgram *program) { m_program = program; }
  ZenProcLibrary *GetLibrary() const { return m_library; }
  ZenExternProcDescr *GetExternDescr() const { return m_externDescr.get(); }

  /// The signature; null until CreateParts.
  ZenProcInterface *GetInterface() const;
  /// The interface's four counts; 0 and `counts` untouched without one.
  int GetParamCounts(int64_t counts[4]) const;
  /// Creates the interface unless it exists; safe to call repeatedly.
  void CreateParts();

  /// True when the procedure's file or library failed to load.
  bool HasLoadError() const { return m_loadError; }
  void SetLoadError(bool failed) { m_loadError = failed; }
  /// Makes sure the body is loaded; whether it is usable.
  bool LoadBodyOnDemand();

  /// The procedure made available by the import lines at or before
  /// `lineIndex`; null when none.
  virtual ZenProcedure *FindImportedProcedure(const std::string &name,
                                              int lineIndex,
                                              bool includeInactive,
                                              bool includePrivate) const;
  virtual void CollectImportedProcedures(std::list<ZenProcedure *> &out,
                                         int lineIndex, bool includeInactive,
                                         bool includePrivate) const;
  /// Looks the name up in the procedure directories of an external
  /// procedure's own file.
  virtual ZenProcedure *FindInOwnSources(const std::string &name,
                                         bool includeInactive,
                                         bool includePrivate) const;
  virtual void CollectOwnSourceProcedures(std::list<ZenProcedure *> &out,
                                          bool includeInactive,
                                          bool includePrivate) const;
  /// The procedure of that name in this procedure's library, or without a
  /// library in its program.
  virtual ZenProcedure *FindProcedure(const std::string &name,
                                      bool includeInactive,
                                      bool includePrivate) const;

private:
  int m_kind;
  std::string m_name;
  ZenProgram *m_program = nullptr;
  ZenProcLibrary *m_library = nullptr;
  std::unique_ptr<ZenExternProcDescr> m_externDescr;
  std::unique_ptr<ZenProcInterface> m_interface;
  mutable std::recursive_mutex m_lock;
  bool m_active = true;
  bool m_private = false;
  bool m_loadError = false;
};

#endif
