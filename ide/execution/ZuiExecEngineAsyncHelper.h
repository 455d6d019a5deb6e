//===- ZuiExecEngineAsyncHelper.h - The execution thread --------*- C++ -*-===//
//
// Stands between the GUI thread and the engine's execution instances: the
// calls that start or stop an instance take its locks and may wait, so the
// GUI thread only stores a command here and this thread makes the call. It
// holds one command at a time; a new one replaces one not yet taken.
//
// The stop protocol: a stop command keeps asking the engine to stop until
// the GUI thread has seen the end of the run, then emits HasStopped so that
// an action that had to wait for the stop is called again.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_EXECUTION_ZUIEXECENGINEASYNCHELPER_H
#define ZEPH_IDE_EXECUTION_ZUIEXECENGINEASYNCHELPER_H

#include "execution/ZuiExecInstCommand.h"
#include "infra/threads/ZbWaitCondition.h"
#include "infra/threads/ZbWaitConditionEval.h"

#include <QThread>

#include <atomic>
#include <memory>
#include <mutex>

class ZuiExecMngr;

class ZuiExecEngineAsyncHelper : public QThread {
  Q_OBJECT
public:
  /// Starts the thread at once.
  explicit ZuiExecEngineAsyncHelper(ZuiExecMngr *owner);
  /// Ends the thread and waits for it; never returns while it still runs.
  ~ZuiExecEngineAsyncHelper() override;

  void QueueRun(const std::shared_ptr<ZenExecInst> &instance, int mode);
  void QueueRunToLine(const std::shared_ptr<ZenExecInst> &instance, ZenProcedure *procedure,
                      ZenProcCall *call, int lineIndex, bool toEnd, bool stopFirst);
  /// `slot` is a Qt slot signature as SLOT() gives it ("1NameSlot()").
  void QueueStop(bool hard, QObject *receiver, const char *slot);
  /// Drops a stop under way together with its receiver.
  void ResetStopWait();
  /// The engine reports the end of the run; the receiver stays.
  void OnEngineStopped();
  bool IsWaitingForStop();
  std::unique_ptr<ZuiExecInstCommand> TakeCommand();

signals:
  void HasStopped();

protected:
  void run() override;

private:
  void StoreCommand(ZuiExecInstCommand *command);
  void CarryOut(ZuiExecInstCommand *command);
  void StopAndWait(bool hard);
  void RunToLine(ZuiExecInstCommandRunToLine &command);

  ZuiExecMngr *owner;
  std::atomic<bool> keepRunning{true};
  // Read by the stop predicate on this thread, written on the GUI thread.
  std::atomic<bool> stopWaiting{false};
  std::atomic<bool> finished{false};
  std::unique_ptr<ZuiExecInstCommand> pending;
  ZbWaitCondition wakeup;
  ZbWaitConditionEval stopped;
  std::recursive_mutex lock;
};

#endif
