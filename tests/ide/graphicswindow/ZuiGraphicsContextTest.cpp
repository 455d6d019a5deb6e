// Graphics contexts: colour modes from the constructors, copying, paint
// modes, and what applying them leaves in a library window.
#include "graphicswindow/contexts/ZuiGraphicsContext.h"

#include "graphics_test_support.h"

#include "gui/ZuiLibraryCall.h"

#include <gtest/gtest.h>

namespace {
ZenTuple Texts(std::initializer_list<const char *> texts) {
  ZenTuple t;
  for (const char *text : texts)
    t.Append(ZenTuple(text));
  return t;
}

std::string Ask(const TestWindow &window, const char *op) {
  ZuiLibraryOutputs out;
  EXPECT_EQ(CallLibraryOperator(op, {}, {&window.handle}, &out), Z_MSG_TRUE) << op;
  return out.control[0][0].GetType() == Z_TYPE_STRING ? out.control[0][0].GetString()
                                                      : std::to_string(out.control[0].GetL(0));
}

TEST(GraphicsContext, FullConstructorChoosesTheColourMode) {
  struct Case {
    Zlong colored;
    ZenTuple colors;
    int32_t mode;
  };
  const Case cases[] = {{1, Texts({"red"}), ZuiObjGraphicsContext::ModeName},
                        {12, Texts({"red"}), ZuiObjGraphicsContext::ModeNum},
                        {1, Texts({"red", "green", "blue"}), ZuiObjGraphicsContext::ModeNames}};
  for (const Case &c : cases) {
    ZuiObjGraphicsContext gc(c.colored, 1, "fill", "stroke", c.colors, "original", 0, 0, "true",
                             "#000000");
    EXPECT_EQ(gc.mColorMode, c.mode) << c.colored;
    if (c.mode == ZuiObjGraphicsContext::ModeNames) {
      EXPECT_EQ(gc.mColorList.length, 3);
      EXPECT_EQ(gc.mColor.length, 3);
    }
  }
}

TEST(GraphicsContext, SettersKeepOrChangeTheMode) {
  ZuiObjGraphicsContext gc;
  EXPECT_EQ(gc.mColorMode, ZuiObjGraphicsContext::ModeNone);
  gc.SetColor("red", true);
  gc.SetColored(0, true);
  EXPECT_EQ(gc.mColorMode, ZuiObjGraphicsContext::ModeName);
  gc.SetColored(6, true);
  EXPECT_EQ(gc.mColorMode, ZuiObjGraphicsContext::ModeNum);
  EXPECT_EQ(ZuiObjGraphicsContext::ColorModeFromName("rgba"), 4);
  EXPECT_EQ(ZuiObjGraphicsContext::ColorModeFromName("purple"), -1);
  EXPECT_EQ(ZuiObjGraphicsContext::ColorModeName(9), "");
}

TEST(GraphicsContext, CopiesLeaveTheRgbaComponentsBehind) {
  ZuiObjGraphicsContext roi(ZuiObjGraphicsContext::KindRoi, 5);
  roi.SetDefaults();
  EXPECT_EQ(roi.mColorMode, ZuiObjGraphicsContext::ModeRgba);
  EXPECT_EQ(roi.mColorComponents[0].GetL(0), 173); // slot 5 uses slot 1's values
  roi.mRgbaComponents[0] = IntTuple(9);
  ZuiObjGraphicsContext copy(roi);
  EXPECT_EQ(copy.mRgbaComponents[0].length, 0);
  ZuiObjGraphicsContext target;
  target.mRgbaComponents[0] = IntTuple(3);
  target = roi;
  EXPECT_EQ(target.mRgbaComponents[0].GetL(0), 3);
}

TEST(GraphicsContext, PaintModesPointAtTheirOwnTuples) {
  ZuiGraphicsContext gc(false);
  gc.SetDefaults();
  EXPECT_EQ(gc.GetCurrentPaint()[0].GetString(), "default");
  gc.SetPaintMode("3d_plot");
  EXPECT_EQ(gc.mLast2dPaintMode, "default");
  EXPECT_EQ(gc.mCurrentPaint, &gc.mPaint3dPlotOgl);
  gc.SetPaintMode("row");
  EXPECT_EQ(gc.mLast2dPaintMode, "row");
  gc.SetPaintMode("3d_plot_hidden_lines");
  EXPECT_EQ(gc.mCurrentPaint, &gc.mPaint3dPlot);
  EXPECT_EQ(gc.mPaint3dPlot.length, 8);

  gc.SetPaint(ZenTuple());
  EXPECT_EQ(gc.mPaintMode, "3d_plot_hidden_lines");
  EXPECT_EQ(gc.GetCurrentPaint()[0].GetString(), "default");
  gc.SetPaint(Texts({"sparkle"}));
  EXPECT_EQ(gc.mPaintMode, "3d_plot_hidden_lines");

  ZuiGraphicsContext copy(gc);
  gc.SetPaintMode("column");
  EXPECT_EQ(copy.mCurrentPaint, &copy.mPaint3dPlot);
}

TEST(GraphicsContext, ApplyingSetsTheWindowAndSkipsWhatTheMirrorHas) {
  TestWindow window;
  ZuiGraphicsContext gc(true);
  gc.SetDraw("margin");
  gc.SetLineWidth(3);
  gc.ApplyToWindow(window.handle);
  EXPECT_EQ(Ask(window, "get_draw"), "margin");
  EXPECT_EQ(Ask(window, "get_line_width"), "3");

  ZuiObjGraphicsContext mirror;
  ZuiObjGraphicsContext entry(gc);
  entry.SetDraw("fill");
  entry.ApplyChangesToWindow(window.handle, mirror);
  EXPECT_EQ(Ask(window, "get_draw"), "fill");
  EXPECT_EQ(mirror.mDraw, "fill");
  // The window changes behind the mirror's back; the same context again
  // finds nothing to set.
  const ZenTuple margin("margin");
  CallLibraryOperator("set_draw", {}, {&window.handle, &margin});
  entry.ApplyChangesToWindow(window.handle, mirror);
  EXPECT_EQ(Ask(window, "get_draw"), "margin");

  EXPECT_FALSE(gc.SetDrawAndApply(window.handle, "margin"));
  EXPECT_TRUE(gc.SetLutAndApply(window.handle, "rainbow") || gc.mLut == "rainbow");
  const ZenTuple current = gc.GetCurrentPaint();
  EXPECT_FALSE(gc.SetPaintAndApply(window.handle, current));
}
} // namespace
