#include "graphicswindow/contexts/ZuiGraphicsContext.h"

#include "infra/settings/ZuiSettingsAccess.h"

#include "gui/ZuiLibraryCall.h"

#include <memory>
#include <vector>

namespace {
std::unique_ptr<ZuiGraphicsContext> &DefaultContextSlot() {
  static std::unique_ptr<ZuiGraphicsContext> context;
  return context;
}

std::vector<std::unique_ptr<ZuiObjGraphicsContext>> &RoiContexts() {
  static std::vector<std::unique_ptr<ZuiObjGraphicsContext>> contexts;
  return contexts;
}

ZenTuple Mixed(std::initializer_list<ZenTuple> parts) {
  ZenTuple t;
  for (const ZenTuple &p : parts)
    t.Append(p);
  return t;
}

ZenTuple Paint(const char *mode, std::initializer_list<Zlong> values) {
  ZenTuple t(mode);
  for (Zlong v : values)
    t.Append(ZenTuple(1, v));
  return t;
}

bool StartsWith3(const std::string &name) { return !name.empty() && name[0] == '3'; }

const char *BoolText(bool on) { return on ? "true" : "false"; }
} // namespace

const ZenTuple &ZuiGraphicsContext::DefaultPaint() {
  static const ZenTuple paint("default");
  return paint;
}

ZuiGraphicsContext::ZuiGraphicsContext(bool copyDefault)
    : ZuiObjGraphicsContext(KindWindow, 0), mCurrentPaint(&DefaultPaint()) {
  if (copyDefault)
    *this = *CreateDefault();
}

ZuiGraphicsContext::ZuiGraphicsContext(const ZuiGraphicsContext &other)
    : ZuiObjGraphicsContext(other), mCurrentPaint(&DefaultPaint()) {
  AssignWindowPart(other);
}

ZuiGraphicsContext &ZuiGraphicsContext::operator=(const ZuiGraphicsContext &other) {
  if (this == &other)
    return *this;
  ZuiObjGraphicsContext::operator=(other);
  AssignWindowPart(other);
  return *this;
}

ZuiGraphicsContext::~ZuiGraphicsContext() = default;

void ZuiGraphicsContext::AssignWindowPart(const ZuiGraphicsContext &other) {
  mLut = other.mLut;
  mPaintHistogram = other.mPaintHistogram;
  mPaintRow = other.mPaintRow;
  mPaintColumn = other.mPaintColumn;
  mPaintContourline = other.mPaintContourline;
  mPaint3dPlot = other.mPaint3dPlot;
  mPaint3dPlotOgl = other.mPaint3dPlotOgl;
  mPlotQuality = other.mPlotQuality;
  mDisplayGrid = other.mDisplayGrid;
  mDisplayAxes = other.mDisplayAxes;
  mLastPaintMode = other.mLastPaintMode;
  mLast2dPaintMode = other.mLast2dPaintMode;
  // Points the current paint at this context's own tuple of that mode.
  SetPaintMode(other.mPaintMode);
}

ZuiGraphicsContext *ZuiGraphicsContext::CreateDefault() {
  std::unique_ptr<ZuiGraphicsContext> &slot = DefaultContextSlot();
  if (!slot) {
    slot.reset(new ZuiGraphicsContext(false));
    InitDefault(slot.get());
  }
  return slot.get();
}

void ZuiGraphicsContext::InitDefault(ZuiObjGraphicsContext *context) {
  context->ReadSettings(ZuiSettingsAccess::Current());
}

ZuiObjGraphicsContext *ZuiGraphicsContext::CreateRoiGraphicsContext(Zlong slot) {
  if (slot < 0)
    return nullptr;
  auto &contexts = RoiContexts();
  if (static_cast<size_t>(slot) >= contexts.size())
    contexts.resize(static_cast<size_t>(slot) + 1);
  contexts[static_cast<size_t>(slot)] = std::make_unique<ZuiObjGraphicsContext>(KindRoi, slot);
  InitDefault(contexts[static_cast<size_t>(slot)].get());
  return contexts[static_cast<size_t>(slot)].get();
}

void ZuiGraphicsContext::DestroyGraphicsContextGlobals() {
  DefaultContextSlot().reset();
  RoiContexts().clear();
}

ZenTuple *ZuiGraphicsContext::PaintTupleOf(const std::string &name) {
  if (name == "histogram")
    return &mPaintHistogram;
  if (name == "row")
    return &mPaintRow;
  if (name == "column")
    return &mPaintColumn;
  if (name == "contourline")
    return &mPaintContourline;
  if (name == "3d_plot")
    return &mPaint3dPlotOgl;
  if (StartsWith3(name))
    return &mPaint3dPlot;
  return nullptr;
}

void ZuiGraphicsContext::SetPaintMode(const std::string &name) {
  mPaintMode = name;
  if (name != "3d_plot")
    mLast2dPaintMode = name;
  mLastPaintMode = name;
  if (name == "default") {
    mCurrentPaint = &DefaultPaint();
    return;
  }
  ZenTuple *tuple = PaintTupleOf(name);
  if (!tuple)
    return;
  if (tuple == &mPaint3dPlot && name != "3d_plot") {
    if (mPaint3dPlot.length == 0)
      mPaint3dPlot = ZenTuple(name);
    else
      mPaint3dPlot.ReplaceElement(0, ZenTuple(name));
  }
  mCurrentPaint = tuple;
}

void ZuiGraphicsContext::SetPaint(const ZenTuple &paint) {
  if (paint.length == 0) {
    mCurrentPaint = &DefaultPaint();
    return;
  }
  const std::string name =
      paint.type == Z_TYPE_STRING || paint.type == Z_TYPE_MIXED ? paint[0].GetString() : "";
  if (name == "default") {
    mPaintMode = name;
    mCurrentPaint = &DefaultPaint();
    return;
  }
  ZenTuple *tuple = PaintTupleOf(name);
  if (!tuple)
    return;
  mPaintMode = name;
  *tuple = paint;
  mCurrentPaint = tuple;
}

void ZuiGraphicsContext::SetDefaultPaintParameters() {
  mPaintHistogram = Paint("histogram", {256, 256, 2});
  mPaintRow = Paint("row", {100, 20});
  mPaintColumn = Paint("column", {100, 20});
  mPaintContourline = Paint("contourline", {15, 1});
  mPaint3dPlot = Paint("3d_plot_hidden_lines", {7, 1, 110, 160, 150, 0, 0});
  mPaint3dPlotOgl = Mixed({ZenTuple("3d_plot"), ZenTuple("shaded"), ZenTuple(1, Zlong(8))});
}

void ZuiGraphicsContext::SetDefaults() {
  ZuiObjGraphicsContext::SetDefaults();
  mLut = "default";
  mDisplayGrid = true;
  mDisplayAxes = true;
  mPlotQuality = "medium";
  SetDefaultPaintParameters();
  SetPaintMode("default");
}

bool ZuiGraphicsContext::SetLutAndApply(const ZenTuple &window, const std::string &lut) {
  if (mLut == lut)
    return false;
  mLut = lut;
  GcCall("set_lut", window, ZenTuple(lut));
  return true;
}

bool ZuiGraphicsContext::SetPaintAndApply(const ZenTuple &window, const ZenTuple &paint) {
  if (mCurrentPaint && GcTuplesEqual(*mCurrentPaint, paint))
    return false;
  SetPaint(paint);
  if (mCurrentPaint && mCurrentPaint->length > 0)
    GcCall("set_paint", window, *mCurrentPaint);
  return true;
}

bool ZuiGraphicsContext::SetDisplayGridAndApply(const ZenTuple &window, bool on) {
  if (mDisplayGrid == on)
    return false;
  mDisplayGrid = on;
  GcCall("set_window_param", window, ZenTuple("display_grid"), ZenTuple(BoolText(on)));
  return true;
}

bool ZuiGraphicsContext::SetDisplayAxesAndApply(const ZenTuple &window, bool on) {
  if (mDisplayAxes == on)
    return false;
  mDisplayAxes = on;
  GcCall("set_window_param", window, ZenTuple("display_axes"), ZenTuple(BoolText(on)));
  return true;
}

bool ZuiGraphicsContext::SetPlotQualityAndApply(const ZenTuple &window,
                                                const std::string &quality) {
  if (mPlotQuality == quality)
    return false;
  mPlotQuality = quality;
  GcCall("set_window_param", window, ZenTuple("plot_quality"), ZenTuple(quality));
  return true;
}

void ZuiGraphicsContext::ApplyToWindow(const ZenTuple &window) const {
  ApplyLutAndPaintToWindow(window);
  ApplyBaseToWindow(window);
}

void ZuiGraphicsContext::ApplyLutAndPaintToWindow(const ZenTuple &window) const {
  if (!mLut.empty())
    GcCall("set_lut", window, ZenTuple(mLut));
  for (const ZenTuple *paint : {&mPaintHistogram, &mPaintRow, &mPaintColumn, &mPaintContourline,
                                &mPaint3dPlot, &mPaint3dPlotOgl})
    if (paint->length > 0)
      GcCall("set_paint", window, *paint);
  if (!mCurrentPaint || mCurrentPaint->length == 0)
    GcCall("set_paint", window, DefaultPaint());
  else
    GcCall("set_paint", window, *mCurrentPaint);
  GcCall("set_window_param", window, ZenTuple("plot_quality"), ZenTuple(mPlotQuality));
  GcCall("set_window_param", window, ZenTuple("display_axes"), ZenTuple(BoolText(mDisplayAxes)));
  GcCall("set_window_param", window, ZenTuple("display_grid"), ZenTuple(BoolText(mDisplayGrid)));
}
