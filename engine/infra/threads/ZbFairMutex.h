//===- ZbFairMutex.h - A lock handed over in the order of asking -*- C++ -*-===//
//
// A recursive lock whose waiters get it in the order in which they asked
// (a ticket lock). An ordinary mutex lets the thread that just released it
// take it again before a woken waiter runs, so a thread that locks and
// unlocks in a tight loop can starve another for a long time; here a
// thread that asks again queues behind everyone already waiting.
//
// Uncontended locking and unlocking are one atomic add and one load each.
// A waiter spins briefly, then sleeps until its own turn comes; the
// release wakes only the waiter whose turn it is (up to collisions in a
// small table of wake-up conditions).
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBFAIRMUTEX_H
#define ZENGINE_INFRA_ZBFAIRMUTEX_H

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

class ZbFairMutex {
public:
  ZbFairMutex() = default;
  ZbFairMutex(const ZbFairMutex &) = delete;
  ZbFairMutex &operator=(const ZbFairMutex &) = delete;

  /// Waits for the calling thread's turn; a thread that holds the lock
  /// takes it once more at once.
  void lock();
  /// Lets go of one level; the last one hands the lock to the next waiter.
  /// Called by the thread that holds the lock.
  void unlock();
  /// Whether a thread other than the holder waits for the lock. Exact for
  /// the holder; a hint for other threads.
  bool HasWaiters() const {
    return m_next.load(std::memory_order_relaxed) -
               m_serving.load(std::memory_order_relaxed) >
           1;
  }

private:
  static constexpr unsigned kWakeSlots = 32;

  /// Returns once `ticket` is served.
  void WaitForTurn(uint32_t ticket);
  bool IsServed(uint32_t ticket) const {
    return m_serving.load(std::memory_order_acquire) == ticket;
  }

  std::atomic<uint32_t> m_next{0};    // the ticket the next asker draws
  std::atomic<uint32_t> m_serving{0}; // the ticket that may hold the lock
  std::atomic<const void *> m_owner{nullptr}; // the holding thread's key
  int m_depth = 0;                            // touched only by the holder
  std::atomic<int> m_sleepers{0};
  std::mutex m_sleepLock;
  std::condition_variable m_turnCame[kWakeSlots]; // by ticket modulo the size
};

#endif
