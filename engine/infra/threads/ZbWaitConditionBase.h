//===- ZbWaitConditionBase.h - Mutex, condition and predicate ---*- C++ -*-===//
//
// Built on the vision library's sleep mutex and condition variable. The
// predicate is tested under the mutex after every wake-up, including
// wake-ups without a Signal. The mutex is the innermost lock of the engine.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBWAITCONDITIONBASE_H
#define ZENGINE_INFRA_ZBWAITCONDITIONBASE_H

#include <zarvik/zthread.h>

class ZbWaitConditionBase {
public:
  ZbWaitConditionBase();
  ZbWaitConditionBase(const ZbWaitConditionBase &) = delete;
  ZbWaitConditionBase &operator=(const ZbWaitConditionBase &) = delete;
  virtual ~ZbWaitConditionBase();

  /// Stores a gate state; only ZbWaitCondition has one. Closing takes no
  /// lock: callers close only where no Signal can be lost.
  virtual void SetState(bool closed);

  /// Returns once IsWaiting is false.
  void Wait();
  /// Opens the gate and wakes one waiter.
  void Signal();
  /// As Wait, but gives up with false when one timed wait of `seconds` runs
  /// out; a wake-up that finds it still waiting starts a new full wait.
  bool TimedWait(double seconds);

protected:
  /// The predicate; called with the mutex held.
  virtual bool IsWaiting() = 0;

private:
  ZpMutex m_mutex;
  ZpCondition m_condition;
};

#endif
