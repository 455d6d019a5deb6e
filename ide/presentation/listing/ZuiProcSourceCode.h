//===- ZuiProcSourceCode.h - Listing text and program lines in step -*- C++ -*-===//
//
// The listing shows a procedure body as plain text that the user edits
// freely; the program is a list of program lines. One text block per
// program line says which stretch of the text shows which line. After
// every text change the blocks are moved, split, merged and marked, and
// every changed block becomes a program-line edit (remove, edit in place,
// replace, insert) through the undo commands, all of one change in one
// undo macro. While a program runs the edit waits: the program is asked
// to stop and the synchronisation is retried every 250 ms.
//
// Invariant after each synchronisation: block i shows body line i; block
// 0 starts at position 0 and text line 0; each further block starts one
// character (the line feed) after the previous one ends and at the text
// line after the previous one's last.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_ZUIPROCSOURCECODE_H
#define ZEPH_IDE_PRESENTATION_LISTING_ZUIPROCSOURCECODE_H

#include "listing/ZuiEditorTextBlock.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <vector>

class IQuerySourceCode;
class ISourceCodeEditorState;
class ZenProcedure;
class ZenProcLine;

/// Number of line feeds + 1 (at least 1).
int CountTextLines(const QString &text);
/// The text without trailing white space; a line feed is never removed.
QString TrimTrailingSpace(const QString &text);

class ZuiProcSourceCode : public QObject {
  Q_OBJECT

public:
  using Blocks = std::vector<std::unique_ptr<ZuiEditorTextBlock>>;

  ZuiProcSourceCode(ZenProcedure *procedure, IQuerySourceCode *query,
                    ISourceCodeEditorState *editor);
  ~ZuiProcSourceCode() override;

  void SetCheckConsistency(bool check) { m_checkConsistency = check; }
  /// The editor fills the list when it shows a procedure (one block per
  /// line: its text length, its text-line count, not dirty, the line).
  Blocks &GetBlocks() { return m_blocks; }
  ZenProcedure *GetProcedure() const { return m_procedure; }

  /// One change of the document: characters removed and added at a position.
  void ApplyTextChange(int position, int removed, int added);
  int GetEditBlockIndex(int position);
  QString GetText(int position, int length) const;

  ZuiEditorTextBlock *GetBlock(int index) const;
  /// The first block, not removed, whose end is at or after the position;
  /// -1 when there is none.
  int GetBlockIndexAtPos(int position) const;
  ZuiEditorTextBlock *GetBlockAtPos(int position) const;
  ZuiEditorTextBlock *GetBlockAtTextLine(int textLine) const;
  ZenProcLine *GetProcLineAtTextLine(int textLine, int &firstLine, int &lastLine) const;
  ZuiEditorTextBlock *GetBlockOfProcLine(ZenProcLine *line) const;
  int GetFirstLineOfBlock(int index, int &lineCount) const;
  int GetTextLineCount() const;
  bool IsSyncPending() const { return m_syncTimer.isActive(); }
  /// Moves the blocks from `from` on by characters and text lines (lines
  /// put into or taken out of the text by the editor itself).
  void ShiftBlocks(size_t from, int delta, int lineDelta);
  /// The index of the block that shows exactly `line`; -1 when none does.
  int FindBlockOfProcLine(ZenProcLine *line) const;
  /// Prints position and line mismatches of the blocks; answers their
  /// number.
  int CheckConsistency() const;

Q_SIGNALS:
  void ExecutionRunningStateChanged(bool isRunning);
  void DoHighlightTextBlocks();

public Q_SLOTS:
  void DelayedSyncSlot(bool delayed = true, int blockLineCount = -1, int oldBlockNum = -1);

private:
  void AdjustBlocks(int index, int position, int added, int removed);
  void SplitBlock(int index);
  void SyncBlocks(int first);
  std::unique_ptr<ZuiEditorTextBlock> NewBlock(int position, int length, int firstLine,
                                               int lineCount) const;

  ZenProcedure *m_procedure;
  IQuerySourceCode *m_query;
  ISourceCodeEditorState *m_editor;
  Blocks m_blocks;
  bool m_checkConsistency = false;
  int m_firstChangedBlock = -1;
  QTimer m_syncTimer;
  int m_savedCursorTag = -1;
  bool m_waitingForStop = false;
  // Set while removed blocks (which keep stale positions) may be in the
  // table, until the synchronisation erases them; without any, positions
  // rise with the index.
  bool m_mayHoldRemoved = false;
};

#endif
