//===- ZuiExecMngr.h - The user interface's front of execution --*- C++ -*-===//
//
// The one place where the user interface asks for the execution state and
// starts, steps or stops the program: requests go to the execution thread,
// the engine's execution events come back on the GUI thread. It also holds
// the display flags that the environment's operators and the preferences
// switch. One manager per process, created by the main window.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_EXECUTION_ZUIEXECMNGR_H
#define ZEPH_IDE_EXECUTION_ZUIEXECMNGR_H

#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <mutex>

class QWidget;
class ZenExecInst;
class ZenProcCall;
class ZenProcedure;
class ZuiExecEngineAsyncHelper;

class ZuiExecMngr : public QObject {
  Q_OBJECT
public:
  /// Kinds of the manager's own change notifications.
  enum ChangeCode : int {
    ChangeUpdateVars = 2000,
    ChangeUpdateWindows = 2001,
    ChangeWindowContextMenu = 2002,
    ChangeWindowMouseWheel = 2003,
    ChangeWindowToolTip = 2004,
  };

  /// Creates the manager once; later calls do nothing.
  static void CreateInstance(QWidget *mainWindow);
  static ZuiExecMngr *Instance();

  explicit ZuiExecMngr(QWidget *mainWindow);
  ~ZuiExecMngr() override;

  /// Makes `instance` current and subscribes to its events; the current
  /// instance again only refreshes the cached "UpdatePc" flag.
  void SetExecInst(ZenExecInst *instance);
  /// The main instance of the current instance, or null.
  ZenExecInst *GetCurrentRootInst() const;

  // Running (GUI thread; all return at once) -------------------------------
  /// Modes: 1 single step, 2 step into, 6 step out, 7 step to next, 8 run.
  void Run(int mode);
  /// The current root instance when `instance` is null.
  void RunToLine(ZenProcedure *procedure, ZenProcCall *call, int lineIndex,
                 ZenExecInst *instance, bool toEnd, bool stopFirst);

  // Stopping ------------------------------------------------------------------
  /// True when a stop is pending: the caller returns and is called again
  /// through `slot` (a SLOT() signature) once the program has stopped.
  bool RequestStop(bool hard, QObject *receiver, const char *slot);
  /// Also called on the execution thread, then with `wait` false.
  void StopExecution(bool hard, bool wait);
  void CallStopHook(bool hard);
  /// Between the engine's "run started" and "all stopped".
  bool IsRunning() const { return running.load(); }
  /// A run request is under way in the engine.
  bool IsExecuting() const;
  bool IsStopRequested() const;

  // Flags (GUI thread; a change publishes its code) ---------------------------
  void SetUpdateVars(bool value);
  bool GetUpdateVars() const { return updateVars; }
  void SetFlag2001(bool value);
  bool GetFlag2001() const { return updateWindows; }
  void SetFlag2002(bool value);
  bool GetFlag2002() const { return windowContextMenu; }
  void SetFlag2003(bool value);
  bool GetFlag2003() const { return windowMouseWheel; }
  void SetFlag2004(bool value);
  bool GetFlag2004() const { return windowToolTip; }
  void SetDirectExecution(bool value) { directExecution = value; }
  bool GetDirectExecution() const { return directExecution; }
  bool GetUpdatePcFlag() const { return updatePc; }
  void SetUpdateWinSingleStep(int mode) { singleStepUpdateMode = mode; }
  int GetUpdateWinSingleStep() const { return singleStepUpdateMode; }

  ZbPublisher &GetPublisher() { return publisher; }
  /// Keeps the publisher of a continuous GUI job (the acquisition loop)
  /// subscribed while the job runs.
  void AttachJob(ZbPublisher *jobPublisher);
  void DetachJob(ZbPublisher *jobPublisher);

  ZuiExecEngineAsyncHelper *GetExecThread() const { return execThread.get(); }

  /// The engine's change events of an execution instance (GUI thread).
  void OnExecutionEvent(ZbObjChangeContext<ZenExecInst> *context);

signals:
  void IsAboutToStart();
  void HasStopped();

private:
  std::shared_ptr<ZenExecInst> CurrentInstance() const;
  std::shared_ptr<ZenExecInst> CurrentRootInstance() const;
  void SetFlag(bool &flag, bool value, int code);
  void InstallExecLink();
  void OnJobChange(ZbChangeContext *) {}

  QWidget *owner;
  mutable std::mutex instanceLock;
  // The current instance is not owned; the weak reference turns null when
  // the program drops it.
  std::weak_ptr<ZenExecInst> current;
  ZenExecInst *currentRaw = nullptr;
  // Written on the GUI thread, read by the execution thread.
  std::atomic<bool> running{false};
  bool updateWindows = true;
  bool updateVars = true;
  bool updatePc = true;
  bool windowContextMenu = true;
  bool windowMouseWheel = true;
  bool windowToolTip = true;
  bool directExecution = false;
  int singleStepUpdateMode = 1;
  ZbPublisher publisher;
  // Engine events being handed to the GUI thread right now.
  std::atomic<int> handoversInFlight{0};
  ZbSubscriber instanceSubscriber;
  ZbSubscriber jobSubscriber;
  std::unique_ptr<ZuiExecEngineAsyncHelper> execThread;
};

#endif
