//===- ZenExecInstLoop.cpp - The interpreter loop and its steps ----------===//

#include "execution/ZenExecInst.h"

#include "codemodel/procedures/ZenPendingRefresh.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExceptionContext.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZenProcCall.h"
#include "execution/ZenProcCallPool.h"
#include "infra/ZenException.h"

#include <zarvik/zproc.h>

#include <chrono>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;


ZenExecInstEditMutex::LockGuard LockEdits() {
  ZenExecInstEditMutex *edits = ZenExecInstEditMutex::Instance();
  return edits ? edits->Lock() : ZenExecInstEditMutex::LockGuard();
}

ZenExecInstEditMutex::RelockGuard UnlockEdits() {
  ZenExecInstEditMutex *edits = ZenExecInstEditMutex::Instance();
  return edits ? edits->TemporarilyUnlock()
               : ZenExecInstEditMutex::RelockGuard();
}

/// Frames whose release waited for the instance's thread go back to their
/// procedures' pools, and edits put off while procedures ran take effect:
/// every such frame entered its procedure into the pending-refresh set.
void ProcessPendingFrameReleases() {
  try {
    ZenFlushPendingRefresh(ZenPendingRefreshSet::Instance());
  } catch (const std::exception &) {
    // The procedures not reached stay in the set for the next run's end;
    // the loop must go on either way.
  }
}

/// How long a thread keeps the edit lock after it first saw a waiter.
/// Interpreter threads that all want it would otherwise pass it on after
/// every step, and waking a sleeping thread costs far more than a step; an
/// editor does not notice waiting this long.
constexpr std::chrono::microseconds kHandOverSlice{200};

/// Whether a thread that has seen a waiter since `wantedSince` (zero when
/// it has not yet) hands the lock over now.
bool HandOverSliceEnded(std::chrono::steady_clock::time_point &wantedSince) {
  auto now = std::chrono::steady_clock::now();
  if (wantedSince == std::chrono::steady_clock::time_point{}) {
    wantedSince = now;
    return false;
  }
  if (now - wantedSince < kHandOverSlice)
    return false;
  wantedSince = {};
  return true;
}

} // namespace

thread_local ZenExecInst *ZenExecInst::s_loopInst = nullptr;

void ZenExecInst::ThreadLoop() {
  std::shared_ptr<ZenExecInst> self = shared_from_this();
  s_loopInst = this;
  ZenExecInstEditMutex *edits = ZenExecInstEditMutex::Instance();
  if (edits)
    edits->RegisterThread();
  threadId.store(ZenExecInstEditMutex::CurrentThreadId());
  ZCreateTSPSysInfoHandle(&sysInfoHandle);
  startedGate.Signal();
  startGate.Wait();
  while (!terminateFlag.load()) {
    runGate.Wait();
    runGate.SetState(true);
    if (terminateFlag.load())
      break;
    Notify(this, ChangeRunBegins, false);
    {
      // The edit lock stays held from step to step until another thread
      // waits for it: that thread then gets it between two steps, at most a
      // short slice later, and this one queues behind it for its next step.
      ZenExecInstEditMutex::LockGuard guard;
      std::chrono::steady_clock::time_point wantedSince{};
      while (!terminateFlag.load()) {
        if (!guard.HoldsLock())
          guard = LockEdits();
        if (stopMode.load() != StopNone || terminateFlag.load() || !IsActive())
          break;
        if (pauseFlag.load()) {
          int remembered = executionState.exchange(StateWaiting);
          {
            ZenExecInstEditMutex::RelockGuard relock = UnlockEdits();
            resumeGate.Wait();
          }
          executionState.store(remembered);
          if (stopMode.load() != StopNone || terminateFlag.load() ||
              remembered <= 2)
            break;
        }
        ExecuteStep();
        ZenProcCall *current = GetInnermostCall();
        if (current && current->IsExecInstActive())
          current->NotifyCallChange(ZenProcCall::CounterSet, false);
        ZenExecInstEditMutex *asked = ZenExecInstEditMutex::Instance();
        if (!asked || !asked->IsWanted())
          wantedSince = {};
        else if (HandOverSliceEnded(wantedSince))
          guard = ZenExecInstEditMutex::LockGuard();
      }
    }
    OnRunFinished();
    bool counted;
    {
      // A run started meanwhile keeps the instance counted as running.
      Guard guard(instLock);
      counted = executingMark.load() && !IsActive();
      if (counted)
        executingMark.store(false);
    }
    if (counted)
      if (MainInstRef main = LockedMainInst())
        main->DecrementRunning(this);
  }
  threadId.store(-1);
  ZClearTSPSysInfoHandle(sysInfoHandle);
  sysInfoHandle = nullptr;
  bool kill = stopMode.load() == StopKill;
  if (kill)
    ClearCallStack();
  if (edits)
    edits->UnregisterThread();
  UnmarkExecuting();
  s_loopInst = nullptr;
  if (!kill)
    endedGate.Signal();
  // `self` goes last; when it was the last reference the instance ends here.
}

bool ZenExecInst::IsStepTargetReachedLocked() const {
  uint64_t depth = callStack.size();
  uint64_t target = targetDepth.load();
  if (target == 0)
    return false; // no stack is shallower, and an empty one has no line
  if (depth < target)
    return true;
  if (depth != target || callStack.empty())
    return false;
  return callStack.back()->GetCurrentLineIndex() >= targetLine.load();
}

bool ZenExecInst::IsStepTargetReached() const {
  if (targetDepth.load() == 0)
    return false;
  Guard guard(instLock);
  return IsStepTargetReachedLocked();
}

void ZenExecInst::ExecuteStep() {
  if (IsNothingLeft()) {
    RequestStop(StopTargetReached);
    return;
  }
  try {
    ZenProcCall *catchCall = nullptr;
    ZenProcLine *catchLine = nullptr;
    if (hasPendingCatch.load()) {
      Guard guard(pendingLock);
      if (pendingCatch) {
        catchCall = pendingCatch->call;
        catchLine = pendingCatch->catchLine;
      }
    }
    if (catchCall && !catchCall->IsFinished()) {
      if (catchCall != GetInnermostCall())
        CloseTiming(catchCall, true);
      catchCall->SetCurrentLine(catchLine, false, true);
      if (IsStepTargetReached()) {
        RequestStop(StopTargetReached);
        return;
      }
    }
    ++stepCount;
    ZenProcCall *current = GetInnermostCall();
    int result = current->ExecuteStep();
    while (result == ZenProcCall::StepReturned) {
      current = GetInnermostCall();
      if (!current->GetCaller()) {
        bool reached = IsStepTargetReached();
        RequestStop(reached ? StopTargetReached : StopEnd);
        // The program's run is over: the next run is measured anew.
        ZenProcedure *procedure = current->GetProcedure();
        if (IsProfilerActive() && procedure && procedure->IsMain())
          procedure->MarkRunTimeMeasurementStopped();
        return;
      }
      PopCall(false);
      current = GetInnermostCall();
      result = current->ExecuteStep();
      Notify(this, ChangeCallReturned, false);
    }
    // A call line may have pushed its callee: the stop concerns that frame.
    current = GetInnermostCall();
    switch (result) {
    case ZenProcCall::StepSubThreadDone:
      RequestStop(StopEnd);
      return;
    case ZenProcCall::StepStop:
      if (int mode = StepResultToStop(current))
        RequestStop(mode);
      return;
    case ZenProcCall::StepBlocked:
      if (stopMode.load() != StopNone)
        return;
      RequestStop(StopBlocked);
      if (MainInstRef main = LockedMainInst())
        main->SelectNextActiveThread(NotifyAlways);
      return;
    case ZenProcCall::StepInterrupted:
      if (stopMode.load() == StopNone)
        RequestStop(StopUser);
      CloseTiming(current, false);
      return;
    default:
      if (IsStepTargetReached())
        RequestStop(StopTargetReached);
      return;
    }
  } catch (const ZenException &exception) {
    HandleException(exception);
  } catch (const ZbException &exception) {
    HandleException(ZenException(exception));
  } catch (const std::exception &exception) {
    HandleException(
        ZenException(__FILE__, __LINE__, 21002, std::string(exception.what())));
  }
}

int ZenExecInst::StepResultToStop(ZenProcCall *call) {
  ZenProcLine *line = call ? call->GetCurrentLine() : nullptr;
  if (runMode.load() == RunThroughLine && line && line == runToLine.load()) {
    // Executes the target line as one step over; no stop now.
    StartRun(RunStepOver, false);
    return StopNone;
  }
  if (call && call->GetStopAfterLine())
    return StopBreakpoint;
  if (!line)
    return StopFrame;
  if (line->StopsExecution(call))
    return StopOperator;
  ZenProcCall *marker = line->GetRunToMarker();
  if (marker && (marker == ZenProcLine::RunToAnyCall() || marker == call))
    return StopTargetReached;
  if (line->CanExecute(false) && line->IsBreakpointActive())
    return StopBreakpoint;
  return StopFrame;
}

void ZenExecInst::OnRunFinished() {
  ZenExecInstEditMutex::LockGuard guard = LockEdits();
  if (!IsActive())
    return;
  MainInstRef main = LockedMainInst();
  int stop = stopMode.load();
  int newState = StateStopped;
  if (stop == StopKill || stop == StopSilently) {
    newState = stop == StopKill ? StateFinished : StateStopped;
  } else {
    ClearRunToLine();
    bool nothingLeft = IsNothingLeft();
    // One thread's stop stops its siblings, unless a sibling caused it.
    if (nothingLeft) {
      if (stop == StopTargetReached || stop == StopBreakpoint) {
        if (main)
          main->StopAll(StopOtherThread);
      } else {
        newState = StateFinished;
      }
    } else if (stop != StopOtherThread && main) {
      main->StopAll(StopOtherThread);
    }
    {
      Guard lock(instLock);
      if (IsProfilerActive() && startProcedure)
        startProcedure->EndRunTimeMeasurement();
      if (IsProfilerActive())
        for (ZenProcCall *call : callStack)
          if (call->HasCallee()) {
            CloseTiming(call, true);
            if (ZenProcLine *line = call->GetExecutingLine())
              line->AccumulateProfile(call);
          }
      CloseTiming(callStack.empty() ? nullptr : callStack.back(), false);
    }
    runEndTime.store(ZElapsedSeconds());
    if (main) {
      ZenExecInst *active = main->GetActiveThread();
      int run = runMode.load();
      if (newState == StateFinished && active == this && run == RunContinuous)
        main->SetActiveThread(main->GetThreadId(), NotifyAlways);
      else if (stop >= StopOperator && stop <= StopException &&
               run != RunStepIntoThread)
        main->SetActiveThread(GetThreadId(), NotifyAlways);
    }
    if (stop == StopEnd || newState == StateFinished)
      OnThreadEnd();
  }
  executionState.store(newState);
  if (main)
    main->DecrementInRun();
  guard = ZenExecInstEditMutex::LockGuard();
  Notify(this, ChangeRunEnded, false);
  if (main && main->GetRunningCount() == 1)
    ProcessPendingFrameReleases();
}

void ZenExecInst::HandleException(const ZenException &exception) {
  DropPendingException();
  ZenProcCall *catchCall = nullptr;
  ZenProcLine *catchLine = nullptr;
  {
    Guard guard(instLock);
    for (auto frame = callStack.rbegin(); frame != callStack.rend(); ++frame)
      if ((catchLine = (*frame)->FindCatchLine())) {
        catchCall = *frame;
        break;
      }
  }
  if (catchLine) {
    auto record = std::make_unique<PendingCatch>();
    record->exception = std::make_shared<const ZenException>(exception);
    record->call = catchCall;
    record->catchLine = catchLine;
    Guard guard(pendingLock);
    pendingCatch = std::move(record);
    hasPendingCatch.store(true);
    if (!GetReportCaughtExceptions())
      return;
  }
  ZenException report(exception);
  report.FetchExtendedErrorInfo();
  MakeActiveThread(NotifyAlways);
  bool activated = false;
  {
    Guard guard(instLock);
    ZenProcCall *current = callStack.empty() ? nullptr : callStack.back();
    if (current != activeCall) {
      activeCall = current;
      activated = true;
    }
  }
  if (activated)
    Notify(this, ChangeActiveCall, true);
  ZbSmartPtr<ZenExceptionContext> context(new ZenExceptionContext(report, this));
  PublishException(context.operator->());
  if (context->AsksForStop())
    RequestStop(StopException);
}

const ZenException *ZenExecInst::GetPendingException() const {
  Guard guard(pendingLock);
  return pendingCatch ? pendingCatch->exception.get() : nullptr;
}

void ZenExecInst::DropPendingException() {
  std::unique_ptr<PendingCatch> dropped;
  Guard guard(pendingLock);
  dropped.swap(pendingCatch);
  hasPendingCatch.store(false);
}

void ZenExecInst::DetachPendingExceptionCall(ZenProcCall *call) {
  Guard guard(pendingLock);
  if (pendingCatch && pendingCatch->call == call)
    pendingCatch->call = nullptr;
}
