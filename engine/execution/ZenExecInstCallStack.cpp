//===- ZenExecInstCallStack.cpp - The call frames of an instance ---------===//
//
// The stack holds plain pointers: frames come from their procedure's pool
// and go back there through EndCall, always outside the instance lock so
// that the frame's notifications and its procedure's lock are never taken
// under it.
//
//===----------------------------------------------------------------------===//

#include "execution/ZenExecInst.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "execution/ZenProcCallPool.h"
#include "utilities/ZbEnvironment.h"

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

void CheckGuiThread(const char *method) {
  if (IsOutsideEngineThread())
    WarnCallOutsideGuiThread(method);
}

} // namespace

ZenProcCall *ZenExecInst::PushFirstCall(ZenProcedure *procedure) {
  if (!procedure)
    return nullptr;
  // The frame is taken before the instance lock: a procedure that aborts
  // its calls holds its own lock while it takes the instances'.
  ZenProcCall *call = procedure->AcquireCall(this);
  if (!call)
    return nullptr;
  Guard guard(instLock);
  bool profiler = IsProfilerActive();
  call->SetTimingOn(GetUpdateTime() || profiler);
  call->SetCountingOn(profiler);
  callStack.push_back(call);
  innermost.store(call);
  return call;
}

ZenProcCall *ZenExecInst::PushCall(ZenProcedure *procedure) {
  ZenProcCall *call = PushFirstCall(procedure);
  Notify(this, ChangeCallPushed, false);
  return call;
}

void ZenExecInst::PopCall(bool clearCalleeMark) {
  ZenProcCall *removed = nullptr;
  {
    Guard guard(instLock);
    if (callStack.size() > 1) {
      removed = callStack.back();
      if (activeCall == removed)
        activeCall = nullptr;
      callStack.pop_back();
      innermost.store(callStack.back());
      if (clearCalleeMark)
        callStack.back()->SetCalleeMark(false);
    }
  }
  if (removed)
    removed->EndCall();
  else
    ClearRunToLine();
}

void ZenExecInst::UnwindTo(ZenProcCall *call) {
  std::vector<ZenProcCall *> removed;
  {
    Guard guard(instLock);
    while (!callStack.empty() && callStack.back() != call &&
           callStack.size() > 1) {
      if (activeCall == callStack.back())
        activeCall = nullptr;
      removed.push_back(callStack.back());
      callStack.pop_back();
      innermost.store(callStack.back());
    }
    if (!callStack.empty())
      callStack.back()->SetCalleeMark(false);
  }
  for (ZenProcCall *frame : removed)
    frame->EndCall();
}

void ZenExecInst::ClearCallStack() {
  {
    Guard guard(instLock);
    if (callStack.empty())
      return;
  }
  ZenExecInstEditMutex *edits = ZenExecInstEditMutex::Instance();
  ZenExecInstEditMutex::LockGuard editGuard;
  if (edits)
    editGuard = edits->Lock();
  std::unique_lock<std::recursive_mutex> lock(instLock);
  activeCall = nullptr;
  while (!callStack.empty()) {
    ZenProcCall *frame = callStack.back();
    callStack.pop_back();
    innermost.store(callStack.empty() ? nullptr : callStack.back());
    lock.unlock();
    frame->EndCall();
    lock.lock();
  }
}

void ZenExecInst::ResetProcCall(ZenProcCall *call) {
  CheckGuiThread("ZenExecInst::ResetProcCall");
  if (call)
    UnwindTo(call);
  if (GetCallDepth() <= 1) {
    if (IsMainInst())
      Reset();
    runMode.store(RunNone);
    RequestStop(StopReset);
    return;
  }
  PopCall(true);
  {
    Guard guard(instLock);
    stopMode.store(StopNone);
    runMode.store(RunNone);
    ZenProcCall *current = callStack.back();
    // The call line runs again and pushes a fresh frame of the procedure.
    if (current->IsAtProcedureCall())
      current->ExecuteStep();
  }
  RequestStop(StopReset);
  Notify(this, ChangeCallReset, true);
}

void ZenExecInst::AbortProcCall(ZenProcCall *call, bool resetAtBottom) {
  CheckGuiThread("ZenExecInst::AbortProcCall");
  if (call)
    UnwindTo(call);
  if (GetCallDepth() <= 1) {
    if (resetAtBottom)
      Reset();
    else
      ClearCallStack();
    return;
  }
  PopCall(true);
  Notify(this, ChangeCallAborted, true);
}

void ZenExecInst::ReturnToCall(ZenProcCall *call) {
  if (!call || !call->HasCallee())
    return;
  UnwindTo(call);
  Guard guard(instLock);
  if (!IsActive() && !callStack.empty())
    CloseTiming(callStack.back(), false);
}

ZenProcCall *ZenExecInst::FindCall(ZenProcedure *procedure) {
  if (!procedure->GetBody())
    return nullptr;
  ZenProcCallPool &pool = procedure->GetCallPool();
  if (pool.GetFreeCount() == pool.GetSize())
    return nullptr;
  Guard guard(instLock);
  for (ZenProcCall *call : callStack)
    if (call->GetProcedure() == procedure)
      return call;
  return nullptr;
}

ZenProcCall *ZenExecInst::FindCallChecked(ZenProcedure *procedure) {
  return procedure ? FindCall(procedure) : nullptr;
}

ZenProcCall *ZenExecInst::GetCall(int index) const {
  Guard guard(instLock);
  if (index < 0 || static_cast<size_t>(index) >= callStack.size())
    return nullptr;
  return callStack[static_cast<size_t>(index)];
}

int ZenExecInst::GetCallIndex(const ZenProcCall *call) const {
  Guard guard(instLock);
  for (size_t i = 0; i < callStack.size(); ++i)
    if (callStack[i] == call)
      return static_cast<int>(i);
  return -1;
}

size_t ZenExecInst::GetCallDepth() const {
  Guard guard(instLock);
  return callStack.size();
}

ZenProcCall *ZenExecInst::GetInnermostCall() const { return innermost.load(); }

ZenProcLine *ZenExecInst::GetCurrentLine() const {
  Guard guard(instLock);
  return callStack.empty() ? nullptr : callStack.back()->GetCurrentLine();
}

ZenProcCall *ZenExecInst::GetActiveCall() const {
  Guard guard(instLock);
  return activeCall;
}

void ZenExecInst::ActivateCall(ZenProcCall *call, int notifyMode) {
  if (call && call->GetExecInst().get() != this)
    return;
  {
    Guard guard(instLock);
    if (call == activeCall)
      return;
    activeCall = call;
  }
  if (notifyMode == NotifyAlways || (notifyMode == NotifyIdle && !IsActive()))
    Notify(this, ChangeActiveCall, true);
}

void ZenExecInst::MakeActiveThread(int notifyMode) {
  if (MainInstRef main = LockedMainInst())
    main->SetActiveThread(GetThreadId(), notifyMode);
}

void ZenExecInst::CollectProcedureMarks(
    bool activeThread, std::map<ZenProcedure *, int> &marks) const {
  Guard guard(instLock);
  for (ZenProcCall *call : callStack)
    marks[call->GetProcedure()] =
        activeThread ? (call->HasCallee() ? 2 : 1) : 3;
}
