//===- ZenExecInstSub.h - Instance of a par_start thread --------*- C++ -*-===//
//
// A sub-thread instance belongs to the frame that started it (or received
// it when that frame ended). Losing its owner kills it. ZenExecInstSub is
// the part of its interface that call frames use; ZenExecInstSubThread is
// the instance the main instance creates for a par_start line: it runs the
// line in a frame of its own, with the inputs copied in from the owner
// frame and the outputs copied back when the line is done.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENEXECINSTSUB_H
#define ZENGINE_EXECUTION_ZENEXECINSTSUB_H

#include "execution/ZenEngineHandleBase.h"
#include "execution/ZenExecInst.h"

#include <atomic>
#include <memory>
#include <mutex>

class ZenProcLine;

class ZenExecInstSub : public ZenExecInst {
public:
  bool IsMainInst() const override { return false; }

  virtual ZenProcCall *GetOwnerCall() const = 0;
  /// A null owner kills the sub-thread and releases its handle.
  virtual void SetOwnerCall(ZenProcCall *owner) = 0;
  /// The par_start line; null when unknown.
  virtual ZenProcLine *GetFirstLine() const = 0;
  /// The line after which the sub-thread ends; null when unlimited.
  virtual ZenProcLine *GetLastLine() const = 0;
  virtual void Kill() = 0;
  /// The main instance forgets this thread: nothing reaches it any more.
  virtual void DetachFromMain() {}
  /// Leaves the owner frame's table; the owner becomes null.
  virtual void DetachFromOwnerCall() {}

  /// Only the bottom frame is left and it stands on the first line: this
  /// thread was started for that line and executes it itself.
  virtual bool IsAtFirstLine() const;
  /// No frame is left, or only the bottom frame standing on the last line.
  virtual bool IsAtLastLine() const;

protected:
  explicit ZenExecInstSub(ZenProcedure *startProcedure = nullptr,
                          ZbTaskExecutor *executor = nullptr)
      : ZenExecInst(startProcedure, executor) {}
};

/// The thread of one par_start line.
class ZenExecInstSubThread : public ZenExecInstSub {
public:
  /// The thread handle stored in the line's thread variable; its value is
  /// the thread id. The last holder letting go of a finished thread ends it.
  class ParHandleReferences : public ZenEngineHandleBase {
  public:
    explicit ParHandleReferences(ZenExecInstSubThread *subInst);
    ~ParHandleReferences() override;
    void OnLastReferenceReleased() override;

  private:
    ZenExecInstSubThread *subInst;
  };

  /// Builds the instance and starts its thread, which waits at its start
  /// gate. The thread id stays -1 when no frame could be pushed.
  static std::shared_ptr<ZenExecInstSubThread>
  Create(ZenExecInstMain *main, ZenProcCall *owner, ZbTaskExecutor *executor,
         ZenProcLine *firstLine, ZenProcLine *lastLine = nullptr);
  ~ZenExecInstSubThread() override;

  ZenProgram *GetProgram() const override;
  std::string GetDisplayName() const override;
  ZenExecInstMain *GetMainInst() override { return mainInst.load(); }
  std::recursive_mutex *GetMainInstLock() override { return nullptr; }
  /// Taken under mainLock and counted, then used outside it.
  MainInstRef LockedMainInst() override;
  void Reset() override { Kill(); }
  void OnThreadEnd() override;

  int GetExceptionDataNames(std::vector<std::string> &out) override;
  int GetExceptionDataFields(std::vector<int> &out) override;
  bool GetUpdateCallStack() const override;
  bool GetUpdatePc() const override;
  void SetUpdatePc(bool value) override;
  bool GetUpdateTime() const override;
  void SetUpdateTime(bool value) override;
  bool GetReservedFlag() const override;
  bool IsProfilerActive() const override;
  bool GetStopOverride() const override;
  double GetStopOverrideTime() const override;
  double GetWaitOverrideTime() const override;
  int GetWaitOverrideMode() const override;
  bool IsCounterPositive() override;
  void AdjustCounter(bool up) override;
  void PublishDeadLock(ZenDeadLockContext *context) override;
  void PublishException(ZenExceptionContext *context) override;
  void PublishExecution(ZenExecutionContext *context) override;
  void Notify(ZenExecInst *object, int code, bool force) override;

  ZenProcCall *GetOwnerCall() const override;
  void SetOwnerCall(ZenProcCall *owner) override;
  ZenProcLine *GetFirstLine() const override { return firstLine; }
  ZenProcLine *GetLastLine() const override { return lastLine; }
  void Kill() override;
  /// The kill sequence, run soon on a worker of the task executor.
  void KillLater();

  bool IsDetached() const;
  ParHandleReferences *GetThreadHandle() const { return threadHandle.get(); }
  /// Stores a new handle in the first line's thread variable of the owner.
  void CreateThreadHandle();
  void DetachFromMain() override;
  void DetachFromOwnerCall() override;
  /// Undoes a creation whose owner call finished meanwhile.
  void AbortStart();

private:
  ZenExecInstSubThread(ZenExecInstMain *main, ZenProcCall *owner,
                       ZbTaskExecutor *executor, ZenProcLine *firstLine,
                       ZenProcLine *lastLine);
  void Start();
  /// Out of the main instance's list; mainInst becomes null.
  void LeaveMain(bool notify);
  /// firstLine to lastLine along the body's next-line links.
  template <class Visit> void ForEachOwnLine(Visit visit) const;
  void CopyInputsFromOwner();
  void CopyOutputsToOwner();
  /// The main instance under mainLock; `lockOut` keeps it held.
  ZenExecInstMain *HeldMain(std::unique_lock<std::recursive_mutex> &lockOut) const;

  std::atomic<ZenExecInstMain *> mainInst;
  mutable std::recursive_mutex mainLock;
  ZenProcCall *ownerCall;
  bool detached = false;
  ZenProcLine *firstLine;
  ZenProcLine *lastLine;
  std::unique_ptr<ParHandleReferences> threadHandle;
};

#endif
