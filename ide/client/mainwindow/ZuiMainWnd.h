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

#include "client/mainwindow/ZuiMainWndForm.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "gui/ZuiDisabledItemsManager.h"
#include "windows/ZuiCanvas.h"
#include "windows/ZuiWindowHost.h"
#include "windows/ZuiWndSettingsBase.h"
#include "client/mainwindow/ZuiOperatorCollector.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QMenu;
class QToolButton;
class QUndoGroup;
class QUndoStack;
class ZuiDropHandler;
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
class ZenOperatorDescr;
class ZenProcedure;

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
  /// there is none): mode 0 the whole object, 1 as the part entry. While
  /// interactions are recorded mode 0 writes the display of the title, or
  /// of the selection with its object index and channel.
  void DisplayInGraphicsWnd(Zkey object, const QString &title, int mode, Zlong index = 0, Zlong channel = 0,
                            const QString &selection = QString());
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
  /// The current execution instance profiles its lines.
  bool IsProfilerActive() const;
  /// Switches profiling of the current execution instance (off without
  /// one), remembers the choice and updates the profiler commands.
  void SetProfilerActive(bool on);
  /// Lets every holder of vision-library handles drop them.
  void ClearZarvikHandles();
  /// "<program> [*] - Zephrel".
  void UpdateTitle();
  /// Every program window shows the current program afresh, with its main
  /// procedure active; a program window is opened when there is none.
  void ShowCurrentProgram();
  // Run state and action states (ZuiMainWndRunState.cpp) ------------------
  /// A run of `call`'s instance starts: status bar, interaction recording
  /// suspended, run icons; the canvas when there is one.
  QWidget *UpdateOnRun(ZenProcCall *call);
  QWidget *UpdateOnRunAtLine(ZenProcLine *line);
  /// Stop actions while running, undo and redo while not; "_2" icons.
  void SetRunIcons(bool running);
  void ResetExecutionSettings();
  /// A new or another program: handles, undo stack, execution flags,
  /// graphics windows.
  void ResetForNewProgram();
  /// Cut, copy, paste, delete and (de)activate follow the focused window.
  void UpdateEditActions(QWidget *focus);
  /// Save, save-as and close follow the active procedure.
  void UpdateProcActions();
  /// The active procedure; while the active-procedure manager knows none,
  /// the one the active (else the first) program window shows.
  ZenProcedure *GetShownProcedure() const;
  void UpdateGraphicsWndActionTexts();
  void OnExecThreadStarted(ZenExecInst *instance);
  /// As on Escape: a visible tool tip is hidden.
  void ClearEscapeState();
  /// The entry for automated GUI tests: opens the program without the
  /// save question; the result of OpenProgramWithoutAsking (2).
  Q_INVOKABLE int LoadProgramForAutomation(const QString &fileName);
  /// The usage-statistics overlay, which covers the whole window (null:
  /// none).
  void SetUsageStatisticsOverlay(QWidget *overlay) { m_usageOverlay = overlay; }
  /// The recording flag as it was before the run.
  void RestoreRecordInteractions();
  bool GetFlag2020() const { return m_recordInteractions; }
  /// Records interactions or stops; publishes 2020 on a change.
  void SetFlag2020(bool on);
  /// Enables the item only when no reason in `reasons` or before holds it.
  void SetItemEnabled(uint64_t reasons, QAction *action, bool enable);
  void SetWidgetEnabled(uint64_t reasons, QWidget *widget, bool enable);
  /// The operators the collection thread gathered, once it is done (empty
  /// before).
  const std::vector<Operator> &GetCollectedOperators() const { return m_operators; }
  IFileTracker *GetFileTracker() const;
  ZuiFileChangeHandler *GetFileChangeHandler() const;
  int GetRunningThreadCount() const;

  // Operator menus (ZuiMainWndOperatorMenus.cpp) -----------------------------
  void BuildOperatorMenus();
  /// Files the library's operators under their chapter menus.
  void AddOperatorsToMenus(const std::vector<Operator> &operators);
  /// Opens the operator window (docked) and shows the procedure or the
  /// operator name in it.
  void InsertCodeIntoEditor(const QString &name, ZenProcedure *procedure);
  Q_INVOKABLE QWidget *OperatorWndSlot();

  // Interactive drawing mode (ZuiMainWndDrawMode.cpp) -----------------------
  /// Enters (flag true) or leaves the mode in which a library operator waits
  /// for the user in a graphics window: everything else is disabled, the
  /// window keeps its size and the status bar says what to do. `window` is
  /// the operator's window handle (empty, or naming no window: every
  /// graphics window). Any thread; the GUI thread does the work.
  void SetInZarvikDrawModeSlot(bool flag, const QString &opName, const ZenTuple &window);
  void SetInZarvikDrawModeSlot(bool flag, const QString &opName, ZuiGraphicsWnd *window);
  /// Disables or enables the user interface except the graphics windows.
  void EnableUserInterface(bool enabled);
  /// The status text for an operator that waits in the window with this
  /// handle (an empty handle: no window named); empty for other operators.
  static QString DrawModeStatusText(const QString &opName, const ZenTuple &handle);
  /// Set while a graphics window waits for the user to draw: drops wait.
  void SetInteractiveDrawing(bool on) { m_interactiveDrawing = on; }
  bool IsInteractiveDrawing() const { return m_interactiveDrawing; }
  /// The waiting operator is read_char: keys belong to it.
  bool IsReadCharDrawing() const { return m_readCharDrawing; }

signals:
  void GlobalStopRequested();
  /// From the operator-collection thread (queued to the GUI thread).
  void GotOperators(std::vector<Operator> operators);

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
  /// Closes without any save question (geometry and layout are stored).
  void CloseSilently();

protected slots:
  void OperatorSelectedSlot(QAction *action);

protected:
  void closeEvent(QCloseEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dragMoveEvent(QDragMoveEvent *event) override;
  void dropEvent(QDropEvent *event) override;
  void changeEvent(QEvent *event) override;
  void resizeEvent(QResizeEvent *event) override;

private:
  void SetUpUndo();
  void WireWindowCommands();
  void ApplyCanvasOptions();
  void MarkUnbuiltCommands();
  void RegisterStandInKinds();
  void SetUpRuntimeServices();
  /// Run icons, action texts and the operator-collection thread.
  void SetUpRunState();
  void TearDownRuntimeServices();
  QWidget *DockNewWindow(int kind, const QString &name, int placement, Location location);
  void RegisterGraphicsWndKind();
  /// Graphics windows write program lines while interactions are recorded
  /// (ZuiMainWndCodeGeneration.cpp).
  void ConnectInteractionRecording();
  /// A window's own Active button.
  void ActivateByButton(ZuiGraphicsWnd *window);
  void UpdateActiveHandleSnapshot();
  void BuildWindowListMenu();
  void SetUpDropHandler();
  /// The tools and dialogs of this window that programs may open by name.
  void SetUpToolOpeners();
  /// Whether the user lets the close go on: save questions and the windows
  /// that may refuse.
  bool AskBeforeClose();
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
  QPointer<QWidget> m_usageOverlay;
  bool m_debugWindowMode = false;
  mutable std::mutex m_activeHandleLock;
  ZenTuple m_activeHandle;
  QList<QAction *> m_windowListActions;
  bool m_closing = false;
  bool m_interactiveDrawing = false;
  bool m_readCharDrawing = false;
  bool m_userInterfaceEnabled = true;
  // Sees Escape anywhere while a drawing waits (null otherwise).
  QObject *m_drawingEscapeFilter = nullptr;
  bool m_closeSilently = false;
  ZuiDropHandler *m_dropHandler = nullptr;
  std::unique_ptr<ZuiMainWndRuntime> m_runtime;
  bool m_recordInteractions = false;
  bool m_savedRecordInteractions = false;
  std::vector<Operator> m_operators;
  ZuiOperatorCollector m_operatorCollector;
};

#endif
