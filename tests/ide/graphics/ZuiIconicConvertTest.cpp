// Thumbnails of iconic objects drawn by the library: sizes, framing and
// the picture formats for one and several objects.
#include "graphics/ZuiIconicConvert.h"

#include "../../utilities/zobject_test_support.h"

#include <gtest/gtest.h>

namespace {
ZenZobject Hold(Zkey key) {
  ZenZobject value;
  value.Attach(key);
  return value;
}

TEST(IconicConvert, SizesFollowScaleAndRowAlignment) {
  ZuiIconicConvert convert;
  ZenZobject region = Hold(Rectangle(0, 0, 3, 3));
  EXPECT_TRUE(convert.ToImage(region, 0, 10, 1.0, false).isNull());
  EXPECT_FALSE(convert.IsWindowOpen());
  const QImage odd = convert.ToImage(region, 62, 31, 1.0, false);
  EXPECT_EQ(odd.size(), QSize(64, 32));
  const QImage doubled = convert.ToImage(region, 64, 64, 2.0, false);
  EXPECT_EQ(doubled.size(), QSize(128, 128));
  EXPECT_DOUBLE_EQ(doubled.devicePixelRatio(), 2.0);
}

TEST(IconicConvert, OneRegionIsWhiteOnBlackFramedWithAMargin) {
  ZuiIconicConvert convert;
  ZenZobject region = Hold(Rectangle(10, 10, 29, 49));
  const QImage picture = convert.ToImage(region, 64, 64, 1.0, false);
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.format(), QImage::Format_Indexed8);
  // The frame is square around the 20 x 40 region, one pixel wider on
  // each side: the middle is white, the corners black.
  EXPECT_EQ(qGray(picture.pixel(32, 32)), 255);
  EXPECT_EQ(qGray(picture.pixel(0, 0)), 0);
  EXPECT_EQ(qGray(picture.pixel(32, 2)), 0);
}

TEST(IconicConvert, SeveralObjectsAndColourImagesGiveColourPictures) {
  ZuiIconicConvert convert;
  ZenZobject two = Hold(Concat(TestKey(Rectangle(0, 0, 5, 5)), TestKey(Circle(20, 20, 4))));
  EXPECT_EQ(convert.ToImage(two, 32, 32, 1.0, false).format(), QImage::Format_RGB32);
  ZenZobject gray = Hold(ConstImage("byte", 40, 30));
  EXPECT_EQ(convert.ToImage(gray, 32, 32, 1.0, false).format(), QImage::Format_Indexed8);
  ZenZobject rgb = Hold(Gen("compose3", {TestKey(ConstImage("byte", 8, 8)),
                                         TestKey(ConstImage("byte", 8, 8)),
                                         TestKey(ConstImage("byte", 8, 8))},
                            {}));
  EXPECT_EQ(convert.ToImage(rgb, 32, 32, 1.0, true).format(), QImage::Format_RGB32);
  ZenZobject empty = Hold(Gen("threshold", {TestKey(ConstImage("byte", 8, 8))}, {Reals({200}), Reals({255})}));
  EXPECT_FALSE(convert.ToImage(empty, 32, 32, 1.0, false).isNull());
}
} // namespace
