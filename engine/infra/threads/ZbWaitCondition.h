//===- ZbWaitCondition.h - A gate that waiters pass when open ---*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBWAITCONDITION_H
#define ZENGINE_INFRA_ZBWAITCONDITION_H

#include "infra/threads/ZbWaitConditionBase.h"

#include <atomic>

/// Closed after construction; Signal opens it and it stays open until
/// SetState(true) closes it again.
class ZbWaitCondition : public ZbWaitConditionBase {
public:
  ZbWaitCondition() = default;

  void SetState(bool closed) override { m_closed.store(closed); }

protected:
  bool IsWaiting() override { return m_closed.load(); }

private:
  // Closing happens outside the mutex.
  std::atomic<bool> m_closed{true};
};

#endif
