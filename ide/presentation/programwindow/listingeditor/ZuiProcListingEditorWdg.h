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
#include "listing/ZuiListingHighlight.h"
#include "programwindow/listingeditor/IModifySourceCode.h"
#include "programwindow/listingeditor/ZuiEditorTraceRing.h"

#include <QColor>
#include <QItemSelection>
#include <QTextCursor>
#include <QTextEdit>
#include <QWidget>

#include <functional>
#include <map>
#include <utility>
#include <memory>
#include <vector>

class ZenProcLine;
class ZenParseTree;
class ZenParseTreeVar;
class ZuiProgWnd;
class QKeyEvent;
class QRegularExpression;
class ZenProcedure;
class ZuiActProcWindow;
class ZuiProcLineIconDelegate;
class ZuiCommand;
class ZuiProcLineIconListView;
class ZuiProcLineIconModel;
class ZuiProcLineProfilerDelegate;
class ZuiProcLineProfilerModel;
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

  // Editing operations (ZuiProcListingEditorWdgEditing.cpp). All of them
  // refuse a locked procedure. Line indices are body indices.
  /// The blocks of the selection (true) or the block at the cursor (false).
  bool GetSelectionBlockRange(const QTextCursor &cursor, int &first, int &last) const;
  int GetSelectedLineCount() const;
  ZenProcLine *GetSingleSelectedLine() const;
  /// Appends the selected lines (the line at the cursor without a
  /// selection); their number.
  int GetSelectedLines(std::vector<ZenProcLine *> &lines) const;
  ZenProcLine *GetLineAtCursor(int *column = nullptr) const;
  /// The line at a point of this widget; the column within its text.
  ZenProcLine *GetLineAtPoint(const QPoint &point, int *column) const;
  /// The name of the variable of the editor's procedure under a screen
  /// point; empty when there is none.
  QString GetVariableNameAt(const QPoint &globalPoint) const;
  QString GetSelectedText() const;
  int GetCursorColumn() const;
  int GetSelectionStartColumn() const;
  int GetSelectionEndColumn() const;
  bool SelectLines(int firstLine, int count);
  void SelectTextRange(int line, int offset, int length);
  /// Selects the lines of the selection's rows (rows are line indices),
  /// from its first row as long as the rows follow each other (undo and
  /// redo show the lines they changed this way).
  void SelectItemSelection(const QItemSelection &selection);
  void ClearSelection();
  /// Moves the insert cursor to a line (negative: the last line), behind
  /// it with `after`.
  void SetInsertCursor(int line, bool after);
  /// Inserts a call of the named operator or procedure, its parameters
  /// filled with suggestions, at the insert cursor as one undo step; the
  /// new line, or null when the name calls nothing (ZuiProcListingEditorWdgInsert.cpp).
  ZenProcLine *InsertCodeText(const QString &text);
  /// The icon column's breakpoint click: first executable line from there.
  void ToggleBreakpointAtLine(int lineIndex);
  void ToggleBreakpointAt(int lineIndex) { ToggleBreakpointAtLine(lineIndex); }
  void SetProgCounterToLine(int lineIndex);
  void SetProgCounterAt(int lineIndex) { SetProgCounterToLine(lineIndex); }
  /// The vertical scroll value of the text, and setting it back.
  int GetScrollPos() const;
  void SetScrollPos(int value);
  bool IsPasting() const { return pasting; }
  void SetPasting(bool on) { pasting = on; }
  /// The pixel height of a text line of the listing.
  int GetRowHeight(int textLine) const;
  ZuiProcLineIconModel *GetIconModel() const { return iconModel; }
  ZuiProcLineIconDelegate *GetIconDelegate() const { return iconDelegate; }
  /// The colour a line's text is drawn in.
  QColor GetLineColor(ZenProcLine *line) const;

  // The profiler column (ZuiProcListingEditorWdgProfiler.cpp): what it
  // shows is the program window's choice.
  ZuiProcLineProfilerModel *GetProfilerModel() const { return profilerModel; }
  int GetProfilerDisplayMode() const;
  bool IsOperatorTime() const;
  bool IsProfilerPercent() const;
  QString FormatProfilerValue(double value, double total) const;
  /// The column takes the lines' figures again (after a run).
  void RecalcProfilerTimes();
  void ResetProfilerModel();
  void RefreshProfilerColumn();
  /// Switches the profiler display of the selected rows' lines (or of the
  /// current row's line) on or off, as the first one's opposite.
  void ToggleProfilerLines();
  /// Profiler display only for the lines of the selected rows.
  void ProfileOnlySelectedLines();
  /// The summed figure of the selected profiler rows ("-" without a
  /// selection); announced by ProfilerSelectionSum.
  QString GetProfilerSelectionSum() const;

  // Scrolling by text lines (ZuiProcListingEditorWdgScrolling.cpp).
  enum ScrollHint : int { HintEnsureVisible = 0, HintTop = 1, HintBottom = 2, HintCentre = 3 };
  /// Scrolls the lines into view: a single line to the centre; a range
  /// with a line of margin, its end (with `preferEnd`) or its start first
  /// when it is taller than the view. Lines in view stay where they are.
  void EnsureLinesVisible(int firstLine, int count, bool preferEnd, bool force);
  /// The program-counter line.
  void EnsureCurrentLineVisible(bool force);
  /// Wide enough for the largest line number, at least 40 pixels.
  void UpdateIconColumnWidth();
  int VisibleRowCount() const;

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
  /// Re-indents every text line from the one of `from` to the one of `to`
  /// as one undo step (or as part of the edit under way).
  void IndentLines(int from, int to);
  /// Re-indents the text lines of the selection (of the cursor without one).
  void AutoIndentSelection();
  /// Tab and Backtab over a selection.
  void ShiftSelectedLines(bool indent);
  /// The tool-tip HTML for a global mouse position; empty when none (also
  /// when the picture of an iconic value is shown instead).
  QString ToolTipAt(const QPoint &globalPos);
  /// The call whose values the tool tips show: the shown call when it is
  /// one of this procedure; null otherwise.
  ZenProcCall *GetShownProcCall() const;
  /// The explanation of a line at a column as tool-tip HTML; empty when
  /// there is none.
  QString LineToolTip(ZenProcLine *line, int column);
  /// Heading and value text of an expression part other than a variable;
  /// "-" when it has none of its own, empty when a picture is shown.
  QString ExpressionToolTip(ZenParseTree *node, ZenProcLine *line, const QPoint &globalPos);
  /// The value text of a variable; "-" when it has none, empty when a
  /// picture of its value is shown.
  QString VariableToolTip(const QPoint &globalPos, ZenParseTreeVar *node);
  /// The colour of a program line in the listing.
  QColor GetLineColor(ZenProcLine *line, QColor *prefixColor, int *prefixFlag);
  bool FormatTextBlock(ZuiEditorTextBlock *block);
  /// Drops the auto-highlight marks; the next cursor move lays new ones.
  void ClearAutoHighlight();

  // Find results (ZuiProcListingEditorWdgFind.cpp). They lie beside the
  // auto-highlight marks; neither kind removes the other.
  struct FindResult {
    int line = 0;   ///< body index of the program line
    int offset = 0; ///< characters from the start of the line's text
    int length = 0; ///< negative: to the end of the line
  };
  /// Marks the results, replacing the earlier ones; an empty list removes
  /// them. Nothing for a locked procedure.
  void HighlightFindResults(const std::vector<FindResult> &results);
  /// The background of find marks for a palette's highlight colour.
  static QColor FindMarkColor(const QColor &highlight);
  int GetFindMarkCount() const { return static_cast<int>(findSelections.size()); }
  const std::vector<ZuiHighlightMark> &GetHighlightMarks() const { return highlightMarks; }

  // Executing the line at the cursor (ZuiProcListingEditorWdgApply.cpp).
  /// Ctrl+Return: the line of the text block at the cursor runs once.
  void ApplyLineAtCursor();
  void SetApplyLineIndex(int index) { applyLineIndex = index; }
  /// Selects parameter `index` of `group` of the line, or the whole line.
  void SelectErrorPart(ZenProcLine *line, int group, int index);
  /// Changes the font size of every listing by `steps` points (at least 2).
  void ZoomListingFont(int steps);
  /// Who edits a double-clicked line (the operator window, once it is
  /// registered): the line under the cursor and the editor's call.
  using LineEditor = std::function<void(ZenProcLine *, ZenProcCall *)>;
  static LineEditor &DoubleClickHandler();
  /// Who watches a variable of a procedure (the variable window's user
  /// view, once it is registered).
  using WatchHandler = std::function<void(const std::string &name, ZenProcedure *)>;
  static WatchHandler &AddWatchHandler();
  /// What F1 asks help for (ZuiProcListingEditorWdgHelp.cpp): a help page,
  /// a procedure's documentation or an operator's page; None (the help's
  /// first page) without a line.
  struct HelpRequest {
    enum Kind { None, Page, Procedure, Operator } kind = None;
    QString text;
    ZenProcedure *procedure = nullptr;
  };
  static HelpRequest HelpFor(ZenProcLine *line);
  /// Who shows help (the help window, once it is registered).
  using HelpHandler = std::function<void(const HelpRequest &)>;
  static HelpHandler &ContextHelpHandler();
  /// F1: help for the line at the cursor; false without a line.
  bool RequestContextHelp();

signals:
  /// The shown procedure was deleted; the editor shows nothing from now on.
  void ProcedureGone(ZenProcedure *procedure);
  /// The summed figure of the selected profiler rows, for the status bar.
  void ProfilerSelectionSum(const QString &text);
  void DoDisplayListing(int reasons);
  void TriggerIndentAsync(bool checkCursorPos);
  void TriggerInsertBlockEndAsync(ZenProcLine *line);
  void DoExecuteTextBlock(int blockIndex);
  void ScrollToSignal(int row, int hint);
  void DoHighlightTextBlocks();

public slots:
  void CutSlot();
  void CopySlot();
  void PasteSlot();
  void DeleteSlot();
  /// Sets the shown call's current line to the chosen program-counter line,
  /// after stopping a running program.
  void SetProgCounterSlot();
  void ProfDeActivateCodeLineSlot() { ToggleProfilerLines(); }
  void ProfActivateOnlyCodeLineSlot() { ProfileOnlySelectedLines(); }
  /// The profiler column's menu: the program window's profiler actions.
  void CustomContextMenuSlot(const QPoint &pos);
  void ShowProfilerSelectionSum(bool clearWhenEmpty);
  void ApplyTextBlockSlot();
  void DoubleClicked();
  void PasswordClicked();
  void DebugModeEnabledSlot(bool remote);
  void ActivateListingSlot();
  void DisplayListingSlot(int reasons);
  void HighlightTextBlocksSlot();
  void ScrollToSlot(int row, int hint);
  /// The text's slider moved: the columns follow it.
  void SyncScrollBarsSlot();
  /// The icon or profiler column scrolled: the text follows it.
  void IconScrollBarValueChanged(int value);
  void IconScrollBarRangeChanged(int min, int max);
  void ProgScrollBarRangeChanged(int min, int max);
  void TextChanged(int position, int removed, int added);
  void SetToPreferredIndentSlot(bool checkCursorPos);
  void InsertBlockEndSlot(ZenProcLine *line);
  /// Follows the text cursor with the procedure's insert position and
  /// the auto-highlight.
  void CursorMoved();
  // Small slots (ZuiProcListingEditorWdgSlots.cpp).
  /// A double click on a word that fills a string constant selects the
  /// constant with its quotes.
  void SelectionChanged();
  /// Runs the program to the line of a text block (Enter with execution at
  /// Enter); not after Tab or a paste, not for block statements.
  void ExecuteTextBlockSlot(int index);
  void CheckIconListScrollBar(int value);

protected:
  void showEvent(QShowEvent *event) override;
  void leaveEvent(QEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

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
  /// Routes the edit keys and makes the icon column.
  void SetUpEditing();
  /// Makes the icon column (model, delegate) and keeps its rows in step.
  void SetUpIconColumn();
  void SetUpProfilerColumn();
  /// The document positions of line `index`: start and end (without the
  /// closing line feed); false when there is no such line.
  bool LineSpan(int index, int &start, int &end) const;
  /// The line whose text holds a document position; the column in it.
  ZenProcLine *LineAtPosition(int position, int *column) const;
  void RemoveSelectedText();
  void ScrollRowIntoView(int row, int hint);
  /// Keeps the text and its two columns at the same rows while any of
  /// them scrolls.
  void CoupleScrollBars();
  void RepaintColumns();
  /// Drops every block's program line and pending colouring, for lines
  /// that are gone or about to go.
  void ForgetLines();
  void ConnectEditing();
  void ConnectSmallSlots();
  // The shown call's notices (ZuiProcListingEditorWdgCalls.cpp).
  void SubscribeCalls();
  void OnProcCallUpdate(ZbChangeContext *context);
  void FollowProcCall(ZenProcCall *changed, bool ended);
  /// A key press in the text as one undo step with its follow-ups.
  bool HandleEditKey(QKeyEvent *event);
  void KeyReleased(QKeyEvent *event);
  // Auto-highlight (ZuiProcListingEditorWdgHighlight.cpp).
  struct HighlightRequest {
    QString word;
    bool selection = false;
    bool cursor = false;
    bool syntax = false;
    bool bracket = false;
    int position = -1;
    bool operator==(const HighlightRequest &o) const {
      return word == o.word && selection == o.selection && cursor == o.cursor &&
             syntax == o.syntax && bracket == o.bracket && position == o.position;
    }
  };
  void UpdateAutoHighlight();
  /// After an edit: the marks are renewed by the cursor's move, or from the
  /// event loop when the cursor stayed; the shown ones move with the text
  /// until then.
  void InvalidateAutoHighlight();
  QString GetHighlightWord(const QTextCursor &cursor, bool &selection, bool &atLineStart,
                           bool &bracket, int &position) const;
  void SetAutoHighlight(const HighlightRequest &request);
  /// Every occurrence of `word` (only whole words when asked) except the
  /// one at `skip`, up to the mark limit.
  void FindOccurrences(const QString &word, bool wholeWords, int skip,
                       std::vector<ZuiHighlightMark> &marks) const;
  void MarkBlockKeywords(int position, std::vector<ZuiHighlightMark> &marks);
  /// The diagnosis underlines of the parse ranges at a cursor position in
  /// a text block (ZuiProcListingEditorWdgUnderline.cpp).
  void UnderlineExprNodeItem(int blockIndex, int position);
  /// The text view's extra selections: auto-highlight marks, find marks,
  /// then the diagnosis underlines.
  void ShowExtraSelections();
  /// The view scrolled to line `top`: installs marks that come into view.
  void FollowSelectionsOnScroll(int top);
  /// The program window that shows pictures of iconic values; null when
  /// the editor has none.
  ZuiProgWnd *GetIconicToolTipHost() const;
  /// Whether Control is held (a tool tip then shows values on invalid
  /// lines too).
  static bool IsControlKeyHeld();
  void RunFollowUps();
  void RelinkBlocks();
  /// The undo macro of the key being handled, at its first text change.
  void OpenKeyMacro();
  /// Runs the follow-ups of the edit under way and pushes its macro.
  void PushEditMacro();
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
  int applyLineIndex = -1;
  // Display reasons of engine changes, shown once per event-loop pass.
  int scheduledReasons = 0;
  // Set by a paste or Tab, cleared by every other key: Enter then runs
  // nothing.
  bool pasting = false;
  // The line SetProgCounterSlot moves the program counter to.
  int progCounterLineToSet = -1;
  ZuiProcLineIconModel *iconModel = nullptr;
  ZuiProcLineIconDelegate *iconDelegate = nullptr;
  ZuiProcLineProfilerModel *profilerModel = nullptr;
  ZuiProcLineProfilerDelegate *profilerDelegate = nullptr;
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
  std::vector<ZuiHighlightMark> highlightMarks;
  QList<QTextEdit::ExtraSelection> findSelections;
  // Not every mark is installed (ZuiProcListingEditorWdgSelections.cpp);
  // the lines between these two need no renewal when scrolled to.
  bool selectionsClipped = false;
  std::pair<int, int> shownSelectionLines{0, 0};
  bool marksValid = false;
  // One renewal of the marks is queued after edits, however many came.
  bool highlightRenewQueued = false;
  HighlightRequest marksRequest;
  QList<QTextEdit::ExtraSelection> markSelections;
  QList<QTextEdit::ExtraSelection> debugSelections;
  // The internal diagnosis switch of the parse-range underlines.
  bool underlineExprNodeItem = false;
  // Control was pressed with no other key since.
  bool controlAlone = false;
  int posAfterEdit = -1;
};

#endif
