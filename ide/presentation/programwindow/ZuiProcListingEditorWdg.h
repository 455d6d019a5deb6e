//===- ZuiProcListingEditorWdg.h - The listing of one procedure -*- C++ -*-===//
//
// Shows the body of one procedure as plain text, one text block per program
// line, between a column of line icons and a column of profiler figures.
// The text is rebuilt from the program lines when the procedure, its
// protection or the shown call changes. A locked procedure shows the locked
// view instead, a call of a sub-thread a banner above the text.
//
// This is the read-only listing: the text cannot be typed into, and every
// operation that would change the program refuses with ReadOnlyReason.
// GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLISTINGEDITORWDG_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLISTINGEDITORWDG_H

#include "execution/ZenProcCall.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "programwindow/IModifySourceCode.h"
#include "programwindow/IQuerySourceCode.h"
#include "programwindow/ZuiEditorTextBlock.h"
#include "programwindow/ZuiEditorTraceRing.h"

#include <QTextCursor>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class ZenProcLine;
class ZenProcedure;
class ZuiActProcWindow;
class ZuiProcLineIconListView;
class ZuiProcListingEditorWdgForm;
class ZuiProcSourceCode;

class ZuiProcListingEditorWdg : public QWidget, public IQuerySourceCode, public IModifySourceCode {
  Q_OBJECT
public:
  /// Display reasons: bits of UpdateListing.
  enum DisplayReason : int {
    ReasonFirstDisplay = 1,
    ReasonCallChanged = 2,
    ReasonListingSetting = 4,
    ReasonGraphicsWindowRemoved = 8,
    ReasonProcedureReplaced = 16,
    ReasonProtection = 32,
    ReasonSubThread = 64,
    ReasonAll = 255,
  };

  ZuiProcListingEditorWdg(ZenProcedure *procedure, ZuiActProcWindow *programWindow,
                          QWidget *parent = nullptr, Qt::WindowFlags flags = {});
  ~ZuiProcListingEditorWdg() override;

  /// Why the program cannot be changed from the listing.
  static QString ReadOnlyReason();

  /// Scopes of unlocking a locked procedure.
  enum UnlockScope : int { UnlockProcedure = 0, UnlockProgram = 1, UnlockLibrary = 2 };
  /// Asks for a password: false when cancelled. `message` is empty at the
  /// first question and says what went wrong at a repeated one.
  using PasswordAsker =
      std::function<bool(QWidget *parent, int scope, const QString &message, QString &password)>;
  /// Replaces the password question (tests; the protected-procedure dialogs).
  static void SetPasswordAsker(PasswordAsker asker);

  ZbPublisher &GetPublisher() { return publisher; }
  ZenProcedure *GetProcedure() const { return procedure; }
  ZuiActProcWindow *GetProgWnd() const { return programWindow; }
  ZuiProcListingEditorWdgForm *GetForm() const { return form.get(); }
  ZuiProcLineIconListView *GetIconListView() const;
  ZuiProcSourceCode *GetSourceCode() const { return sourceCode.get(); }
  const ZuiEditorTraceRing &GetTraceRing() const { return traceRing; }
  const ZuiEditorKeyRing &GetKeyRing() const { return keyRing; }

  /// Rebuilds or refreshes the listing for a set of display reasons.
  void UpdateListing(int reasons);
  /// Reasons for an editor that is not the current one of its window; they
  /// are applied when it is shown.
  void AddPendingReasons(int reasons) { pendingReasons |= reasons; }
  int GetPendingReasons() const { return pendingReasons; }
  bool IsAttached() const { return attached; }
  bool IsListingShown() const { return listingShown; }
  void SetDisplaySuppressed(bool suppressed) { displaySuppressed = suppressed; }
  /// Whether this editor's window is the window of the active procedure;
  /// then the focus goes to the listing shortly after.
  bool IsInActiveProgWnd();

  void SetTextCursor(const QTextCursor &cursor);
  void SetCursorPosition(int position);
  bool RememberCursorBlock();
  void ClearCursorLineFormat();
  void ClearLineFormats(int from, int to);
  int GetLastCursorPosition() const { return lastCursorPosition; }
  /// Blocks waiting for their formatting; -1 for all of them.
  int GetHighlightCount() const {
    return highlightAll ? -1 : static_cast<int>(toHighlight.size());
  }
  int GetCursorBlock() const { return cursorBlock; }

  void ScrollToLine(int lineIndex, int hint, bool force);
  int GetLineCount() const;
  /// The insert-cursor line.
  int GetCurrentLine() const { return insertCursorLine; }
  int GetIconRowCount() const;
  /// Re-reads the program-counter line from the shown call.
  void RefreshProgCounter();
  /// The program-counter line; -1 without one.
  int GetProgCounterLine() const { return progCounterLine; }
  ZenProcCall *GetProcCall() const { return procCall.Get(); }
  /// Shows another call of the procedure (reason 2, and 64 when the call
  /// moves between the main thread and a sub-thread).
  void SetProcCall(ZenProcCall *call);
  void SetListingFont(const QFont &font);
  int GetLineHeight() const { return lineHeight; }

  // IQuerySourceCode
  QString GetBlockText(const ZuiEditorTextBlock *block) override;
  QString GetText(int position, int length) override;
  void MarkBlockForHighlight(ZuiEditorTextBlock *block) override;
  int GetBlockNumber(int position) override;
  void ReportInconsistency(const QString &message) override;
  // IModifySourceCode: refuses while the listing is read-only.
  int ReplaceText(const QString &text, int start, int end) override;

  // Executing the line at the cursor (ZuiProcListingEditorWdgApply.cpp).
  /// Ctrl+Return: the line of the text block at the cursor runs once.
  void ApplyLineAtCursor();
  void SetApplyLineIndex(int index) { applyLineIndex = index; }
  /// Selects parameter `index` of `group` of the line, or the whole line.
  void SelectErrorPart(ZenProcLine *line, int group, int index);
  /// Who edits a double-clicked line (the operator window, once it is
  /// registered): the line under the cursor and the editor's call.
  using LineEditor = std::function<void(ZenProcLine *, ZenProcCall *)>;
  static LineEditor &DoubleClickHandler();

signals:
  void DoDisplayListing(int reasons);
  void ScrollToSignal(int row, int hint);
  void DoHighlightTextBlocks();

public slots:
  void ApplyTextBlockSlot();
  void DoubleClicked();
  void PasswordClicked();
  void DebugModeEnabledSlot(bool remote);
  void ActivateListingSlot();
  void DisplayListingSlot(int reasons);
  void HighlightTextBlocksSlot();
  void ScrollToSlot(int row, int hint);

protected:
  void showEvent(QShowEvent *event) override;

private:
  void InstallApplyLineShortcut();
  void Trace(const QString &operation);
  void Attach();
  void ShowLockedView();
  void ShowSubThreadBanner();
  void ApplyColors();
  void Rebuild();
  void MarkAllBlocks();
  bool IsLocked() const;
  bool IsSubThreadCall(ZenProcCall *call) const;
  void OnProcedureChange(ZbChangeContext *context);
  void OnLineChange(ZbChangeContext *context);
  void ScheduleDisplay(int reasons);

  ZbPublisher publisher;
  bool attached = false;
  int pendingReasons = 0;
  std::shared_ptr<ZuiProcSourceCode> sourceCode;
  ZenProcedure *procedure;
  ZuiActProcWindow *programWindow;
  // Blocks whose formatting must be redone, by address; a block that dies
  // leaves an empty reference.
  std::map<ZuiEditorTextBlock *, std::unique_ptr<ZbAutoRefPtr<ZuiEditorTextBlock>>> toHighlight;
  bool highlightAll = false;
  int lastCursorPosition = -1;
  bool displaySuppressed = false;
  int lineHeight = -1;
  ZbSubscriber subscriber;
  bool showingSubThreadCall = false;
  std::unique_ptr<ZuiProcListingEditorWdgForm> form;
  bool programmaticChange = false;
  bool listingShown = false;
  int pendingScrolls = 0;
  int cursorBlock = 0;
  QTextCursor cursor;
  int diagnosticSize;
  bool mitigation;
  ZuiEditorTraceRing traceRing;
  ZuiEditorKeyRing keyRing;
  ZbAutoRefPtr<ZenProcCall> procCall;
  int insertCursorLine = 0;
  int progCounterLine = -1;
  int applyLineIndex = -1;
  // Display reasons of engine changes, shown once per event-loop pass.
  int scheduledReasons = 0;
};

#endif
