// Facts of iconic values: image and region facts, gray ranges, the region
// of a value and the hit test; and the rounding the hit test uses.
#include "zobject_test_support.h"

#include "utilities/library/ZenObjectClass.h"
#include "utilities/text/ZenRounding.h"

#include <zarvik/zobject_ops.h>

namespace {

TEST(RoundToDecimals, Table) {
  struct Case {
    double x;
    int n;
    double expected;
  } cases[] = {{2.345, 2, 2.35}, {1250, -2, 1300}, {-0.5, 0, 0},
               {-2.5, 0, -2},    {10.5, 0, 11},    {0.49, 0, 0},
               {1.2345, 3, 1.235}, {-1.25, 1, -1.2}, {149, -2, 100},
               {7, 0, 7}};
  for (const Case &c : cases)
    EXPECT_DOUBLE_EQ(RoundToDecimals(c.x, c.n), c.expected)
        << c.x << " to " << c.n;
}

TEST(ZobjectFacts, ImageFacts) {
  ZenZobject image;
  image.Attach(ConstImage("int2", 7, 5));
  EXPECT_TRUE(image.IsImage());
  EXPECT_FALSE(image.IsRegion());
  EXPECT_EQ(image.GetImageWidth(), 7);
  EXPECT_EQ(image.GetImageHeight(), 5);
  EXPECT_EQ(image.GetImageTypeName(), "int2");
  EXPECT_EQ(image.GetPixelTypeCode(), 5);
  EXPECT_NE(image.GetImagePointer(), 0);
  EXPECT_EQ(image.GetArea(), 35); // the domain
  EXPECT_DOUBLE_EQ(image.GetCenterRow(), 2);
  EXPECT_DOUBLE_EQ(image.GetCenterColumn(), 3);
  EXPECT_EQ(image.GetData()->owner, &image);
}

TEST(ZobjectFacts, FactsOfOtherValues) {
  ZenZobject region;
  region.Attach(Rectangle(2, 4, 3, 9));
  EXPECT_EQ(region.GetImageTypeName(), "undef");
  EXPECT_EQ(region.GetPixelTypeCode(), 1);
  EXPECT_EQ(region.GetImageWidth(), -1);
  EXPECT_EQ(region.GetImagePointer(), -1);
  EXPECT_EQ(region.GetArea(), 12);
  EXPECT_DOUBLE_EQ(region.GetCenterRow(), 2.5);
  EXPECT_DOUBLE_EQ(region.GetCenterColumn(), 6.5);
  double lo = 1, hi = 1;
  region.GetGrayRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 0);

  ZenZobject contour;
  contour.Attach(Contour({0, 4}, {0, 4}));
  EXPECT_TRUE(contour.IsXld());
  EXPECT_EQ(contour.GetArea(), -1);
  EXPECT_EQ(contour.GetCenterRow(), -1);

  ZenZobject none;
  EXPECT_FALSE(none.IsImage());
  EXPECT_TRUE(none.IsNotSingleObject());
  EXPECT_EQ(none.GetArea(), -1);
}

TEST(ZobjectFacts, PixelTypeCodes) {
  struct Case {
    const char *name;
    int32_t code;
  } cases[] = {{"byte", 3},     {"int1", 4},       {"int2", 5},
               {"uint2", 6},    {"int4", 7},       {"int8", 8},
               {"real", 9},     {"direction", 10}, {"cyclic", 11},
               {"complex", 12}, {"vector_field_relative", 13},
               {"vector_field", 13}, {"", 2},      {"rgb", 2}};
  for (const Case &c : cases)
    EXPECT_EQ(ZenZobject::Data::PixelTypeCode(c.name), c.code) << c.name;
}

TEST(ZobjectFacts, FactsAreComputedOncePerObject) {
  ZenZobject holder;
  holder.Attach(Rectangle(0, 0, 1, 1));
  EXPECT_EQ(holder.GetArea(), 4);
  ZenZobject::Data::RegData *reg = holder.GetData()->GetRegData();
  EXPECT_EQ(holder.GetData()->GetRegData(), reg);
  holder.Attach(Rectangle(0, 0, 2, 2)); // new object, new facts
  EXPECT_EQ(holder.GetArea(), 9);
  ZenZobject &cleared = holder.ClearForOutput();
  EXPECT_EQ(&cleared, &holder);
  EXPECT_FALSE(holder.HasKey());
  EXPECT_EQ(holder.GetArea(), -1);
}

TEST(ZobjectFacts, GrayRanges) {
  // One channel, with the first of several objects counting.
  TestKey gray(ConstImage("byte", 4, 4));
  SetGray(gray, {0, 1}, {0, 1}, {12, 200});
  TestKey other(ConstImage("byte", 4, 4));
  SetGray(other, {0}, {0}, {255});
  ZenZobject two;
  two.Attach(Concat(gray, other));
  double lo, hi;
  two.GetGrayRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 200);
  EXPECT_DOUBLE_EQ(two.GetData()->GetGrayRangeData()->range, 200);

  // Three channels: minimum and maximum over all of them.
  TestKey a(ConstImage("byte", 3, 3)), b(ConstImage("byte", 3, 3)), c(ConstImage("byte", 3, 3));
  SetGray(a, {0, 1, 2}, {0, 1, 2}, {50, 50, 50});
  SetGray(b, {0, 1, 2}, {0, 1, 2}, {9, 9, 9});
  SetGray(c, {0, 1, 2}, {0, 1, 2}, {250, 250, 250});
  ZenZobject rgb;
  rgb.Attach(Gen("compose3", {a, b, c}, {}));
  rgb.GetGrayRange(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 250);

  // A complex image: real and imaginary parts together.
  TestKey real(ConstImage("real", 3, 3));
  SetGray(real, {0, 0, 0, 1, 1, 1, 2, 2, 2}, {0, 1, 2, 0, 1, 2, 0, 1, 2},
          {3, 4, 5, 3, 4, 5, 3, 4, 5});
  ZenZobject complex;
  complex.Attach(Gen("convert_image_type", {real}, {ZenTuple("complex")}));
  ASSERT_EQ(complex.GetPixelTypeCode(), 12);
  complex.GetGrayRange(lo, hi);
  EXPECT_EQ(lo, 0); // the imaginary part
  EXPECT_EQ(hi, 5);
  complex.MinMaxGray(lo, hi);
  EXPECT_EQ(lo, 0);
  EXPECT_EQ(hi, 5);
}

TEST(ZobjectFacts, RegionOfValues) {
  ZenZobject out;
  ZenZobject none;
  none.GetRegion(out);
  EXPECT_TRUE(out.IsDeepCopy());
  EXPECT_EQ(out.GetClassFlags(), 0x4000u);
  EXPECT_EQ(out.CountObj(), 0);

  ZenZobject region;
  region.Attach(Rectangle(0, 0, 4, 4));
  region.GetRegion(out);
  EXPECT_NE(out.GetKey(), region.GetKey());
  EXPECT_EQ(out.GetArea(), 25);

  TestKey small(ConstImage("byte", 3, 2)), big(ConstImage("byte", 5, 4));
  ZenZobject images;
  images.Attach(Concat(small, big));
  images.GetRegion(out);
  EXPECT_EQ(out.GetClassFlags(), 0x1008u);
  EXPECT_EQ(out.GetArea(), 20); // union of the domains

  ZenZobject image;
  image.Attach(ConstImage("byte", 3, 2));
  image.GetRegion(out);
  EXPECT_EQ(out.GetArea(), 6);

  ZenZobject contour;
  contour.Attach(Contour({0, 9}, {0, 9}));
  contour.GetRegion(out);
  EXPECT_EQ(out.CountObj(), 0);
  EXPECT_TRUE(out.IsEmpty());

  // Mixed: the contour is skipped, the regions are joined.
  TestKey r1(Rectangle(0, 0, 1, 1)), r2(Rectangle(10, 10, 10, 12));
  TestKey xld(Contour({0, 9}, {0, 9}));
  ZenZobject mixed;
  mixed.Attach(Concat(Concat(xld, r1), r2));
  mixed.GetRegion(out);
  EXPECT_EQ(out.CountObj(), 1);
  EXPECT_EQ(out.GetArea(), 7);
}

TEST(ZobjectHitTest, RegionsWithTolerances) {
  ZenZobject square;
  square.Attach(Rectangle(10, 10, 20, 20));
  struct Case {
    double r, c, tr, tc;
    bool hit;
  } cases[] = {
      {15, 15, 0, 0, true},
      {9, 15, 0.5, 0.5, false},   // no dilation up to 0.5
      {9.5, 15, 0, 0, true},      // a half rounds up to row 10
      {9.4, 15, 0, 0, false},
      {8, 15, 0.6, 0.6, false},   // 2 * 0.6 rounded + 1 = 2: one row more
      {22, 15, 0.6, 0.6, false},
      {7, 15, 4, 4, true},        // 8 - 1 = 7 pixels: three rows each side
      {6, 15, 4, 4, false},
      {23, 15, 4, 4, true},
      {24, 15, 4, 4, false},
      {15, 24, 0, 4, false},      // 2*4-1=7 wide: up to column 23
      {15, 23, 0, 4, true},
  };
  for (const Case &c : cases)
    EXPECT_EQ(square.HitTest(c.r, c.c, c.tr, c.tc), c.hit)
        << c.r << "," << c.c << " tol " << c.tr << "," << c.tc;
  // A 2-pixel element grows the region by one row on one side.
  EXPECT_NE(square.HitTest(9, 15, 0.6, 0.6), square.HitTest(21, 15, 0.6, 0.6));
}

TEST(ZobjectHitTest, SeveralObjectsAndImages) {
  TestKey first(Rectangle(0, 0, 2, 2)), second(Rectangle(10, 10, 12, 12)), third(Rectangle(20, 20, 22, 22));
  ZenZobject three;
  three.Attach(Concat(Concat(first, second), third));
  EXPECT_TRUE(three.HitTest(1, 1, 0, 0));
  EXPECT_TRUE(three.HitTest(21, 21, 0, 0));
  EXPECT_FALSE(three.HitTest(5, 5, 0, 0));

  ZenZobject image;
  image.Attach(ConstImage("byte", 4, 4));
  EXPECT_TRUE(image.HitTest(3, 3, 0, 0));
  EXPECT_FALSE(image.HitTest(4, 3, 0, 0));
  EXPECT_TRUE(image.HitTest(4, 3, 1, 1));

  ZenZobject none, empty;
  empty.Clear();
  EXPECT_FALSE(none.HitTest(0, 0, 5, 5));
  EXPECT_FALSE(empty.HitTest(0, 0, 5, 5));
}

TEST(ZobjectHitTest, Contours) {
  // An L-shaped contour whose bounding box contains (8, 2).
  ZenZobject contour;
  contour.Attach(Contour({0, 10, 10}, {0, 0, 10}));
  EXPECT_TRUE(contour.HitTest(5, 1, 1.5, 1.5));
  EXPECT_TRUE(contour.HitTest(9, 5, 1.5, 1.5));
  EXPECT_FALSE(contour.HitTest(4, 5, 1.5, 1.5));
}

TEST(ZobjectHitTest, PolygonsAndParallels) {
  TestKey line1(Contour({0, 0}, {0, 40}));
  TestKey line2(Contour({20, 20}, {0, 40}));
  TestKey lines(Concat(line1, line2));
  Zkey polygons = Z_NO_OBJECT;
  ASSERT_EQ(gen_polygons_xld(lines, &polygons, "ramer", 1.0), Z_MSG_TRUE);
  TestKey polyHold(polygons);
  ZenZobject poly;
  poly.Copy(polygons);
  ASSERT_EQ(poly.GetClassFlags(), 0x2020u);
  EXPECT_TRUE(poly.HitTest(1, 20, 2, 2));
  EXPECT_TRUE(poly.HitTest(19, 20, 2, 2));
  EXPECT_FALSE(poly.HitTest(10, 20, 2, 2));

  Zkey parallels = Z_NO_OBJECT;
  ASSERT_EQ(gen_parallels_xld(polygons, &parallels, 10, 30, 0.15, "false"), Z_MSG_TRUE);
  ZenZobject pair;
  pair.Attach(parallels);
  ASSERT_EQ(pair.GetClassFlags(), 0x1040u);
  EXPECT_TRUE(pair.HitTest(1, 20, 2, 2));  // on the first polygon
  EXPECT_TRUE(pair.HitTest(19, 20, 2, 2)); // missed by the first, hit by the second
  EXPECT_FALSE(pair.HitTest(10, 20, 2, 2));
}

} // namespace

// The class tests by the names the user interface uses.
TEST(ZobjectFacts, ClassPredicatesAndDescription) {
  ZenZobject mixed, contour, none;
  // A deep-copy holder takes a tuple of an image and a region without losing it.
  ZenZobject deep(true);
  deep.Attach(Concat(ConstImage("byte", 4, 4), Rectangle(0, 0, 3, 3)));
  EXPECT_EQ(deep.CountObj(), 2);
  EXPECT_TRUE(deep.IsMixed());
  ZenZobject copy(deep);
  EXPECT_EQ(copy.CountObj(), 2);
  mixed.Attach(Concat(ConstImage("byte", 4, 4), Rectangle(0, 0, 3, 3)));
  contour.Attach(Contour({0, 5, 9}, {0, 5, 2}));
  EXPECT_TRUE(mixed.IsMixed());
  EXPECT_FALSE(mixed.IsXldContour());
  EXPECT_EQ(mixed.GetClassDescription(), "mixed type array");
  EXPECT_TRUE(contour.IsXldContour());
  EXPECT_FALSE(contour.IsXldPolygon());
  EXPECT_EQ(contour.GetClassDescription(), "xld contour");
  EXPECT_TRUE(none.IsNull());
  EXPECT_EQ(none.GetClassDescription(), "undefined");
  EXPECT_EQ(none.SerializeToFile("unused"), 1501);
}
