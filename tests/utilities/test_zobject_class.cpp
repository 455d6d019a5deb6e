// Class codes of iconic values, their names and class masks.
#include "zobject_test_support.h"

#include "infra/ZenException.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/library/ZenObjectClass.h"
#include "utilities/library/ZenZarvik.h"

namespace {

uint32_t Classify(Zkey key, int64_t &count, int32_t &id) {
  return ZenZarvik::ClassifyObject(key, count, id);
}

TEST(ObjectClass, NullKeyAndEmptyTuple) {
  int64_t count = -1;
  int32_t id = 7;
  EXPECT_EQ(Classify(Z_NO_OBJECT, count, id), 1u);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(id, -1);

  Zkey empty = Z_NO_OBJECT;
  ASSERT_EQ(gen_empty_obj(&empty), Z_MSG_TRUE);
  TestKey hold(empty);
  count = -1;
  EXPECT_EQ(Classify(empty, count, id), 0x6000u);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(id, -1);
}

TEST(ObjectClass, SingleObjects) {
  TestKey region(Rectangle(0, 0, 9, 9));
  TestKey emptyRegion(Gen("intersection", {Rectangle(0, 0, 1, 1), Rectangle(5, 5, 6, 6)}, {}));
  TestKey image(ConstImage("byte", 8, 8));
  TestKey contour(Contour({0, 10}, {0, 10}));
  struct Case {
    Zkey key;
    uint32_t code;
    const char *semType;
  } cases[] = {{region, 0x1008, "region"},
               {emptyRegion, 0x5008, "region"},
               {image, 0x1004, "image"},
               {contour, 0x1010, "xld_cont"}};
  for (const Case &c : cases) {
    int64_t count = -1;
    int32_t id = -1;
    EXPECT_EQ(Classify(c.key, count, id), c.code) << c.semType;
    EXPECT_EQ(count, 1);
    EXPECT_EQ(id, IconicSemTypeId(c.semType));
  }
}

TEST(ObjectClass, SeveralObjects) {
  TestKey empty1(Gen("intersection", {Rectangle(0, 0, 1, 1), Rectangle(5, 5, 6, 6)}, {}));
  TestKey empty2(Gen("intersection", {Rectangle(0, 0, 1, 1), Rectangle(5, 5, 6, 6)}, {}));
  TestKey full(Rectangle(0, 0, 3, 3));
  TestKey firstEmpty(Concat(Concat(empty1, empty2), full));
  TestKey allEmpty(Concat(Concat(empty1, empty2), empty1));
  TestKey image(ConstImage("byte", 4, 4));
  TestKey mixed(Concat(image, full));
  TestKey regions(Concat(full, full));

  int64_t count = -1;
  int32_t id = -1;
  EXPECT_EQ(Classify(firstEmpty, count, id), 0x2008u);
  EXPECT_EQ(count, 3);
  count = -1;
  EXPECT_EQ(Classify(allEmpty, count, id), 0x6008u);
  count = -1;
  EXPECT_EQ(Classify(regions, count, id), 0x2008u);
  EXPECT_EQ(id, IconicSemTypeId("region"));
  count = -1;
  EXPECT_EQ(Classify(mixed, count, id), 0xA004u);
  EXPECT_EQ(id, IconicSemTypeId("object"));
}

TEST(ObjectClass, KnownCountIsNotAskedAgain) {
  TestKey region(Rectangle(0, 0, 3, 3));
  int64_t count = 1; // trusted as given
  int32_t id = -1;
  EXPECT_EQ(Classify(region, count, id), 0x1008u);
}

TEST(ObjectClass, ReleasedKeyRaisesLibraryError) {
  Zkey key = Rectangle(0, 0, 3, 3);
  ASSERT_EQ(clear_obj(key), Z_MSG_TRUE);
  int64_t count = 2; // several objects claimed: the first is selected
  int32_t id = -1;
  try {
    Classify(key, count, id);
    ADD_FAILURE() << "no exception";
  } catch (const ZenException &e) {
    EXPECT_EQ(e.GetCode(), 21012);
    EXPECT_NE(e.GetExtCode(), 0);
  }
}

TEST(ObjectClass, Names) {
  struct Case {
    uint32_t code;
    const char *name;
  } cases[] = {{1, "undefined"},
               {0x6000, "undefined"},
               {0xA004, "mixed type array"},
               {0x2004, "image array"},
               {0x6008, "region array"},
               {0x2010, "xld contour array"},
               {0x2020, "xld polygon array"},
               {0x2040, "xld parallel polygon array"},
               {0x2080, "modfied xld parallel polygon array"},
               {0x2100, "extended xld parallel polygon array"},
               {0x2002, "unknown array"},
               {0x1004, "image"},
               {0x5008, "region"},
               {0x1010, "xld contour"},
               {0x1020, "xld polygon"},
               {0x1040, "xld parallel polygons"},
               {0x1080, "modified xld parallel polygons"},
               {0x1100, "extended xld parallel polygons"},
               {0x1002, "unknown"},
               {0x1000, "undefined"}};
  for (const Case &c : cases)
    EXPECT_EQ(ClassCodeName(c.code), c.name) << std::hex << c.code;
}

TEST(ObjectClass, Masks) {
  struct Case {
    uint32_t code, mask;
    bool matches;
  } cases[] = {{0x1008, 0x1008, true},  {0x1008, 8, true},
               {0x1008, 0x2008, false}, {0x1008, 0x4008, false},
               {0x6000, 8, true},       {0x6000, 0x1008, false},
               {1, 8, false},           {1, 0x1000, true},
               {1, 1, true},            {0xA004, 0x8000, true},
               {0x2004, 0x8000, false}, {0x2004, 0x2000, true}};
  for (const Case &c : cases)
    EXPECT_EQ(ClassMatchesMask(c.code, c.mask), c.matches)
        << std::hex << c.code << " " << c.mask;
}

} // namespace
