// Region creation: rectangles, circles and ellipses. Every parameter takes
// one value per region to create or one value for all; with region clipping
// on they are cut to the default image size like every region result.
#include "iconic/iconic_ops.h"

#include <algorithm>
#include <cmath>

namespace zarvik {
namespace {

constexpr double kMaxCoordinate = 1e8;

// Reads `n_params` real tuples, broadcast to the longest; fails on
// mismatched lengths or non-finite values.
Zerror ReadShapeParams(const OpCall& call, int n_params, std::vector<std::vector<double>>* params, size_t* count) {
  params->resize(static_cast<size_t>(n_params));
  *count = 0;
  for (int i = 0; i < n_params; ++i) {
    if (Zerror err = call.GetReals(i, &(*params)[static_cast<size_t>(i)]); err != Z_MSG_TRUE) return err;
    *count = std::max(*count, (*params)[static_cast<size_t>(i)].size());
  }
  for (int i = 0; i < n_params; ++i) {
    auto& p = (*params)[static_cast<size_t>(i)];
    if (p.size() == 1) p.assign(*count, p[0]);
    if (p.size() != *count) return OpCall::WrongCount(i);
    for (double v : p)
      if (!std::isfinite(v) || std::abs(v) > kMaxCoordinate) return OpCall::WrongValue(i);
  }
  return Z_MSG_TRUE;
}

template <typename Make>
Zerror Generate(OpCall& call, int n_params, Make make) {
  std::vector<std::vector<double>> p;
  size_t n;
  if (Zerror err = ReadShapeParams(call, n_params, &p, &n); err != Z_MSG_TRUE) return err;
  std::vector<Region> out;
  for (size_t k = 0; k < n; ++k) {
    Region r;
    if (Zerror err = make(p, k, &r); err != Z_MSG_TRUE) return err;
    out.push_back(std::move(r));
  }
  SetOutRegions(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror GenRectangle1(OpCall& call) {
  return Generate(call, 4, [](const auto& p, size_t k, Region* r) {
    const double r1 = p[0][k], c1 = p[1][k], r2 = p[2][k], c2 = p[3][k];
    if (r2 < r1) return OpCall::WrongValue(2);
    if (c2 < c1) return OpCall::WrongValue(3);
    // Pixels whose centres lie within the rectangle.
    *r = Region::Rectangle(static_cast<int32_t>(std::ceil(r1 - 1e-9)), static_cast<int32_t>(std::ceil(c1 - 1e-9)),
                           static_cast<int32_t>(std::floor(r2 + 1e-9)), static_cast<int32_t>(std::floor(c2 + 1e-9)));
    if (std::ceil(r1 - 1e-9) > std::floor(r2 + 1e-9) || std::ceil(c1 - 1e-9) > std::floor(c2 + 1e-9)) *r = Region();
    return Z_MSG_TRUE;
  });
}

Zerror GenRectangle2(OpCall& call) {
  return Generate(call, 5, [](const auto& p, size_t k, Region* r) {
    if (p[3][k] < 0) return OpCall::WrongValue(3);
    if (p[4][k] < 0) return OpCall::WrongValue(4);
    *r = Region::RotatedRectangle(p[0][k], p[1][k], p[2][k], p[3][k], p[4][k]);
    return Z_MSG_TRUE;
  });
}

Zerror GenCircle(OpCall& call) {
  return Generate(call, 3, [](const auto& p, size_t k, Region* r) {
    if (p[2][k] < 0) return OpCall::WrongValue(2);
    *r = Region::Circle(p[0][k], p[1][k], p[2][k]);
    return Z_MSG_TRUE;
  });
}

Zerror GenEllipse(OpCall& call) {
  return Generate(call, 5, [](const auto& p, size_t k, Region* r) {
    if (p[3][k] < 0) return OpCall::WrongValue(3);
    if (p[4][k] < 0) return OpCall::WrongValue(4);
    *r = Region::Ellipse(p[0][k], p[1][k], p[2][k], p[3][k], p[4][k]);
    return Z_MSG_TRUE;
  });
}

const OperatorRegistrar reg_gen_rectangle1({
    "gen_rectangle1", "Regions", "Creation", "Create a rectangle parallel to the coordinate axes.", "foundation",
    {OutObj("Rectangle", "region", "Pixels whose centres lie in the rectangle (corners included)."),
     InCtl("Row1", "rectangle.origin.y", "real", "30.0", "0.0,10.0,20.0,30.0,50.0,100.0", "Upper row."),
     InCtl("Column1", "rectangle.origin.x", "real", "20.0", "0.0,10.0,20.0,30.0,50.0,100.0", "Left column."),
     InCtl("Row2", "rectangle.corner.y", "real", "100.0", "10.0,50.0,100.0,200.0,400.0",
           "Lower row (not above Row1)."),
     InCtl("Column2", "rectangle.corner.x", "real", "200.0", "10.0,50.0,100.0,200.0,400.0",
           "Right column (not left of Column1).")},
    &GenRectangle1});

const OperatorRegistrar reg_gen_rectangle2({
    "gen_rectangle2", "Regions", "Creation", "Create a rectangle of any orientation.", "foundation",
    {OutObj("Rectangle", "region", "Pixels whose centres lie in the rectangle."),
     InCtl("Row", "rectangle2.center.y", "real", "300.0", "10.0,20.0,50.0,100.0,200.0,300.0", "Row of the centre."),
     InCtl("Column", "rectangle2.center.x", "real", "200.0", "10.0,20.0,50.0,100.0,200.0,300.0",
           "Column of the centre."),
     InCtl("Phi", "rectangle2.angle.rad", "real", "0.0", "-1.178097,-0.785398,-0.392699,0.0,0.392699,0.785398",
           "Angle of the first side to the column axis, in radians (counter-clockwise)."),
     InCtl("Length1", "rectangle2.hwidth", "real", "100.0", "3.0,5.0,10.0,15.0,20.0,50.0,100.0",
           "Half length of the first side."),
     InCtl("Length2", "rectangle2.hheight", "real", "20.0", "1.0,2.0,3.0,5.0,10.0,20.0,50.0",
           "Half length of the second side.")},
    &GenRectangle2});

const OperatorRegistrar reg_gen_circle({
    "gen_circle", "Regions", "Creation", "Create a circle.", "foundation",
    {OutObj("Circle", "region", "Pixels whose centres lie within the radius."),
     InCtl("Row", "circle.center.y", "real", "200.0", "0.0,10.0,50.0,100.0,200.0,300.0", "Row of the centre."),
     InCtl("Column", "circle.center.x", "real", "200.0", "0.0,10.0,50.0,100.0,200.0,300.0",
           "Column of the centre."),
     InCtl("Radius", "circle.radius", "real", "100.5", "1.0,1.5,2.0,2.5,3,3.5,4,4.5,5.5,6.5,7.5,9.5,11.5,15.5,20.5,25.5,31.5,50.5",
           "Radius (not negative).")},
    &GenCircle});

const OperatorRegistrar reg_gen_ellipse({
    "gen_ellipse", "Regions", "Creation", "Create an ellipse.", "foundation",
    {OutObj("Ellipse", "region", "Pixels whose centres lie in the ellipse."),
     InCtl("Row", "ellipse.center.y", "real", "200.0", "0.0,10.0,50.0,100.0,200.0,300.0", "Row of the centre."),
     InCtl("Column", "ellipse.center.x", "real", "200.0", "0.0,10.0,50.0,100.0,200.0,300.0",
           "Column of the centre."),
     InCtl("Phi", "ellipse.angle.rad", "real", "0.0", "-1.178097,-0.785398,-0.392699,0.0,0.392699,0.785398",
           "Angle of the main axis to the column axis, in radians (counter-clockwise)."),
     InCtl("Radius1", "ellipse.radius1", "real", "100.0", "3.0,5.0,10.0,15.0,20.0,30.0,40.0,50.0,100.0",
           "Main radius."),
     InCtl("Radius2", "ellipse.radius2", "real", "60.0", "1.0,2.0,3.0,5.0,10.0,15.0,20.0,30.0,60.0",
           "Secondary radius.")},
    &GenEllipse});

}  // namespace
}  // namespace zarvik
