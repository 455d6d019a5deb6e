//===- ZuiProgWnd.h - The program window ---------------------------*- C++ -*-===//
//
// Shows the procedures of one program: a combo box to choose a procedure
// (the main procedure first), a tab bar of the procedures looked at, one
// listing editor per procedure in a stack, and a back/forward history of
// the procedures shown. GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROGWND_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROGWND_H

#include "activeproc/ZuiActProcWindow.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QMenu;
class ZenProcLine;
struct ZuiProgWndActions;
struct ZuiProgWndProfilerActions;
class QStackedWidget;
class QTabBar;
class QTimer;
class ZenValueContainer;
class ZenVariableInst;
class QToolButton;
class ZenProgram;

class ZuiProgWnd : public QWidget, public ZuiActProcWindow {
  Q_OBJECT
public:
  /// At most this many procedures are remembered in the history.
  static constexpr int HistoryLimit = 25;

  /// An entry of the procedure history: the procedure, the scroll value of
  /// its listing when it was left, and how it was reached (0 first entry,
  /// 1 by Back, 2 by Forward or by showing a procedure).
  struct ProcHistoryEntry {
    ZenProcedure *procedure = nullptr;
    int scroll = 0;
    int direction = 0;
  };

  explicit ZuiProgWnd(ZenProgram *program, QWidget *parent = nullptr);
  ~ZuiProgWnd() override;

  ZenProgram *GetProgram() const { return mProgram; }
  /// Shows another program (or the same one after it was read again):
  /// editors, tabs and history start afresh with the main procedure.
  void SetProgram(ZenProgram *program);

  /// Shows a procedure or a call of it; the editor shown, or null.
  ZuiProcListingEditorWdg *ShowProcCall(ZenProcedure *procedure, ZenProcCall *call, bool newTab,
                                        bool addToHistory);
  /// Rebuilds the procedure entries of the combo box.
  void BuildComboBox();
  bool GoBack();
  bool GoForward();
  QList<ZenProcedure *> GetHistory() const;
  const QList<ProcHistoryEntry> &GetHistoryEntries() const { return mProcHistory; }
  int GetHistoryPos() const { return mProcHistoryPos; }
  QComboBox *GetComboBox() const { return mCombo; }
  QTabBar *GetTabBar() const { return mTabs; }

  // ZuiActProcWindow
  QWidget *AsWidget() override { return this; }
  /// The shown program's main instance: run and step act on it.
  ZenExecInst *GetExecInst() const override;
  ZuiProcListingEditorWdg *GetListingEditor() const override;
  int GetListingEditorPcLine() const override;
  ZenProcedure *GetEditorProcedure() const override;
  ZenProcCall *GetEditorProcCall() const override;
  bool IsEditorProcedure(ZenProcedure *procedure) const override;
  bool IsProcInTab(ZenProcedure *procedure) const override { return FindProcTab(procedure) >= 0; }
  ZuiProcListingEditorWdg *FindEditor(ZenProcedure *procedure) const override;
  ZuiProcListingEditorWdg *GetOrCreateEditor(ZenProcedure *procedure) override;
  void ShowProcCall(ZenProcedure *procedure, ZenProcCall *call, bool fourth, int reason) override;
  void SetEditorProcCall(ZenProcedure *procedure, ZenProcCall *call) override;
  int GetCurrentLine() const override;
  void ScrollToPc(bool force) override;
  void ScrollToLines(int first, int count, bool force) override;
  void SelectLines(int first, bool clearFirst, int count) override;
  void ClearSelection() override;
  void ClearSelectionOf(ZenProcedure *procedure) override;
  void UpdateProcExecIcons(int) override {}

  QSize sizeHint() const override { return QSize(600, 500); }

  // Commands (ZuiProgWndCommands.cpp, ZuiProgWndNavigation.cpp,
  // ZuiProgWndTabs.cpp) -----------------------------------------------------
  ZuiProgWndActions &GetActions() const { return *mActions; }
  QMenu *GetContextMenu() const { return mContextMenu; }
  QMenu *GetShowCallerMenu() const { return mShowCallerMenu; }
  ZenProcLine *GetContextLine() const { return mContextLine; }
  /// The line at the current editor's text cursor, with its column.
  ZenProcLine *GetLineAtCursor(int *column = nullptr) const;
  /// The context menu's line while it is open, else the line at the cursor.
  ZenProcLine *GetLineInQuestion() const;
  ZenProcLine *GetSingleSelectedLine() const;
  int GetSelectedLines(std::vector<ZenProcLine *> &lines) const;
  int GetSelectedLineCount() const;
  /// Fills the context menu for a point of "ProcStack" (what opening it
  /// does before it runs); false when it would not open.
  bool PrepareContextMenu(const QPoint &pos);
  /// How a prepared menu runs (tests replace the modal loop).
  using MenuRunner = std::function<void(QMenu *menu, const QPoint &globalPos)>;
  static void SetMenuRunner(MenuRunner runner);
  /// The main window's commands that the context menu offers among the
  /// window's own; missing ones are left out. Set before windows open.
  struct MainWindowEntries {
    QPointer<QAction> help;
    QPointer<QAction> cut;
    QPointer<QAction> copy;
    QPointer<QAction> paste;
    QPointer<QAction> remove;
    QPointer<QAction> activate;
    QPointer<QAction> deactivate;
    QPointer<QAction> createProc;
    QPointer<QAction> breakpoints;
    QPointer<QAction> print;
  };
  static void SetMainWindowEntries(const MainWindowEntries &entries);
  static void RunMenu(QMenu *menu, const QPoint &globalPos);
  /// The Go To Line question: the accepted line number, 0 when cancelled.
  using LineAsker = std::function<int(QWidget *parent, int lineCount, int initialLine)>;
  static void SetLineAsker(LineAsker asker);

  bool IsListingPinned() const { return mListingPinned; }
  void SetListingPinned(bool pinned);
  void SetInsertCursor(int line, bool after);
  void ScrollToProgCounter(bool force) { ScrollToPc(force); }

  int FindProcTab(ZenProcedure *procedure) const;
  void RefreshTab(int index, ZenProcedure *procedure);
  int CountProcedures() const;
  ZenProcedure *FindProcWithoutTab() const;
  /// The procedures this window offers (main first).
  QList<ZenProcedure *> CollectProcedures() const;
  /// Asks for a queued refresh of the tabs (a procedure was closed).
  void RequestTabBarUpdate();

  // Profiler display (ZuiProgWndProfiler.cpp) --------------------------------
  /// 0 number of calls, 1 sum, 2 average, 3 maximum, 4 minimum, 5 last.
  int GetProfilerDisplayMode() const { return mProfDispValue; }
  bool IsOperatorTime() const { return mProfOperatorTimes != 0; }
  bool IsProfDispPercent() const { return mProfDispPercent; }
  ZuiProgWndProfilerActions &GetProfilerActions() const { return *mProfActions; }
  void FillProfilerMenu(QMenu *menu);
  void CheckProfValueAction(QAction *action);
  /// The stored form of the display kind ("ProgWndDispCategory": minimum
  /// and maximum trade places) and applying a stored value.
  int GetProfDispSettingValue() const;
  void ApplyProfDispSettingValue(int value);

  // The tool tip of iconic values (ZuiProgWndIconicToolTip.cpp) -----------
  /// Shows a defined variable instance's value as a picture at the
  /// position; false when there is nothing to show.
  bool ShowIconicToolTip(ZenVariableInst *instance, const QPoint &globalPos);
  /// The same for an evaluated value; false when it holds no iconic value.
  bool ShowIconicValueToolTip(const ZenValueContainer &value, const std::string &name,
                              const QPoint &globalPos);
  /// The picture shown, or null.
  QWidget *GetIconicToolTip() const { return mIconicToolTip; }

signals:
  void TabBarUpdateRequest();

public slots:
  /// Removes the picture of an iconic value, if one is shown.
  void ClearIconicToolTipSlot();
  void ContextMenuRequestedSlot(const QPoint &pos);
  void SetupActionsSlot();
  void ContextMenuHideSlot();
  void ContextMenuProcLineClearSlot();
  void RunUntilHereSlot();
  void CutSlot();
  void CopySlot();
  void PasteSlot();
  void DeleteSlot();
  void AutoIndentSlot();
  void ShowHelpSlot();
  void ShowProcSlot();
  void ShowProcInTabSlot();
  void ShowProcInWndSlot();
  void ShowCallerSlot(QAction *action);
  void OpenOperatorWndSlot();
  void ToggleBookmarkSlot();
  void ToggleBreakpointSlot();
  void ToggleBreakpointActivationSlot();
  void ToggleVarBreakpointSlot();
  void ToggleVarBreakpointActivationSlot();
  void AddWatchSlot();
  void SetInsertCursorSlot();
  void SetProgCounterSlot();
  void UpdatePcSlot();
  void MovePcUpSlot();
  void MovePcDownSlot();
  void GoToLineNumberSlot();
  void GoToPcSlot();
  void ShowMainSlot();
  void GoToProcSelectionSlot();
  void UpdateComboToolTipSlot(int index);
  void ProcHistoryBackSlot();
  void ProcHistoryForwardSlot();
  void ListingPinSlot();
  void UpdateTabBarSlot();
  void CloseTabSlot(int index);
  void OpenTabSlot();
  void ChangedTabSlot(int index);
  void ShowNextTabSlot();
  void ShowPrevTabSlot();
  void MoveTabLeftSlot();
  void MoveTabRightSlot();
  void BuildTabBarContextMenu(const QPoint &pos);
  void TabBarMenuAction(QAction *action);
  void TabListMenu();
  void TabListMenuAction(QAction *action);
  void IncProcListingFontSizeSlot();
  void DecProcListingFontSizeSlot();
  void ProfNumCallsSlot();
  void ProfTimeSumSlot();
  void ProfTimeAvgSlot();
  void ProfTimeMaxSlot();
  void ProfTimeMinSlot();
  void ProfTimeLastSlot();
  void ProfTimeExecSlot();
  void ProfTimeOpSlot();
  void ProfTimeExecOpSlot(bool operatorTimes);
  void ProfDispTimeSlot();
  void ProfDispPercentSlot();
  void ProfDispPercentSlot(bool percent);
  void ProfResetSlot();
  void ProfRecalcProcTimesSlot();
  /// Opens the runtime statistics for the current procedure.
  void ProfStatsSlot();
  /// The listings changed which lines are profiled.
  void ProfRefreshStatisticSlot() { RefreshRuntimeStatistics(); }
  /// An open runtime statistics window recomputes for this program.
  void RefreshRuntimeStatistics();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void PresentIconicToolTip(QWidget *view, const QPoint &globalPos);
  void SetUpCommands();
  void SetUpTabBar();
  void FillShowCallerMenu(ZenProcedure *procedure);
  void ShowCallee(bool newTab);
  void DeferActivation(ZuiProcListingEditorWdg *editor);
  void StepHistory(int step);
  void ChangeFontSize(int step);
  void SetupProfilerActions();
  void SetProfValue(int code, QAction *action);
  /// Every editor of the stack repaints its profiler column.
  void RefreshProfilerEditors();

  int FindComboEntry(ZenProcedure *procedure) const;
  void OpenProcTab(ZenProcedure *procedure, int insertIndex);
  void PushProcHistory(ZenProcedure *procedure);
  void UpdateHistoryButtons();
  void ClearEditors();
  /// Forgets the editor of a deleted procedure and the procedure's places
  /// in the history.
  void DropEditor(ZuiProcListingEditorWdg *editor, ZenProcedure *gone);
  void SelectProcSlot(int index);

  ZenProgram *mProgram = nullptr;
  QComboBox *mCombo = nullptr;
  QTabBar *mTabs = nullptr;
  QWidget *mTabContainer = nullptr;
  QStackedWidget *mStack = nullptr;
  QToolButton *mBack = nullptr;
  QToolButton *mForward = nullptr;
  std::map<ZenProcedure *, ZuiProcListingEditorWdg *> mEditors;
  QList<ProcHistoryEntry> mProcHistory;
  int mProcHistoryPos = -1;
  int mComboUpdateBlock = 0;
  bool mInShowProcCall = false;
  // Commands.
  std::unique_ptr<ZuiProgWndActions> mActions;
  QMenu *mContextMenu = nullptr;
  QMenu *mShowCallerMenu = nullptr;
  ZenProcLine *mContextLine = nullptr;
  int mContextColumn = -1;
  bool mListingPinned = false;
  QToolButton *mPinButton = nullptr;
  QToolButton *mNewTabButton = nullptr;
  QToolButton *mTabListButton = nullptr;
  bool mTabBarUpdatePending = false;
  // Profiler display.
  std::unique_ptr<ZuiProgWndProfilerActions> mProfActions;
  int mProfDispValue = 1;
  int mProfOperatorTimes = 0;
  bool mProfDispPercent = false;
  // The picture of an iconic value while it is shown, and its timer.
  QPointer<QWidget> mIconicToolTip;
  QTimer *mIconicToolTipTimer = nullptr;
};

#endif
