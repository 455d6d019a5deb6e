//===- ZuiMainWnd.h - The docking main window ----------------------*- C++ -*-===//
//
// The one main window of the environment: menus, tool bars and status bar
// around the docking layout of the tool windows. It brings the window
// framework's services into being, lets the program action handler wire
// its commands, restores the layout of the last run, and keeps the
// program, variable and graphics windows and the canvas that the window
// manager places.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUIMAINWND_H
#define ZEPH_IDE_CLIENT_ZUIMAINWND_H

#include "client/ZuiMainWndForm.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "gui/ZuiDisabledItemsManager.h"
#include "windows/ZuiCanvas.h"
#include "windows/ZuiWindowHost.h"
#include "windows/ZuiWndSettingsBase.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <mutex>

class QMenu;
class QToolButton;
class QUndoGroup;
class QUndoStack;
class ZuiProgActionHandler;
class ZuiSettingChangeContext;
class ZuiStatusBar;
class ZuiMainWndRuntime;
class ZuiFileChangeHandler;
class IFileTracker;
class ZenExecInst;
class ZenProcCall;
class ZenProcLine;
class ZenProgram;

class ZuiMainWnd : public QMainWindow, public ZuiWindowHost {
  Q_OBJECT
public:
  class WndSettings : public ZuiWndSettings<ZuiMainWnd> {
  public:
    explicit WndSettings(ZuiMainWnd *window);
    bool fullPathTitle = true;
    int hierarchyTime = -1;

  private:
    void OnFullPathTitle(ZuiSettingChangeContext *context);
    void OnHierarchyTime(ZuiSettingChangeContext *context);
  };

  /// Takes over the handler; a null handler is refused (20030).
  ZuiMainWnd(ZuiProgActionHandler *handler, QWidget *parent = nullptr, Qt::WindowFlags flags = {});
  ~ZuiMainWnd() override;

  static ZuiMainWnd *Instance();

  ZuiMainWndForm *GetForm() { return &m_form; }
  ZuiStatusBar *GetStatusBar() const { return m_statusBar; }
  QUndoStack *GetUndoStack() const { return m_undoStack; }
  ZuiDisabledItemsManager &GetDisabledItems() { return m_disabled; }
  QList<QWidget *> GetGraphicsWindows() const;
  /// Every entry of the procedure-body menu that names a procedure shows
  /// its current icon (after a theme change).
  Q_INVOKABLE void UpdateProcDecoIcons();

  // ZuiWindowHost
  QWidget *HostWidget() override { return this; }
  ads::CDockManager *DockManager() override { return m_dockManager; }
  void AddDockWidget(ZuiSubWindow *dock, Location location, ZuiSubWindow *relativeTo) override;
  void ActivateWidget(QWidget *widget) override;
  QWidget *OpenProgWnd(const QString &name, int placement) override;
  QWidget *OpenVarWnd(const QString &name, int placement) override;
  QWidget *OpenGraphicsWnd(const QString &name, int placement) override;
  QWidget *OpenCanvas(const QString &name, int placement) override;
  ZuiCanvas *GetCanvas() override { return m_canvas; }
  void SetCanvas(ZuiCanvas *canvas) override;
  /// The window that program output goes to, or null.
  ZuiGraphicsWnd *GetActiveGraphicsWnd() override;
  void SetActiveGraphicsWnd(QWidget *window) override;
  bool IsDebugWindowMode() override { return m_debugWindowMode; }
  void AdaptGraphicsDisplays() override {}

  // Graphics windows (ZuiMainWndGraphics.cpp) --------------------------------
  /// Makes `window` the active graphics window; the lamps follow.
  void SetActiveGraphicsWnd(ZuiGraphicsWnd *window, bool force);
  /// The current graphics windows that display operators act on.
  QList<ZuiGraphicsWnd *> GetActiveGraphicsWnds();
  /// Opens a window of this geometry for a program (`fromOperator`: errors
  /// go to the caller) or the user (errors in a box, empty result). The
  /// result is the new window's handle.
  ZenTuple CreateGraphicsWnd(int row, int column, int width, int height, const QString &background,
                             bool fromOperator);
  /// Only a one-element tuple names a window.
  ZuiGraphicsWnd *FindGraphicsWndByHandle(const ZenTuple &handle) const;
  bool CloseGraphicsWndByHandle(const ZenTuple &handle);
  /// 0 when a window has the handle and became active, else 1.
  int ActivateGraphicsWndByHandle(const ZenTuple &handle);
  // Debug graphics windows: in debug-window mode the windows the user opens
  // form a list of their own, whose active window takes the output.
  void SetDebugWindowMode(bool on) { m_debugWindowMode = on; }
  void EnterDebugWindowMode();
  void LeaveDebugWindowMode();
  QList<QWidget *> GetDebugGraphicsWindows() const;
  /// Set while a window's context menu is open.
  void SetForceDebugWnd(bool on) { m_forceDebug = on; }
  void SetSuppressDebugWnd(bool on) { m_suppressDebug = on; }
  void SetActivationByButton(bool on) { m_activationByButton = on; }
  /// Shows a variable's object in the output window (one is opened when
  /// there is none): mode 0 the whole object, 1 as the part entry.
  void DisplayInGraphicsWnd(Zkey object, const QString &title, int mode);
  /// The tool window activated last (Next/Previous Window start there).
  QWidget *GetActiveToolWidget() const { return m_lastActiveWidget; }
  /// The content widgets of the open sub windows, in the toolkit's order.
  QList<QWidget *> GetToolWindows() const;
  /// Moves the widget's top-level window to the n-th cascade place from
  /// `start` (a negative coordinate keeps the current one) in `step`s,
  /// wrapping inside the screen.
  static void CascadeWindowPos(QWidget *widget, int n, QPoint start, QPoint step);
  /// A new program keeps one graphics window, the first docked one if any.
  void ResetGraphicsWnds();
  /// Called when a graphics window goes away.
  void RemoveGraphicsWnd(QWidget *widget);
  void ClearActiveGraphicsWnd();
  /// The active window's handle as last seen on the GUI thread; readable
  /// from any thread (program threads must not touch the window itself).
  ZenTuple GetActiveGraphicsWndHandle() const;

  // Runtime services (ZuiMainWndRuntime.cpp) -------------------------------
  /// Asks the execution manager to stop without waiting.
  void RequestGlobalStop();
  void UpdateAfterStopAtLine(ZenExecInst *instance, bool external);
  void UpdateAfterStop(ZenProcCall *call, ZenProcLine *line, bool external);
  void OnExecThreadFinished(ZenExecInst *instance);
  /// Lets every holder of vision-library handles drop them.
  void ClearZarvikHandles();
  /// "<program> [*] - Zephrel".
  void UpdateTitle();
  /// Every program window shows the current program afresh, with its main
  /// procedure active; a program window is opened when there is none.
  void ShowCurrentProgram();
  IFileTracker *GetFileTracker() const;
  ZuiFileChangeHandler *GetFileChangeHandler() const;
  int GetRunningThreadCount() const;

signals:
  void GlobalStopRequested();

public slots:
  void PropertiesSlot();
  /// The execution window of the current main execution instance.
  void CallStackWndSlot();
  void GraphicsWndSlot();
  void NextWindowSlot();
  void PreviousWindowSlot();
  void ProgWndSlot();
  void VarWndSlot();
  void CanvasSlot();
  void ShowCanvasGridSlot(bool on);
  void ShowCanvasGWToolbarSlot(bool on);
  void ShowCanvasGWWindowFrameSlot(bool on);
  void SetCanvasAutocenterWindows(bool on);
  void FitAllGraphicsWindowsInViewSlot();
  void AutoZoomOutSlot(bool on);
  void AutoZoomInSlot(bool on);
  void OnActiveWidgetChanged(QWidget *widget);

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void SetUpUndo();
  void WireWindowCommands();
  void ApplyCanvasOptions();
  void MarkUnbuiltCommands();
  void RegisterStandInKinds();
  void SetUpRuntimeServices();
  void TearDownRuntimeServices();
  QWidget *DockNewWindow(int kind, const QString &name, int placement, Location location);
  void RegisterGraphicsWndKind();
  /// A window's own Active button.
  void ActivateByButton(ZuiGraphicsWnd *window);
  void UpdateActiveHandleSnapshot();
  void BuildWindowListMenu();
  void WindowMenuTrigger(QAction *action);

  ZuiMainWndForm m_form;
  std::unique_ptr<WndSettings> m_settings;
  ads::CDockManager *m_dockManager = nullptr;
  ZuiStatusBar *m_statusBar = nullptr;
  std::unique_ptr<ZuiProgActionHandler> m_handler;
  QList<QPointer<QWidget>> m_graphicsWindows;
  QPointer<QWidget> m_activeGraphicsWnd;
  QList<QPointer<QWidget>> m_debugGraphicsWindows;
  QPointer<QWidget> m_activeDebugGraphicsWnd;
  bool m_forceDebug = false;
  bool m_suppressDebug = false;
  bool m_activationByButton = false;
  QList<QPointer<QWidget>> m_progWindows;
  QUndoGroup *m_undoGroup = nullptr;
  QUndoStack *m_undoStack = nullptr;
  ZuiDisabledItemsManager m_disabled;
  QPointer<QWidget> m_lastActiveWidget;
  QPointer<ZuiCanvas> m_canvas;
  QToolButton *m_feedbackButton = nullptr;
  bool m_debugWindowMode = false;
  mutable std::mutex m_activeHandleLock;
  ZenTuple m_activeHandle;
  QList<QAction *> m_windowListActions;
  bool m_closing = false;
  std::unique_ptr<ZuiMainWndRuntime> m_runtime;
};

#endif
