//===- ExportBasicBlocks.h - Blocks and jump labels of Visual Basic exports -*- C++ -*-===//
//
// Visual Basic has no "continue" and no "break" out of a Select Case, and
// its Case blocks never fall through. The Visual Basic writers jump to a
// label written after the block's end line instead: "VB_ContinueLabel_"
// with the procedure's name and the line index. This keeps the open
// blocks of the procedure being written and the labels jumps refer to.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_EXPORTBASICBLOCKS_H
#define ZEPH_EXPORT_EXPORTBASICBLOCKS_H

#include <set>
#include <string>
#include <utility>
#include <vector>

class ZenProcedure;

class ExportBasicBlocks {
public:
  void Reset(ZenProcedure *procedure);
  /// A line that opens a block (if, for, while, repeat, try).
  void Open(const std::string &op, int index);
  void Close();
  /// The jump of a break or continue: "Exit For", "Exit Do", a goto to
  /// the label after the enclosing block, or empty without one. A break
  /// out of a switch counts only when `switchBreak`.
  std::string Jump(const std::string &op, bool switchBreak = true);
  /// The lines of a switch, case, default or endswitch line: the jump of
  /// a section that falls through (unless `afterJump`), the line itself
  /// (`text`), then its label.
  std::vector<std::string> SwitchLines(const std::string &op, int index, bool afterJump, const std::string &text);
  /// The label line of an end line that a jump refers to; empty if none.
  std::string LabelIfUsed(int index) const;
  std::string Label(int index) const;

private:
  /// The index of the line that closes the block opened at `open`.
  int BlockEnd(int open) const;

  ZenProcedure *procedure = nullptr;
  /// Open blocks: operator and line index of their opening line; an open
  /// switch holds the line of its current section (-1 before the first).
  std::vector<std::pair<std::string, int>> blocks;
  /// Lines of the open switch statements.
  std::vector<int> switchOpen;
  /// End lines that a jump refers to and that so write their label.
  std::set<int> labels;
};

#endif
