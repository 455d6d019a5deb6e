//===- ZenExecInst.h - One interpreter thread of a program ------*- C++ -*-===//
//
// An execution instance runs one interpreter loop on a worker thread of the
// program's task executor and keeps a stack of call frames. It is always
// owned by a shared pointer so that frames and the loop can reach it through
// weak references and never dangle when it ends on another thread. The main
// instance of a program and the par_start instances fill the operations
// that differ: which program, which main instance and the per-program
// settings and channels, which the main instance keeps.
//
// Stop modes, run modes and execution states are plain integers; where two
// stop requests meet, the larger stop mode remains.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENEXECINST_H
#define ZENGINE_EXECUTION_ZENEXECINST_H

#include "infra/notify/ZbPublisher.h"
#include "infra/threads/ZbWaitCondition.h"

#include <zarvik/zproc.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ZbTaskExecutor;
class ZenDeadLockContext;
class ZenException;
class ZenExceptionContext;
class ZenExecInstMain;
class ZenExecutionContext;
class ZenProcCall;
class ZenProcedure;
class ZenProcLine;
class ZenProgram;

/// The name of a stop mode; "unknown stop mode" for other codes.
std::string GetStopModeName(int stopMode);

class ZenExecInst : public std::enable_shared_from_this<ZenExecInst> {
public:
  /// Why the instance stops (0 while no stop is requested).
  enum StopMode : int {
    StopNone = 0,
    StopFrame = 1,
    StopOtherThread = 2,
    StopUser = 3,
    StopOperator = 4,
    StopTargetReached = 5,
    StopBreakpoint = 6,
    StopException = 7,
    StopBlocked = 8,
    StopEnd = 9,
    StopReset = 10,
    StopAbort = 11,
    StopKill = 12,
    StopSilently = 13,
  };
  /// What run the user or the program asked for.
  enum RunMode : int {
    RunNone = 0,
    RunStepOver = 1,
    RunStepInto = 2,
    RunStepIntoThread = 3,
    RunSingleLine = 4,
    RunStepOut = 6,
    RunStepNext = 7,
    RunContinuous = 8,
    RunUntilLine = 9,
    RunThroughLine = 10,
  };
  /// Values above 2 mean active.
  enum ExecState : int {
    StateStopped = 0,
    StateFinished = 1,
    StateRunning = 4,
    StateWaiting = 5,
  };
  /// Changes published through Notify; the object is the instance.
  enum ChangeCode : int {
    ChangeRunWhileBusy = 1004,
    ChangeFrameLeft = 1007,
    ChangeCallReset = 1010,
    ChangeExit = 1011,
    ChangeActiveCall = 1012,
    ChangeCallAborted = 1013,
    ChangeCallPushed = 1014,
    ChangeCallReturned = 1015,
    ChangeRunBegins = 1021,
    ChangeRunEnded = 1022,
    ChangeDeadLock = 1023,
    ChangeGiveError = 1031,
  };
  /// Modes of ActivateCall, MakeActiveThread and SetActiveThread: always
  /// notify, never, or only while the instance does not run.
  enum NotifyMode : int { NotifyNever = 0, NotifyAlways = 1, NotifyIdle = -1 };

  virtual ~ZenExecInst();
  ZenExecInst(const ZenExecInst &) = delete;
  ZenExecInst &operator=(const ZenExecInst &) = delete;

  /// The channel that weak pointers to the instance subscribe to; it only
  /// announces the instance's end.
  ZbPublisher &GetPublisher() { return lifetimePublisher; }
  ZenProcedure *GetStartProcedure() const { return startProcedure; }
  ZbTaskExecutor *GetTaskExecutor() const { return taskExecutor; }

  // Filled by the main and the par_start instance -------------------------
  virtual ZenProgram *GetProgram() const = 0;
  virtual std::string GetDisplayName() const = 0;
  virtual bool IsMainInst() const = 0;
  virtual ZenExecInstMain *GetMainInst() = 0;
  /// The lock to hold around GetMainInst; null when none is needed.
  virtual std::recursive_mutex *GetMainInstLock() = 0;
  virtual void Reset() = 0;
  /// The end of a run, on the instance's thread.
  virtual void OnRunFinished();
  virtual void OnThreadEnd() {}
  /// Names of the exception-data layout in order; answers their number.
  virtual int GetExceptionDataNames(std::vector<std::string> &out) = 0;
  /// The exception-data layout (codes 0 to 7 by default); answers its
  /// length.
  virtual int GetExceptionDataFields(std::vector<int> &out) = 0;
  virtual bool GetUpdateCallStack() const = 0;
  virtual bool GetUpdatePc() const = 0;
  virtual void SetUpdatePc(bool value) = 0;
  virtual bool GetUpdateTime() const = 0;
  virtual void SetUpdateTime(bool value) = 0;
  virtual bool GetReservedFlag() const = 0;
  virtual bool IsProfilerActive() const = 0;
  /// When set, stop lines do not stop.
  virtual bool GetStopOverride() const = 0;
  virtual double GetStopOverrideTime() const = 0;
  virtual double GetWaitOverrideTime() const = 0;
  /// 0 as written, 1 exactly, 2 at most, 3 at least the override time.
  virtual int GetWaitOverrideMode() const = 0;
  /// The waiting counter (a wait counts in with true, out with false).
  virtual bool IsCounterPositive() = 0;
  virtual void AdjustCounter(bool up) = 0;
  /// The channels deliver synchronously. A caller that reads the answer
  /// afterwards holds its own reference to the context; a context nobody
  /// holds is deleted after delivery.
  virtual void PublishDeadLock(ZenDeadLockContext *context) = 0;
  virtual void PublishException(ZenExceptionContext *context) = 0;
  virtual void PublishExecution(ZenExecutionContext *context) = 0;
  /// Publishes `code` about `object`; without force dropped while any
  /// instance of the program runs, unless the call stack is shown live.
  virtual void Notify(ZenExecInst *object, int code, bool force) = 0;

  // Thread ------------------------------------------------------------------
  /// Posts the loop to the task executor and waits until it runs.
  void StartThread();
  /// True while the loop runs (the thread id is set).
  virtual bool IsLoopRunning() const;
  /// Whether the calling thread is the instance's own thread.
  virtual bool IsOnOwnThread() const;
  /// The operating-system id of the loop's thread; -1 while none.
  int64_t GetThreadId() const { return threadId.load(); }
  /// The instance whose thread loop runs on the calling thread, or null.
  /// Inline: frames ask it several times in every step.
  static ZenExecInst *LoopInstOfCallingThread() { return s_loopInst; }
  /// Ends the loop and waits for it; returns at once when none runs.
  void Terminate();
  bool IsTerminating() const { return terminateFlag.load(); }
  Zsysinfo_handle GetSysInfoHandle() const { return sysInfoHandle; }

  // Control -------------------------------------------------------------------
  virtual int GetStopMode() const { return stopMode.load(); }
  virtual int GetRunMode() const { return runMode.load(); }
  virtual int GetExecutionState() const { return executionState.load(); }
  /// Set while the instance counts as running in its main instance.
  virtual bool IsExecuting() const { return executingMark.load(); }
  bool IsActive() const { return GetExecutionState() > 2; }
  bool IsPaused() const { return pauseFlag.load(); }
  uint64_t GetTargetDepth() const { return targetDepth.load(); }
  int GetTargetLine() const { return targetLine.load(); }
  ZenProcLine *GetRunToLine() const { return runToLine.load(); }
  int GetStepCount() const { return stepCount.load(); }
  double GetRunStartTime() const { return runStartTime.load(); }
  double GetRunEndTime() const { return runEndTime.load(); }

  /// Returns at once; the instance's own thread does the work.
  void StartRun(int runMode, bool fromUser);
  /// Runs until `lineIndex` of `procedure` is reached in `call` (any call
  /// when null); with `executeTarget` that line runs too.
  void RunToLine(ZenProcedure *procedure, ZenProcCall *call, int lineIndex,
                 bool executeTarget);
  /// Stops at the line after the call's current line, or when the call
  /// has returned.
  void StopAfterCall(ZenProcCall *call);
  /// Acts only while the instance runs; the larger stop mode remains.
  virtual void RequestStop(int stopMode);
  /// Lets the loop into its first pass, or on into the next run.
  void Continue(bool releaseGates);
  void SetPaused(bool paused);
  /// Waits at the resume gate with the program-edit mutex released.
  void WaitWhilePaused();
  void MarkExecuting();
  void UnmarkExecuting();
  bool IsRunningIn(int mode);
  /// The run mode a thread started by a par_start line here receives.
  int GetSubThreadRunMode();
  /// Executes one line at once, outside the loop; 1 without call or line.
  int ExecuteSingleLine(ZenProcCall *call, ZenProcLine *line);
  void SetGiveError(bool value);
  bool GetGiveError() const { return giveError.load(); }

  /// Whether caught exceptions are reported as well (the negation of the
  /// setting "ExpUserSuppressErrMsgBox").
  static void SetReportCaughtExceptions(bool value);
  static bool GetReportCaughtExceptions();

  // Loop and stepping -------------------------------------------------------
  /// The task that StartThread posts; runs until the instance terminates.
  void ThreadLoop();
  /// One step of the current frame, under the program-edit mutex.
  void ExecuteStep();
  bool IsStepTargetReached() const;
  /// Catches the exception in an enclosing try block, reports it, or
  /// stops the run.
  void HandleException(const ZenException &exception);
  /// The exception that the last try block caught; null when none.
  const ZenException *GetPendingException() const;
  void DropPendingException();
  virtual void DetachPendingExceptionCall(ZenProcCall *call);

  // Call stack ----------------------------------------------------------------
  /// Pushes a frame of `procedure` and publishes 1014 (also without one).
  ZenProcCall *PushCall(ZenProcedure *procedure);
  /// PushCall without the notification.
  ZenProcCall *PushFirstCall(ZenProcedure *procedure);
  /// Never pops the bottom frame.
  void PopCall(bool clearCalleeMark);
  /// Pops down to `call` (down to the bottom frame when it is absent).
  void UnwindTo(ZenProcCall *call);
  void ClearCallStack();
  /// GUI thread only.
  void ResetProcCall(ZenProcCall *call);
  /// GUI thread only.
  void AbortProcCall(ZenProcCall *call, bool resetAtBottom);
  /// Pops the frames above `call` when its callee mark is set.
  virtual void ReturnToCall(ZenProcCall *call);
  ZenProcCall *FindCall(ZenProcedure *procedure);
  ZenProcCall *FindCallChecked(ZenProcedure *procedure);
  /// The frame at `index` from the bottom; null when out of range.
  ZenProcCall *GetCall(int index) const;
  /// The index from the bottom; -1 when absent.
  int GetCallIndex(const ZenProcCall *call) const;
  size_t GetCallDepth() const;
  /// Calls `visit` with the frames, bottom first, under the instance lock,
  /// so that none is popped meanwhile (views that copy the stack use it).
  void VisitCallStack(
      const std::function<void(const std::vector<ZenProcCall *> &)> &visit) const {
    std::lock_guard<std::recursive_mutex> guard(instLock);
    visit(callStack);
  }
  /// The innermost frame of the call stack; null when empty.
  virtual ZenProcCall *GetInnermostCall() const;
  /// The current frame's program counter.
  ZenProcLine *GetCurrentLine() const;
  ZenProcCall *GetActiveCall() const;
  /// Makes `call` the shown frame (a frame of another instance is ignored).
  virtual void ActivateCall(ZenProcCall *call, int notifyMode);
  virtual void MakeActiveThread(int notifyMode = NotifyAlways);
  /// 1 top frame, 2 waiting for a callee (active thread), 3 other thread.
  void CollectProcedureMarks(bool activeThread,
                             std::map<ZenProcedure *, int> &marks) const;

protected:
  /// Does not start the thread: the subclass pushes the first frame,
  /// registers itself, then calls StartThread and Continue(true).
  explicit ZenExecInst(ZenProcedure *startProcedure = nullptr,
                       ZbTaskExecutor *executor = nullptr);

  void SetStartProcedure(ZenProcedure *procedure) { startProcedure = procedure; }
  void SetRunMode(int mode) { runMode.store(mode); }
  void SetExecutionState(int state) { executionState.store(state); }
  /// Records the larger of the recorded and the given stop mode.
  void RecordStopMode(int mode);
  void ClearStopMode() { stopMode.store(StopNone); }
  void SetPauseFlag(bool paused) { pauseFlag.store(paused); }
  /// The main instance, kept alive for as long as the reference lives: a
  /// par_start thread's call is counted, so that the main instance's
  /// destruction waits for it.
  class MainInstRef {
  public:
    MainInstRef() = default;
    MainInstRef(ZenExecInstMain *main, bool counted)
        : main(main), counted(counted) {}
    MainInstRef(MainInstRef &&other) noexcept
        : main(other.main), counted(other.counted) {
      other.main = nullptr;
      other.counted = false;
    }
    MainInstRef &operator=(MainInstRef &&) = delete;
    ~MainInstRef();
    explicit operator bool() const { return main != nullptr; }
    ZenExecInstMain *operator->() const { return main; }
    ZenExecInstMain *get() const { return main; }

  private:
    ZenExecInstMain *main = nullptr;
    bool counted = false;
  };
  /// The main instance under the lock that GetMainInstLock names.
  virtual MainInstRef LockedMainInst();
  /// Nothing left to execute: no frame, or only an ended bottom frame.
  bool IsNothingLeft() const;
  void ClearRunToLine();
  /// Closes the frame's timing; `force` skips the comparison.
  static void CloseTiming(ZenProcCall *call, bool force);
  /// Visits the frames from the bottom under the instance lock.
  template <class Visit> void ForEachCall(Visit visit) const {
    std::lock_guard<std::recursive_mutex> guard(instLock);
    for (ZenProcCall *call : callStack)
      visit(call);
  }
  /// Sets the terminate flag together with a stop mode (par_start kill).
  void SetTerminateFlag() { terminateFlag.store(true); }

  mutable std::recursive_mutex instLock;
  /// Taken by a par_start instance around its terminate flag and stop mode.
  std::recursive_mutex terminateLock;

private:
  // The instance whose loop this thread runs; the loop keeps it alive.
  static thread_local ZenExecInst *s_loopInst;

  /// The exception a try block caught, its frame and the catch line.
  struct PendingCatch {
    std::shared_ptr<const ZenException> exception;
    ZenProcCall *call;
    ZenProcLine *catchLine;
  };
  void StopAfterLine(ZenProcCall *call, ZenProcLine *line);
  bool IsStepTargetReachedLocked() const;
  int StepResultToStop(ZenProcCall *call);

  ZbPublisher lifetimePublisher;
  ZenProcedure *startProcedure;
  std::vector<ZenProcCall *> callStack;
  // The top of callStack, readable without instLock; written with it.
  std::atomic<ZenProcCall *> innermost{nullptr};
  // Whether pendingCatch is set, so that a step without one takes no lock.
  std::atomic<bool> hasPendingCatch{false};
  ZenProcCall *activeCall = nullptr;
  std::atomic<uint64_t> targetDepth{0};
  std::atomic<int> targetLine{0};
  std::atomic<ZenProcLine *> runToLine{nullptr};
  std::atomic<int> runMode{RunNone};
  std::atomic<int> stopMode{StopNone};
  std::atomic<int> executionState{StateStopped};
  std::atomic<bool> executingMark{false};
  std::atomic<bool> pauseFlag{false};
  std::atomic<bool> giveError{true};
  std::unique_ptr<PendingCatch> pendingCatch;
  mutable std::recursive_mutex pendingLock;
  std::atomic<double> runStartTime{0};
  std::atomic<double> runEndTime{0};
  std::atomic<int> stepCount{0};
  std::atomic<int64_t> threadId{-1};
  Zsysinfo_handle sysInfoHandle = nullptr;
  ZbWaitCondition startedGate;
  ZbWaitCondition startGate;
  ZbWaitCondition runGate;
  ZbWaitCondition endedGate;
  ZbWaitCondition resumeGate;
  std::atomic<bool> terminateFlag{false};
  std::atomic<bool> startPending{false};
  ZbTaskExecutor *taskExecutor;
};

#endif
