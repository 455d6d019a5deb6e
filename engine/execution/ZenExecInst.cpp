//===- ZenExecInst.cpp - Thread and run control of an instance ----------===//

#include "execution/ZenExecInst.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "infra/ZbLineClock.h"
#include "infra/threads/ZbTaskExecutor.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"

#include <zarvik/zproc.h>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

std::atomic<bool> reportCaughtExceptions{false};

int64_t CallingThreadId() {
  static thread_local int64_t id = ZenExecInstEditMutex::CurrentThreadId();
  return id;
}

/// The first line from `line` on that can execute, or `line` itself.
ZenProcLine *ExecutableFrom(ZenProcLine *line) {
  ZenProcLine *found = ZenProcLine::NextExecutableLine(line, true);
  return found ? found : line;
}

} // namespace

std::string GetStopModeName(int stopMode) {
  static const char *const names[] = {
      "No stop",
      "Stop",
      "Other thread",
      "User action",
      "Operator stop()",
      "Run action completed",
      "Breakpoint",
      "Exception",
      "Blocked",
      "Reached end of execution",
      "Reset",
      "Abort",
      "Kill",
      "Stop silently without notifications",
  };
  if (stopMode < 0 || stopMode > ZenExecInst::StopSilently)
    return "unknown stop mode";
  return ZbTranslate(names[stopMode], nullptr, -1, "Zb");
}

ZenExecInst::ZenExecInst(ZenProcedure *startProcedure, ZbTaskExecutor *executor)
    : startProcedure(startProcedure), taskExecutor(executor) {
  // Neither a paused loop nor a waiter for the loop's end blocks at first.
  resumeGate.Signal();
  endedGate.Signal();
}

ZenExecInst::~ZenExecInst() {
  Terminate();
  DropPendingException();
  ClearCallStack();
  // The lifetime publisher, a member, announces the end to weak pointers.
}

void ZenExecInst::SetReportCaughtExceptions(bool value) {
  reportCaughtExceptions.store(value);
}

bool ZenExecInst::GetReportCaughtExceptions() {
  return reportCaughtExceptions.load();
}

// Thread ----------------------------------------------------------------------

void ZenExecInst::StartThread() {
  runGate.SetState(true);
  startGate.SetState(true);
  startPending.store(true);
  startedGate.SetState(true);
  if (!taskExecutor)
    throw ZenException(__FILE__, __LINE__, 21051,
                       ZbTranslate("Starting a new thread failed."));
  std::weak_ptr<ZenExecInst> weak = weak_from_this();
  taskExecutor->Post([weak] {
    if (std::shared_ptr<ZenExecInst> self = weak.lock()) {
      ZenExecInst *inst = self.get();
      // The loop holds its own reference and drops it as it leaves.
      inst->ThreadLoop();
    }
  });
  startedGate.Wait();
}

bool ZenExecInst::IsLoopRunning() const { return threadId.load() != -1; }

bool ZenExecInst::IsOnOwnThread() const {
  int64_t id = threadId.load();
  return id != -1 && id == CallingThreadId();
}

void ZenExecInst::Terminate() {
  if (threadId.load() == -1)
    return;
  terminateFlag.store(true);
  stopMode.store(StopNone);
  endedGate.SetState(true);
  // Wherever the loop waits, it must see the flag.
  startPending.store(false);
  startGate.Signal();
  resumeGate.Signal();
  runGate.Signal();
  if (!IsOnOwnThread())
    endedGate.Wait();
}

// Control -----------------------------------------------------------------------

ZenExecInst::MainInstRef::~MainInstRef() {
  if (counted)
    main->LeaveSubThreadCall();
}

ZenExecInst::MainInstRef ZenExecInst::LockedMainInst() {
  std::recursive_mutex *lock = GetMainInstLock();
  if (!lock)
    return MainInstRef(GetMainInst(), false);
  Guard guard(*lock);
  return MainInstRef(GetMainInst(), false);
}

void ZenExecInst::RecordStopMode(int mode) {
  int recorded = stopMode.load();
  while (mode > recorded && !stopMode.compare_exchange_weak(recorded, mode)) {
  }
}

void ZenExecInst::ClearRunToLine() {
  ZenProcLine *line = runToLine.exchange(nullptr);
  if (line)
    line->SetRunToMarker(nullptr);
}

bool ZenExecInst::IsNothingLeft() const {
  // On the instance's own thread, the frames change only on this thread or
  // under the edit mutex, which a step holds: no instance lock needed.
  std::unique_lock<std::recursive_mutex> guard(instLock, std::defer_lock);
  if (LoopInstOfCallingThread() != this)
    guard.lock();
  ZenProcCall *current = innermost.load();
  if (!current || !current->IsBound())
    return true;
  if (!current->GetCaller() && !current->GetCurrentLine())
    return true;
  return terminateFlag.load();
}

void ZenExecInst::StartRun(int mode, bool fromUser) {
  if (mode == RunNone)
    return;
  MainInstRef main = LockedMainInst();
  if (!main)
    return;
  bool wasExecuting;
  {
    Guard guard(instLock);
    wasExecuting = executingMark.load() && IsActive();
  }
  bool othersBusy = false;
  if (fromUser) {
    othersBusy = main->GetInRunCount() != 0 || main->GetRunningCount() != 0;
    main->ReleaseOtherThreads(mode, this);
  }
  if (IsNothingLeft()) {
    if (executionState.load() != StateFinished) {
      OnThreadEnd();
      stopMode.store(StopEnd);
      executionState.store(StateFinished);
    }
    ZenExecInst *active = main->GetActiveThread();
    if (active == this) {
      if (mode == RunContinuous)
        main->SetActiveThread(main->GetThreadId(), NotifyAlways);
      else
        main->SelectNextActiveThread(NotifyAlways);
    }
    if (othersBusy)
      Notify(this, ChangeRunWhileBusy, true);
    return;
  }
  {
    Guard guard(instLock);
    // A repeated step over or out while the previous one still executes.
    if (stopMode.load() == StopNone && mode == runMode.load() && wasExecuting &&
        (mode == RunStepOver || mode == RunStepOut))
      return;
    ZenProcCall *current = callStack.empty() ? nullptr : callStack.back();
    ZenProcedure *proc = current ? current->GetProcedure() : nullptr;
    if (proc && proc->IsLocked() && mode != RunContinuous)
      mode = RunStepOut;
    if (mode == RunStepInto || mode == RunStepIntoThread) {
      ZenProcLine *line = current ? current->GetCurrentLine() : nullptr;
      ZenProcedure *callee = line && line->IsProcedureCall()
                                 ? line->GetCalledProcedure()
                                 : nullptr;
      if (callee && callee->IsLocked())
        mode = RunStepOver;
    }
    runMode.store(mode);
    stopMode.store(StopNone);
    stepCount.store(0);
    targetLine.store(0);
    uint64_t depth = callStack.size();
    switch (mode) {
    case RunStepOver:
      targetDepth.store(depth);
      break;
    case RunStepInto:
    case RunStepIntoThread:
      targetDepth.store(depth + 1);
      break;
    case RunStepOut:
      targetDepth.store(depth - 1);
      break;
    case RunStepNext:
      targetDepth.store(depth);
      targetLine.store(current ? current->GetCurrentLineIndex() + 1 : 0);
      break;
    case RunContinuous:
      targetDepth.store(0);
      break;
    default:
      break;
    }
    if (!wasExecuting) {
      runStartTime.store(ZElapsedSeconds());
      if (IsProfilerActive() && startProcedure)
        startProcedure->BeginRunTimeMeasurement();
      executionState.store(StateRunning);
      main->IncrementInRun();
    }
  }
  if (othersBusy)
    Notify(this, ChangeRunWhileBusy, true);
  if (wasExecuting)
    return;
  if (pauseFlag.load())
    resumeGate.SetState(true);
  bool counted = false;
  {
    Guard guard(instLock);
    if (!terminateFlag.load() && !executingMark.load()) {
      executingMark.store(true);
      counted = true;
    }
  }
  if (counted)
    main->IncrementRunning(this);
  runGate.Signal();
  Guard guard(instLock);
  activeCall = nullptr;
}

void ZenExecInst::RunToLine(ZenProcedure *procedure, ZenProcCall *call,
                            int lineIndex, bool executeTarget) {
  if (!procedure)
    return;
  if (executeTarget) {
    bool standsThere;
    {
      Guard guard(instLock);
      ZenProcCall *current = callStack.empty() ? nullptr : callStack.back();
      standsThere = current &&
                    (call ? current == call
                          : current->GetProcedure() == procedure) &&
                    current->GetCurrentLineIndex() == lineIndex;
    }
    if (standsThere) {
      StartRun(RunStepOver, true);
      return;
    }
  }
  uint64_t count = procedure->GetLineCount();
  if (lineIndex < 0 || static_cast<uint64_t>(lineIndex) >= count) {
    if (count == 0)
      return;
    lineIndex = static_cast<int>(count - 1);
    executeTarget = true;
  }
  ZenProcLine *line = procedure->GetLine(static_cast<uint64_t>(lineIndex));
  if (!line)
    return;
  ZenProcLine *target = ExecutableFrom(line);
  ClearRunToLine();
  if (call) {
    target->SetRunToMarker(call);
    int index = GetCallIndex(call);
    targetDepth.store(index < 0 ? ~uint64_t(0) : static_cast<uint64_t>(index));
  } else {
    target->SetRunToMarker(ZenProcLine::RunToAnyCall());
    targetDepth.store(0);
  }
  runToLine.store(target);
  StartRun(executeTarget ? RunThroughLine : RunUntilLine, true);
}

void ZenExecInst::StopAfterCall(ZenProcCall *call) {
  if (!call || !call->GetProcedure())
    return;
  int index = call->GetCurrentLineIndex();
  ZenProcLine *next =
      call->GetProcedure()->GetLine(static_cast<uint64_t>(index + 1));
  if (!next)
    return;
  StopAfterLine(call, ExecutableFrom(next));
}

void ZenExecInst::StopAfterLine(ZenProcCall *call, ZenProcLine *line) {
  ClearRunToLine();
  line->SetRunToMarker(call);
  runToLine.store(line);
  int index = GetCallIndex(call);
  targetDepth.store(index < 0 ? ~uint64_t(0) : static_cast<uint64_t>(index));
}

void ZenExecInst::RequestStop(int mode) {
  if (!IsActive() || stopMode.load() != StopNone || terminateFlag.load()) {
    RecordStopMode(mode);
    return;
  }
  int run = runMode.load();
  if (mode == StopOtherThread && (run == RunStepInto || run == RunStepIntoThread))
    return;
  ClearRunToLine();
  RecordStopMode(mode);
  resumeGate.Signal();
}

void ZenExecInst::Continue(bool releaseGates) {
  if (releaseGates) {
    if (startPending.exchange(false)) {
      startGate.Signal();
      return;
    }
    resumeGate.Signal();
  }
  MarkExecuting();
  runGate.Signal();
}

void ZenExecInst::SetPaused(bool paused) {
  pauseFlag.store(paused);
  if (paused)
    resumeGate.SetState(true);
  else
    resumeGate.Signal();
}

void ZenExecInst::WaitWhilePaused() {
  int remembered = executionState.exchange(StateWaiting);
  {
    ZenExecInstEditMutex *edits = ZenExecInstEditMutex::Instance();
    ZenExecInstEditMutex::RelockGuard relock;
    if (edits)
      relock = edits->TemporarilyUnlock();
    resumeGate.Wait();
  }
  executionState.store(remembered);
}

void ZenExecInst::MarkExecuting() {
  {
    Guard guard(instLock);
    if (terminateFlag.load() || executingMark.load())
      return;
    executingMark.store(true);
  }
  if (MainInstRef main = LockedMainInst())
    main->IncrementRunning(this);
}

void ZenExecInst::UnmarkExecuting() {
  if (!executingMark.exchange(false))
    return;
  if (MainInstRef main = LockedMainInst())
    main->DecrementRunning(this);
}

bool ZenExecInst::IsRunningIn(int mode) {
  for (;;) {
    if (stopMode.load() != StopNone || terminateFlag.load())
      return false;
    if (mode == -1 && pauseFlag.load()) {
      WaitWhilePaused();
      continue;
    }
    int state = executionState.load();
    return mode == 1 ? state == StateRunning : mode != 0 && state > 2;
  }
}

int ZenExecInst::GetSubThreadRunMode() {
  Guard guard(instLock);
  if (runMode.load() == RunContinuous || targetDepth.load() < callStack.size())
    return RunContinuous;
  ZenProcCall *current = callStack.empty() ? nullptr : callStack.back();
  ZenProcLine *line = current ? current->GetCurrentLine() : nullptr;
  return line && line->IsProcedureCall() ? RunStepIntoThread : RunNone;
}

int ZenExecInst::ExecuteSingleLine(ZenProcCall *call, ZenProcLine *line) {
  if (!call || !line)
    return 1;
  OnRunFinished();
  bool pushed = sysInfoHandle && ZPushTSPSysInfoHandle(sysInfoHandle) == 0;
  runStartTime.store(ZElapsedSeconds());
  runMode.store(RunSingleLine);
  stepCount.store(1);
  struct Restore {
    ZenExecInst *inst;
    bool pushed;
    ~Restore() {
      inst->runEndTime.store(ZElapsedSeconds());
      if (pushed)
        ZPopTSPSysInfoHandle();
    }
  } restore{this, pushed};
  return line->Execute(call);
}

void ZenExecInst::SetGiveError(bool value) {
  if (giveError.exchange(value) != value)
    Notify(this, ChangeGiveError, true);
}

void ZenExecInst::CloseTiming(ZenProcCall *call, bool force) {
  if (!call)
    return;
  if (!force && call->IsTimingOn() && call->GetTimestamp(2) >= call->GetTimestamp(1))
    return;
  if (call->IsTimingOn() || !force) {
    double now = ZbLineClock::Now();
    call->SetTimestamp(2, now);
    call->SetTimestamp(3, now);
  }
  if (call->IsCountingOn())
    if (ZenProcLine *line = call->GetCurrentLine())
      line->IncrementExecutionCount();
}
