//===- ZuiCommandGuiLink.h - What undo commands need of the windows -*- C++ -*-===//
//
// Around every execution of an undo macro the windows are kept in step with
// the model: the running program is told to stop, the status bar shows what
// happens, listing editors clear and re-select the changed lines, the
// changed procedure becomes the active one and the editor's text cursor
// goes back where it was. Those windows (execution manager, active-procedure
// manager, status bar, program windows) register their part here when they
// exist; a missing part is simply skipped, so the commands also work on a
// bare program model.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_UNDO_ZUICOMMANDGUILINK_H
#define ZEPH_IDE_CLIENT_UNDO_ZUICOMMANDGUILINK_H

#include <QString>
#include <QVector>

#include <functional>
#include <utility>

class ZenProcedure;

class ZuiCommandGuiLink {
public:
  /// A range of body lines: first index and number of lines.
  using LineRange = std::pair<int, int>;

  struct Hooks {
    /// Tells a running program to stop (hard, without waiting).
    std::function<void()> stopExecution;
    /// Whether a program runs at the moment.
    std::function<bool()> isRunning;
    /// Clears the selection of every listing editor showing the procedure.
    std::function<void(ZenProcedure *)> clearProcSelections;
    /// Makes the procedure the active one and shows it.
    std::function<void(ZenProcedure *)> setActProcedure;
    /// Scrolls the active listing editor to the lines.
    std::function<void(int first, int count)> scrollToLines;
    /// Selects the ranges in the listing editor of the procedure; false
    /// when no editor shows it.
    std::function<bool(ZenProcedure *, const QVector<LineRange> &)> selectLines;
    /// Moves the current listing editor's text cursor (negative: leave it).
    std::function<void(int position)> setEditorCursor;
    /// Every program window redisplays its listings for this reason.
    std::function<void(int reason)> applyListingSettingToAll;
    /// Shows a status-bar message without time-out; an empty text clears it.
    std::function<void(const QString &)> showStatus;
  };

  /// Replaces the registered hooks (empty hooks unregister).
  static void Set(Hooks hooks);
  static const Hooks &Get();

  // Convenience calls that skip missing hooks.
  static void StopExecution();
  static bool IsRunning();
  static void ClearProcSelections(ZenProcedure *procedure);
  static void SetActProcedure(ZenProcedure *procedure);
  static void ScrollToLines(int first, int count);
  static bool SelectLines(ZenProcedure *procedure, const QVector<LineRange> &ranges);
  static void SetEditorCursor(int position);
  static void ApplyListingSettingToAll(int reason);
  static void ShowStatus(const QString &text);
};

#endif
