// Region morphology with circles and axis-parallel rectangles.
#include "iconic/iconic_ops.h"
#include "iconic/region_algo.h"

namespace zarvik {
namespace {

enum class MorphOp { Dilation, Erosion, Opening, Closing };

Region Apply(MorphOp op, const Region& r, const Region& element) {
  switch (op) {
    case MorphOp::Dilation:
      return Dilate(r, element);
    case MorphOp::Erosion:
      return Erode(r, element);
    case MorphOp::Opening:
      return Dilate(Erode(r, element), element);
    case MorphOp::Closing: {
      const Region reflected = Reflect(element);
      return Erode(Dilate(r, reflected), reflected);
    }
  }
  return r;
}

Zerror Morph(OpCall& call, MorphOp op, const Region& element) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  std::vector<Region> out;
  out.reserve(regions.size());
  for (const Region* r : regions) {
    if (Zerror err = OpCall::CheckStop(); err != Z_MSG_TRUE) return err;
    out.push_back(Apply(op, *r, element));
  }
  SetOutRegions(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

constexpr double kMaxRadius = 511.5;
constexpr Zlong kMaxSide = 1023;

Zerror MorphCircle(OpCall& call, MorphOp op) {
  double radius;
  if (Zerror err = call.GetReal(0, &radius); err != Z_MSG_TRUE) return err;
  if (!(radius >= 0.5 && radius <= kMaxRadius)) return OpCall::WrongValue(0);
  return Morph(call, op, CircleElement(radius));
}

Zerror MorphRectangle(OpCall& call, MorphOp op) {
  Zlong width, height;
  if (Zerror err = call.GetInt(0, &width); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetInt(1, &height); err != Z_MSG_TRUE) return err;
  if (width < 1 || width > kMaxSide) return OpCall::WrongValue(0);
  if (height < 1 || height > kMaxSide) return OpCall::WrongValue(1);
  return Morph(call, op, RectangleElement(static_cast<int32_t>(width), static_cast<int32_t>(height)));
}

Zerror DilationCircle(OpCall& call) { return MorphCircle(call, MorphOp::Dilation); }
Zerror ErosionCircle(OpCall& call) { return MorphCircle(call, MorphOp::Erosion); }
Zerror OpeningCircle(OpCall& call) { return MorphCircle(call, MorphOp::Opening); }
Zerror ClosingCircle(OpCall& call) { return MorphCircle(call, MorphOp::Closing); }
Zerror DilationRectangle1(OpCall& call) { return MorphRectangle(call, MorphOp::Dilation); }
Zerror ErosionRectangle1(OpCall& call) { return MorphRectangle(call, MorphOp::Erosion); }
Zerror OpeningRectangle1(OpCall& call) { return MorphRectangle(call, MorphOp::Opening); }
Zerror ClosingRectangle1(OpCall& call) { return MorphRectangle(call, MorphOp::Closing); }

const char* const kRadiusValues = "1.5,2.5,3.5,4.5,5.5,7.5,9.5,12.5,15.5,19.5,25.5,33.5,45.5,60.5,110.5";
const char* const kRadiusDesc =
    "Radius of the circular structuring element (0.5 to 511.5); the element holds the pixels whose centres lie "
    "within the radius.";
const char* const kSideValues = "1,2,3,4,5,7,9,11,15,19,25,33,45,63,99,199";

OperatorSpec CircleSpec(const char* name, const char* short_desc, const char* out_name, const char* out_desc,
                        OperatorFunction f) {
  return {name, "Morphology", "Region", short_desc, "foundation",
          {InObj("Region", "region", "Regions to process."), OutObj(out_name, "region", out_desc),
           InCtl("Radius", "number", "real", "3.5", kRadiusValues, kRadiusDesc)},
          f};
}

OperatorSpec RectSpec(const char* name, const char* short_desc, const char* out_name, const char* out_desc,
                      OperatorFunction f) {
  return {name, "Morphology", "Region", short_desc, "foundation",
          {InObj("Region", "region", "Regions to process."), OutObj(out_name, "region", out_desc),
           InCtl("Width", "extent.x", "integer", "11", kSideValues,
                 "Width of the rectangular structuring element (1 to 1023), centred on the reference point."),
           InCtl("Height", "extent.y", "integer", "11", kSideValues,
                 "Height of the rectangular structuring element (1 to 1023), centred on the reference point.")},
          f};
}

const OperatorRegistrar reg_dilation_circle(CircleSpec("dilation_circle", "Dilate regions with a circle.",
                                                       "RegionDilation", "Dilated regions.", &DilationCircle));
const OperatorRegistrar reg_erosion_circle(CircleSpec("erosion_circle", "Erode regions with a circle.",
                                                      "RegionErosion", "Eroded regions.", &ErosionCircle));
const OperatorRegistrar reg_opening_circle(CircleSpec("opening_circle", "Open regions with a circle.",
                                                      "RegionOpening",
                                                      "Opened regions: the union of all circles that fit inside.",
                                                      &OpeningCircle));
const OperatorRegistrar reg_closing_circle(CircleSpec("closing_circle", "Close regions with a circle.",
                                                      "RegionClosing", "Closed regions.", &ClosingCircle));
const OperatorRegistrar reg_dilation_rectangle1(RectSpec("dilation_rectangle1",
                                                         "Dilate regions with an axis-parallel rectangle.",
                                                         "RegionDilation", "Dilated regions.",
                                                         &DilationRectangle1));
const OperatorRegistrar reg_erosion_rectangle1(RectSpec("erosion_rectangle1",
                                                        "Erode regions with an axis-parallel rectangle.",
                                                        "RegionErosion", "Eroded regions.", &ErosionRectangle1));
const OperatorRegistrar reg_opening_rectangle1(RectSpec("opening_rectangle1",
                                                        "Open regions with an axis-parallel rectangle.",
                                                        "RegionOpening", "Opened regions.", &OpeningRectangle1));
const OperatorRegistrar reg_closing_rectangle1(RectSpec("closing_rectangle1",
                                                        "Close regions with an axis-parallel rectangle.",
                                                        "RegionClosing", "Closed regions.", &ClosingRectangle1));

}  // namespace
}  // namespace zarvik
