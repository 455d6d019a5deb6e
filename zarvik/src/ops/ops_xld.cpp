// Contour (XLD) operators: sub-pixel edges, contour and polygon access,
// length, cropping, selection and bounding boxes.
#include "iconic/iconic_ops.h"
#include "ops/pixel_access.h"
#include "ops/subpixel_edges.h"

#include <zarvik/zimage_ops.h>

#include <algorithm>
#include <cmath>

namespace zarvik {
namespace {

Zerror EdgesSubPix(OpCall& call) {
  std::string filter;
  CannyParams params;
  Zerror err = call.GetString(0, &filter);
  if (err != Z_MSG_TRUE) return err;
  if (filter != "canny") return OpCall::WrongValue(0);
  if ((err = call.GetReal(1, &params.alpha)) != Z_MSG_TRUE) return err;
  if (!(params.alpha >= 0.2 && params.alpha <= 50)) return OpCall::WrongValue(1);
  if ((err = call.GetReal(2, &params.low)) != Z_MSG_TRUE) return err;
  if (!(params.low >= 0)) return OpCall::WrongValue(2);
  if ((err = call.GetReal(3, &params.high)) != Z_MSG_TRUE) return err;
  if (!(params.high >= params.low)) return OpCall::WrongValue(3);
  ObjectList objects, out;
  if ((err = GetInImages(call, 0, &objects)) != Z_MSG_TRUE) return err;
  for (const ObjectPtr& o : objects) {
    const Image& image = o->AsImage();
    if (!IsPlainGrayType(image.type())) return WrongIconic(0);
    for (XldContour& contour : CannySubpixelEdges(image.Channel(0), PixelsOf(image, image.Domain()), params))
      out.push_back(MakeObject(std::move(contour)));
    if ((err = OpCall::CheckStop()) != Z_MSG_TRUE) return err;
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror GetRowsCols(const OpCall& call, int ri, int ci, std::vector<double>* rows, std::vector<double>* cols) {
  Zerror err = call.GetReals(ri, rows);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetReals(ci, cols)) != Z_MSG_TRUE) return err;
  if (rows->empty()) return OpCall::WrongCount(ri);
  if (rows->size() != cols->size()) return OpCall::WrongCount(ci);
  return Z_MSG_TRUE;
}

Zerror GenContourPolygonXld(OpCall& call) {
  XldContour contour;
  Zerror err = GetRowsCols(call, 0, 1, &contour.rows, &contour.cols);
  if (err != Z_MSG_TRUE) return err;
  SetOutObjects(call, 0, {MakeObject(std::move(contour))});
  return Z_MSG_TRUE;
}

// The single object of input i, which must satisfy `is`.
template <typename Pred>
Zerror GetSingle(const OpCall& call, int i, Pred is, ObjectPtr* object) {
  ObjectList objects;
  Zerror err = GetInObjects(call, i, &objects);
  if (err != Z_MSG_TRUE) return err;
  if (objects.size() != 1 || !is(*objects[0])) return WrongIconic(i);
  *object = objects[0];
  return Z_MSG_TRUE;
}

Zerror GetContourXld(OpCall& call) {
  ObjectPtr object;
  Zerror err = GetSingle(call, 0, [](const IconicObject& o) { return o.IsContour(); }, &object);
  if (err != Z_MSG_TRUE) return err;
  call.SetOutReals(0, object->AsContour().rows);
  call.SetOutReals(1, object->AsContour().cols);
  return Z_MSG_TRUE;
}

// Length and direction of the segment leaving each corner (0 at the last).
void Segments(const XldPolygon& p, std::vector<double>* length, std::vector<double>* phi) {
  length->assign(p.NumPoints(), 0.0);
  phi->assign(p.NumPoints(), 0.0);
  for (size_t i = 0; i + 1 < p.NumPoints(); ++i) {
    const double dr = p.rows[i + 1] - p.rows[i], dc = p.cols[i + 1] - p.cols[i];
    (*length)[i] = std::hypot(dr, dc);
    (*phi)[i] = std::atan2(-dr, dc);
  }
}

void SetPolygonOutputs(OpCall& call, int first, const XldPolygon& p) {
  std::vector<double> length, phi;
  Segments(p, &length, &phi);
  call.SetOutReals(first, p.rows);
  call.SetOutReals(first + 1, p.cols);
  call.SetOutReals(first + 2, length);
  call.SetOutReals(first + 3, phi);
}

Zerror GetPolygonXld(OpCall& call) {
  ObjectPtr object;
  Zerror err = GetSingle(call, 0, [](const IconicObject& o) { return o.IsPolygon(); }, &object);
  if (err != Z_MSG_TRUE) return err;
  SetPolygonOutputs(call, 0, object->AsPolygon());
  return Z_MSG_TRUE;
}

Zerror GetParallelsXld(OpCall& call) {
  ObjectPtr object;
  Zerror err = GetSingle(call, 0, [](const IconicObject& o) { return o.IsParallels(); }, &object);
  if (err != Z_MSG_TRUE) return err;
  SetPolygonOutputs(call, 0, object->AsParallels().first);
  SetPolygonOutputs(call, 4, object->AsParallels().second);
  return Z_MSG_TRUE;
}

// The points of a contour or polygon (null for other objects).
bool PointsOf(const IconicObject& o, const std::vector<double>** rows, const std::vector<double>** cols) {
  if (o.IsContour()) {
    *rows = &o.AsContour().rows;
    *cols = &o.AsContour().cols;
  } else if (o.IsPolygon()) {
    *rows = &o.AsPolygon().rows;
    *cols = &o.AsPolygon().cols;
  } else {
    return false;
  }
  return true;
}

double PolylineLength(const std::vector<double>& rows, const std::vector<double>& cols) {
  double len = 0;
  for (size_t i = 1; i < rows.size(); ++i) len += std::hypot(rows[i] - rows[i - 1], cols[i] - cols[i - 1]);
  return len;
}

Zerror GetPolylines(const OpCall& call, int i, ObjectList* objects) {
  Zerror err = GetInObjects(call, i, objects);
  if (err != Z_MSG_TRUE) return err;
  const std::vector<double>*rows = nullptr, *cols = nullptr;
  for (const ObjectPtr& o : *objects)
    if (!PointsOf(*o, &rows, &cols)) return WrongIconic(i);
  return Z_MSG_TRUE;
}

Zerror LengthXld(OpCall& call) {
  ObjectList objects;
  Zerror err = GetPolylines(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  std::vector<double> lengths;
  for (const ObjectPtr& o : objects) {
    const std::vector<double>*rows = nullptr, *cols = nullptr;
    PointsOf(*o, &rows, &cols);
    lengths.push_back(PolylineLength(*rows, *cols));
  }
  call.SetOutReals(0, lengths);
  return Z_MSG_TRUE;
}

Zerror SmallestRectangle1Xld(OpCall& call) {
  ObjectList objects;
  Zerror err = GetPolylines(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  std::vector<double> r1, c1, r2, c2;
  for (const ObjectPtr& o : objects) {
    const std::vector<double>*rows = nullptr, *cols = nullptr;
    PointsOf(*o, &rows, &cols);
    if (rows->empty()) {
      r1.push_back(0), c1.push_back(0), r2.push_back(0), c2.push_back(0);
      continue;
    }
    auto [rmin, rmax] = std::minmax_element(rows->begin(), rows->end());
    auto [cmin, cmax] = std::minmax_element(cols->begin(), cols->end());
    r1.push_back(*rmin), c1.push_back(*cmin), r2.push_back(*rmax), c2.push_back(*cmax);
  }
  call.SetOutReals(0, r1);
  call.SetOutReals(1, c1);
  call.SetOutReals(2, r2);
  call.SetOutReals(3, c2);
  return Z_MSG_TRUE;
}

struct Box {
  double r1, c1, r2, c2;
  bool Inside(double r, double c) const { return r >= r1 && r <= r2 && c >= c1 && c <= c2; }
};

// Clips the segment p0-p1 (Liang-Barsky); false when nothing remains.
bool ClipSegment(const Box& box, double r0, double c0, double r1, double c1, double* t0, double* t1) {
  const double dr = r1 - r0, dc = c1 - c0;
  const double p[4] = {-dc, dc, -dr, dr};
  const double q[4] = {c0 - box.c1, box.c2 - c0, r0 - box.r1, box.r2 - r0};
  *t0 = 0;
  *t1 = 1;
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
    } else {
      const double t = q[k] / p[k];
      if (p[k] < 0)
        *t0 = std::max(*t0, t);
      else
        *t1 = std::min(*t1, t);
    }
  }
  return *t0 <= *t1;
}

// Pieces of the contour inside the box; where the contour leaves the box a
// piece ends at the crossing point. Point attributes are dropped from
// contours that are cut.
void CropContour(const XldContour& contour, const Box& box, bool close, ObjectList* out) {
  bool all_inside = true;
  for (size_t i = 0; i < contour.NumPoints(); ++i) all_inside &= box.Inside(contour.rows[i], contour.cols[i]);
  if (all_inside) {
    if (contour.NumPoints() > 0) out->push_back(MakeObject(contour));
    return;
  }
  std::vector<XldContour> pieces;
  XldContour piece;
  auto flush = [&] {
    if (piece.NumPoints() >= 2) pieces.push_back(std::move(piece));
    piece = XldContour();
  };
  auto add = [&](double r, double c) {
    if (piece.NumPoints() == 0 || piece.rows.back() != r || piece.cols.back() != c) {
      piece.rows.push_back(r);
      piece.cols.push_back(c);
    }
  };
  for (size_t i = 0; i + 1 < contour.NumPoints(); ++i) {
    const double r0 = contour.rows[i], c0 = contour.cols[i], r1 = contour.rows[i + 1], c1 = contour.cols[i + 1];
    double t0, t1;
    if (!ClipSegment(box, r0, c0, r1, c1, &t0, &t1)) {
      flush();
      continue;
    }
    if (t0 > 0) flush();
    add(r0 + t0 * (r1 - r0), c0 + t0 * (c1 - c0));
    add(r0 + t1 * (r1 - r0), c0 + t1 * (c1 - c0));
    if (t1 < 1) flush();
  }
  flush();
  // A closed contour cut once gives a first and a last piece that meet at
  // the start point: join them.
  if (contour.Closed() && pieces.size() >= 2 && box.Inside(contour.rows[0], contour.cols[0])) {
    XldContour& last = pieces.back();
    last.rows.insert(last.rows.end(), pieces.front().rows.begin() + 1, pieces.front().rows.end());
    last.cols.insert(last.cols.end(), pieces.front().cols.begin() + 1, pieces.front().cols.end());
    pieces.erase(pieces.begin());
  }
  for (XldContour& p : pieces) {
    if (close && p.NumPoints() >= 3) {
      p.rows.push_back(p.rows.front());
      p.cols.push_back(p.cols.front());
    }
    out->push_back(MakeObject(std::move(p)));
  }
}

Zerror CropContoursXld(OpCall& call) {
  Box box;
  std::string close;
  Zerror err;
  if ((err = call.GetReal(0, &box.r1)) != Z_MSG_TRUE || (err = call.GetReal(1, &box.c1)) != Z_MSG_TRUE ||
      (err = call.GetReal(2, &box.r2)) != Z_MSG_TRUE || (err = call.GetReal(3, &box.c2)) != Z_MSG_TRUE ||
      (err = call.GetString(4, &close)) != Z_MSG_TRUE)
    return err;
  if (close != "true" && close != "false") return OpCall::WrongValue(4);
  ObjectList objects, out;
  if ((err = GetInObjects(call, 0, &objects)) != Z_MSG_TRUE) return err;
  for (const ObjectPtr& o : objects)
    if (!o->IsContour()) return WrongIconic(0);
  if (box.r2 >= box.r1 && box.c2 >= box.c1)
    for (const ObjectPtr& o : objects) CropContour(o->AsContour(), box, close == "true", &out);
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

// Features: "contour_length", "maximum_extent" (larger side of the
// bounding box), "direction" (of the line from the first to the last point,
// radians in [-pi, pi]), "closed" / "open" (gap between the ends at most /
// more than Max1).
Zerror SelectContoursXld(OpCall& call) {
  std::string feature;
  double min1, max1, min2, max2;
  Zerror err;
  if ((err = call.GetString(0, &feature)) != Z_MSG_TRUE || (err = call.GetReal(1, &min1)) != Z_MSG_TRUE ||
      (err = call.GetReal(2, &max1)) != Z_MSG_TRUE || (err = call.GetReal(3, &min2)) != Z_MSG_TRUE ||
      (err = call.GetReal(4, &max2)) != Z_MSG_TRUE)
    return err;
  if (feature != "contour_length" && feature != "maximum_extent" && feature != "direction" && feature != "closed" &&
      feature != "open")
    return OpCall::WrongValue(0);
  ObjectList objects, out;
  if ((err = GetInObjects(call, 0, &objects)) != Z_MSG_TRUE) return err;
  for (const ObjectPtr& o : objects)
    if (!o->IsContour()) return WrongIconic(0);
  for (const ObjectPtr& o : objects) {
    const XldContour& c = o->AsContour();
    bool keep = false;
    if (feature == "contour_length") {
      const double len = c.Length();
      keep = len >= min1 && len <= max1;
    } else if (feature == "maximum_extent") {
      double r1, c1, r2, c2;
      c.Bounds(&r1, &c1, &r2, &c2);
      const double extent = std::max(r2 - r1, c2 - c1);
      keep = c.NumPoints() > 0 && extent >= min1 && extent <= max1;
    } else if (c.NumPoints() > 0) {
      const double dr = c.rows.back() - c.rows.front(), dc = c.cols.back() - c.cols.front();
      if (feature == "direction") {
        const double phi = std::atan2(-dr, dc);
        keep = c.NumPoints() >= 2 && phi >= min1 && phi <= max1;
      } else {
        const bool closed = std::hypot(dr, dc) <= max1 && c.NumPoints() >= 3;
        keep = feature == "closed" ? closed : !closed;
      }
    }
    if (keep) out.push_back(o);
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

constexpr ParamClass OC = ParamClass::OutputControl;

const OperatorRegistrar reg_edges_sub_pix({
    "edges_sub_pix", "XLD", "Edges", "Extract sub-pixel precise edges.", "foundation",
    {InObj("Image", "image", "Input image (the first channel is used, within the domain)."),
     OutObj("Edges", "xld_cont", "Edge contours with the point attributes \"edge_direction\" and \"response\"."),
     InCtl("Filter", "string", "string", "canny", "canny", "Edge operator."),
     InCtl("Alpha", "real", "real", "1.0", "0.5,0.7,1.0,1.5,2.0,2.5,3.0", "Sigma of the Gaussian smoothing."),
     InCtl("Low", "number", "integer", "20", "5,10,15,20,25,30,40", "Lower threshold of the edge amplitude."),
     InCtl("High", "number", "integer", "40", "10,20,30,40,50,60,70", "Upper threshold of the edge amplitude.")},
    &EdgesSubPix});

const OperatorRegistrar reg_gen_contour_polygon_xld({
    "gen_contour_polygon_xld", "XLD", "Creation", "Generate an XLD contour from a polygon (given as tuples).",
    "foundation",
    {OutObj("Contour", "xld_cont", "Contour through the points."),
     InCtl("Row", "coordinates.y", "real", "", "", "Row coordinates of the points."),
     InCtl("Col", "coordinates.x", "real", "", "", "Column coordinates of the points (same number).")},
    &GenContourPolygonXld});

const OperatorRegistrar reg_get_contour_xld({
    "get_contour_xld", "XLD", "Access", "Return the coordinates of an XLD contour.", "foundation",
    {InObj("Contour", "xld_cont", "One contour."), OutCtl("Row", "coordinates.y", "real", "Row coordinates."),
     OutCtl("Col", "coordinates.x", "real", "Column coordinates.")},
    &GetContourXld});

const OperatorRegistrar reg_get_polygon_xld({
    "get_polygon_xld", "XLD", "Access", "Return an XLD polygon's data (as lines).", "foundation",
    {InObj("Polygon", "xld_poly", "One polygon."),
     OutCtl("Row", "polygon.y", "real", "Row coordinates of the corners."),
     OutCtl("Col", "polygon.x", "real", "Column coordinates of the corners."),
     OutCtl("Length", "real", "real", "Length of the segment leaving each corner (0 at the last corner)."),
     OutCtl("Phi", "angle.rad", "real", "Direction of that segment in radians (0 at the last corner).")},
    &GetPolygonXld});

const OperatorRegistrar reg_get_parallels_xld({
    "get_parallels_xld", "XLD", "Access", "Return an XLD parallel's data (as lines).", "foundation",
    {InObj("Parallels", "xld_para", "One parallel object."),
     {OC, "Row1", "polygon.y", "real", "", "", "Row coordinates of the first polygon.", false, ""},
     {OC, "Col1", "polygon.x", "real", "", "", "Column coordinates of the first polygon.", false, ""},
     {OC, "Length1", "real", "real", "", "", "Segment lengths of the first polygon.", false, ""},
     {OC, "Phi1", "angle.rad", "real", "", "", "Segment directions of the first polygon.", false, ""},
     {OC, "Row2", "polygon.y", "real", "", "", "Row coordinates of the second polygon.", false, ""},
     {OC, "Col2", "polygon.x", "real", "", "", "Column coordinates of the second polygon.", false, ""},
     {OC, "Length2", "real", "real", "", "", "Segment lengths of the second polygon.", false, ""},
     {OC, "Phi2", "angle.rad", "real", "", "", "Segment directions of the second polygon.", false, ""}},
    &GetParallelsXld});

const OperatorRegistrar reg_length_xld({
    "length_xld", "XLD", "Features", "Length of contours or polygons.", "foundation",
    {InObj("XLD", "xld", "Contours or polygons."), OutCtl("Length", "real", "real", "Length of each object.")},
    &LengthXld});

const OperatorRegistrar reg_smallest_rectangle1_xld({
    "smallest_rectangle1_xld", "XLD", "Features", "Smallest enclosing rectangle parallel to the coordinate axes.",
    "foundation",
    {InObj("XLD", "xld", "Contours or polygons."),
     OutCtl("Row1", "rectangle.origin.y", "real", "Row of the upper left corner."),
     OutCtl("Column1", "rectangle.origin.x", "real", "Column of the upper left corner."),
     OutCtl("Row2", "rectangle.corner.y", "real", "Row of the lower right corner."),
     OutCtl("Column2", "rectangle.corner.x", "real", "Column of the lower right corner.")},
    &SmallestRectangle1Xld});

const OperatorRegistrar reg_crop_contours_xld({
    "crop_contours_xld", "XLD", "Transformations", "Crop XLD contours to a rectangle.", "foundation",
    {InObj("Contours", "xld_cont", "Contours to crop."),
     OutObj("CroppedContours", "xld_cont", "Pieces inside the rectangle, cut where the contours leave it."),
     InCtl("Row1", "rectangle.origin.y", "real", "0", "", "Row of the upper left corner."),
     InCtl("Col1", "rectangle.origin.x", "real", "0", "", "Column of the upper left corner."),
     InCtl("Row2", "rectangle.corner.y", "real", "512", "", "Row of the lower right corner."),
     InCtl("Col2", "rectangle.corner.x", "real", "512", "", "Column of the lower right corner."),
     InCtl("CloseContours", "string", "string", "true", "true,false",
           "\"true\" closes every cut piece by joining its ends.")},
    &CropContoursXld});

const OperatorRegistrar reg_select_contours_xld({
    "select_contours_xld", "XLD", "Features", "Select XLD contours according to several features.", "foundation",
    {InObj("Contours", "xld_cont", "Contours to examine."), OutObj("SelectedContours", "xld_cont", "Selected ones."),
     InCtl("Feature", "string", "string", "contour_length", "contour_length,maximum_extent,direction,closed,open",
           "Feature: length, larger side of the bounding box, direction from the first to the last point "
           "(radians), or whether the ends are at most Max1 apart (closed) or farther (open)."),
     InCtl("Min1", "real", "real", "0.5", "", "Lower limit of the feature."),
     InCtl("Max1", "real", "real", "200.0", "", "Upper limit of the feature (the gap for closed/open)."),
     InCtl("Min2", "real", "real", "-0.5", "", "Not used by these features."),
     InCtl("Max2", "real", "real", "0.5", "", "Not used by these features.")},
    &SelectContoursXld});

}  // namespace
}  // namespace zarvik

extern "C" {

Zerror T_get_polygon_xld(Zkey polygon, Zctuple* row, Zctuple* col, Zctuple* length, Zctuple* phi) {
  return zarvik::CallTupleMode("get_polygon_xld", {polygon}, {}, {}, {row, col, length, phi});
}

Zerror T_gen_contour_polygon_xld(Zkey* contour, Zctuple row, Zctuple col) {
  return zarvik::CallTupleMode("gen_contour_polygon_xld", {}, {contour}, {&row, &col}, {});
}

Zerror T_get_parallels_xld(Zkey parallels, Zctuple* row1, Zctuple* col1, Zctuple* length1, Zctuple* phi1,
                           Zctuple* row2, Zctuple* col2, Zctuple* length2, Zctuple* phi2) {
  return zarvik::CallTupleMode("get_parallels_xld", {parallels}, {}, {},
                               {row1, col1, length1, phi1, row2, col2, length2, phi2});
}

}  // extern "C"
