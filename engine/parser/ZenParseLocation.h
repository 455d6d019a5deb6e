//===- ZenParseLocation.h - Where a grammar symbol stands -------*- C++ -*-===//
//
// Every symbol of the program-line grammar carries the byte and character
// columns of its start and end (end exclusive, -1 when absent). The texts
// are single lines, so the line numbers are always 1.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_PARSER_ZENPARSELOCATION_H
#define ZENGINE_PARSER_ZENPARSELOCATION_H

#include <cstdint>

struct ZenParsePoint {
  int32_t byte = -1;
  int32_t chr = -1;

  bool IsSet() const { return byte >= 0; }
  static ZenParsePoint Absent() { return {}; }
  friend bool operator==(const ZenParsePoint &a, const ZenParsePoint &b) {
    return a.byte == b.byte && a.chr == b.chr;
  }
};

struct ZenParseLocation {
  int first_line = 1;
  int last_line = 1;
  ZenParsePoint start;
  ZenParsePoint end;
};

#endif
