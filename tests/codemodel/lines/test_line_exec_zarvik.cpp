// Library-operator lines run in a frame give what the library gives.

#include "line_exec_test_support.h"

#include "../../utilities/zobject_test_support.h"

#include "infra/ZbException.h"

using namespace line_exec_test;

namespace {

/// A 10x10 byte image with two bright blobs of 3 and 2 pixels.
Zkey TwoBlobImage() {
  Zkey image = ConstImage("byte", 10, 10);
  SetGray(image, {2, 2, 3, 7, 7}, {2, 3, 2, 7, 8}, {200, 200, 200, 220, 220});
  return image;
}

struct ZarvikLineTest : LineFrame {};

TEST_F(ZarvikLineTest, ChainGivesTheLibrarysResults) {
  ZenProcLine *threshold = AddOp("threshold", {"Image", "Region", "128", "255"});
  ZenProcLine *connection = AddOp("connection", {"Region", "Parts"});
  ZenProcLine *area = AddOp("area_center", {"Parts", "Area", "Row", "Column"});
  Start();
  TestKey image(TwoBlobImage());
  Var("Image")->SetIconic(image.k, -1);

  EXPECT_EQ(Run(threshold), 2);
  EXPECT_EQ(Run(connection), 2);
  EXPECT_EQ(Run(area), 2);

  // The same chain straight through the library.
  ZenTuple lo = Ints({128}), hi = Ints({255});
  OpResult region = RunOp("threshold", {image.k}, {&lo, &hi});
  ASSERT_EQ(region.err, Z_MSG_TRUE);
  OpResult parts = RunOp("connection", {region.objs[0]}, {});
  ASSERT_EQ(parts.err, Z_MSG_TRUE);
  OpResult features = RunOp("area_center", {parts.objs[0]}, {});
  ASSERT_EQ(features.err, Z_MSG_TRUE);

  EXPECT_TRUE(TupleOf("Area") == features.ctrl[0]);
  EXPECT_TRUE(TupleOf("Row") == features.ctrl[1]);
  EXPECT_TRUE(TupleOf("Column") == features.ctrl[2]);
  EXPECT_EQ(TupleOf("Area").Length(), 2);
  ZenZobject parts1;
  parts1 = KeyOf("Parts");
  EXPECT_TRUE(parts1 == parts.objs[0]);
}

} // namespace
