//===- ZenExternProcMngr.h - Procedures outside programs --------*- C++ -*-===//
//
// The engine-wide registry of external procedures and of the procedures of
// procedure libraries: those reached through the procedure sources (search
// paths) and those the user opened directly. The manager owns the
// procedures registered with it.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENEXTERNPROCMNGR_H
#define ZENGINE_CODEMODEL_ZENEXTERNPROCMNGR_H

#include "infra/ZbPublisher.h"

#include <list>
#include <map>
#include <mutex>
#include <string>

class ZenProcedure;

class ZenExternProcMngr {
public:
  /// Creates the manager unless it exists.
  static void CreateInstance();
  /// The manager; null before CreateInstance.
  static ZenExternProcMngr *Instance();
  /// Clears the instance pointer and hands the manager to the caller.
  static ZenExternProcMngr *DetachInstance();

  ZenExternProcMngr() = default;
  virtual ~ZenExternProcMngr();
  ZenExternProcMngr(const ZenExternProcMngr &) = delete;
  ZenExternProcMngr &operator=(const ZenExternProcMngr &) = delete;

  /// Registers a procedure found in an enabled procedure source, or one
  /// opened directly when `fromSource` is false; takes ownership.
  void AddProcedure(ZenProcedure *procedure, bool fromSource);

  /// The procedure of that name, sources first, then opened files; null
  /// when none.
  ZenProcedure *FindProcedure(const std::string &name, bool includeInactive,
                              bool includePrivate) const;
  /// Replaces `out` by the procedures of the enabled sources.
  void CollectSourceProcedures(std::list<ZenProcedure *> &out) const;
  /// Replaces `out` by every procedure known to the manager.
  void GetAllProcedures(std::list<ZenProcedure *> &out) const;

  /// Repeats a procedure change on the manager's publisher.
  void NotifyProcedureChange(int kind, ZenProcedure *procedure);
  ZbPublisher &GetPublisher() { return m_publisher; }

private:
  using Index = std::multimap<std::string, ZenProcedure *>;
  mutable std::recursive_mutex m_lock;
  Index m_sourceIndex;
  Index m_openedIndex;
  ZbPublisher m_publisher;
};

#endif
