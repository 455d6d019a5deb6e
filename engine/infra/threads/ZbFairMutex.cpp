//===- ZbFairMutex.cpp - A lock handed over in the order of asking -------===//

#include "infra/threads/ZbFairMutex.h"

#include <thread>

namespace {
/// A key of the calling thread, distinct among live threads and cheap to
/// get on every lock.
const void *ThreadKey() {
  static thread_local const char key = 0;
  return &key;
}

inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// A hand-over between two running threads takes well under a microsecond;
// a turn that takes longer is slept through.
constexpr int kSpins = 200;
constexpr int kYields = 8;
} // namespace

void ZbFairMutex::lock() {
  const void *self = ThreadKey();
  // Only this thread ever stores its own key, so reading it back means it
  // holds the lock.
  if (m_owner.load(std::memory_order_relaxed) == self) {
    ++m_depth;
    return;
  }
  const uint32_t ticket = m_next.fetch_add(1, std::memory_order_relaxed);
  if (!IsServed(ticket))
    WaitForTurn(ticket);
  m_owner.store(self, std::memory_order_relaxed);
  m_depth = 1;
}

void ZbFairMutex::unlock() {
  if (--m_depth > 0)
    return;
  m_owner.store(nullptr, std::memory_order_relaxed);
  // Sequentially consistent with the sleepers' count below and in
  // WaitForTurn: either the releaser sees the sleeper, or the sleeper sees
  // its turn before it sleeps.
  const uint32_t next = m_serving.fetch_add(1, std::memory_order_seq_cst) + 1;
  if (m_sleepers.load(std::memory_order_seq_cst) == 0)
    return;
  std::lock_guard<std::mutex> guard(m_sleepLock);
  m_turnCame[next % kWakeSlots].notify_all();
}

void ZbFairMutex::WaitForTurn(uint32_t ticket) {
  for (int i = 0; i < kSpins; ++i) {
    CpuRelax();
    if (IsServed(ticket))
      return;
  }
  for (int i = 0; i < kYields; ++i) {
    std::this_thread::yield();
    if (IsServed(ticket))
      return;
  }
  std::unique_lock<std::mutex> guard(m_sleepLock);
  m_sleepers.fetch_add(1, std::memory_order_seq_cst);
  while (m_serving.load(std::memory_order_seq_cst) != ticket)
    m_turnCame[ticket % kWakeSlots].wait(guard);
  m_sleepers.fetch_sub(1, std::memory_order_relaxed);
}
