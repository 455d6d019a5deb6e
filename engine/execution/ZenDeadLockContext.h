//===- ZenDeadLockContext.h - A par_join that may wait forever --*- C++ -*-===//
//
// Published when a par_join waits for threads that do not execute. The
// subscriber asks the user and stores the answer: 1 stops the waiting
// thread, anything else lets all other threads run on.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENDEADLOCKCONTEXT_H
#define ZENGINE_EXECUTION_ZENDEADLOCKCONTEXT_H

#include "execution/ZenExecInst.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/notify/ZbChangeContext.h"

#include <atomic>

class ZenDeadLockContext : public ZbChangeContext {
public:
  enum Answer : int { WakeUpAll = 0, Stop = 1 };

  explicit ZenDeadLockContext(ZenExecInst *waiting)
      : ZbChangeContext(ZenExecInst::ChangeDeadLock, 1), waiting(waiting) {}

  ZenExecInst *GetWaitingInst() const { return waiting.Get(); }
  int GetAnswer() const { return answer.load(); }
  void SetAnswer(int value) { answer.store(value); }

private:
  ZbAutoRefPtr<ZenExecInst> waiting;
  std::atomic<int> answer{WakeUpAll};
};

#endif
