//===- ZenExecInst.h - What a call frame asks of its interpreter -*- C++ -*-===//
//
// An execution instance runs one interpreter loop on its own thread and
// keeps a stack of call frames. It is always owned by a shared pointer so
// that frames can reach it through a weak reference and never dangle when
// it ends on another thread. This is the part of its interface that call
// frames use; the instance classes implement it.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENEXECINST_H
#define ZENGINE_EXECUTION_ZENEXECINST_H

#include <memory>

class ZenProcCall;

class ZenExecInst : public std::enable_shared_from_this<ZenExecInst> {
public:
  /// Stop modes that frames test or request.
  enum StopMode : int { StopAbort = 11, StopKill = 12, StopSilently = 13 };
  /// The run mode of a single line executed directly.
  enum RunMode : int { RunSingleLine = 4 };

  virtual ~ZenExecInst() = default;

  virtual bool IsMainInst() const = 0;
  virtual int GetStopMode() const = 0;
  virtual int GetRunMode() const = 0;
  /// Above 2 while the instance runs.
  virtual int GetExecutionState() const = 0;
  /// Set while a step executes.
  virtual bool IsExecuting() const = 0;
  virtual bool IsLoopRunning() const = 0;
  /// Whether the calling thread is the instance's own thread.
  virtual bool IsOnOwnThread() const = 0;
  /// The main instance's override of stop lines.
  virtual bool GetStopOverride() const = 0;
  virtual bool GetUpdatePc() const = 0;
  virtual bool GetUpdateTime() const = 0;
  virtual bool IsProfilerActive() const = 0;

  /// Acts only while the instance runs; the larger stop mode remains.
  virtual void RequestStop(int stopMode) = 0;
  /// The innermost frame of the call stack; null when empty.
  virtual ZenProcCall *GetInnermostCall() const = 0;
  /// Pops and ends the frames above `call` when its callee mark is set.
  virtual void ReturnToCall(ZenProcCall *call) = 0;
  virtual void DetachPendingExceptionCall(ZenProcCall *call) = 0;
  /// Makes `call` the shown frame; mode as ZenProcCall::ActivateInExecInst.
  virtual void ActivateCall(ZenProcCall *call, int mode) = 0;
  virtual void MakeActiveThread() = 0;
};

#endif
