// Save filters offered for iconic values, by object count, channels and
// pixel types.
#include "gui/ZuiFileKinds.h"

#include "../../utilities/zobject_test_support.h"

#include <gtest/gtest.h>

namespace {
QString Middle(const QString &filter) {
  // Without the object format and TIFF in front and All Files at the end.
  const QString head = "ZARVIK Iconic Object (*.zobj);;TIFF (*.tif *.tiff);;";
  const QString tail = "All Files (*)";
  EXPECT_TRUE(filter.startsWith(head)) << filter.toStdString();
  EXPECT_TRUE(filter.endsWith(tail)) << filter.toStdString();
  return filter.mid(head.length(), filter.length() - head.length() - tail.length());
}

TEST(IconicFilter, FormatsFollowTheValue) {
  ZenZobject empty;
  EXPECT_EQ(Middle(GetIconicObjectFileFilter(empty)),
            "BMP (*.bmp);;JPEG (*.jpg *.jpeg);;JPEG2000 (*.jp2);;JPEG-XR (*.jxr);;PNG (*.png);;"
            "ZARVIK ima/exp (*.ima *.exp);;");

  ZenZobject rgb(true);
  rgb.Attach(Gen("compose3", {ConstImage("byte", 4, 4), ConstImage("byte", 4, 4),
                              ConstImage("byte", 4, 4)}, {}));
  EXPECT_EQ(Middle(GetIconicObjectFileFilter(rgb)),
            "BMP (*.bmp);;JPEG (*.jpg *.jpeg);;JPEG2000 (*.jp2);;JPEG-XR (*.jxr);;PNG (*.png);;");

  ZenZobject real(true);
  real.Attach(ConstImage("real", 4, 4));
  EXPECT_EQ(Middle(GetIconicObjectFileFilter(real)),
            "JPEG-XR (*.jxr);;ZARVIK ima/exp (*.ima *.exp);;");

  ZenZobject two(true);
  two.Attach(Gen("append_channel", {ConstImage("byte", 4, 4), ConstImage("byte", 4, 4)}, {}));
  EXPECT_EQ(Middle(GetIconicObjectFileFilter(two)), "JPEG2000 (*.jp2);;JPEG-XR (*.jxr);;");

  ZenZobject pair(true);
  pair.Attach(Concat(ConstImage("byte", 4, 4), ConstImage("byte", 4, 4)));
  EXPECT_EQ(Middle(GetIconicObjectFileFilter(pair)), "");
}
} // namespace
