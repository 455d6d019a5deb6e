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
#include <QWidget>

#include <map>

class QComboBox;
class QStackedWidget;
class QTabBar;
class QToolButton;
class ZenProgram;

class ZuiProgWnd : public QWidget, public ZuiActProcWindow {
  Q_OBJECT
public:
  /// At most this many procedures are remembered in the history.
  static constexpr int HistoryLimit = 25;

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
  QList<ZenProcedure *> GetHistory() const { return mProcHistory; }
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

private:
  int FindProcTab(ZenProcedure *procedure) const;
  int FindComboEntry(ZenProcedure *procedure) const;
  void OpenProcTab(ZenProcedure *procedure, int insertIndex);
  void PushProcHistory(ZenProcedure *procedure);
  void UpdateHistoryButtons();
  void ClearEditors();
  void SelectProcSlot(int index);
  void TabSlot(int index);

  ZenProgram *mProgram = nullptr;
  QComboBox *mCombo = nullptr;
  QTabBar *mTabs = nullptr;
  QWidget *mTabContainer = nullptr;
  QStackedWidget *mStack = nullptr;
  QToolButton *mBack = nullptr;
  QToolButton *mForward = nullptr;
  std::map<ZenProcedure *, ZuiProcListingEditorWdg *> mEditors;
  QList<ZenProcedure *> mProcHistory;
  int mProcHistoryPos = -1;
  int mComboUpdateBlock = 0;
  bool mInShowProcCall = false;
};

#endif
