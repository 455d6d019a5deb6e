// Set operations and shape transformations of regions.
#include "iconic/iconic_ops.h"
#include "iconic/region_algo.h"

namespace zarvik {
namespace {

Zerror Union1(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  SetOutRegion(call, 0, UnionAll(regions));
  return Z_MSG_TRUE;
}

// Each region of input 0 combined with the union of input 1.
template <typename F>
Zerror Combine(OpCall& call, F op) {
  ObjectList a_objs, b_objs;
  std::vector<const Region*> a, b;
  if (Zerror err = GetInRegions(call, 0, &a_objs, &a); err != Z_MSG_TRUE) return err;
  if (Zerror err = GetInRegions(call, 1, &b_objs, &b); err != Z_MSG_TRUE) return err;
  const Region other = UnionAll(b);
  std::vector<Region> out;
  out.reserve(a.size());
  for (const Region* r : a) out.push_back(op(*r, other));
  SetOutRegions(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror Union2(OpCall& call) {
  return Combine(call, [](const Region& a, const Region& b) { return a.Union(b); });
}
Zerror Intersection(OpCall& call) {
  return Combine(call, [](const Region& a, const Region& b) { return a.Intersection(b); });
}
Zerror Difference(OpCall& call) {
  return Combine(call, [](const Region& a, const Region& b) { return a.Difference(b); });
}

template <typename F>
Zerror EachRegion(OpCall& call, F op) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  std::vector<Region> out;
  out.reserve(regions.size());
  for (const Region* r : regions) {
    if (Zerror err = OpCall::CheckStop(); err != Z_MSG_TRUE) return err;
    out.push_back(op(*r));
  }
  SetOutRegions(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror ComplementOp(OpCall& call) {
  int32_t width, height;
  DefaultImageSize(&width, &height);
  return EachRegion(call, [&](const Region& r) { return Complement(r, width, height); });
}

Zerror FillUpOp(OpCall& call) {
  return EachRegion(call, [](const Region& r) { return FillUp(r); });
}

Region ShapeTrans(const Region& r, const std::string& type) {
  if (r.Empty()) return r;
  double row, col, phi, a, b;
  if (type == "convex") {
    std::vector<double> rows, cols;
    ConvexHull(r, &rows, &cols);
    return Region::ConvexPolygon(rows, cols).Union(r);
  }
  if (type == "rectangle1") {
    const BoundingBox box = r.Bounds();
    return Region::Rectangle(box.row1, box.col1, box.row2, box.col2);
  }
  if (type == "rectangle2") {
    SmallestRectangle2(r, &row, &col, &phi, &a, &b);
    return Region::RotatedRectangle(row, col, phi, a, b).Union(r);
  }
  if (type == "outer_circle") {
    SmallestCircle(r, &row, &col, &a);
    return Region::Circle(row, col, a).Union(r);
  }
  if (type == "inner_circle") {
    InnerCircle(r, &row, &col, &a);
    return Region::Circle(row, col, a);
  }
  r.Center(&row, &col);
  EllipticAxes(r, &a, &b, &phi);
  return Region::Ellipse(row, col, phi, a, b);
}

Zerror ShapeTransOp(OpCall& call) {
  std::string type;
  if (Zerror err = call.GetString(0, &type); err != Z_MSG_TRUE) return err;
  if (type != "convex" && type != "rectangle1" && type != "rectangle2" && type != "outer_circle" &&
      type != "inner_circle" && type != "ellipse")
    return OpCall::WrongValue(0);
  return EachRegion(call, [&](const Region& r) { return ShapeTrans(r, type); });
}

const OperatorRegistrar reg_union1({
    "union1", "Regions", "Sets", "Return the union of all input regions.", "foundation",
    {InObj("Region", "region", "Regions (an image stands for its domain)."),
     OutObj("RegionUnion", "region", "One region: the union of all input regions.")},
    &Union1});

const OperatorRegistrar reg_union2({
    "union2", "Regions", "Sets", "Return the union of two regions.", "foundation",
    {InObj("Region1", "region", "Regions to extend."), InObj("Region2", "region", "Regions added (their union)."),
     OutObj("RegionUnion", "region", "Each region of Region1 united with all regions of Region2.")},
    &Union2});

const OperatorRegistrar reg_intersection({
    "intersection", "Regions", "Sets", "Intersect two regions.", "foundation",
    {InObj("Region1", "region", "Regions to intersect."), InObj("Region2", "region", "Regions to intersect with (their union)."),
     OutObj("RegionIntersection", "region", "Each region of Region1 intersected with the union of Region2.")},
    &Intersection});

const OperatorRegistrar reg_difference({
    "difference", "Regions", "Sets", "Calculate the difference of two regions.", "foundation",
    {InObj("Region", "region", "Regions to process."), InObj("Sub", "region", "Regions to subtract (their union)."),
     OutObj("RegionDifference", "region", "Each input region without the pixels of Sub.")},
    &Difference});

const OperatorRegistrar reg_complement({
    "complement", "Regions", "Sets", "Return the complement of regions.", "foundation",
    {InObj("Region", "region", "Input regions."),
     OutObj("RegionComplement", "region",
            "Complement of each region within the rectangle of the default image size, enlarged to contain the "
            "region.")},
    &ComplementOp});

const OperatorRegistrar reg_fill_up({
    "fill_up", "Regions", "Transformation", "Fill up the holes of regions.", "foundation",
    {InObj("Region", "region", "Input regions."), OutObj("RegionFillUp", "region", "Regions without holes.")},
    &FillUpOp});

const OperatorRegistrar reg_shape_trans({
    "shape_trans", "Regions", "Transformation", "Transform the shape of regions.", "foundation",
    {InObj("Region", "region", "Input regions."), OutObj("RegionTrans", "region", "Transformed regions."),
     InCtl("Type", "string", "string", "convex", "convex,ellipse,inner_circle,outer_circle,rectangle1,rectangle2",
           "convex: convex hull; rectangle1: bounding box parallel to the axes; rectangle2: smallest enclosing "
           "rectangle; outer_circle: smallest enclosing circle; inner_circle: largest inscribed circle; ellipse: "
           "ellipse with the same moments.")},
    &ShapeTransOp});

}  // namespace
}  // namespace zarvik
