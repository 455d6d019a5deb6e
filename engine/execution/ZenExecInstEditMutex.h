//===- ZenExecInstEditMutex.h - Program edits versus line steps -*- C++ -*-===//
//
// One process-wide lock that keeps edits of the program model away from
// half-executed steps. Only registered threads (the user-interface thread
// and the interpreter threads) take part; each holds it at most once through
// this object, so nested requests get empty guards. Interpreter threads let
// go of it around long waits with TemporarilyUnlock and a relock guard, and
// between steps when another thread waits for it (IsWanted). The lock goes
// to its waiters in the order they asked, so neither an interpreter thread
// nor an editor that asks again overtakes the other.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENEXECINSTEDITMUTEX_H
#define ZENGINE_EXECUTION_ZENEXECINSTEDITMUTEX_H

#include "infra/threads/ZbFairMutex.h"

#include <cstdint>
#include <mutex>
#include <set>

class ZenExecInstEditMutex {
public:
  /// Holds the edit lock until it leaves its scope, or holds nothing.
  class LockGuard {
  public:
    LockGuard() = default;
    LockGuard(LockGuard &&other) noexcept;
    LockGuard &operator=(LockGuard &&other) noexcept;
    ~LockGuard();
    bool HoldsLock() const { return m_editLock != nullptr; }

  private:
    friend class ZenExecInstEditMutex;
    LockGuard(ZenExecInstEditMutex *owner, ZbFairMutex *editLock)
        : m_owner(owner), m_editLock(editLock) {}
    ZenExecInstEditMutex *m_owner = nullptr;
    ZbFairMutex *m_editLock = nullptr;
  };

  /// Takes the edit lock again when it leaves its scope, if it let it go.
  class RelockGuard {
  public:
    RelockGuard() = default;
    RelockGuard(RelockGuard &&other) noexcept;
    RelockGuard &operator=(RelockGuard &&other) noexcept;
    ~RelockGuard();
    bool HoldsLock() const { return m_editLock != nullptr; }

  private:
    friend class ZenExecInstEditMutex;
    RelockGuard(ZenExecInstEditMutex *owner, ZbFairMutex *editLock)
        : m_owner(owner), m_editLock(editLock) {}
    ZenExecInstEditMutex *m_owner = nullptr;
    ZbFairMutex *m_editLock = nullptr;
  };

  /// Creates the single instance on first use and registers the calling
  /// thread; ends the process with -1 when that fails.
  static void CreateInstance();
  /// The single instance; null before CreateInstance and after its deletion.
  static ZenExecInstEditMutex *Instance();

  virtual ~ZenExecInstEditMutex();
  ZenExecInstEditMutex(const ZenExecInstEditMutex &) = delete;
  ZenExecInstEditMutex &operator=(const ZenExecInstEditMutex &) = delete;

  /// Registers the calling thread as not holding; also resets an existing
  /// entry.
  void RegisterThread();
  void UnregisterThread();
  bool IsThreadRegistered() const;

  /// An empty guard for unregistered threads and nested requests.
  [[nodiscard]] LockGuard Lock();
  void Unlock(LockGuard &guard);
  /// An empty guard when the calling thread does not hold the edit lock.
  [[nodiscard]] RelockGuard TemporarilyUnlock();
  void Relock(RelockGuard &guard);
  /// Whether a thread other than the holder waits to take the edit lock.
  bool IsWanted() const { return m_editLock.HasWaiters(); }

  /// The operating-system id of the calling thread.
  static int64_t CurrentThreadId();

private:
  ZenExecInstEditMutex();

  /// The calling thread's "holds" flag; null when it is not registered.
  bool *HoldsFlag();

  const uint64_t m_serial; // tells this mutex from earlier ones at one address
  // Handed over in the order of asking: a thread that lets go because
  // another waits cannot take it back before that one had its turn.
  ZbFairMutex m_editLock;
  std::set<int64_t> m_registry; // registered thread ids; "holds" is per thread
  mutable std::recursive_mutex m_registryLock;
};

#endif
