//===- ZuiActProcMngr.h - The active procedure, call and window -*- C++ -*-===//
//
// Editors, code generators and dialogs ask this manager which procedure and
// call the user works on and where to insert code; the undo framework, the
// execution manager and the main window ask it to show a procedure, a call
// or a line. When the active procedure or call changes it brings the other
// views into step from a queued slot. GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ACTIVEPROC_ZUIACTPROCMNGR_H
#define ZEPH_IDE_CLIENT_ACTIVEPROC_ZUIACTPROCMNGR_H

#include "activeproc/ZuiActProcWindow.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenProcCall.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/notify/ZbPublisher.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ZenProcLine;

class ZuiActProcMngr : public QObject {
  Q_OBJECT
public:
  /// What the manager reaches of the main window; empty hooks do nothing.
  struct Hooks {
    /// The main window's program windows, in its order.
    std::function<QList<ZuiActProcWindow *>()> programWindows;
    /// Creates a program window and makes it current through SetProgWnd.
    std::function<void()> openProgWnd;
    /// Activates a window, which makes it current.
    std::function<void(QWidget *)> activateWidget;
    /// Enabled states and texts of the procedure actions.
    std::function<void(ZenProcedure *)> updateProcActions;
    /// The views that follow the active procedure and call: the variable,
    /// operator, find and runtime-statistics windows.
    std::function<void(ZenProcedure *, ZenProcCall *)> activeProcChanged;
    /// The variable window refreshes its current widget.
    std::function<void()> refreshVariables;
  };

  /// Creates the instance once; later calls do nothing.
  static void CreateInstance(QWidget *mainWindow);
  static ZuiActProcMngr *Instance();
  static void DestroyInstance();

  explicit ZuiActProcMngr(QWidget *mainWindow);
  ~ZuiActProcMngr() override;

  void SetHooks(Hooks hooks) { this->hooks = std::move(hooks); }
  ZbPublisher &GetPublisher() { return publisher; }

  ZenProcedure *GetActProc() const { return actProc; }
  ZenProcCall *GetActProcCall() const { return actCall; }
  /// The procedure to insert code into and, in `line`, its current line;
  /// null for none, a locked procedure or one whose body cannot be loaded.
  ZenProcedure *GetActProcCurrentLine(int *line, bool create);

  void SetProgWnd(ZuiActProcWindow *window);
  ZuiActProcWindow *GetProgWnd(bool create);
  void OpenProgWnd();
  ZuiProcListingEditorWdg *GetListingEditor(bool create);
  ZuiActProcWindow *FindProgWnd(ZenProcedure *procedure, bool create);
  ZuiProcListingEditorWdg *GetProcListingEditor(ZenProcedure *procedure, bool create);
  ZuiProcListingEditorWdg *OpenProcListingEditor(ZenProcedure *procedure);

  /// Shows a procedure or call and makes it active; the current listing
  /// editor, or null when refused. Modes 0 to 4 choose the window.
  ZuiProcListingEditorWdg *SetActProc(ZenProcedure *procedure, ZenProcCall *call, int mode,
                                      bool fourth);
  ZuiProcListingEditorWdg *SetActProcedure(ZenProcedure *procedure, int mode, bool fourth) {
    return SetActProc(procedure, nullptr, mode, fourth);
  }

  void RequestUpdate();
  /// Called by the execution manager for every execution event.
  void OnExecutionEvent(ZenExecInst *instance, int event);

  void ShowProcLine(ZenProcLine *line, bool select);
  void ScrollToLines(int first, int count);
  void SelectLines(int first, bool clearFirst, int count);
  void ClearSelection();
  void ClearProcSelections(ZenProcedure *procedure);

  bool IsBusy() const { return busy; }

signals:
  void DoUpdateActiveProc();

public slots:
  void UpdateActiveProcSlot();

private:
  ZenExecInst *GetRootExecInst() const;
  void SyncActProc();
  QList<ZuiActProcWindow *> ProgramWindows() const;
  ZuiActProcWindow *Current() const;

  ZbPublisher publisher;
  QWidget *mainWindow;
  // Self-clearing: a program that is cleared or read again deletes the
  // procedure and its calls before anyone tells this manager.
  ZbAutoRefPtr<ZenProcedure> actProc;
  ZbAutoRefPtr<ZenProcCall> actCall;
  // The instance of the current program window, not owned.
  std::weak_ptr<ZenExecInst> execInst;
  // The window as a widget, so that a window that is destroyed is
  // forgotten; `currentWindow` is valid only while it is set.
  QPointer<QWidget> currentWidget;
  ZuiActProcWindow *currentWindow = nullptr;
  bool busy = false;
  Hooks hooks;
};

#endif
