//===- ZenExecInstMain.h - The main interpreter thread of a program -*- C++ -*-===//
//
// The main instance runs the program's main procedure and is the program's
// hub for parallel execution and for what the user interface observes: the
// par_start instances and which thread is the active one, the counts of
// running instances, the per-program run settings and the five change
// channels. The par_start instances ask it for their settings and channels.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENEXECINSTMAIN_H
#define ZENGINE_EXECUTION_ZENEXECINSTMAIN_H

#include "execution/ZenExecInst.h"
#include "infra/threads/ZbReadWriteMutex.h"

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <vector>

class ZenExecInstSub;
class ZenTuple;

class ZenExecInstMain : public ZenExecInst {
public:
  /// Changes published by the main instance on its change channel.
  enum MainChangeCode : int {
    ChangeRunningStarted = 1001,
    ChangeAllStopped = 1002,
    ChangeStopAll = 1003,
    ChangeReset = 1010,
    ChangeActiveThread = 1017,
    ChangeSubThreadAdded = 1018,
    ChangeSubThreadRemoved = 1019,
    ChangeSubThreadsCleared = 1020,
    ChangeUpdatePc = 1026,
    ChangeUpdateTime = 1029,
    ChangeUpdateCallStack = 1030,
  };

  /// Builds the main instance of `program` (21030 without main
  /// procedure), registers it with the program and starts its loop.
  static std::shared_ptr<ZenExecInstMain> Create(ZenProgram *program,
                                                 ZbTaskExecutor *executor);
  ~ZenExecInstMain() override;

  /// The maximum number of par_start threads (setting "MaxSubthreadNum").
  static void SetMaxSubThreads(int count);
  static int GetMaxSubThreads();

  ZenProgram *GetProgram() const override { return program.load(); }
  /// The program ends before the instance: forget it.
  void DetachFromProgram() { program.store(nullptr); }
  /// The thread id in decimal followed by " (main)".
  std::string GetDisplayName() const override;
  bool IsMainInst() const override { return true; }
  ZenExecInstMain *GetMainInst() override { return this; }
  std::recursive_mutex *GetMainInstLock() override { return nullptr; }
  /// GUI thread only: back to one frame of the main procedure.
  void Reset() override;
  /// GUI thread only: Reset without new frame, globals or notification.
  void Cleanup();

  int GetExceptionDataNames(std::vector<std::string> &out) override;
  int GetExceptionDataFields(std::vector<int> &out) override;
  /// The name of an exception-data code; "undefined" for others.
  static const char *GetExceptionDataName(int code);

  bool GetUpdateCallStack() const override { return updateCallStack.load(); }
  void SetUpdateCallStack(bool value);
  bool GetUpdatePc() const override { return updatePc.load(); }
  void SetUpdatePc(bool value) override;
  bool GetUpdateTime() const override { return updateTime.load(); }
  void SetUpdateTime(bool value) override;
  bool GetReservedFlag() const override { return reservedFlag; }
  bool IsProfilerActive() const override { return profiler.load(); }
  void SetProfilerActive(bool value);
  bool GetStopOverride() const override { return stopOverride.load(); }
  void SetStopOverride(bool value) { stopOverride.store(value); }
  double GetStopOverrideTime() const override { return stopOverrideTime.load(); }
  void SetStopOverrideTime(double seconds) { stopOverrideTime.store(seconds); }
  double GetWaitOverrideTime() const override { return waitOverrideTime.load(); }
  void SetWaitOverrideTime(double seconds) { waitOverrideTime.store(seconds); }
  int GetWaitOverrideMode() const override { return waitOverrideMode.load(); }
  void SetWaitOverrideMode(int mode) { waitOverrideMode.store(mode); }
  bool IsCounterPositive() override;
  void AdjustCounter(bool up) override;

  void PublishDeadLock(ZenDeadLockContext *context) override;
  void PublishException(ZenExceptionContext *context) override;
  void PublishExecution(ZenExecutionContext *context) override;
  void PublishJitCompiler(ZbChangeContext *context);
  void Notify(ZenExecInst *object, int code, bool force) override;
  ZbPublisher &GetChangePublisher() { return changeChannel; }
  ZbPublisher &GetExecutionPublisher() { return executionChannel; }
  ZbPublisher &GetExceptionPublisher() { return exceptionChannel; }
  ZbPublisher &GetDeadLockPublisher() { return deadLockChannel; }
  ZbPublisher &GetJitCompilerPublisher() { return jitCompilerChannel; }

  // Sub-threads -------------------------------------------------------------
  /// The instance for a par_start line; null when the call finished
  /// meanwhile. 21052 above the maximum, 21051 when no thread starts.
  ZenExecInstSub *CreateSubThread(ZenProcCall *call, ZenProcLine *line);
  void AddSubThread(ZenExecInstSub *sub);
  void RemoveSubThread(ZenExecInstSub *sub, bool notify);
  void RemoveAllSubThreads();
  /// The caller holds the read lock of the thread list.
  /// A par_start thread calls into this instance outside its list lock
  /// (publishing, leaving the list): the destructor waits for such calls.
  void EnterSubThreadCall() { subThreadCalls.fetch_add(1); }
  void LeaveSubThreadCall() { subThreadCalls.fetch_sub(1); }
  bool IsSubThreadListed(const ZenExecInst *inst) const;
  size_t GetSubThreadCount() const;
  /// Whether any thread of `handles` is unfinished; `stoppedOne` tells
  /// whether such a thread does not execute. 21064 for an unknown handle.
  bool CheckThreadsRunning(const ZenTuple &handles, bool &stoppedOne);
  ZbReadWriteMutex &GetThreadListLock() { return threadListLock; }
  /// Calls `visit` with the listed sub-threads in creation order while the
  /// thread list is read-locked, so that none leaves meanwhile (views that
  /// copy the threads use it).
  void VisitSubThreads(
      const std::function<void(const std::vector<ZenExecInstSub *> &)> &visit) const;

  // Active thread -------------------------------------------------------------
  /// The thread the user interface follows (never null).
  ZenExecInst *GetActiveThread() const;
  /// Whether a switch chose the active thread rather than the default.
  bool IsActiveThreadExplicit() const { return activeThread.load() != nullptr; }
  void SetActiveThread(int64_t threadId, int notifyMode);
  void SelectNextActiveThread(int notifyMode);

  // Thread control ------------------------------------------------------------
  void StopAll(int stopMode);
  bool IsStopAllPending() const { return stopAllPending.load(); }
  /// Run mode 8 starts every other thread; other modes stop them.
  void ReleaseOtherThreads(int runMode, ZenExecInst *starting);
  void SetThreadPaused(int64_t threadId, bool paused);

  // Counts --------------------------------------------------------------------
  void IncrementRunning(ZenExecInst *inst);
  void DecrementRunning(ZenExecInst *inst);
  void IncrementInRun();
  void DecrementInRun();
  int GetRunningCount() const { return runningCount.load(); }
  int GetInRunCount() const { return inRunCount.load(); }

  void CollectProcedureMarks(std::map<ZenProcedure *, int> &marks);
  using ZenExecInst::CollectProcedureMarks;

private:
  ZenExecInstMain(ZenProgram *program, ZbTaskExecutor *executor);
  void EnsureExceptionDataLayout();
  /// Sets the frames' timing and counting flags from the settings.
  void UpdateFrameTiming();
  ZenExecInstSub *FindSubThread(int64_t threadId) const;
  void StopOrStart(ZenExecInst *inst, int runMode);

  std::atomic<ZenProgram *> program;
  std::atomic<bool> updateCallStack{false};
  std::atomic<bool> updatePc{true};
  std::atomic<bool> updateTime{true};
  bool reservedFlag = true;
  std::atomic<bool> profiler{false};
  std::atomic<bool> stopOverride{false};
  std::atomic<double> stopOverrideTime{0};
  std::atomic<double> waitOverrideTime{0};
  std::atomic<int> waitOverrideMode{0};
  int counter = 0;
  std::unique_ptr<std::vector<int>> exceptionDataLayout;
  std::recursive_mutex layoutLock;
  std::atomic<ZenExecInst *> activeThread{nullptr};
  std::list<ZenExecInstSub *> subThreads;
  std::atomic<int> runningCount{0};
  std::atomic<int> inRunCount{0};
  std::atomic<bool> stopAllPending{false};
  std::atomic<int> subThreadCalls{0};
  ZbPublisher changeChannel;
  ZbPublisher executionChannel;
  ZbPublisher exceptionChannel;
  ZbPublisher deadLockChannel;
  ZbPublisher jitCompilerChannel;
  std::recursive_mutex counterLock;
  mutable ZbReadWriteMutex threadListLock;
};

#endif
