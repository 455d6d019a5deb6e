//===- ZuiIconicFigures.h - Figures of one iconic object --------*- C++ -*-===//
//
// Point counts and lengths of XLD contours, polygons and parallels, asked
// of the library. Every figure reports whether the library answered: a
// failed call leaves that figure out instead of reading outputs the
// library did not write.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_VARIABLEWINDOW_ZUIICONICFIGURES_H
#define ZEPH_IDE_VARIABLEWINDOW_ZUIICONICFIGURES_H

#include <cstdint>

class ZenZobject;

namespace ZuiIconicFigures {

struct Line {
  int64_t points = 0;
  double length = 0;
};

/// Points and length of a contour.
bool Contour(const ZenZobject &object, Line &out);
/// Corner count and total length of a polygon.
bool Polygon(const ZenZobject &object, Line &out);
/// Both polygons of a pair of parallels (length: the sum of the segments).
bool Parallels(const ZenZobject &object, Line &first, Line &second);

} // namespace ZuiIconicFigures

#endif
