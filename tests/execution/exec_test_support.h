#ifndef ZEPH_TESTS_EXECUTION_EXEC_TEST_SUPPORT_H
#define ZEPH_TESTS_EXECUTION_EXEC_TEST_SUPPORT_H

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstSub.h"
#include "execution/ZenProcCall.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "operatordb/ZenOperationId.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace exec_test {

/// The operation id of a control statement named `name`; none otherwise.
inline ZenOperationId ControlId(const std::string &name, bool control) {
  static const char *const names[] = {
      "if",    "ifelse",  "elseif", "else",   "for",      "while",   "repeat",
      "until", "break",   "continue", "try",  "catch",    "switch",  "case",
      "default", "endif", "endfor", "endwhile", "endtry", "endswitch"};
  if (control)
    for (int i = 0; i < 20; ++i)
      if (name == names[i])
        return ZenOperationId(ZenOperationId::KindControlStatement, i);
  return ZenOperationId();
}

/// A line that can be made valid, a control statement or a block part.
/// `onExecute`, when set, is what executing the line does.
class Line : public ZenProcLine {
public:
  explicit Line(const std::string &name = "op", bool control = false)
      : ZenProcLine(ControlId(name, control), name, NoCounts()),
        control(control) {
    SetFlags(0xFFFFFFFFu, false, false); // valid
  }
  /// A line of the operation `id`.
  Line(const ZenOperationId &id, const std::string &name)
      : ZenProcLine(id, name, NoCounts()), control(false) {
    SetFlags(0xFFFFFFFFu, false, false);
  }
  Line(const Line &other)
      : ZenProcLine(other), control(other.control),
        onExecute(other.onExecute) {}
  ZenProcLine *Clone() const override { return new Line(*this); }
  void AttachToProcedure(ZenProcedure *procedure) override {
    ZenProcLine::AttachToProcedure(procedure);
    SetFlags(0xFFFFFFFFu, false, false); // its text is no real statement
  }
  int GetLineKind() const override { return control ? 5 : 0; }
  int GetDisplayClass() const override { return control ? 3 : 1; }
  bool IsControlOp() const override { return control; }
  bool IsBlockOp() const override { return control; }
  bool IsBlockBegin() const override { return control && !prevPart; }
  bool IsProcedureCall() const override { return call; }
  bool IsExecutable() const override { return !comment; }
  bool IsComment() const override { return comment; }
  bool StopsExecution(ZenProcCall *) const override { return stops; }
  ZenProcLine *PrevBlockPart() const override { return prevPart; }
  ZenProcLine *NextBlockPart() const override { return nextPart; }
  ZenProcedure *GetCalledProcedure() const override { return callee; }
  int Execute(ZenProcCall *frame) override {
    ++executed;
    return onExecute ? onExecute(frame) : 0;
  }

  bool control;
  bool call = false;
  bool comment = false;
  bool stops = false;
  ZenProcLine *prevPart = nullptr;
  ZenProcLine *nextPart = nullptr;
  ZenProcedure *callee = nullptr;
  std::function<int(ZenProcCall *)> onExecute;
  int executed = 0;

private:
  static const int64_t *NoCounts() {
    static const int64_t none[4] = {0, 0, 0, 0};
    return none;
  }
};

/// Links two parts of one block.
inline void Pair(Line *first, Line *second) {
  first->nextPart = second;
  second->prevPart = first;
}

/// Answers every per-program setting and channel of an instance plainly.
template <class Base> class FakeSettings : public Base {
public:
  ZenProgram *GetProgram() const override { return nullptr; }
  std::string GetDisplayName() const override { return "fake"; }
  ZenExecInstMain *GetMainInst() override { return nullptr; }
  std::recursive_mutex *GetMainInstLock() override { return nullptr; }
  void Reset() override {}
  int GetExceptionDataNames(std::vector<std::string> &out) override {
    out.clear();
    return 0;
  }
  int GetExceptionDataFields(std::vector<int> &out) override {
    out.clear();
    return 0;
  }
  bool GetUpdateCallStack() const override { return false; }
  bool GetUpdatePc() const override { return updatePc; }
  void SetUpdatePc(bool value) override { updatePc = value; }
  bool GetUpdateTime() const override { return false; }
  void SetUpdateTime(bool) override {}
  bool GetReservedFlag() const override { return true; }
  bool IsProfilerActive() const override { return false; }
  bool GetStopOverride() const override { return false; }
  double GetStopOverrideTime() const override { return 0; }
  double GetWaitOverrideTime() const override { return 0; }
  int GetWaitOverrideMode() const override { return 0; }
  bool IsCounterPositive() override { return false; }
  void AdjustCounter(bool) override {}
  void PublishDeadLock(ZenDeadLockContext *) override {}
  void PublishException(ZenExceptionContext *) override {}
  void PublishExecution(ZenExecutionContext *) override {}
  void Notify(ZenExecInst *, int, bool) override {}

  bool updatePc = false;
};

/// An execution instance with a call stack and settable answers.
class Inst : public FakeSettings<ZenExecInst> {
public:
  bool IsMainInst() const override { return true; }
  int GetStopMode() const override { return stopMode; }
  int GetRunMode() const override { return runMode; }
  int GetExecutionState() const override { return executionState; }
  bool IsExecuting() const override { return executing; }
  bool IsLoopRunning() const override { return loopRunning; }
  bool IsOnOwnThread() const override {
    return std::this_thread::get_id() == thread;
  }
  void RequestStop(int mode) override {
    if (executionState > 2 && mode > stopMode)
      stopMode = mode;
    stopRequests.push_back(mode);
  }
  ZenProcCall *GetInnermostCall() const override {
    return stack.empty() ? nullptr : stack.back();
  }
  void ReturnToCall(ZenProcCall *) override {}
  void DetachPendingExceptionCall(ZenProcCall *) override {}
  void ActivateCall(ZenProcCall *call, int) override { active = call; }
  void MakeActiveThread(int) override {}

  /// Calls `procedure`: its frame goes on the stack.
  ZenProcCall *Push(ZenProcedure *procedure) {
    ZenProcCall *call = procedure->AcquireCall(this);
    stack.push_back(call);
    return call;
  }
  void Pop() {
    ZenProcCall *call = stack.back();
    stack.pop_back();
    call->EndCall();
  }

  int stopMode = 0;
  int runMode = 0;
  int executionState = 0;
  bool executing = false;
  bool loopRunning = false;
  std::thread::id thread = std::this_thread::get_id();
  std::vector<int> stopRequests;
  std::vector<ZenProcCall *> stack;
  ZenProcCall *active = nullptr;
};

/// A par_start thread: records its owner changes.
class SubInst : public FakeSettings<ZenExecInstSub> {
public:
  int GetStopMode() const override { return 0; }
  int GetRunMode() const override { return 0; }
  int GetExecutionState() const override { return 0; }
  bool IsExecuting() const override { return false; }
  bool IsLoopRunning() const override { return true; }
  bool IsOnOwnThread() const override { return false; }
  void RequestStop(int) override {}
  ZenProcCall *GetInnermostCall() const override { return nullptr; }
  void ReturnToCall(ZenProcCall *) override {}
  void DetachPendingExceptionCall(ZenProcCall *) override {}
  void ActivateCall(ZenProcCall *, int) override {}
  void MakeActiveThread(int) override {}
  ZenProcCall *GetOwnerCall() const override { return owner; }
  void SetOwnerCall(ZenProcCall *call) override {
    owner = call;
    killed = killed || !call;
  }
  ZenProcLine *GetFirstLine() const override { return firstLine; }
  ZenProcLine *GetLastLine() const override { return nullptr; }
  void Kill() override { killed = true; }

  ZenProcCall *owner = nullptr;
  ZenProcLine *firstLine = nullptr;
  bool killed = false;
};

/// Records the kinds and frames published on one publisher.
class CallRecorder : public ZbSubscriber {
public:
  explicit CallRecorder(ZbPublisher &publisher) {
    new ZbSubscriptionOC<CallRecorder, ZbObjChangeContext<ZenProcCall>>(
        &publisher, this, &CallRecorder::OnChange);
  }
  void OnChange(ZbObjChangeContext<ZenProcCall> *context) {
    kinds.push_back(context->GetType());
    calls.push_back(context->GetObject());
  }
  std::vector<int> kinds;
  std::vector<ZenProcCall *> calls;
};

} // namespace exec_test

#endif
