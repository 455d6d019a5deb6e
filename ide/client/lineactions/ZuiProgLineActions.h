//===- ZuiProgLineActions.h - Edit, bookmark and breakpoint slots -------*- C++ -*-===//
//
// The slots behind the Edit menu's line commands and the bookmark and
// breakpoint commands, ready for the main window to connect (ConnectActions
// finds the form's actions by their object names). What they act on comes
// from the windows through Context: the lines of the window that has the
// user's attention, the program window's own edit slots, the active
// listing editor's position. Activation waits for a running program to
// stop and retries every 250 ms.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_LINEACTIONS_ZUIPROGLINEACTIONS_H
#define ZEPH_IDE_CLIENT_LINEACTIONS_ZUIPROGLINEACTIONS_H

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class ZenProcedure;
class ZenProcLine;

class ZuiProgLineActions : public QObject {
  Q_OBJECT

public:
  struct Context {
    /// The selected lines of the window with the user's attention (the
    /// quick-navigation dialog's result page or a program window).
    std::function<std::vector<ZenProcLine *>()> selectedLines;
    /// Hands an edit slot ("CutSlot", ...) to the program window with the
    /// user's attention; false when no program window has it.
    std::function<bool(const char *slot)> windowSlot;
    /// The active listing editor's procedure and current line.
    std::function<ZenProcedure *()> editorProcedure;
    std::function<int()> editorLine;
    /// Makes the line's procedure active and selects the line.
    std::function<void(ZenProcLine *)> showLine;
    /// The listing editor shows whether edits wait for a stop.
    std::function<void(bool stopped)> indicateStopExec;
  };

  explicit ZuiProgLineActions(QObject *parent = nullptr);
  void SetContext(Context context) { m_context = std::move(context); }
  /// Connects the actions among `form`'s children by their object names
  /// ("actionCut" ... "actionClearAllBreakpoints").
  void ConnectActions(QObject *form);

public Q_SLOTS:
  void CutSlot();
  void CopySlot();
  void DeleteSlot();
  void ActivateSlot() { ChangeActivation(true); }
  void DeactivateSlot() { ChangeActivation(false); }
  void ToggleBookmarkSlot();
  void NextBookmarkSlot() { GoToBookmark(true); }
  void PrevBookmarkSlot() { GoToBookmark(false); }
  void ClearAllBookmarksSlot();
  void SetBreakpointSlot();
  void ToggleBreakpointSlot();
  void ToggleBreakpointActivationSlot();
  void ClearBreakpointSlot();
  void ClearAllBreakpointsSlot();

private:
  std::vector<ZenProcLine *> Selected() const;
  bool ToWindow(const char *slot) const;
  void ChangeActivation(bool activate);
  void GoToBookmark(bool forward);

  Context m_context;
  QTimer m_activateTimer;
  QTimer m_deactivateTimer;
};

#endif
