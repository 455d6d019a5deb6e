#include "graphicswindow/display/ZuiObjectHitTest.h"

#include "gui/ZuiLibraryCall.h"

#include "utilities/ZenZobject.h"

#include <algorithm>
#include <cmath>

namespace {
double Number(const ZenTuple &tuple, Zlong index) {
  return tuple.GetElemType(index) == Z_TYPE_INT ? static_cast<double>(tuple.GetL(index))
                                                : tuple.GetD(index);
}

bool RegionHit(const ZenZobject &object, double row, double column, double tr, double tc) {
  const double rows[] = {row, row - tr, row + tr};
  const double columns[] = {column, column - tc, column + tc};
  for (double r : rows)
    for (double c : columns)
      if (object.TestRegionPoint(static_cast<int64_t>(std::floor(r + 0.5)),
                                 static_cast<int64_t>(std::floor(c + 0.5))))
        return true;
  return false;
}

// Distance of the point to the segment (r1, c1)-(r2, c2), in units where
// the tolerance box becomes the unit square's half width.
double ScaledSegmentDistance(double r, double c, double r1, double c1, double r2, double c2,
                             double tr, double tc) {
  r /= tr, c /= tc, r1 /= tr, c1 /= tc, r2 /= tr, c2 /= tc;
  const double dr = r2 - r1, dc = c2 - c1, length = dr * dr + dc * dc;
  double t = length > 0 ? ((r - r1) * dr + (c - c1) * dc) / length : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(r - (r1 + t * dr), c - (c1 + t * dc));
}

bool ContourHit(const ZenZobject &object, double row, double column, double tr, double tc) {
  ZuiLibraryOutputs out;
  if (CallLibraryOperator("get_contour_xld", {object.GetKey()}, {}, &out) != Z_MSG_TRUE ||
      out.control.size() < 2)
    return false;
  const ZenTuple &rows = out.control[0], &columns = out.control[1];
  const Zlong n = std::min(rows.length, columns.length);
  tr = std::max(tr, 0.5);
  tc = std::max(tc, 0.5);
  for (Zlong i = 0; i < n; ++i) {
    const Zlong j = i + 1 < n ? i + 1 : i;
    if (ScaledSegmentDistance(row, column, Number(rows, i), Number(columns, i), Number(rows, j),
                              Number(columns, j), tr, tc) <= 1.0)
      return true;
  }
  return false;
}
} // namespace

bool HitTestObject(const ZenZobject &object, double row, double column, double rowTolerance,
                   double columnTolerance) {
  if (!object.HasKey())
    return false;
  if (object.IsXldContour())
    return ContourHit(object, row, column, rowTolerance, columnTolerance);
  if (object.IsRegion() || object.IsImage())
    return RegionHit(object, row, column, rowTolerance, columnTolerance);
  return false;
}
