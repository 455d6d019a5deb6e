//===- ZuiEditorTextBlock.h - One program line in a listing's text -*- C++ -*-===//
//
// Block i of a listing stands for line i of the procedure body. Blocks lie
// back to back: block i+1 starts at start(i) + length(i) + 1 and at text
// line firstTextLine(i) + textLineCount(i). A line whose text holds line
// feeds occupies several text lines but one block. Other objects keep
// auto-references to blocks, which clear themselves when a block dies.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PROGRAMWINDOW_ZUIEDITORTEXTBLOCK_H
#define ZEPH_IDE_PROGRAMWINDOW_ZUIEDITORTEXTBLOCK_H

#include "infra/notify/ZbPublisher.h"

class ZenProcLine;

class ZuiEditorTextBlock : public ZbPublisher {
public:
  ZuiEditorTextBlock() = default;
  ZuiEditorTextBlock(int start, int length, int firstTextLine, int textLineCount,
                     ZenProcLine *line)
      : start(start), length(length), firstTextLine(firstTextLine),
        textLineCount(textLineCount), line(line) {}
  /// Copies the fields; the copy has a publisher of its own.
  ZuiEditorTextBlock(const ZuiEditorTextBlock &other)
      : ZbPublisher(), start(other.start), length(other.length),
        firstTextLine(other.firstTextLine), textLineCount(other.textLineCount),
        newBlock(other.newBlock), dead(other.dead), line(other.line) {}
  ZuiEditorTextBlock &operator=(const ZuiEditorTextBlock &) = delete;

  /// Character offset of the block's first character in the document.
  int start = 0;
  /// Characters of the line text, without the closing line feed.
  int length = 0;
  /// Document block number of the first text line.
  int firstTextLine = 0;
  /// Document blocks the line text occupies (at least 1).
  int textLineCount = 1;
  bool newBlock = false;
  /// Dead blocks are skipped by position look-ups.
  bool dead = false;
  ZenProcLine *line = nullptr;
};

#endif
