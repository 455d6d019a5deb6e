#include "variablewindow/ZuiIconicFigures.h"

#include "gui/ZuiLibraryCall.h"

#include "utilities/ZenZobject.h"

namespace ZuiIconicFigures {
namespace {

double Sum(const ZenTuple &values) {
  double sum = 0;
  for (Zlong i = 0; i < values.Length(); ++i)
    sum += values.GetD(i);
  return sum;
}

bool TotalLength(const ZenZobject &object, double &out) {
  ZuiLibraryOutputs lengths;
  if (CallLibraryOperator("length_xld", {object.GetKey()}, {}, &lengths) != 2 || lengths.control.empty())
    return false;
  out = Sum(lengths.control[0]);
  return true;
}

} // namespace

bool Contour(const ZenZobject &object, Line &out) {
  ZuiLibraryOutputs points;
  if (CallLibraryOperator("get_contour_xld", {object.GetKey()}, {}, &points) != 2 || points.control.empty())
    return false;
  out.points = points.control[0].Length();
  return TotalLength(object, out.length);
}

bool Polygon(const ZenZobject &object, Line &out) {
  ZuiLibraryOutputs polygon;
  if (CallLibraryOperator("get_polygon_xld", {object.GetKey()}, {}, &polygon) != 2 || polygon.control.empty())
    return false;
  out.points = polygon.control[0].Length();
  return TotalLength(object, out.length);
}

bool Parallels(const ZenZobject &object, Line &first, Line &second) {
  ZuiLibraryOutputs pairs;
  if (CallLibraryOperator("get_parallels_xld", {object.GetKey()}, {}, &pairs) != 2 || pairs.control.size() < 8)
    return false;
  first = {pairs.control[0].Length(), Sum(pairs.control[2])};
  second = {pairs.control[4].Length(), Sum(pairs.control[6])};
  return true;
}

} // namespace ZuiIconicFigures
