//===- ZenExecutionContext.h - A line handed to the user interface -*- C++ -*-===//
//
// Carries a frame's line to the subscribers of the execution channel: 1005
// before a line the user interface carries out, 1006 after it, and 1008
// when the counter reached an invalid line that may run. The result starts
// at -2 ("not handled"); a subscriber stores the operator's result, or -1
// for 1008 to stop before the line, and an exception the line raised.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENEXECUTIONCONTEXT_H
#define ZENGINE_EXECUTION_ZENEXECUTIONCONTEXT_H

#include "infra/notify/ZbChangeContext.h"
#include "infra/ZbException.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

class ZenProcCall;

class ZenExecutionContext : public ZbChangeContext {
public:
  enum : int {
    BeforeLine = 1005,
    AfterLine = 1006,
    InvalidLine = 1008,
    NotHandled = -2,
  };

  ZenExecutionContext(int kind, ZenProcCall *frame)
      : ZbChangeContext(kind, NotHandled), frame(frame), kind(kind) {}

  /// The kind changes from 1005 to 1006 when the context is sent again.
  int GetKind() const { return kind.load(); }
  void SetKind(int value) { kind.store(value); }
  ZenProcCall *GetFrame() const { return frame; }
  int64_t GetResult() const { return result.load(); }
  void SetResult(int64_t value) { result.store(value); }

  /// Stores a copy of the exception, replacing an earlier one.
  void SetException(const ZbException &exception) {
    std::lock_guard<std::mutex> guard(lock);
    this->exception.reset(exception.Clone());
  }
  /// Throws the stored exception again as its own type; nothing without.
  void RethrowException() const {
    std::unique_ptr<ZbException> copy;
    {
      std::lock_guard<std::mutex> guard(lock);
      if (exception)
        copy.reset(exception->Clone());
    }
    if (copy)
      copy->Throw();
  }
  bool HasException() const {
    std::lock_guard<std::mutex> guard(lock);
    return exception != nullptr;
  }

private:
  ZenProcCall *frame;
  std::atomic<int> kind;
  std::atomic<int64_t> result{NotHandled};
  mutable std::mutex lock;
  std::unique_ptr<ZbException> exception;
};

#endif
