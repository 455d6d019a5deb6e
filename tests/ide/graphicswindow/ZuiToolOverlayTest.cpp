// Tool overlay groups: which redraws they ask for and which entry a lookup
// finds.
#include "graphicswindow/display/ZuiToolOverlay.h"

#include "graphicswindow/display/ZuiTextEntry.h"

#include "graphics_test_support.h"

#include "infra/ZbException.h"
#include "utilities/library/ZenObjectClass.h"

#include <gtest/gtest.h>

namespace {
struct Requests {
  int full = 0;
  int single = 0;
};

TEST(ToolOverlay, RedrawRequestsFollowWhatChanged) {
  Requests requests;
  ZuiToolOverlayList list([&](ZuiZObjEntry *entry) { ++(entry ? requests.single : requests.full); });
  ZuiObjGraphicsContext gc;
  int tool = 0;
  TestKey a(Rectangle(0, 0, 5, 5)), b(Rectangle(10, 10, 15, 15));
  EXPECT_FALSE(list.AddObject(&tool, Z_NO_OBJECT, "none", gc, 1, true));
  EXPECT_TRUE(list.AddObject(&tool, a, "a", gc, 1, true));
  EXPECT_TRUE(list.AddObject(&tool, b, "b", gc, 1, true));
  EXPECT_EQ(requests.single, 2);
  EXPECT_TRUE(list.SetObject(&tool, a, "a", gc, 1, true));
  EXPECT_EQ(requests.full, 1);
  EXPECT_EQ(list.Find(&tool, false)->entries.size(), 1u);
  int other = 0;
  EXPECT_FALSE(list.Remove(&other, true));
  EXPECT_EQ(requests.full, 1);
  EXPECT_EQ(list.AddText(&tool, IntTuple(1), IntTuple(2), ZenTuple(), "t", gc, 1, true), nullptr);
  ZuiTextEntry *text = list.AddText(&tool, IntTuple(1), IntTuple(2), ZenTuple("hi"), "t", gc, 1, false);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->mCoordSystem[0].GetString(), "image");
  EXPECT_TRUE(list.ClearAll(true));
  EXPECT_EQ(requests.full, 2);
  EXPECT_TRUE(list.IsEmpty());
}

TEST(ToolOverlay, FindEntrySearchesEarlierToolsNewestFirst) {
  ZuiToolOverlayList list;
  ZuiObjGraphicsContext gc;
  int first = 0, second = 0, third = 0;
  TestKey r1(Rectangle(0, 0, 5, 5)), r2(Rectangle(1, 1, 5, 5)), r3(Rectangle(2, 2, 5, 5));
  list.AddObject(&first, r1, "first", gc, 1, false);
  list.AddObject(&second, r2, "second", gc, 3, false); // never picked
  list.AddObject(&third, r3, "third", gc, 1, false);
  ZuiZObjEntry *found = list.FindEntry(&third, ZEN_OBJ_REGION);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->mName, "first");
  EXPECT_EQ(list.FindEntry(nullptr, ZEN_OBJ_REGION)->mName, "third");
  EXPECT_EQ(list.FindEntry(&first, ZEN_OBJ_REGION), nullptr);
  std::list<ZuiZObjEntry *> all;
  EXPECT_EQ(list.CollectEntries(all, true), 3u);
}

TEST(ToolOverlay, ImagesSharingPixelsShowAsOneImage) {
  // Three views of one image show the union of their domains.
  TestKey image(GrayImage(60, 60, 200));
  TestKey d1(Rectangle(0, 0, 9, 9)), d2(Rectangle(20, 20, 29, 29)), d3(Rectangle(40, 40, 49, 49));
  TestKey v1(Gen("reduce_domain", {image, d1}, {})), v2(Gen("reduce_domain", {image, d2}, {})),
      v3(Gen("reduce_domain", {image, d3}, {}));
  TestKey pair(Concat(v1, v2));
  TestKey views(Concat(pair, v3));
  ZuiObjGraphicsContext gc;
  ZuiZObjEntry entry(views, "views", gc, 0);
  TestWindow test(60, 60);
  const ZenTuple &window = test.handle;
  entry.Display(window, false);
  EXPECT_EQ(WindowPixel(window, 5, 5), QColor(200, 200, 200));
  EXPECT_EQ(WindowPixel(window, 25, 25), QColor(200, 200, 200));
  EXPECT_EQ(WindowPixel(window, 45, 45), QColor(200, 200, 200));
  EXPECT_EQ(WindowPixel(window, 15, 15), QColor(0, 0, 0));
  // Regions draw nothing when only images are wanted.
  TestKey region(Rectangle(30, 0, 35, 5));
  ZuiZObjEntry regionEntry(region, "r", gc, 0);
  regionEntry.Display(window, true);
  EXPECT_EQ(WindowPixel(window, 32, 2), QColor(0, 0, 0));
}
} // namespace

namespace {
TEST(TextEntry, ParameterErrorsCountWithoutTheWindow) {
  TestWindow window;
  const ZenTuple text("label"), badCoords("sideways"), zero = IntTuple(0), white("white"), none;
  const int direct = CallLibraryOperator(
      "disp_text", {}, {&window.handle, &text, &badCoords, &zero, &zero, &white, &none, &none});
  ASSERT_GE(direct, 1201);
  ASSERT_LE(direct, 1420);
  ZuiTextEntry entry(text, badCoords, zero, zero, white, none, none, ZenTuple(),
                     ZuiObjGraphicsContext(), 0);
  try {
    entry.Display(window.handle, false);
    FAIL() << "no error";
  } catch (const ZbException &error) {
    EXPECT_EQ(error.GetCode(), 21012);
    EXPECT_EQ(error.GetExtCode(), direct - 1);
  }
  // Only images are drawn in 3D mode: a text entry draws nothing there.
  EXPECT_NO_THROW(entry.Display(window.handle, true));
}
} // namespace
