//===- ZuiProcSourceCode.h - The text blocks of one listing -----*- C++ -*-===//
//
// Keeps the list of text blocks of a listing editor, one per program line,
// and answers where a line stands in the text. This is the read-only share:
// turning typed text into program-line changes comes with editing.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIPROCSOURCECODE_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIPROCSOURCECODE_H

#include "programwindow/ZuiEditorTextBlock.h"

#include <QObject>

#include <memory>
#include <vector>

class IQuerySourceCode;
class ZenProcLine;
class ZenProcedure;

class ZuiProcSourceCode : public QObject {
  Q_OBJECT
public:
  ZuiProcSourceCode(ZenProcedure *procedure, IQuerySourceCode *query, QObject *parent);
  ~ZuiProcSourceCode() override;

  /// Deletes every block; auto-references to them become empty.
  void ClearBlocks();
  ZuiEditorTextBlock *AppendBlock(const ZuiEditorTextBlock &block);
  const std::vector<std::unique_ptr<ZuiEditorTextBlock>> &GetBlocks() const { return blocks; }
  int BlockCount() const { return static_cast<int>(blocks.size()); }
  /// The block of line `index`, or null.
  ZuiEditorTextBlock *BlockOfLine(int index) const;
  /// The first text line of line `index`; -1 when there is none.
  int FirstTextLineOfLine(int index) const;
  /// The number of text lines of all blocks.
  int TextLineCount() const;
  /// The first live block whose start + length reaches `position`; -1.
  int BlockIndexAtPosition(int position) const;
  // The names the listing's synchronising source code answers to, so that
  // the columns and the editing operations read either one.
  int GetBlockIndexAtPos(int position) const { return BlockIndexAtPosition(position); }
  /// The first text line of line `index` and its number of text lines; -1
  /// when there is no such line.
  int GetFirstLineOfBlock(int index, int &lineCount) const;
  int GetTextLineCount() const { return TextLineCount(); }
  /// The program line shown on a text line, with its first and last text
  /// line; null (and -1, -1) when no line is shown there.
  ZenProcLine *GetProcLineAtTextLine(int textLine, int &firstLine, int &lastLine) const;
  /// Whether every block follows its predecessor without gap and the last
  /// one ends at `documentLength`.
  bool IsConsistent(int documentLength) const;
  void SetConsistencyCheck(bool on) { consistencyCheck = on; }
  bool GetConsistencyCheck() const { return consistencyCheck; }

signals:
  void ExecutionRunningStateChanged(bool running);
  void DoHighlightTextBlocks();

private:
  ZenProcedure *procedure;
  IQuerySourceCode *query;
  std::vector<std::unique_ptr<ZuiEditorTextBlock>> blocks;
  bool consistencyCheck = false;
};

/// Line feeds + 1 (at least 1).
int CountTextLines(const QString &text);

#endif
