//===- ZuiVarWnd.h - The variable window ------------------------*- C++ -*-===//
//
// A single-instance tool window with a stack of variable widgets, one per
// procedure. It shows the widget of the active procedure bound to the
// active call, keeps the view settings (splitter, mode, sort order), and is
// the entry point through which a stop or the execution manager refreshes
// the values. GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_VARIABLEWINDOW_ZUIVARWND_H
#define ZEPH_IDE_VARIABLEWINDOW_ZUIVARWND_H

#include "infra/notify/ZbSubscriber.h"
#include "windows/ZuiWndSettingsBase.h"

#include <QByteArray>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QHBoxLayout;
class QStackedWidget;
class ZbChangeContext;
class ZenExecInstMain;
class ZenProcCall;
class ZenProcedure;
class ZenProgram;
class ZuiIconicObjectSelectDlg;
class ZuiSettingChangeContext;
class ZuiVarWdg;
class ZuiExecMngr;
template <class T> class ZbObjChangeContext;

class ZuiVarWnd : public QWidget, public ZbSubscriber {
  Q_OBJECT
public:
  class WndSettings : public ZuiWndSettings<ZuiVarWnd> {
  public:
    explicit WndSettings(ZuiVarWnd *window);

  private:
    void OnSetting(ZuiSettingChangeContext *context);
    void OnFonts(ZuiSettingChangeContext *context);
  };

  /// The factory of the window kind: the one window, made on first use.
  static QWidget *CreateVarWnd();
  static void RegisterWindowKind();
  static ZuiVarWnd *Instance();
  /// Told of the window each time the window kind hands it out (the main
  /// window's action waits until it is closed).
  static std::function<void(ZuiVarWnd *)> &OpenedNotice();
  static void DeleteInstance();
  /// The active-procedure manager's notice; nothing without a window.
  static void FollowActiveProc(ZenProcedure *procedure, ZenProcCall *call);

  explicit ZuiVarWnd(ZenProgram *program);
  ~ZuiVarWnd() override;

  // The widget stack --------------------------------------------------------------------
  ZuiVarWdg *FindVarWdg(ZenProcedure *procedure, int *index = nullptr) const;
  ZuiVarWdg *PushVarWdg(ZenProcedure *procedure, int *index = nullptr);
  void ShowVarWdgForCall(ZenProcedure *procedure, ZenProcCall *call);
  void ShowMainProcedure();
  ZuiVarWdg *ActiveVarWdg() const;
  ZenProcCall *ActiveProcCall() const;
  void RemoveProcedure(ZenProcedure *procedure);
  void RemoveAllProcedures();
  void ClearStack();
  int VarWdgCount() const;
  void UpdateCaption(ZenProcedure *procedure);

  // Refreshes (execution manager) ------------------------------------------------------------
  void RefreshActiveVarWdg(bool iconicOnlyIfPending);
  void ClearFoundMarks();
  void RefreshAllVarWdgs();
  void RefreshHandleValues(bool running);
  void ApplyAutoView();

  // Shared by the widgets ------------------------------------------------------------------
  int IsGlobalView() const { return globalView; }
  void SetGlobalView(bool on) { globalView = on ? 1 : 0; }
  int GetSortOrder() const { return sortOrder; }
  void SetSortOrder(int order) { sortOrder = order; }
  int GetVarMode() const { return varMode; }
  void SetVarMode(int mode) { varMode = mode; }
  const QByteArray &GetSplitterState() const { return splitterState; }
  void SetSplitterState(const QByteArray &state, bool apply);
  void ApplyFonts();
  void RedrawIcons();
  void ShowStatusMessage(const QString &text);
  /// Docks `widget`'s window on the right of this window.
  void DockBeside(QWidget *widget);
  ZuiIconicObjectSelectDlg *GetSelectDialog() const { return selectDlg; }

  /// The default geometry's size; at least one row of tiles and a few
  /// rows of values when docked.
  QSize sizeHint() const override { return QSize(616, 343); }
  QSize minimumSizeHint() const override { return QSize(200, 200); }

signals:
  /// The window was closed; it stays for the next opening.
  void Closed();

protected:
  void closeEvent(QCloseEvent *event) override;

private:
  void OnProcedureChange(ZbObjChangeContext<ZenProcedure> *context);
  void OnProgramChange(ZbChangeContext *context);
  void OnStopped();
  /// Connects to the execution manager that exists now (the main window
  /// may make it after this window).
  void FollowExecution();

  QHBoxLayout *hboxLayout = nullptr;
  QStackedWidget *varStack = nullptr;
  std::unique_ptr<WndSettings> settings;
  ZenProgram *program;
  int varMode = 0;
  int globalView = 0;
  QByteArray splitterState;
  int sortOrder = 1;
  ZuiIconicObjectSelectDlg *selectDlg = nullptr;
  QPointer<ZuiExecMngr> followedExecution;
};

/// "by_name" for 0, "by_occurrence" for 1, "undef" otherwise.
QString VarWndSortOrderName(int order);
/// 0 for "by_name", 1 for any other text.
int VarWndSortOrderFromName(const QString &name);
/// Writes "VarWndSortOrder" with notification.
void WriteVarWndSortOrder(int order);

#endif
