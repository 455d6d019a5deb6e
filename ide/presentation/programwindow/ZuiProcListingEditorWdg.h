//===- ZuiProcListingEditorWdg.h - The listing of one procedure -*- C++ -*-===//
//
// Shows the body of one procedure as plain text, one text block per program
// line, between a column of line icons and a column of profiler figures.
// The text is rebuilt from the program lines when the procedure, its
// protection or the shown call changes. A locked procedure shows the locked
// view instead, a call of a sub-thread a banner above the text.
//
// Typed text becomes program lines through the source-code model; each
// key press with what follows from it (indentation, block ends) is one
// undo step. GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLISTINGEDITORWDG_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROCLISTINGEDITORWDG_H

#include "execution/ZenProcCall.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"
#include "listing/IQuerySourceCode.h"
#include "listing/ISourceCodeEditorState.h"
#include "listing/ZuiEditorTextBlock.h"
#include "programwindow/IModifySourceCode.h"
#include "programwindow/ZuiEditorTraceRing.h"

#include <QTextCursor>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

class QKeyEvent;
class ZenProcedure;
class ZenProcLine;
class ZuiActProcWindow;
class ZuiCommand;
class ZuiProcLineIconListView;
class ZuiProcListingEditorWdgForm;
class ZuiProcSourceCode;

class ZuiProcListingEditorWdg : public QWidget,
                                public IQuerySourceCode,
                                public IModifySourceCode,
                                public ISourceCodeEditorState {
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
  /// Shows the consistency report (text, caption); a warning box unless
  /// replaced (tests).
  using ReportShower = std::function<void(QWidget *parent, const QString &text,
                                          const QString &caption)>;
  static void SetReportShower(ReportShower shower);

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
  // IModifySourceCode
  int ReplaceText(const QString &text, int start, int end) override;
  // ISourceCodeEditorState
  bool GetSyncGuard() const override { return syncGuard; }
  void SetSyncGuard(bool on) override { syncGuard = on; }
  ZuiCommand *GetPendingMacro() const override { return pendingMacro; }
  void SetPendingMacro(ZuiCommand *macro) override { pendingMacro = macro; }
  bool IsAutoIndenting() const override { return autoIndenting; }
  int GetUndoTag1() const override { return undoTag1; }
  void SetUndoTag1(int tag) override { undoTag1 = tag; }
  int GetUndoTag2() const override;
  void LinesInserted(int, int, int) override {}
  void LinesRemoved(int, int, int) override {}
  void ScheduleProfilerUpdate() override {}

  // Editing (ZuiProcListingEditorWdgText.cpp) ------------------------------
  /// True while a text change is being handled; follow-ups wait for it.
  bool IsEditorBugInterruption();
  /// The program line of the text block at a position; null without one.
  ZenProcLine *ProgramLineAt(int position, int *offset = nullptr) const;
  /// Whether Enter after `line` should add the lines that close its block.
  bool IsBlockEndMissing(ZenProcLine *line) const;
  /// Preferred number of leading characters of the text line at a position.
  int PreferredIndent(int position);
  /// Re-indents every text line from the one of `from` to the one of `to`.
  void IndentTextLines(int from, int to);
  /// Tab and Backtab over a selection.
  void ShiftSelectedLines(bool indent);
  /// The tool-tip HTML for a global mouse position; empty when none.
  QString ToolTipAt(const QPoint &globalPos);
  /// The value text of the variable at a column of a valid line's text;
  /// "-" when there is none.
  QString VariableToolTip(const QString &lineText, int column);
  /// The colour of a program line in the listing.
  QColor GetLineColor(ZenProcLine *line, QColor *prefixColor, int *prefixFlag);
  bool FormatTextBlock(ZuiEditorTextBlock *block);

signals:
  void DoDisplayListing(int reasons);
  void TriggerIndentAsync(bool checkCursorPos);
  void TriggerInsertBlockEndAsync(ZenProcLine *line);
  void DoExecuteTextBlock(int blockIndex);
  void ScrollToSignal(int row, int hint);
  void DoHighlightTextBlocks();

public slots:
  void PasswordClicked();
  void DebugModeEnabledSlot(bool remote);
  void ActivateListingSlot();
  void DisplayListingSlot(int reasons);
  void HighlightTextBlocksSlot();
  void ScrollToSlot(int row, int hint);
  void TextChanged(int position, int removed, int added);
  void SetToPreferredIndentSlot(bool checkCursorPos);
  void InsertBlockEndSlot(ZenProcLine *line);
  /// Follows the text cursor with the procedure's insert position.
  void CursorMoved();

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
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
  /// Drops every block's program line and pending colouring, for lines
  /// that are gone or about to go.
  void ForgetLines();
  void ConnectEditing();
  /// A key press in the text as one undo step with its follow-ups.
  bool HandleEditKey(QKeyEvent *event);
  void RunFollowUps();
  void RelinkBlocks();
  /// The undo macro of the key being handled, at its first text change.
  void OpenKeyMacro();
  /// Marks the block of a changed line for colouring; false when the
  /// line has no block.
  bool MarkLineForHighlight(ZenProcLine *line);
  // Lines changed without the listing (ZuiProcListingEditorWdgModel.cpp);
  // false when the table cannot follow and the listing must be rebuilt.
  bool InsertLineText(ZenProcLine *line);
  bool RemoveLineText(ZenProcLine *line);
  void ReplaceLineText(ZenProcLine *line, bool moveCursor);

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
  // Display reasons of engine changes, shown once per event-loop pass.
  int scheduledReasons = 0;
  // Editing state.
  bool inTextChange = false;
  bool selfEdit = false;
  bool syncGuard = false;
  bool autoIndenting = false;
  // Set while a key press and its follow-ups change the program: the
  // line notifications they cause re-colour lines instead of rebuilding.
  bool editing = false;
  bool forwardingKey = false;
  // A follow-up needs the links between block parts renewed first.
  bool linksStale = false;
  ZuiCommand *pendingMacro = nullptr;
  int undoTag1 = -1;
  int keyUndoPosition = -1;
  int lastKey = 0;
  int lastModifiers = 0;
  int posAfterEdit = -1;
};

#endif
