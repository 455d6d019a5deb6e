//===- ZenExecInstEditMutex.cpp - Program edits versus line steps --------===//

#include "execution/ZenExecInstEditMutex.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <utility>

#include <sys/syscall.h>
#include <unistd.h>

namespace {
std::atomic<ZenExecInstEditMutex *> g_instance{nullptr};
std::mutex g_createLock;
std::atomic<uint64_t> g_lastSerial{0};

/// The calling thread's registry entry, kept with the thread: only its own
/// thread ever reads or changes an entry, so an interpreter step finds it
/// without the registry lock. Valid for the mutex whose serial it names.
struct LocalEntry {
  uint64_t serial = 0;
  bool registered = false;
  bool holds = false;
};
thread_local LocalEntry t_entry;
} // namespace

ZenExecInstEditMutex::LockGuard::LockGuard(LockGuard &&other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr)),
      m_editLock(std::exchange(other.m_editLock, nullptr)) {}

ZenExecInstEditMutex::LockGuard &
ZenExecInstEditMutex::LockGuard::operator=(LockGuard &&other) noexcept {
  if (this != &other) {
    if (m_owner)
      m_owner->Unlock(*this);
    m_owner = std::exchange(other.m_owner, nullptr);
    m_editLock = std::exchange(other.m_editLock, nullptr);
  }
  return *this;
}

ZenExecInstEditMutex::LockGuard::~LockGuard() {
  if (m_owner)
    m_owner->Unlock(*this);
}

ZenExecInstEditMutex::RelockGuard::RelockGuard(RelockGuard &&other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr)),
      m_editLock(std::exchange(other.m_editLock, nullptr)) {}

ZenExecInstEditMutex::RelockGuard &
ZenExecInstEditMutex::RelockGuard::operator=(RelockGuard &&other) noexcept {
  if (this != &other) {
    if (m_owner)
      m_owner->Relock(*this);
    m_owner = std::exchange(other.m_owner, nullptr);
    m_editLock = std::exchange(other.m_editLock, nullptr);
  }
  return *this;
}

ZenExecInstEditMutex::RelockGuard::~RelockGuard() {
  if (m_owner)
    m_owner->Relock(*this);
}

void ZenExecInstEditMutex::CreateInstance() {
  std::lock_guard<std::mutex> guard(g_createLock);
  if (g_instance.load())
    return;
  ZenExecInstEditMutex *created = nullptr;
  try {
    created = new ZenExecInstEditMutex();
    created->RegisterThread();
  } catch (...) {
    delete created;
    created = nullptr;
  }
  if (!created) {
    std::fputs("err: could not create ZenExecInstEditMutex\n", stderr);
    std::exit(-1);
  }
  g_instance.store(created);
}

ZenExecInstEditMutex *ZenExecInstEditMutex::Instance() { return g_instance.load(); }

ZenExecInstEditMutex::ZenExecInstEditMutex() : m_serial(++g_lastSerial) {}

bool *ZenExecInstEditMutex::HoldsFlag() {
  LocalEntry &entry = t_entry;
  if (entry.serial != m_serial) {
    // First use of this mutex on this thread: the registry says whether
    // the thread (or one whose id it reuses) is registered.
    std::lock_guard<std::recursive_mutex> guard(m_registryLock);
    entry.serial = m_serial;
    entry.registered = m_registry.count(CurrentThreadId()) != 0;
    entry.holds = false;
  }
  return entry.registered ? &entry.holds : nullptr;
}

ZenExecInstEditMutex::~ZenExecInstEditMutex() {
  ZenExecInstEditMutex *self = this;
  g_instance.compare_exchange_strong(self, nullptr);
}

int64_t ZenExecInstEditMutex::CurrentThreadId() {
  // Asked on every step of every interpreter loop: one system call per
  // thread is enough.
  static thread_local const int64_t id =
      static_cast<int64_t>(::syscall(SYS_gettid));
  return id;
}

void ZenExecInstEditMutex::RegisterThread() {
  std::lock_guard<std::recursive_mutex> guard(m_registryLock);
  m_registry.insert(CurrentThreadId());
  t_entry = LocalEntry{m_serial, true, false};
}

void ZenExecInstEditMutex::UnregisterThread() {
  std::lock_guard<std::recursive_mutex> guard(m_registryLock);
  m_registry.erase(CurrentThreadId());
  t_entry = LocalEntry{m_serial, false, false};
}

bool ZenExecInstEditMutex::IsThreadRegistered() const {
  std::lock_guard<std::recursive_mutex> guard(m_registryLock);
  return m_registry.count(CurrentThreadId()) != 0;
}

ZenExecInstEditMutex::LockGuard ZenExecInstEditMutex::Lock() {
  bool *holds = HoldsFlag();
  if (!holds || *holds)
    return LockGuard();
  // Set before waiting so that nested requests of this thread see it.
  *holds = true;
  m_editLock.lock();
  return LockGuard(this, &m_editLock);
}

void ZenExecInstEditMutex::Unlock(LockGuard &guard) {
  if (!guard.m_editLock)
    return;
  ZbFairMutex *editLock = guard.m_editLock;
  guard.m_owner = nullptr;
  guard.m_editLock = nullptr;
  if (bool *holds = HoldsFlag())
    *holds = false;
  editLock->unlock();
}

ZenExecInstEditMutex::RelockGuard ZenExecInstEditMutex::TemporarilyUnlock() {
  bool *holds = HoldsFlag();
  if (!holds || !*holds)
    return RelockGuard();
  *holds = false;
  m_editLock.unlock();
  return RelockGuard(this, &m_editLock);
}

void ZenExecInstEditMutex::Relock(RelockGuard &guard) {
  if (!guard.m_editLock)
    return;
  guard.m_owner = nullptr;
  guard.m_editLock = nullptr;
  if (bool *holds = HoldsFlag())
    *holds = true;
  m_editLock.lock();
}
