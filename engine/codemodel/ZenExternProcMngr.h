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

#include <atomic>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

class ZenProcedure;
class ZenProcLine;
class ZenProcLineProcedure;

/// A file or directory an import line made callable, shared by all lines
/// importing the same path (ZenExternProcMngrImports.cpp).
struct ZenProcSourceData {
  std::string path;
  int kind = 0;
  int state = 0;
  int useCount = 0;
  ZenProcedure *procedure = nullptr; ///< the importing procedure (last user)
  ZenProcLine *line = nullptr;       ///< the importing line (last user)

  /// The procedure of that name stored in this file, or directly in this
  /// directory, among the procedures the manager knows; null when none.
  ZenProcedure *FindProcedure(const std::string &name, bool includeInactive,
                              bool includePrivate) const;
};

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

  // Procedure call lines (ZenExternProcMngrCalls.cpp) ---------------------
  /// Kinds published for call lines.
  enum CallLineChange : int {
    CallLineBound = 1054,
    CallLineUnbound = 1055,
    CallLineRegistered = 1057,
    CallLineUnregistered = 1058,
  };
  /// Enters a call line that found no procedure; publishes 1057.
  void RegisterCallLine(ZenProcLineProcedure *line);
  /// Removes every entry of the line; publishes 1058.
  void UnregisterCallLine(ZenProcLineProcedure *line);
  bool IsCallLineRegistered(const ZenProcLineProcedure *line) const;
  size_t GetRegisteredCallLineCount() const;
  /// Lets the registered lines that call `procedure`'s name bind again;
  /// their calls learn of it when their index is at or after
  /// `firstLineIndex` (never for -1).
  void RebindCallLines(ZenProcedure *procedure, int firstLineIndex);
  /// Publishes `kind` naming the line.
  void AnnounceCallLineChange(int kind, ZenProcLineProcedure *line);
  /// Replaces `out` by every procedure indexed under exactly `name`.
  void FindProceduresByName(const std::string &name,
                            std::list<ZenProcedure *> &out) const;
  /// Moves the procedure's index entry to `newName`.
  void RenameProcedure(ZenProcedure *procedure, const std::string &newName);

  // Import sources (ZenExternProcMngrImports.cpp) -------------------------
  /// The state word; import changes clear it around their work.
  void ClearStateFlag() { m_stateFlag = 0; }
  unsigned GetStateFlag() const { return m_stateFlag; }
  /// The shared record of `path`, created on first request; each call
  /// counts one use, ended by ReleaseLibrary.
  ZenProcSourceData *GetSourceData(const std::string &path, int kind,
                                   ZenProcedure *procedure, ZenProcLine *line);
  /// Ends one use of `source`; the last one deletes the record.
  void ReleaseLibrary(ZenProcSourceData *source, int options, int mode);
  size_t GetSourceDataCount() const;

private:
  std::map<std::string, std::unique_ptr<ZenProcSourceData>> m_sources;
  std::atomic<unsigned> m_stateFlag{0};

  mutable std::recursive_mutex m_callLineLock;
  std::list<ZenProcLineProcedure *> m_callLines;

  using Index = std::multimap<std::string, ZenProcedure *>;
  mutable std::recursive_mutex m_lock;
  Index m_sourceIndex;
  Index m_openedIndex;
  ZbPublisher m_publisher;
};

#endif
