#include "graphicswindow/contexts/ZuiObjGraphicsContext.h"

#include "gui/ZuiLibraryCall.h"

namespace {
const char *const kModeNames[] = {"num", "name", "names", "rgb", "rgba", "hsi", "gray"};

void ResizeToOne(ZenTuple &tuple) {
  if (tuple.length != 1)
    tuple.Resize(1);
}
} // namespace

bool GcTuplesEqual(const ZenTuple &a, const ZenTuple &b) { return a == b; }

void GcCall(const char *op, const ZenTuple &window, const ZenTuple &arg) {
  CallLibraryOperator(op, {}, {&window, &arg});
}

void GcCall(const char *op, const ZenTuple &window, const ZenTuple &arg1, const ZenTuple &arg2) {
  CallLibraryOperator(op, {}, {&window, &arg1, &arg2});
}

ZenTuple &ZuiObjGraphicsContext::RoiAlpha() {
  static ZenTuple alpha;
  return alpha;
}

ZuiObjGraphicsContext::ZuiObjGraphicsContext(int32_t kind, Zlong slot)
    : mKind(kind), mRoiSlot(slot) {}

ZuiObjGraphicsContext::ZuiObjGraphicsContext(Zlong colored, Zlong lineWidth,
                                             const std::string &draw,
                                             const std::string &contourStyle,
                                             const ZenTuple &colors, const std::string &shape,
                                             int32_t kind, Zlong slot,
                                             const std::string &pixelGridEnable,
                                             const std::string &pixelGridColor)
    : mColored(colored), mColor(colors), mLineWidth(lineWidth), mDraw(draw),
      mContourStyle(contourStyle), mShape(shape), mKind(kind), mRoiSlot(slot),
      mDisplayPixelGrid(pixelGridEnable), mPixelGridColor(pixelGridColor) {
  if (colors.length > 1) {
    mColorList = colors;
    mColorMode = ModeNames;
  } else {
    mColorMode = colored > 1 ? ModeNum : ModeName;
  }
}

ZuiObjGraphicsContext::ZuiObjGraphicsContext(const ZuiObjGraphicsContext &other) {
  CopyFrom(other);
}

ZuiObjGraphicsContext &ZuiObjGraphicsContext::operator=(const ZuiObjGraphicsContext &other) {
  if (this != &other)
    CopyFrom(other);
  return *this;
}

ZuiObjGraphicsContext::~ZuiObjGraphicsContext() = default;

void ZuiObjGraphicsContext::CopyFrom(const ZuiObjGraphicsContext &other) {
  // The rgba components come from the settings of each context alone.
  mColored = other.mColored;
  mColor = other.mColor;
  mColorMode = other.mColorMode;
  mColorList = other.mColorList;
  mFreeColors = other.mFreeColors;
  mGrayValues = other.mGrayValues;
  for (int i = 0; i < 3; ++i)
    mColorComponents[i] = other.mColorComponents[i];
  mLineWidth = other.mLineWidth;
  mDraw = other.mDraw;
  mContourStyle = other.mContourStyle;
  mShape = other.mShape;
  mFont = other.mFont;
  mKind = other.mKind;
  mRoiSlot = other.mRoiSlot;
  mDisplayPixelGrid = other.mDisplayPixelGrid;
  mPixelGridColor = other.mPixelGridColor;
}

std::string ZuiObjGraphicsContext::ColorModeName(int32_t mode) {
  return mode >= ModeNum && mode <= ModeGray ? kModeNames[mode] : std::string();
}

int32_t ZuiObjGraphicsContext::ColorModeFromName(const std::string &name) {
  for (int32_t i = ModeNum; i <= ModeGray; ++i)
    if (name == kModeNames[i])
      return i;
  return ModeNone;
}

void ZuiObjGraphicsContext::SetColored(Zlong n, bool setMode) {
  mColored = n;
  if (setMode && n > 1)
    mColorMode = ModeNum;
  else if (setMode && n == 1)
    mColorMode = ModeName;
}

void ZuiObjGraphicsContext::SetColor(const std::string &name, bool setMode) {
  mColored = 1;
  mColor = ZenTuple(name);
  ResizeToOne(mColor);
  if (setMode)
    mColorMode = ModeName;
}

void ZuiObjGraphicsContext::SetColors(const ZenTuple &colors, bool setMode) {
  if (colors.length > 1) {
    SetColorList(colors, setMode);
    return;
  }
  mColored = 1;
  mColor = colors;
  if (setMode)
    mColorMode = ModeName;
}

void ZuiObjGraphicsContext::SetColorList(const ZenTuple &colors, bool setMode) {
  mColorList = colors;
  if (setMode)
    mColorMode = ModeNames;
}

void ZuiObjGraphicsContext::GetColorComponents(ZenTuple &out0, ZenTuple &out1,
                                               ZenTuple &out2) const {
  out0 = mColorComponents[0];
  out1 = mColorComponents[1];
  out2 = mColorComponents[2];
}

bool ZuiObjGraphicsContext::SetColoredAndApply(const ZenTuple &window, Zlong n) {
  if (mColorMode == ModeNum && mColored == n)
    return false;
  SetColored(n, true);
  ApplyColorToWindow(window);
  return true;
}

bool ZuiObjGraphicsContext::SetColorsAndApply(const ZenTuple &window, const ZenTuple &colors) {
  const bool same = colors.length == 1
                        ? mColorMode == ModeName && GcTuplesEqual(mColor, colors)
                        : mColorMode == ModeNames && GcTuplesEqual(mColorList, colors);
  if (same)
    return false;
  SetColors(colors, true);
  ApplyColorToWindow(window);
  return true;
}

bool ZuiObjGraphicsContext::SetLineWidthAndApply(const ZenTuple &window, Zlong width) {
  if (mLineWidth == width)
    return false;
  mLineWidth = width;
  GcCall("set_line_width", window, IntTuple(width));
  return true;
}

bool ZuiObjGraphicsContext::SetDrawAndApply(const ZenTuple &window, const std::string &draw) {
  if (mDraw == draw)
    return false;
  mDraw = draw;
  GcCall("set_draw", window, ZenTuple(draw));
  return true;
}

bool ZuiObjGraphicsContext::SetShapeAndApply(const ZenTuple &window, const std::string &shape) {
  if (mShape == shape)
    return false;
  mShape = shape;
  GcCall("set_shape", window, ZenTuple(shape));
  return true;
}

void ZuiObjGraphicsContext::ApplyColorToWindow(const ZenTuple &window) const {
  switch (mColorMode) {
  case ModeNum:
    GcCall("set_colored", window, IntTuple(mColored));
    break;
  case ModeName:
    GcCall("set_color", window, mColor);
    break;
  case ModeNames:
    GcCall("set_color", window, mColorList.length == 0 ? mColor : mColorList);
    break;
  case ModeRgb:
  case ModeHsi: {
    const ZenTuple &a = mColorComponents[0], &b = mColorComponents[1], &c = mColorComponents[2];
    CallLibraryOperator(mColorMode == ModeRgb ? "set_rgb" : "set_hsi", {}, {&window, &a, &b, &c});
    break;
  }
  case ModeRgba: {
    const ZenTuple &r = mRgbaComponents[0], &g = mRgbaComponents[1], &b = mRgbaComponents[2];
    CallLibraryOperator("set_rgba", {}, {&window, &r, &g, &b, &RoiAlpha()});
    break;
  }
  case ModeGray:
    GcCall("set_gray", window, mGrayValues);
    break;
  default:
    break;
  }
}

void ZuiObjGraphicsContext::ApplyToWindow(const ZenTuple &window) const {
  ApplyBaseToWindow(window);
}

void ZuiObjGraphicsContext::ApplyBaseToWindow(const ZenTuple &window) const {
  ApplyColorToWindow(window);
  if (mLineWidth > 0)
    GcCall("set_line_width", window, IntTuple(mLineWidth));
  if (!mDraw.empty())
    GcCall("set_draw", window, ZenTuple(mDraw));
  if (!mContourStyle.empty())
    GcCall("set_contour_style", window, ZenTuple(mContourStyle));
  if (!mShape.empty())
    GcCall("set_shape", window, ZenTuple(mShape));
  if (!mDisplayPixelGrid.empty())
    GcCall("set_window_param", window, ZenTuple("pixel_grid_enable"), ZenTuple(mDisplayPixelGrid));
  if (!mPixelGridColor.empty())
    GcCall("set_window_param", window, ZenTuple("pixel_grid_color"), ZenTuple(mPixelGridColor));
  if (!mFont.empty()) {
    // Setting a font is costly; skip it when the window has it already.
    ZuiLibraryOutputs current;
    const bool same = CallLibraryOperator("get_font", {}, {&window}, &current) == Z_MSG_TRUE &&
                      !current.control.empty() && current.control[0].length == 1 &&
                      current.control[0].type == Z_TYPE_STRING &&
                      current.control[0][0].GetString() == mFont;
    if (!same)
      GcCall("set_font", window, ZenTuple(mFont));
  }
}

void ZuiObjGraphicsContext::ApplyChangesToWindow(const ZenTuple &window,
                                                 ZuiObjGraphicsContext &mirror) const {
  bool copied = false;
  const bool sameMode = mirror.mColorMode == mColorMode;
  switch (mColorMode) {
  case ModeNum:
    if (!sameMode || mirror.mColored != mColored) {
      mirror.mColored = mColored;
      copied = true;
    }
    break;
  case ModeName:
    if (!sameMode || !GcTuplesEqual(mirror.mColor, mColor)) {
      mirror.mColor = mColor;
      copied = true;
    }
    break;
  case ModeNames:
    if (!sameMode || !GcTuplesEqual(mirror.mColorList, mColorList)) {
      mirror.mColorList = mColorList;
      copied = true;
    }
    break;
  case ModeRgb:
  case ModeHsi: {
    bool equal = sameMode;
    for (int i = 0; i < 3 && equal; ++i)
      equal = GcTuplesEqual(mirror.mColorComponents[i], mColorComponents[i]);
    if (!equal) {
      for (int i = 0; i < 3; ++i)
        mirror.mColorComponents[i] = mColorComponents[i];
      copied = true;
    }
    break;
  }
  case ModeGray:
    if (!sameMode || !GcTuplesEqual(mirror.mGrayValues, mGrayValues)) {
      mirror.mGrayValues = mGrayValues;
      copied = true;
    }
    break;
  default:
    break;
  }
  if (copied) {
    mirror.mColorMode = mColorMode;
    ApplyColorToWindow(window);
  }
  if (mLineWidth > 0 && mLineWidth != mirror.mLineWidth) {
    GcCall("set_line_width", window, IntTuple(mLineWidth));
    mirror.mLineWidth = mLineWidth;
  }
  struct TextParam {
    const std::string &value;
    std::string &recorded;
    const char *op;
    const char *windowParam;
  };
  const TextParam texts[] = {
      {mDraw, mirror.mDraw, "set_draw", nullptr},
      {mContourStyle, mirror.mContourStyle, "set_contour_style", nullptr},
      {mShape, mirror.mShape, "set_shape", nullptr},
      {mFont, mirror.mFont, "set_font", nullptr},
      {mDisplayPixelGrid, mirror.mDisplayPixelGrid, "set_window_param", "pixel_grid_enable"},
      {mPixelGridColor, mirror.mPixelGridColor, "set_window_param", "pixel_grid_color"},
  };
  for (const TextParam &t : texts) {
    if (t.value.empty() || t.value == t.recorded)
      continue;
    if (t.windowParam)
      GcCall(t.op, window, ZenTuple(t.windowParam), ZenTuple(t.value));
    else
      GcCall(t.op, window, ZenTuple(t.value));
    t.recorded = t.value;
  }
}

void ZuiObjGraphicsContext::SetDefaults() {
  if (mKind != KindWindow && mKind != KindRoi)
    return;
  mColored = 12;
  mColor = ZenTuple("red");
  mColorList = ZenTuple();
  mFreeColors = ZenTuple();
  mGrayValues = ZenTuple();
  mLineWidth = 1;
  mDraw = "fill";
  mShape = "original";
  mFont.clear();
  if (mKind == KindWindow) {
    mColorMode = ModeNum;
    for (ZenTuple &c : mColorComponents)
      c = ZenTuple();
    mContourStyle = "stroke";
    mDisplayPixelGrid = "true";
    mPixelGridColor = "#696969";
    return;
  }
  mColorMode = ModeRgba;
  static const Zlong kSlotValues[4][6] = {{45, 65, 85, 55, 75, 95},
                                          {173, 193, 213, 183, 203, 223},
                                          {109, 129, 149, 119, 139, 159},
                                          {237, 2, 22, 247, 12, 32}};
  static const Zlong kSecond[6] = {100, 100, 100, 170, 170, 170};
  static const Zlong kThird[6] = {220, 220, 220, 220, 220, 220};
  mColorComponents[0] = ZenTuple(6, kSlotValues[mRoiSlot & 3]);
  mColorComponents[1] = ZenTuple(6, kSecond);
  mColorComponents[2] = ZenTuple(6, kThird);
}
