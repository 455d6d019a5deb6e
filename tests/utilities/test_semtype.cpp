// Relations of semantic-type names.
#include "utilities/library/ZenSemType.h"

#include <gtest/gtest.h>

namespace {

TEST(SemTypeForest, ShapeAndCounts) {
  const ZenSemTypeForest &forest = GetSemTypeForest();
  EXPECT_EQ(forest.object->CountNodes(), 9u);
  EXPECT_EQ(forest.geomObj->CountNodes(), 9u);
  EXPECT_EQ(forest.any->CountNodes(), 43u);
  EXPECT_EQ(forest.handle->CountNodes(), 87u);
  EXPECT_TRUE(forest.handle->Contains("xld_dist_trans"));
  EXPECT_FALSE(forest.handle->Contains("class_mlp"));
  EXPECT_FALSE(forest.handle->Contains("handle")); // the node itself
  EXPECT_TRUE(forest.any->Contains("pose"));
  EXPECT_FALSE(forest.handle->Contains("pose"));
}

TEST(SemTypeCompare, ControlTable) {
  struct Case {
    const char *a, *b;
    int expected;
  } cases[] = {
      {"integer", "number", 6},
      {"number", "integer", 5},
      {"integer", "real", 4},
      {"center", "point", 3},
      {"radius1", "radius", 3},
      {"circle.center.x", "point.x", 3},
      {"point.x", "point.y", 4},
      {"filename.read", "filename", 2},
      {"angle.rad", "angle.deg", 2},
      {"shape_model", "handle", 6},
      {"handle", "shape_model", 5},
      {"shape_model", "ncc_model", 0},
      {"shape_model", "integer", 0},
      {"integer", "shape_model", 0},
      {"handle", "handle", 1},
      {"handle", "class_mlp", 0},
      {"foo", "bar", -3},
      {"foo", "integer", 4},
      {"point.x", "foo.y", -3},
      {"", "integer", -1},
      {"integer", "", -1},
      {"circle.", "integer", -1},
      {"integer", "circle.", -1},
      {"distribution.values", "tuple_type", 6},
      {"point.x1", "point.x", 2},        // same axis, endings dropped
      {"rectangle2.hheight", "extent.height", 4},
      {"rectangle.origin.y", "point.y", 3},
      {"string", "filename.write", 5},
  };
  for (const Case &c : cases)
    EXPECT_EQ(CompareSemTypes(false, c.a, c.b), c.expected)
        << c.a << " / " << c.b;
}

TEST(SemTypeCompare, IconicTable) {
  struct Case {
    const char *a, *b;
    int expected;
  } cases[] = {{"region", "object", 6},  {"object", "xld_cont", 5},
               {"region", "image", 0},   {"region", "integer", -2},
               {"xld_cont.x", "xld", 0}, {"region", "region", 1},
               {"", "region", -1},       {"xld_poly", "xld", 6},
               {"object", "", -1}};
  for (const Case &c : cases)
    EXPECT_EQ(CompareSemTypes(true, c.a, c.b), c.expected)
        << c.a << " / " << c.b;
}

TEST(SemTypeCompare, CallersTextsStayUnchanged) {
  std::string a = "circle.center.x", b = "filename.read";
  CompareSemTypes(false, a, b);
  EXPECT_EQ(a, "circle.center.x");
  EXPECT_EQ(b, "filename.read");
}

TEST(SemTypeCompare, SuffixesMatchWholeEndings) {
  EXPECT_STREQ(CoordinateSuffixes[0].ending, ".x");
  EXPECT_EQ(CoordinateSuffixes[6].axis, 3);
  // ".hheight" is not ".height": both axis 3, so the endings are dropped.
  EXPECT_EQ(CompareSemTypes(false, "point.hheight", "point.height"), 2);
  EXPECT_EQ(CompareSemTypes(false, "point.hwidth", "point.hheight"), 4);
}

TEST(SemTypeKinds, HandleAndGeometricObjects) {
  EXPECT_TRUE(IsHandleSemType("handle"));
  EXPECT_TRUE(IsHandleSemType("dict"));
  EXPECT_FALSE(IsHandleSemType("class_mlp"));
  EXPECT_FALSE(IsHandleSemType("integer"));
  EXPECT_TRUE(IsGeomObjSemType("geom_obj"));
  EXPECT_TRUE(IsGeomObjSemType("rectangle2"));
  EXPECT_FALSE(IsGeomObjSemType("circle.center.x"));
}

} // namespace
