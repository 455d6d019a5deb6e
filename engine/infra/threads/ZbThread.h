//===- ZbThread.h - A thread running a body of its owner --------*- C++ -*-===//
//
// Start returns once the new thread has begun; the destructor joins, so an
// owner makes its body return first. An exception that leaves the body is
// recorded in the event log and ends only that run of the body.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBTHREAD_H
#define ZENGINE_INFRA_ZBTHREAD_H

#include "infra/threads/ZbWaitCondition.h"

#include <zarvik/zthread.h>

#include <cstdint>
#include <functional>
#include <mutex>

class ZbThread {
public:
  using Body = std::function<unsigned()>;

  /// The thread is not started.
  explicit ZbThread(Body body);
  ZbThread(const ZbThread &) = delete;
  ZbThread &operator=(const ZbThread &) = delete;
  virtual ~ZbThread();

  /// True when the thread runs and has begun. A thread object that ran
  /// before is joined first.
  bool Start();
  /// Started, and the body has not returned.
  bool IsRunning() const;
  /// Waits for the thread to end and releases it; without a thread nothing.
  /// Called by the owning thread only.
  void Join();
  /// The operating system's id of the thread, 0 before it began.
  uint64_t GetThreadId() const;

private:
  static unsigned Entry(void *self);

  ZpThreadHandle m_handle = nullptr;
  ZbWaitCondition m_started;
  mutable std::recursive_mutex m_lock;
  uint64_t m_threadId = 0;
  bool m_finished = false;
  bool m_running = false;
  Body m_body;
};

#endif
