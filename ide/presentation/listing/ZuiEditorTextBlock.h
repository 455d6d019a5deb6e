//===- ZuiEditorTextBlock.h - One program line's stretch of the listing -*- C++ -*-===//
//
// Where the text of one program line stands in the listing: its character
// position and length (without the line feed that ends it), its first text
// line and number of text lines (a line ending in a backslash continues on
// the next text line), whether its text must be parsed again or was
// deleted, and the program line it shows. Weak pointers to a block become
// null when it goes.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_ZUIEDITORTEXTBLOCK_H
#define ZEPH_IDE_PRESENTATION_LISTING_ZUIEDITORTEXTBLOCK_H

#include "infra/notify/ZbPublisher.h"

#include <cstdint>

class ZenParseTreeErrorList;
class ZenParseTreeOperator;
class ZenProcLine;

class ZuiEditorTextBlock {
public:
  ZuiEditorTextBlock(int32_t position, int32_t length, int32_t firstLine, int32_t lineCount,
                     bool dirty, ZenProcLine *line)
      : m_position(position), m_length(length), m_firstLine(firstLine), m_lineCount(lineCount),
        m_dirty(dirty), m_line(line) {}
  ZuiEditorTextBlock(const ZuiEditorTextBlock &other) { CopyValues(other); }
  ZuiEditorTextBlock &operator=(const ZuiEditorTextBlock &other) {
    CopyValues(other);
    return *this;
  }
  /// The values, not the publisher: a copy is watched on its own.
  void CopyValues(const ZuiEditorTextBlock &other);

  int32_t GetPos() const { return m_position; }
  void SetPos(int32_t position) { m_position = position; }
  int32_t GetLength() const { return m_length; }
  void SetLength(int32_t length) { m_length = length; }
  int32_t GetEndPos() const { return m_position + m_length; }
  int32_t GetFirstLine() const { return m_firstLine; }
  void SetFirstLine(int32_t line) { m_firstLine = line; }
  int32_t GetLineCount() const { return m_lineCount; }
  void SetLineCount(int32_t count) { m_lineCount = count; }
  int32_t GetLastLine() const { return m_firstLine + m_lineCount - 1; }
  int32_t GetEndLine() const { return m_firstLine + m_lineCount; }
  bool IsDirty() const { return m_dirty; }
  void SetDirty(bool dirty) { m_dirty = dirty; }
  bool IsRemoved() const { return m_removed; }
  void SetRemoved(bool removed) { m_removed = removed; }
  ZenProcLine *GetProcLine() const { return m_line; }
  void SetProcLine(ZenProcLine *line) { m_line = line; }
  /// The program line's parse result and errors (parsed on demand); null
  /// without a program line.
  ZenParseTreeOperator *GetParseResult() const;
  ZenParseTreeErrorList *GetParseError() const;

  ZbPublisher &GetPublisher() { return m_publisher; }

private:
  ZbPublisher m_publisher;
  int32_t m_position = 0;
  int32_t m_length = 0;
  int32_t m_firstLine = 0;
  int32_t m_lineCount = 1;
  bool m_dirty = false;
  bool m_removed = false;
  ZenProcLine *m_line = nullptr; // not owned
};

#endif
