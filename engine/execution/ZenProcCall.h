//===- ZenProcCall.h - One activation of a procedure ------------*- C++ -*-===//
//
// A call frame is the context every line and expression of one procedure
// call executes in. Its call id is its index in the procedure's frame pool
// and selects this call's variable instances. Frames are pooled per
// procedure: bound to an execution instance when a call begins, ended when
// it returns, then reused. The instance is reached only through a weak
// reference so that an instance ending on another thread never dangles.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENPROCCALL_H
#define ZENGINE_EXECUTION_ZENPROCCALL_H

#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenProcCallLines.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/ZbShared.h"
#include "infra/ZbSmartPtr.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class ZenExecInst;
class ZenExecInstSub;
class ZenException;
class ZenExecutionContext;
class ZenParseTree;
class ZenProcedure;
class ZenProcLine;

class ZenProcCall : public ZbShared {
public:
  /// Kinds published on the procedure's call publisher.
  enum ChangeKind : int { CounterSet = 1120, CallEnded = 1121 };

  /// A watched variable's change: copies of both values. The variable
  /// reference clears itself when the variable goes away.
  struct VariableChange {
    ZenVariableAutoRefPtr variable;
    ZenValueContainer oldValue;
    ZenValueContainer newValue;
  };

  ZenProcCall(ZenProcedure *procedure, uint64_t callIndex);
  ~ZenProcCall() override;
  ZenProcCall(const ZenProcCall &) = delete;
  ZenProcCall &operator=(const ZenProcCall &) = delete;

  ZenProcedure *GetProcedure() const { return procedure; }
  uint64_t GetCallIndex() const { return callIndex; }
  const std::string &GetDebugId() const { return debugId; }
  ZbPublisher &GetPublisher() { return lifetimePublisher; }

  // Life cycle ------------------------------------------------------------
  /// Starts a call: the counter goes to the first executable line and the
  /// caller is the instance's innermost frame. An instance without a shared
  /// owner throws std::bad_weak_ptr and leaves the frame unbound.
  void BindToExecInst(ZenExecInst *inst);
  void DetachFromExecInst();
  /// The frame leaves its instance's stack and returns to the pool.
  void EndCall();
  std::shared_ptr<ZenExecInst> GetExecInst() const;
  bool IsBound() const;

  // Instance queries; each answers as stated when the instance is gone --
  bool IsExecInstActive() const;
  bool IsExecInstExecuting() const;
  bool IsExecInstBusyElsewhere() const;
  bool IsOnExecInstThread() const;
  bool IsSubThreadRoot() const;
  /// Whether the running line must stop (true when the instance is gone).
  bool IsFinished() const;
  bool IsStopOverridden() const;
  /// The instance's run mode while no stop is requested; -1 once one is,
  /// and without instance. Asked on every pass of a loop.
  int GetRunModeWhileRunning() const;

  // Program counter ---------------------------------------------------------
  void SetCurrentLine(ZenProcLine *line, bool notify, bool direct);
  void SetCurrentLineIndex(int index, bool setExecuted);
  int GetCurrentLineIndex() const;
  ZenProcLine *GetCurrentLine() const;
  ZenProcLine *GetExecutingLine() const;
  void SetExecutingLine(ZenProcLine *line);
  ZenProcLine *GetCounterAnchor() const;
  bool IsAtProcedureCall() const;
  /// The catch line of the innermost try block around the counter.
  ZenProcLine *FindCatchLine() const;
  void OnLineChanged(ZenProcLine *line, bool direct);
  void OnLineRemoved(ZenProcLine *line, bool direct);

  // Caller and callee -----------------------------------------------------
  ZenProcCall *GetCaller() const { return caller; }
  bool HasCallee() const { return calleeMark.load(); }
  void SetCalleeMark(bool mark) { calleeMark.store(mark); }
  /// The callee takes the caller's second inherited value.
  void InheritFrom(const ZenProcCall &callerFrame);
  int64_t GetInheritedValue(int which) const {
    return which == 0 ? inheritedValue1 : inheritedValue2;
  }
  void SetInheritedValue(int which, int64_t value) {
    (which == 0 ? inheritedValue1 : inheritedValue2) = value;
  }

  // Presentation and notification -----------------------------------------
  /// Mode 1 shows the frame and its thread, 0 quietly, -1 with a
  /// notification only while the instance does not run.
  void ActivateInExecInst(int mode);
  void NotifyCallChange(int code, bool force);

  // Debugger and profiler state -------------------------------------------
  /// Records a change seen by a variable breakpoint. A locked procedure
  /// keeps no changes of its own: those of global variables go to the
  /// caller, the others are dropped.
  virtual void RecordVariableChange(ZenVariable *variable,
                                    const ZenValueContainer &oldValue,
                                    const ZenValueContainer &newValue);
  void ClearVariableChanges();
  std::vector<VariableChange> GetVariableChanges() const;
  /// The changes so far; clears them and the stop-after-line mark.
  std::vector<VariableChange> TakeVariableChanges();
  bool IsStoppedByVarBreakpoint() const { return GetStopAfterLine(); }
  bool GetStopAfterLine() const;
  void SetStopAfterLine(bool stop);
  /// Hands changes on to `parent` as a locked procedure's frame does.
  void SetParent(ZenProcCall *parent, bool forwardsChanges) {
    caller = parent;
    this->forwardsChanges = forwardsChanges;
  }

  /// Set while a procedure call line of this frame waits for its callee
  /// (the callee mark).
  bool IsInSubCall() const { return HasCallee(); }
  void SetInSubCall(bool on) { SetCalleeMark(on); }
  bool IsTimingOn() const { return timingOn; }
  void SetTimingOn(bool on) { timingOn = on; }
  bool IsCountingOn() const { return countingOn; }
  void SetCountingOn(bool on) { countingOn = on; }
  /// Line start, operator start, operator end, line end.
  double GetTimestamp(int which) const { return timestamps[which & 3]; }
  void SetTimestamp(int which, double seconds) { timestamps[which & 3] = seconds; }
  int64_t GetPeakAllocation() const { return peakAllocation; }
  void SetPeakAllocation(int64_t bytes) { peakAllocation = bytes; }

  /// The expression of dev_error_var while it is switched on.
  ZenParseTree *GetErrorVariable() const { return errorVariable.Get(); }
  const ZenTuple &GetErrorVariableIndex() const { return errorVariableIndex; }
  void SetErrorVariable(ZenParseTree *tree, const ZenTuple &index);

  // Pending refresh (codemodel/ZenPendingRefresh.cpp) ---------------------
  /// Puts the frame's release off while its instance executes on another
  /// thread: detaches it, sets release pending and enters its procedure
  /// into the pending-refresh set.
  void MarkRefreshPending();

  bool IsReleasePending() const { return releasePending.load(); }
  void SetReleasePending(bool pending) { releasePending.store(pending); }
  bool IsBeingReleased() const { return beingReleased.load(); }
  void SetBeingReleased(bool releasing) { beingReleased.store(releasing); }

  // Line execution and stepping (ZenProcCallStep.cpp) ----------------------
  /// Results of one step.
  enum StepResult : int {
    StepContinue = 0,
    StepReturned = 100,
    StepSubThreadDone = 101,
    StepStop = 102,
    StepBlocked = 103,
    StepInterrupted = 104,
  };
  /// Executes the line at the counter and moves the counter on.
  int ExecuteStep();
  /// The counter line's result; raised errors are thrown as ZenException.
  int ExecuteCurrentLine();
  /// The code of a swallowed error; rethrows a raised one.
  int HandleLineException(ZenException &exception);
  /// Writes the outputs back into the caller's call line; returns 100.
  int WriteBackOutputs();
  /// Executes `line` at once without moving the counter; 1 without
  /// instance or line.
  int ExecuteLineDirect(ZenProcLine *line);

  // Sub-threads started by par_start lines --------------------------------
  void AddSubThread(ZenExecInstSub *sub, ZenProcLine *line);
  void RemoveSubThread(ZenExecInstSub *sub);
  size_t GetSubThreadCount() const;
  ZenProcLine *GetSubThreadLine(ZenExecInstSub *sub) const;
  /// 0 unrestricted; 1 before, 2 on, 3 after the sub-thread's own lines
  /// (only for the bottom frame of a sub-thread).
  int ClassifySubThreadLine(ZenProcLine *line) const;
  /// Passes the sub-threads up to the caller, or kills them without one.
  void HandOverSubThreads();
  void DropSubThreadsFrom(ZenProcLine *line);
  void DropSubThreadsOfLine(ZenProcLine *line);
  /// True when the counter line went to a new sub-thread; false when this
  /// thread executes it itself (ZenProcCallParStart.cpp).
  bool StartParallelLine();
  /// True when this is a sub-thread's frame that has completed its line.
  bool IsSubThreadDone() const;

public:
  /// The instance for the length of a query: borrowed on its own thread,
  /// held through a shared reference on any other. Lines executed on every
  /// step use it instead of GetExecInst, which takes the frame's lock.
  class InstRef {
  public:
    explicit InstRef(const ZenProcCall &call);
    ZenExecInst *get() const { return raw; }
    ZenExecInst *operator->() const { return raw; }
    explicit operator bool() const { return raw != nullptr; }

  private:
    std::shared_ptr<ZenExecInst> held;
    ZenExecInst *raw;
  };

private:
  /// The instance without a shared reference: only on the instance's own
  /// loop thread, where the loop keeps it alive; null elsewhere.
  ZenExecInst *OwnThreadInst() const;

  std::shared_ptr<ZenExecInst> LockInst() const { return execInst.lock(); }
  void KillAllSubThreads();
  void DropSubThreads(ZenProcLine *line, bool onlyThisLine);
  /// Moves the counter without the side effects of SetCurrentLine.
  void MoveCounter(ZenProcLine *line, bool direct);
  /// The end-of-line work after ExecuteCurrentLine took the line in hand;
  /// a context handed to the user interface is published again as 1006.
  void FinishLineExecution(ZenProcLine *line, ZenExecutionContext *context);
  /// Operators of the window classes 1 and 4 to 7 go to the user interface.
  static bool NeedsUserInterface(const ZenProcLine *line);
  /// Stores the one-integer tuple `code` in the error variable.
  void StoreErrorCode(int64_t code);

  ZbPublisher lifetimePublisher;
  std::string debugId;
  ZenProcedure *procedure;
  uint64_t callIndex;
  std::atomic<bool> calleeMark{false};
  std::weak_ptr<ZenExecInst> execInst;
  std::atomic<ZenExecInst *> boundInst{nullptr}; // the instance execInst names
  std::atomic<bool> beingReleased{false};
  std::map<ZenExecInstSub *, ZenProcLine *> subThreads;
  mutable std::recursive_mutex subThreadLock;
  std::atomic<bool> releasePending{false};
  ZenProcCall *caller = nullptr;
  bool forwardsChanges = false;
  ZbAutoRefPtr<ZenParseTree> errorVariable;
  ZenTuple errorVariableIndex;
  std::atomic<bool> stopAfterLine{false};
  std::vector<VariableChange> changes;
  std::atomic<bool> hasChanges{false};
  ZbSmartPtr<ZbChangeContext> counterNotice; // the counter-set notice, reused by the own thread
  ZbSmartPtr<ZbChangeContext> endNotice;     // the call-ended notice, reused
  bool timingOn = false;
  bool countingOn = false;
  double timestamps[4] = {0, 0, 0, 0};
  int64_t peakAllocation = -1;
  int64_t inheritedValue1 = -1;
  int64_t inheritedValue2 = -1;
  mutable std::recursive_mutex lock;
  // Program counter, executing line and counter anchor. Declared after the
  // lock it takes when a line dies, so that it ends first.
  using Lines = ZenProcCallLines;
  ZenProcCallLines lines{lock};
};

/// A frame reference that clears itself when the frame goes away.
using ZenProcCallAutoRefPtr = ZbAutoRefPtr<ZenProcCall>;

#endif
