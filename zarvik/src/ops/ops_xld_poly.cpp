// Polygons and parallels from contours, and DXF files of contours and
// polygons.
#include "iconic/iconic_ops.h"
#include "ops/ops_common.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace zarvik {
namespace {

double PointLineDistance(double r, double c, double r0, double c0, double r1, double c1) {
  double dr = r1 - r0, dc = c1 - c0, len = std::hypot(dr, dc);
  if (len == 0) return std::hypot(r - r0, c - c0);
  return std::fabs((r - r0) * dc - (c - c0) * dr) / len;
}

// Ramer's recursive approximation, iteratively over a stack of spans.
XldPolygon Approximate(const XldContour& contour, double alpha) {
  size_t n = contour.NumPoints();
  std::vector<bool> keep(n, false);
  if (n > 0) keep[0] = keep[n - 1] = true;
  std::vector<std::pair<size_t, size_t>> spans;
  if (n > 2) spans.emplace_back(0, n - 1);
  while (!spans.empty()) {
    auto [a, b] = spans.back();
    spans.pop_back();
    double worst = -1;
    size_t at = a;
    for (size_t i = a + 1; i < b; ++i) {
      double d = PointLineDistance(contour.rows[i], contour.cols[i], contour.rows[a], contour.cols[a],
                                   contour.rows[b], contour.cols[b]);
      if (d > worst) worst = d, at = i;
    }
    if (worst > alpha) {
      keep[at] = true;
      spans.emplace_back(a, at);
      spans.emplace_back(at, b);
    }
  }
  XldPolygon polygon;
  for (size_t i = 0; i < n; ++i)
    if (keep[i]) {
      polygon.rows.push_back(contour.rows[i]);
      polygon.cols.push_back(contour.cols[i]);
    }
  return polygon;
}

Zerror GenPolygonsXld(OpCall& call) {
  ObjectList objects, out;
  std::string type;
  double alpha;
  Zerror err = GetInObjects(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetString(0, &type)) != Z_MSG_TRUE) return err;
  if (type != "ramer") return OpCall::WrongValue(0);
  if ((err = call.GetReal(1, &alpha)) != Z_MSG_TRUE) return err;
  if (!(alpha >= 0)) return OpCall::WrongValue(1);
  for (const ObjectPtr& o : objects) {
    if (!o->IsContour()) return WrongIconic(0);
    out.push_back(MakeObject(Approximate(o->AsContour(), alpha)));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

struct Segment {
  double r0, c0, r1, c1;
  double Length() const { return std::hypot(r1 - r0, c1 - c0); }
  double Direction() const { return std::atan2(r1 - r0, c1 - c0); }
  XldPolygon AsPolygon() const { return XldPolygon{{r0, r1}, {c0, c1}}; }
};

// Angle between two undirected lines, 0..pi/2.
double LineAngle(double a, double b) {
  double d = std::fmod(std::fabs(a - b), M_PI);
  return std::min(d, M_PI - d);
}

// The segments overlap when projected onto the first one's direction.
bool Overlap(const Segment& s, const Segment& t) {
  double dr = s.r1 - s.r0, dc = s.c1 - s.c0, len2 = dr * dr + dc * dc;
  if (len2 == 0) return false;
  double u0 = ((t.r0 - s.r0) * dr + (t.c0 - s.c0) * dc) / len2;
  double u1 = ((t.r1 - s.r0) * dr + (t.c1 - s.c0) * dc) / len2;
  return std::max(u0, u1) >= 0 && std::min(u0, u1) <= 1;
}

// Every pair of segments of two different polygons that are at least `len`
// long, differ in direction by at most `alpha` and whose second segment's
// midpoint lies within `dist` of the first segment's line, with overlapping
// extents, gives one parallel object of the two segments.
Zerror GenParallelsXld(OpCall& call) {
  ObjectList objects, out;
  double len, dist, alpha;
  std::string merge;
  Zerror err = GetInObjects(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetReal(0, &len)) != Z_MSG_TRUE) return err;
  if ((err = call.GetReal(1, &dist)) != Z_MSG_TRUE) return err;
  if ((err = call.GetReal(2, &alpha)) != Z_MSG_TRUE) return err;
  if ((err = call.GetString(3, &merge)) != Z_MSG_TRUE) return err;
  if (merge != "false") return OpCall::WrongValue(3);
  std::vector<std::vector<Segment>> segments;
  for (const ObjectPtr& o : objects) {
    if (!o->IsPolygon()) return WrongIconic(0);
    const XldPolygon& p = o->AsPolygon();
    segments.emplace_back();
    for (size_t i = 1; i < p.NumPoints(); ++i)
      if (Segment s{p.rows[i - 1], p.cols[i - 1], p.rows[i], p.cols[i]}; s.Length() >= len && s.Length() > 0)
        segments.back().push_back(s);
  }
  for (size_t a = 0; a < segments.size(); ++a)
    for (size_t b = a + 1; b < segments.size(); ++b)
      for (const Segment& s : segments[a])
        for (const Segment& t : segments[b]) {
          if (LineAngle(s.Direction(), t.Direction()) > alpha || !Overlap(s, t)) continue;
          if (PointLineDistance((t.r0 + t.r1) / 2, (t.c0 + t.c1) / 2, s.r0, s.c0, s.r1, s.c1) > dist) continue;
          XldParallels pair;
          pair.first = s.AsPolygon();
          pair.second = t.AsPolygon();
          out.push_back(MakeObject(std::move(pair)));
        }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

// A minimal DXF file (ENTITIES section only) with one POLYLINE per object;
// x is the column and y the negated row, so the drawing is upright.
Zerror WriteDxf(OpCall& call, bool polygons) {
  ObjectList objects;
  std::string name, path;
  Zerror err = GetInObjects(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetString(0, &name)) != Z_MSG_TRUE) return err;
  if (name.empty()) return OpCall::WrongValue(0);
  if (LowerExtension(name) != "dxf") name += ".dxf";
  std::string text = "0\nSECTION\n2\nENTITIES\n";
  char number[64];
  for (const ObjectPtr& o : objects) {
    if (polygons ? !o->IsPolygon() : !o->IsContour()) return WrongIconic(0);
    const std::vector<double>& rows = polygons ? o->AsPolygon().rows : o->AsContour().rows;
    const std::vector<double>& cols = polygons ? o->AsPolygon().cols : o->AsContour().cols;
    text += "0\nPOLYLINE\n8\n0\n66\n1\n";
    for (size_t i = 0; i < rows.size(); ++i) {
      std::snprintf(number, sizeof number, "10\n%.17g\n20\n%.17g\n", cols[i], -rows[i]);
      text += "0\nVERTEX\n8\n0\n";
      text += number;
    }
    text += "0\nSEQEND\n";
  }
  text += "0\nENDSEC\n0\nEOF\n";
  if ((err = ResolveFileName(name, &path)) != Z_MSG_TRUE) return err;
  return WriteWholeFile(path, std::vector<unsigned char>(text.begin(), text.end()));
}

Zerror WriteContourXldDxf(OpCall& call) { return WriteDxf(call, false); }
Zerror WritePolygonXldDxf(OpCall& call) { return WriteDxf(call, true); }

constexpr ParamClass IC = ParamClass::InputControl;

const OperatorRegistrar reg_gen_polygons_xld({
    "gen_polygons_xld", "XLD", "Creation", "Approximate XLD contours by polygons.", "foundation",
    {InObj("Contours", "xld_cont", "Contours to approximate."),
     OutObj("Polygons", "xld_poly", "One polygon per contour."),
     InCtl("Type", "string", "string", "ramer", "ramer", "Approximation method."),
     InCtl("Alpha", "real", "real", "2.0", "0.5,1.0,2.0,3.0",
           "Largest distance of a contour point from its polygon in pixels.")},
    &GenPolygonsXld});

const OperatorRegistrar reg_gen_parallels_xld({
    "gen_parallels_xld", "XLD", "Creation", "Extract parallel XLD polygons.", "foundation",
    {InObj("Polygons", "xld_poly", "Polygons whose segments are paired."),
     OutObj("Parallels", "xld_para", "One object per pair of parallel segments of two polygons."),
     InCtl("Len", "real", "real", "10.0", "5,10,15,20", "Smallest length of a segment."),
     InCtl("Dist", "real", "real", "30.0", "10,20,30,40", "Largest distance between the two segments."),
     InCtl("Alpha", "angle.rad", "real", "0.15", "0.05,0.1,0.15,0.2",
           "Largest difference of the segments' directions in radians."),
     InCtl("Merge", "string", "string", "false", "false", "Whether adjacent pairs are merged (not supported).")},
    &GenParallelsXld});

const OperatorRegistrar reg_write_contour_xld_dxf({
    "write_contour_xld_dxf", "File", "XLD", "Write XLD contours to a file in DXF format.", "foundation",
    {InObj("Contours", "xld_cont", "Contours to write."),
     {IC, "FileName", "filename.write", "string", "", "", "Name of the file (\".dxf\" is appended when missing).",
      false, "dxf"}},
    &WriteContourXldDxf});

const OperatorRegistrar reg_write_polygon_xld_dxf({
    "write_polygon_xld_dxf", "File", "XLD", "Write XLD polygons to a file in DXF format.", "foundation",
    {InObj("Polygons", "xld_poly", "Polygons to write."),
     {IC, "FileName", "filename.write", "string", "", "", "Name of the file (\".dxf\" is appended when missing).",
      false, "dxf"}},
    &WritePolygonXldDxf});

}  // namespace
}  // namespace zarvik
