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
#include <QString>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

class QWidget;
class ZbException;
class ZenProcLine;
class ZenExecInst;
class ZenProcCall;
class ZenProcedure;
class ZenExecutionContext;
class ZenTuple;
class ZenVariableInst;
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

  /// What the manager reaches of the main window and its views; empty
  /// hooks do nothing. The main window fills them when it makes the manager.
  struct Hooks {
    /// A run starts (event 1001) and ends (1002) in the instance.
    std::function<void(ZenExecInst *)> runStarted;
    std::function<void(ZenExecInst *)> runEnded;
    /// A window executes one line of the call itself, and is done with it
    /// (the line that ran): the main window shows it like any other run.
    std::function<void(ZenProcCall *)> lineRunStarted;
    std::function<void(ZenProcCall *, ZenProcLine *)> lineRunEnded;
    /// The status bar: waiting for the stop (1003), running (1004), a text.
    std::function<void()> showWaitForStop;
    std::function<void(ZenExecInst *)> showRunning;
    std::function<void(const QString &)> showStatusMessage;
    /// Event 1011: the program asks to close the environment.
    std::function<void()> closeMainWindow;
    /// An interpreter thread starts (1021) or ends (1022).
    std::function<void(ZenExecInst *)> threadStarted;
    std::function<void(ZenExecInst *)> threadEnded;
    std::function<void()> refreshProgramCounters;
    /// Marks the parameter of `line` that an error concerns (kind and index
    /// of the parameter; -1 and -1 for the whole line).
    std::function<void(ZenProcLine *, int kind, int index)> markErrorParam;
    /// Parent of the questions during a run.
    std::function<QWidget *()> dialogParent;
    /// The display widget of the environment's graphics window with this
    /// handle, or null when the handle names none of them.
    std::function<QWidget *(const ZenTuple &handle)> findGraphicsWindow;
    /// Closes the environment's graphics window with this handle; false
    /// when it is none of them.
    std::function<bool(const ZenTuple &handle)> closeGraphicsWindow;
    /// The main window enters (true) or leaves the interactive drawing
    /// mode of an operator on a window (an empty tuple when it names none).
    std::function<void(bool on, const QString &op, const ZenTuple &window)> setDrawMode;
    /// Shows an iconic variable's value in the environment's graphics
    /// windows (clear first, keep only the image); GUI thread.
    std::function<void(ZenVariableInst *, bool clearFirst, bool keepOnlyImage)> displayVariable;
    /// The same while a window executes one line itself: the value is
    /// shown as the windows' selection, which the next one replaces.
    std::function<void(ZenVariableInst *)> displayVariableSelection;
  };

  /// While a window executes one line itself (the operator window's Apply,
  /// the listing's Ctrl+Return): variables are updated and changed iconic
  /// variables are shown as a selection. Both flags come back at the end of
  /// the scope, also when the line throws.
  class DirectExecutionScope {
  public:
    explicit DirectExecutionScope(ZuiExecMngr *manager);
    ~DirectExecutionScope();
    DirectExecutionScope(const DirectExecutionScope &) = delete;
    DirectExecutionScope &operator=(const DirectExecutionScope &) = delete;

    /// Executes `line` in `call` and returns the line's status. An
    /// interactive drawing operator puts the main window into its drawing
    /// mode until the scope ends; it waits for the user on a helper thread
    /// while this thread goes on handing the graphics window's input to
    /// the library. A drawing the user cancelled (Escape, a stop) reports
    /// ZenProcCall::StepInterrupted: nothing failed.
    int ExecuteLine(ZenProcCall *call, ZenProcLine *line);

  private:
    ZuiExecMngr *manager;
    bool savedUpdateVars = false;
    bool drawing = false;
  };

  /// Creates the manager once; later calls do nothing.
  static void CreateInstance(QWidget *mainWindow);
  static ZuiExecMngr *Instance();

  explicit ZuiExecMngr(QWidget *mainWindow);
  ~ZuiExecMngr() override;

  /// Makes `instance` current and subscribes to its events; the current
  /// instance again only refreshes the cached "UpdatePc" flag.
  void SetExecInst(ZenExecInst *instance);
  /// The variable views' notice that an iconic variable of the shown call
  /// changed: the graphics windows show it as the run mode asks. Any
  /// thread; the caller waits until the windows have drawn it.
  void DisplayChangedIconicVar(ZenVariableInst *variable);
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
  void SetDirectExecution(bool value) { directExecution.store(value); }
  bool GetDirectExecution() const { return directExecution.load(); }
  bool GetUpdatePcFlag() const { return updatePc; }
  void SetUpdateWinSingleStep(int mode) { singleStepUpdateMode = mode; }
  int GetUpdateWinSingleStep() const { return singleStepUpdateMode; }

  void SetHooks(Hooks hooks) { this->hooks = std::move(hooks); }
  /// Around a line that a window executes itself (in a DirectExecutionScope).
  void LineRunStarted(ZenProcCall *call) {
    if (hooks.lineRunStarted)
      hooks.lineRunStarted(call);
  }
  void LineRunEnded(ZenProcCall *call, ZenProcLine *line) {
    if (hooks.lineRunEnded)
      hooks.lineRunEnded(call, line);
  }
  ZbPublisher &GetPublisher() { return publisher; }
  /// Keeps the publisher of a continuous GUI job (the acquisition loop)
  /// subscribed while the job runs.
  void AttachJob(ZbPublisher *jobPublisher);
  void DetachJob(ZbPublisher *jobPublisher);

  ZuiExecEngineAsyncHelper *GetExecThread() const { return execThread.get(); }

  /// The engine's change events of an execution instance (GUI thread).
  void OnExecutionEvent(ZbObjChangeContext<ZenExecInst> *context);
  /// An exception that stops the program (1009): logged and asked about;
  /// the answer goes back to the engine.
  void OnExceptionContext(ZbChangeContext *context);
  /// True to continue in the catch block.
  bool ShowProgramException(ZenExecInst *instance, ZbException &exception);
  /// A par_join that waits for threads the run does not start (1023).
  void ShowDeadlockDialog(ZbChangeContext *context);
  /// Whether a procedure runs compiled, and why not (1092).
  void ShowJitMessage(ZbChangeContext *context);
  /// The report of a stop at a variable breakpoint (run end); empty when
  /// the run did not stop at one.
  QString ShowVarBreakpointStop();
  /// An invalid program line was reached (1008), or a window operator is
  /// about to run (1005) or has run (1006).
  void OnExecutionContext(ZbChangeContext *context);

  // Window operators of the library (ZuiExecMngrWindowOps.cpp) --------------
  /// Decides where the call's current line runs; runs it here when it must
  /// touch the environment's windows.
  void ExecuteWindowOperator(ZenExecutionContext *context, ZenProcCall *call);
  void AfterWindowOperator(ZenExecutionContext *context, ZenProcCall *call);
  void EnterDrawMode(ZenProcCall *call, ZenProcLine *line);
  void LeaveDrawMode();
  /// The main window enters the drawing mode for `line`'s operator in the
  /// window its window parameter names (control input 0, 2 for
  /// slide_image; none when that is not one handle).
  void ShowDrawModeFor(ZenProcCall *call, ZenProcLine *line);
  /// Leaves the drawing mode after user input waiting in the queue went
  /// to the window.
  void EndDrawMode();
  /// True when it opened the window itself (never: a father window of the
  /// environment is not supported by the library's buffer windows).
  bool OpenDevWindow(ZenProcCall *call, ZenProcLine *line);
  void GetDevWindowExtents(ZenProcCall *call, ZenProcLine *line);
  /// The calls between their window operator's two events.
  size_t GetPendingWindowOperatorCount() const { return windowOps.size(); }

signals:
  void IsAboutToStart();
  void HasStopped();
  /// The variable views' part of the execution events: the main instance
  /// was reset (found marks go, every view refreshes), a par_start
  /// sub-thread ended (handle values may have gone), and a change worth
  /// showing while "Update Variables" is on.
  void MainInstanceReset();
  void SubThreadRemoved(bool running);
  void VariablesToRefresh();

private:
  std::shared_ptr<ZenExecInst> CurrentInstance() const;
  std::shared_ptr<ZenExecInst> CurrentRootInstance() const;
  void SetFlag(bool &flag, bool value, int code);
  void InstallExecLink();
  void OnJobChange(ZbChangeContext *) {}

  QWidget *DialogParent() const;
  void ClearVarBreakpointHits();
  /// Every variable of the current root instance's frames loses its
  /// value-changed mark, without notifying.
  void ClearVarChangeMarks();

  QWidget *owner;
  Hooks hooks;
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
  // Read by the variable views on whichever thread changed a variable.
  std::atomic<bool> directExecution{false};
  int singleStepUpdateMode = 1;
  ZbPublisher publisher;
  // Engine events being handed to the GUI thread right now.
  std::atomic<int> handoversInFlight{0};
  ZbSubscriber instanceSubscriber;
  ZbSubscriber jobSubscriber;
  std::unique_ptr<ZuiExecEngineAsyncHelper> execThread;
  // The line and instance of each call between events 1005 and 1006.
  struct WindowOperatorRecord {
    ZenProcLine *line;
    ZenExecInst *instance;
  };
  std::map<ZenProcCall *, std::unique_ptr<WindowOperatorRecord>> windowOps;
};

#endif
