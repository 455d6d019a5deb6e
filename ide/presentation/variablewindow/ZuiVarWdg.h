//===- ZuiVarWdg.h - The variables of one procedure -------------*- C++ -*-===//
//
// An iconic pane of tiles above a control table, split by a splitter, with
// the view tabs All, Auto, User and Global below. The variable window keeps
// one widget per procedure and binds the shown one to the active call; the
// widget rebinds its rows and tiles to that call and refreshes them at a
// stop or when the execution manager asks. Engine notifications may arrive
// on the execution thread: they only record what changed and queue the
// work for the GUI thread, which reads the values itself.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_VARIABLEWINDOW_ZUIVARWDG_H
#define ZEPH_IDE_VARIABLEWINDOW_ZUIVARWDG_H

#include "execution/ZenProcCall.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"

#include <QAction>
#include <QMouseEvent>
#include <QMap>
#include <QModelIndex>
#include <QWidget>

#include <atomic>
#include <map>
#include <vector>

class QLabel;
class QMenu;
class QMouseEvent;
class QScrollArea;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;
class QGroupBox;
class QVBoxLayout;
class ZbChangeContext;
class ZenProcedure;
class ZenVariable;
class ZenVariableInst;
class ZenZobject;
class ZuiCtrlVarWdgItem;
class ZuiFlowLayout;
class ZuiIconicObjectSelectDlg;
class ZuiIconicVarWdg;
class ZuiSplitter;
class ZuiVarWnd;
class ZuiWidget;

class ZuiVarWdg : public QWidget, public ZbSubscriber {
  Q_OBJECT
public:
  enum Mode { ModeAll = 0, ModeAuto = 1, ModeUser = 2, GlobalTab = 3 };
  enum SortOrder { ByName = 0, ByOccurrence = 1 };
  /// Custom events posted by the find key (control table, iconic pane).
  enum FindEvent { FindCtrlEvent = 1000, FindIconicEvent = 1001 };

  /// A menu entry with a code: negative codes are commands, others indices.
  class ZuiVarWdgAction : public QAction {
  public:
    ZuiVarWdgAction(int code, const QString &text, QObject *parent) : QAction(text, parent), code(code) {}
    ZuiVarWdgAction(int code, const QIcon &icon, const QString &text, QObject *parent)
        : QAction(icon, text, parent), code(code) {}
    int code;
  };

  ZuiVarWdg(ZenProcedure *procedure, ZenProcCall *call, ZuiVarWnd *window, ZuiIconicObjectSelectDlg *selectDlg,
            QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
  ~ZuiVarWdg() override;

  ZbPublisher &GetPublisher() { return publisher; }
  ZenProcedure *GetProcedure() const { return procedure; }
  ZenProcCall *GetProcCall() const { return call.Get(); }
  ZuiVarWnd *GetWindow() const { return window; }
  ZuiIconicObjectSelectDlg *GetSelectDialog() const { return selectDlg; }

  // Binding and refreshing ---------------------------------------------------------------
  void SetProcCall(ZenProcCall *newCall);
  void Detach();
  void Attach(ZenProcCall *newCall);
  void RefreshValues(bool iconicOnlyIfPending, bool forceInspections);
  void RefreshHandleValues(bool running);
  /// A run command starts: the changes recorded so far are history.
  void ForgetChanges();
  void ClearFoundMarks();
  void RedrawIcons();
  void ApplyAutoView();
  void RequestAutoShowHide();
  void SetLocked(bool locked);
  void SetFonts(const QFont &mainFont, const QFont &valueFont);
  /// Whether the window shows this widget; set by the window, read by the
  /// change handlers on any thread.
  bool IsShownInWindow() const { return shownInWindow.load(); }
  void SetShownInWindow(bool shown) { shownInWindow.store(shown); }
  /// Queues one refresh of the rows and tiles that recorded a change; any
  /// thread. Requests made before it runs are folded into it.
  void RequestPendingRefresh();
  /// "VarWndHighlightModifiedVariablesEnabled".
  static bool HighlightModified();

  // Views -------------------------------------------------------------------------------
  int GetMode() const { return mode; }
  bool IsAutoMode() const { return mode == ModeAuto; }
  bool IsUserMode() const { return mode == ModeUser; }
  bool IsGlobalView() const;
  void SetModeTab(int index);
  bool IsInUserTab(ZenVariable *variable);
  void SelectVariable(const std::vector<ZenVariable *> &variables);
  int GetSortOrder() const { return sortOrder; }
  bool IsSortedByName() const { return sortOrder == ByName; }
  void ChangeSortOrder(int order, bool viaSignal);

  // Rows and tiles ------------------------------------------------------------------------
  QTableWidget *ControlTable() const { return tableControlVars; }
  QTabWidget *ModeTabs() const { return varModeSelect; }
  ZuiSplitter *Splitter() const { return splitter; }
  ZuiCtrlVarWdgItem *FindCtrlVarItem(const QString &name) const;
  ZuiIconicVarWdg *FindIconicVarWdg(const QString &name) const;
  ZuiIconicVarWdg *IconicVarWdgOf(const ZenVariable *variable) const;
  ZuiIconicVarWdg *IconicVarWdgAt(int index) const;
  int IconicVarCount() const;
  QList<ZuiCtrlVarWdgItem *> SelectedCtrlItems() const;
  ZenVariableInst *CtrlVarInstAtRow(int row, bool definedOnly) const;
  void UpdateRowIcon(ZenVariable *variable, QTableWidgetItem *header);
  QTableWidgetItem *RowHeaderOfVariable(ZenVariable *variable) const;
  const QList<ZuiIconicVarWdg *> &SelectedIconicVarWdgs() const { return selectedTiles; }
  void SelectIconicVarWdg(ZuiIconicVarWdg *tile);
  void AddToIconSelection(ZuiIconicVarWdg *tile);
  void DeselectAllIconicVarWdgs();
  void RemoveTileReferences(ZuiIconicVarWdg *tile);

  // Filling (change handling) ----------------------------------------------------------------
  void InitialFill();
  void FillPanes();
  void FillIconicPane();
  void FillCtrlPane();
  void AddIconicVar(ZenVariable *variable);
  void AddCtrlVar(ZenVariable *variable, int row);
  ZuiCtrlVarWdgItem *CtrlItemOfVariable(ZenVariable *variable) const;
  void ClearIconicPane();
  void ClearCtrlPane();
  void PurgeCaches();
  void DeleteCaches();
  void SubscribeToSources();
  void AddVariable(ZenVariable *variable);
  void RemoveStaleIconicVars();
  void RemoveStaleCtrlVars();
  /// The procedure's variables in occurrence order (GUI thread).
  std::vector<ZenVariable *> ProcedureVariables() const;
  bool IsFilled() const { return filled; }

  // Dropped names and the watch command -------------------------------------------------------
  void AddWatch(const std::string &name, ZenProcedure *proc);
  bool AddToUserTab(const std::string &name, ZenProcedure *proc);
  void RestoreSplitterState(const QByteArray &state);

  // Statistics and copy (texts) -------------------------------------------------------------
  static QString ValueToolTipText(ZenVariable *variable, ZenVariableInst *inst);

signals:
  void SortOrderChanged(int order);
  void DoAutoShowHideVars();
  void DoHandleVarsRemoved();
  void DoHandleVarTypeChange();
  void DoSortIconicVars();
  void DoSortCtrlVars();

public slots:
  void SetSortOrderSlot(int order);
  void SplitterOrientationChangedSlot(Qt::Orientation orientation);
  void SplitterMovedSlot();
  void CtrlVarCopySlot();
  void IconWidMousePress(QMouseEvent *event);
  void IconWidContextMenu(QPoint pos);
  void IconWidContextMenuTriggered(QAction *action);
  void UpdateVarMode(int newMode);
  void UpdateVarView(bool deselectIconicVarWdgs = false);
  void UpdateIconUserTab(QString name, bool addFlag);
  void UpdateIconUserTabFromSelection(bool addFlag);
  void TextEdited(QTableWidgetItem *item);
  void CurrentItemChangedSlot(QTableWidgetItem *curItem);
  void ItemEnteredSlot(QTableWidgetItem *item);
  void ControlContextMenu(QPoint pos);
  void ControlContextMenuAddGlobalVarActions(QMenu &menu, ZuiCtrlVarWdgItem *varItem);
  void ControlContextMenuTriggered(QAction *action);
  void ShowGlobalSlot(QAction *action);
  void FindVarSlot(QString varName);
  void ClearObjectSelectDialog(QString name);
  void ShowObjectSelectDialog();
  void SetObjectForObjectSelectDialog(ZenVariableInst *varInst);
  void AutoShowHideVarsSlot();
  void HandleVarsRemovedSlot();
  void HandleVarTypeChangeSlot();
  void SortIconicVarsSlot();
  void SortCtrlVarsSlot();
  /// Brings the rows and tiles with a recorded change up to date.
  void RefreshPendingSlot();
  /// Kind 1071: the body was (re)loaded.
  void FillPanesOrInitial();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void customEvent(QEvent *event) override;
  void dragEnterEvent(QDragEnterEvent *event) override;
  void dropEvent(QDropEvent *event) override;

private:
  void SetupUi();
  void UpdateProcedure(ZbChangeContext *context);
  void UpdateProcCall(ZbChangeContext *context);
  void UpdateGlobalVar(ZbChangeContext *context);
  void QueueOnGui(void (ZuiVarWdg::*method)());
  void RunMenuAt(QMenu &menu, const QPoint &globalPos);
  void SetBreakpointsOfSelection(int code);

  ZbPublisher publisher;
  ZenProcedure *procedure;
  ZbAutoRefPtr<ZenProcCall> call;
  ZuiVarWnd *window;
  ZuiIconicObjectSelectDlg *selectDlg;
  QList<ZuiIconicVarWdg *> selectedTiles;
  // Detached tiles and items kept while a program runs, by instance.
  std::map<ZenVariableInst *, ZuiIconicVarWdg *> iconicCache;
  std::map<ZenVariableInst *, ZuiCtrlVarWdgItem *> ctrlCache;
  ZuiWidget *iconicArea = nullptr;
  ZuiFlowLayout *flowLayout = nullptr;
  bool filled = false;
  int sortOrder = ByOccurrence;
  int mode = ModeAll;
  bool globalView = false;
  QMap<QString, int> ctrlUserMap;
  QMap<QString, int> iconicUserMap;
  QAction *copyAction = nullptr;
  QAction *findAction = nullptr;
  std::atomic<bool> shownInWindow{false};
  std::atomic<bool> refreshQueued{false};

  // The form.
  QVBoxLayout *vboxLayout = nullptr;
  QLabel *noPasswordLabel = nullptr;
  ZuiSplitter *splitter = nullptr;
  QGroupBox *iconicGroupBox = nullptr;
  QScrollArea *areaIconicVars = nullptr;
  QGroupBox *controlGroupBox = nullptr;
  QTableWidget *tableControlVars = nullptr;
  QTabWidget *varModeSelect = nullptr;
};

#endif
