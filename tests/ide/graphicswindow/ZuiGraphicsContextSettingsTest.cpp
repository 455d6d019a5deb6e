// The persistent visualisation parameters: what a fresh store gives, the
// keys of the ROI colour slots, the ROI opacity, and a write/read round
// trip between two contexts.
#include "graphicswindow/contexts/ZuiGraphicsContext.h"

#include "graphics_test_support.h"

#include "infra/settings/ZuiMemorySettings.h"
#include "infra/settings/ZuiSettingTuple.h"

#include <gtest/gtest.h>

namespace {
std::string Text(const ZenTuple &tuple) { return tuple.ToString(); }

TEST(GraphicsContextSettings, FreshStoreGivesTheFactoryValues) {
  ZuiMemorySettings store;
  ZuiGraphicsContext gc(false);
  gc.ReadSettings(store);
  EXPECT_EQ(Text(gc.mColor), "['red']");
  EXPECT_EQ(gc.mColorMode, ZuiObjGraphicsContext::ModeNum);
  EXPECT_EQ(gc.mColored, 12);
  EXPECT_EQ(gc.mLineWidth, 1);
  EXPECT_EQ(gc.mDraw, "fill");
  EXPECT_EQ(gc.mContourStyle, "stroke");
  EXPECT_EQ(gc.mShape, "original");
  EXPECT_EQ(gc.mFont, "");
  EXPECT_EQ(gc.mDisplayPixelGrid, "true");
  EXPECT_EQ(gc.mPixelGridColor, "#696969");
  EXPECT_EQ(gc.mLut, "default");
  EXPECT_EQ(gc.mPaintMode, "default");
  EXPECT_TRUE(gc.mDisplayGrid);
  EXPECT_TRUE(gc.mDisplayAxes);
  EXPECT_EQ(gc.mPlotQuality, "medium");
  EXPECT_EQ(Text(gc.mPaintRow), "['row',100,20]");
}

TEST(GraphicsContextSettings, RoiSlotsReadTheirOwnKeys) {
  ZuiMemorySettings store;
  store.Write("GcColorMode", "gray", false); // a window key: never read by a slot
  store.Write("GcRoi2Colors0", TupleToVariant(IntTuple(7)), false);
  store.Write("GcRoiColorMode", "rgba", false);
  ZuiObjGraphicsContext slot(ZuiObjGraphicsContext::KindRoi, 2);
  slot.ReadSettings(store);
  EXPECT_EQ(slot.mColorMode, ZuiObjGraphicsContext::ModeRgba);
  EXPECT_EQ(Text(slot.mColorComponents[0]), "[7]");
  EXPECT_EQ(Text(slot.mColorComponents[1]), "[100,100,100,170,170,170]");
  EXPECT_EQ(slot.SettingKey("Colors0"), "GcRoi2Colors0");
  EXPECT_EQ(slot.SettingKey("Colors1"), "GcRoiColors1");
  // The slot's fixed rgba colour, with the alpha of the opacity.
  EXPECT_EQ(Text(slot.mRgbaComponents[0]), "[160]");
  EXPECT_EQ(Text(slot.mRgbaComponents[2]), "[225]");
  const struct {
    int percent;
    Zlong alpha;
  } opacities[] = {{50, 128}, {100, 255}, {0, 0}};
  for (const auto &o : opacities) {
    store.Write("RoiOpacity", o.percent, false);
    slot.ReadSettings(store);
    EXPECT_EQ(ZuiObjGraphicsContext::RoiAlpha().GetL(0), o.alpha) << o.percent;
  }
}

TEST(GraphicsContextSettings, WrittenValuesReadBackIntoAnotherContext) {
  ZuiMemorySettings store;
  ZuiGraphicsContext first(false);
  first.SetDefaults();
  ZenTuple colors("yellow");
  colors.Append(ZenTuple("blue"));
  first.SetColors(colors, true);
  first.mColor = colors;
  first.mLineWidth = 4;
  first.mDraw = "margin";
  first.mFont = "mono-12";
  first.mGrayValues = IntTuple(80);
  first.mLut = "rainbow";
  first.mPlotQuality = "good";
  first.mDisplayGrid = false;
  first.SetPaintMode("row");
  first.mPaintRow = IntTuple(1); // stored, but not taken over
  first.WriteSettings(store);

  ZuiGraphicsContext second(false);
  second.ReadSettings(store);
  EXPECT_EQ(second.mColorMode, ZuiObjGraphicsContext::ModeNames);
  EXPECT_EQ(Text(second.mColorList), "['yellow','blue']");
  EXPECT_EQ(Text(second.mColor), "['yellow']"); // only the first colour is kept
  EXPECT_EQ(second.mLineWidth, 4);
  EXPECT_EQ(second.mDraw, "margin");
  EXPECT_EQ(second.mFont, "mono-12");
  EXPECT_EQ(Text(second.mGrayValues), "[80]");
  EXPECT_EQ(second.mLut, "rainbow");
  EXPECT_EQ(second.mPlotQuality, "good");
  EXPECT_FALSE(second.mDisplayGrid);
  EXPECT_EQ(second.mPaintMode, "row");
  EXPECT_EQ(Text(second.GetCurrentPaint()), "['row',100,20]");

  // A number that does not parse reads as 0; an unknown mode name as -1.
  store.Write("GcLineWidth", "wide", false);
  store.Write("GcColorMode", "plaid", false);
  second.ReadSettings(store);
  EXPECT_EQ(second.mLineWidth, 0);
  EXPECT_EQ(second.mColorMode, -1);
}

} // namespace
