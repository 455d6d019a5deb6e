//===- ZenProgram.h - One program of the language ---------------*- C++ -*-===//
//
// A program holds its procedures, the main procedure first, then the local
// procedures in the order they were added; its file names; and its change
// counter. Each procedure in the list is held by one counted reference.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENPROGRAM_H
#define ZENGINE_CODEMODEL_ZENPROGRAM_H

#include "codemodel/procedures/IModulesInfo.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/ZbShared.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ZbTaskExecutor;
class ZenExecInst;
class ZenExecInstMain;
class ZenProcedure;
class ZenProcLine;

class ZenProgram : public IModulesInfo {
public:
  /// Kinds published on the program's publisher.
  enum ChangeKind : int {
    ProcedureAdded = 1072,
    ProcedureRemoved = 1075,
    ProtectionChanged = 1087,
    LegacyProtectionModified = 1093,
    ClearStarted = 1140,
    ClearFinished = 1141,
    FileRenamed = 1143,
    LoadFinished = 1144,
    ModifiedChanged = 1145,
    FileTimeStored = 1146,
  };

  /// A program with its main procedure "main".
  ZenProgram();
  ~ZenProgram() override;
  ZenProgram(const ZenProgram &) = delete;
  ZenProgram &operator=(const ZenProgram &) = delete;

  void GetModules(std::list<std::string> &out) override;
  virtual void AddRef() { m_refCount.AddRef(); }
  virtual bool Release() { return m_refCount.Release(); }

  /// 21030 when the program already has procedures.
  ZenProcedure *CreateMainProcedure();
  /// Empties the program down to a fresh main procedure; returns 0.
  int Clear();

  /// 21030 when there is no main procedure at the front.
  ZenProcedure *GetMainProcedure() const;
  size_t GetProcedureCount() const { return m_procedures.size(); }
  /// Null when `index` is not below the number of procedures.
  ZenProcedure *GetProcedureAt(size_t index) const;
  /// Creates a local procedure and appends it.
  ZenProcedure *AddProcedure(const std::string &name);
  /// The first procedure named exactly `name` (or, with `matchRemoteId`,
  /// with that remote identifier), or null. Deactivated and private
  /// procedures count only when asked for.
  ZenProcedure *FindProcedure(const char *name, bool includeDeactivated,
                              bool matchRemoteId, bool includePrivate) const;

  // Files -----------------------------------------------------------------
  void SetFileName(const std::string &path, bool nameOnly);
  /// The file path; with `fallback` and no path, the display name.
  std::string GetFileNameOrName(bool fallback) const;
  const std::string &GetName() const { return m_name; }
  int64_t GetFileTime() const { return m_fileTime; }
  void SetFileTime(int64_t time);
  bool IsLoading() const { return m_loading; }
  void SetLoading(bool loading) { m_loading = loading; }

  // Modification ----------------------------------------------------------
  void MarkModified(unsigned n);
  void UnmarkModified(unsigned n);
  void ClearModified();
  bool IsModified() const { return m_changeCounter != 0; }
  int32_t GetChangeCounter() const { return m_changeCounter; }

  int GetProtectionState() const { return m_protectionState; }
  bool IsProtected() const { return m_protectionState != 0; }
  bool IsProtectionLocked() const { return m_protectionState == 2; }

  // Protection (ZenProgramProtection.cpp) ---------------------------------
  // Requests answer -1 when the program refuses, otherwise the number of
  // procedures that refused. Passwords are only handed on, never kept.
  /// Counts a modification when switching between protected and not;
  /// publishes 1087 when asked.
  void SetProtectionState(int state, bool notify);
  int Protect(const std::string &password, bool notify);
  int RemoveProtection(bool notify);
  /// 1 done or nothing to do, 0 wrong password; procedures stay protected.
  int RemoveProtectionWithPassword(const std::string &password, bool notify);
  int Lock(bool notify);
  int Unlock(const std::string &password, bool notify);
  bool UsesLegacyProtection() const;
  void ClearLegacyProtection();

  ZbPublisher &GetPublisher() { return m_publisher; }

  // Procedure list (ZenProgramProcedures.cpp) -----------------------------
  /// ResolveImports of every procedure, in list order.
  void ResolveImports();
  /// Appends `procedure` (null is ignored) and takes a counted reference.
  /// With `copySuffix` a clashing name becomes name + suffix + n.
  void AddProcedure(ZenProcedure *procedure, const char *copySuffix,
                    int firstLineIndex);
  /// Sets `name` to a free copy name of `procedure`; answers a procedure
  /// already in the program with the same signature and body, else null.
  ZenProcedure *MakeUniqueCopyName(const ZenProcedure *procedure,
                                   std::string &name) const;
  /// Takes `procedure` out of the list; the caller owns it afterwards.
  /// Null when it is not in the program.
  ZenProcedure *RemoveProcedure(ZenProcedure *procedure);
  ZenProcedure *RemoveProcedureByName(const char *name);
  /// The procedures the main procedure calls, directly or not; flags 1
  /// local or same library, 2 the others, 255 all.
  void CollectUsedProcedures(std::list<ZenProcedure *> &out, int flags) const;
  /// Flags 1 local, 2 external and library procedures; answers the count.
  size_t CollectUnusedProcedures(std::list<ZenProcedure *> &out,
                                 int flags) const;
  /// Removes and deletes the unused local procedures; answers the count.
  size_t DeleteUnusedProcedures();
  /// Answers the number of invalid lines and unresolved calls listed.
  size_t CollectInvalidLines(std::list<ZenProcLine *> &invalid,
                             std::list<ZenProcLine *> &unresolved,
                             bool includeInactive) const;
  /// True when the older file format cannot hold the program; the reasons
  /// go to `reasons` (or, with `raise`, into one ZenException).
  bool CheckLegacySave(std::vector<int32_t> &reasons, bool raise) const;
  // --- engine: run-time statistics ---
  /// Resets the statistics of the main procedure and of every procedure
  /// it uses; 21030 without main procedure.
  void ResetRuntimeStatistics();
  // --- end engine ---

  // Execution instances (ZenProgramExecInsts.cpp) -------------------------
  /// The main instance at `index`; past the end a new one is created.
  std::shared_ptr<ZenExecInstMain> GetExecInst(size_t index);
  size_t GetExecInstCount() const;
  /// The list co-owns the instance; std::bad_weak_ptr when no shared
  /// reference owns it yet.
  void RegisterExecInst(ZenExecInst *inst);
  /// Does nothing for an instance that is already being destroyed.
  void UnregisterExecInst(ZenExecInst *inst);
  /// GUI thread: cleans every instance up (no new frame, no reset).
  void CleanupExecInsts();
  /// GUI thread: resets every instance to the program start.
  void ResetExec();
  /// Ends every instance's thread and drops the list's references.
  void ShutdownExecInsts();
  /// Runs the instances' loops: no worker at start, at most 65.
  ZbTaskExecutor *GetTaskExecutor();

private:
  void Publish(int kind);
  void PublishSelf(int kind);
  /// Drops the list's reference; deletes when it was the last.
  static void ReleaseProcedure(ZenProcedure *procedure);

  ZbShared m_refCount;
  std::vector<ZenProcedure *> m_procedures;
  std::string m_name;
  std::string m_filePath;
  std::string m_displayName;
  int64_t m_fileTime = 0;
  bool m_loading = false;
  int32_t m_changeCounter = 0;
  ZbPublisher m_publisher;
  int m_protectionState = 0;

  // Execution instances -----------------------------------------------------
  std::vector<std::shared_ptr<ZenExecInst>> m_execInsts;
  mutable std::recursive_mutex m_execInstLock;
  std::unique_ptr<ZbTaskExecutor> m_taskExecutor;
};

#endif
