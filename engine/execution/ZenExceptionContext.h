//===- ZenExceptionContext.h - An uncaught error of a line ------*- C++ -*-===//
//
// Carries a copy of the exception and the instance that raised it to the
// user interface. The subscriber shows the error and may change the answer,
// which starts as the context's value: 2 or 3 after delivery stops the run.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENEXCEPTIONCONTEXT_H
#define ZENGINE_EXECUTION_ZENEXCEPTIONCONTEXT_H

#include "infra/notify/ZbChangeContext.h"
#include "infra/ZenException.h"

#include <atomic>
#include <cstdint>

class ZenExecInst;

class ZenExceptionContext : public ZbChangeContext {
public:
  enum : int { Kind = 1009, AskStop = 2 };

  ZenExceptionContext(const ZenException &exception, ZenExecInst *inst)
      : ZbChangeContext(Kind, AskStop), exception(exception), inst(inst) {}

  const ZenException &GetException() const { return exception; }
  ZenExecInst *GetExecInst() const { return inst; }
  int64_t GetAnswer() const { return answer.load(); }
  void SetAnswer(int64_t value) { answer.store(value); }
  /// Whether the subscriber's answer asks for a stop.
  bool AsksForStop() const { return GetAnswer() == 2 || GetAnswer() == 3; }

private:
  ZenException exception;
  ZenExecInst *inst;
  std::atomic<int64_t> answer{AskStop};
};

#endif
