//===- ZenTextRange.h - Positions in the text of one line -------*- C++ -*-===//
//
// Positions count from the start of the text handed to the parser, once in
// bytes of its UTF-8 text and once in characters (a UTF-8 sequence counts
// one). Operations that compare positions take a coordinate: 0 bytes,
// 1 characters. -1 marks a position that is not known.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENTEXTRANGE_H
#define ZENGINE_CODEMODEL_ZENTEXTRANGE_H

#include <cstdint>

struct ZenTextPoint {
  int32_t byteColumn = -1;
  int32_t charColumn = -1;

  constexpr ZenTextPoint() = default;
  constexpr ZenTextPoint(int32_t byteColumn, int32_t charColumn)
      : byteColumn(byteColumn), charColumn(charColumn) {}

  bool IsSet() const { return byteColumn >= 0; }
  int32_t Get(int coordinate) const {
    return coordinate == 0 ? byteColumn : charColumn;
  }
  /// One column further in both counts.
  ZenTextPoint Next() const { return ZenTextPoint(byteColumn + 1, charColumn + 1); }
  bool operator==(const ZenTextPoint &o) const {
    return byteColumn == o.byteColumn && charColumn == o.charColumn;
  }
  bool operator!=(const ZenTextPoint &o) const { return !(*this == o); }
};

/// Four ints in this order; the end is exclusive.
struct ZenTextRange {
  int32_t startByte = -1;
  int32_t startChar = -1;
  int32_t endByte = -1;
  int32_t endChar = -1;

  constexpr ZenTextRange() = default;
  constexpr ZenTextRange(int32_t startByte, int32_t startChar, int32_t endByte,
                         int32_t endChar)
      : startByte(startByte), startChar(startChar), endByte(endByte),
        endChar(endChar) {}
  constexpr ZenTextRange(const ZenTextPoint &start, const ZenTextPoint &end)
      : startByte(start.byteColumn), startChar(start.charColumn),
        endByte(end.byteColumn), endChar(end.charColumn) {}

  int32_t Start(int coordinate) const { return coordinate == 0 ? startByte : startChar; }
  int32_t End(int coordinate) const { return coordinate == 0 ? endByte : endChar; }
  ZenTextPoint StartPoint() const { return ZenTextPoint(startByte, startChar); }
  ZenTextPoint EndPoint() const { return ZenTextPoint(endByte, endChar); }
  /// Both ends known (their byte columns).
  bool IsSet() const { return startByte >= 0 && endByte >= 0; }
  /// The order ZenParseTreeError takes: start byte, start char, end byte,
  /// end char.
  void ToArray(int32_t out[4]) const {
    out[0] = startByte;
    out[1] = startChar;
    out[2] = endByte;
    out[3] = endChar;
  }

  bool operator==(const ZenTextRange &o) const {
    return startByte == o.startByte && startChar == o.startChar &&
           endByte == o.endByte && endChar == o.endChar;
  }
  bool operator!=(const ZenTextRange &o) const { return !(*this == o); }
};

#endif
