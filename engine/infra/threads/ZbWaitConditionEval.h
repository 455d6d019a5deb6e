//===- ZbWaitConditionEval.h - Wait on a predicate object -------*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBWAITCONDITIONEVAL_H
#define ZENGINE_INFRA_ZBWAITCONDITIONEVAL_H

#include "infra/threads/IZbCondition.h"
#include "infra/threads/ZbWaitConditionBase.h"

#include <memory>

/// Waits while the predicate holds. Signal only wakes a waiter to test it
/// again: the owner changes what the predicate reads, then signals.
class ZbWaitConditionEval : public ZbWaitConditionBase {
public:
  /// Takes ownership of `predicate`; without one it never blocks.
  explicit ZbWaitConditionEval(IZbCondition *predicate) : m_predicate(predicate) {}

protected:
  bool IsWaiting() override { return m_predicate && m_predicate->Evaluate(); }

private:
  std::unique_ptr<IZbCondition> m_predicate;
};

#endif
