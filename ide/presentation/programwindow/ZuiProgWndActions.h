//===- ZuiProgWndActions.h - The program window's own actions ---*- C++ -*-===//
//
// The actions of the program window's form: the line commands of its
// context menu, navigation, tabs and the listing font size. Every action
// is a child of the window; the shortcut manager gives them their keys by
// object name.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROGWNDACTIONS_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROGWNDACTIONS_H

#include <QList>

class QAction;
class QWidget;

struct ZuiProgWndActions {
  /// Creates the actions as children of `window`.
  void Create(QWidget *window);
  void Retranslate();
  /// The actions whose shortcuts work anywhere inside the window.
  QList<QAction *> WindowShortcutActions() const;

  QAction *actionRunUntilHere = nullptr;
  QAction *actionSetInsertCursor = nullptr;
  QAction *actionToggleBreakpoint = nullptr;
  QAction *actionToggleVarBreakpoint = nullptr;
  QAction *actionSetProgCounter = nullptr;
  QAction *actionShowProc = nullptr;
  QAction *actionUpdatePc = nullptr;
  QAction *actionShowHelp = nullptr;
  QAction *actionAutoIndent = nullptr;
  QAction *actionToggleBreakpointActivation = nullptr;
  QAction *actionToggleVarBreakpointActivation = nullptr;
  QAction *actionToggleBookmark = nullptr;
  QAction *actionShowProcInWnd = nullptr;
  QAction *actionShowProcInTab = nullptr;
  QAction *actionSetPcUp = nullptr;
  QAction *actionSetPcDown = nullptr;
  QAction *actionOpenOperatorWnd = nullptr;
  QAction *actionGoToLineNumber = nullptr;
  QAction *actionGoToPc = nullptr;
  QAction *actionShowMain = nullptr;
  QAction *actionShowNextTab = nullptr;
  QAction *actionShowPrevTab = nullptr;
  QAction *actionGoToProcSelection = nullptr;
  QAction *actionMoveTabLeft = nullptr;
  QAction *actionMoveTabRight = nullptr;
  QAction *actionAddWatch = nullptr;
  QAction *actionIncProcListingFontSize = nullptr;
  QAction *actionDecProcListingFontSize = nullptr;
};

/// The profiler actions of the "ProfilerSettingButton" menu; the six
/// value actions form an exclusive group, execution/operator time and
/// time/percentage are pairs.
struct ZuiProgWndProfilerActions {
  void Create(QWidget *window);
  /// The six value actions, by display kind (0 calls ... 5 last).
  QList<QAction *> ValueActions() const;

  QAction *mActProfDeActivateCodeline = nullptr;
  QAction *mActProfActivateOnlyCodeline = nullptr;
  QAction *mActProfNumCalls = nullptr;
  QAction *mActProfTimeSum = nullptr;
  QAction *mActProfTimeAvg = nullptr;
  QAction *mActProfTimeMin = nullptr;
  QAction *mActProfTimeMax = nullptr;
  QAction *mActProfTimeLast = nullptr;
  QAction *mActProfExec = nullptr;
  QAction *mActProfOp = nullptr;
  QAction *mActProfTime = nullptr;
  QAction *mActProfPerc = nullptr;
  QAction *mActProfReset = nullptr;
  QAction *mActProfStats = nullptr;
  QAction *mActDeactivateProf = nullptr;
};

#endif
