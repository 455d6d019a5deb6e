//===- ZuiGraphicsContext.h - Display state of a whole window ---*- C++ -*-===//
//
// The object context plus what belongs to a window: the look-up table, the
// paint mode with one set_paint tuple per mode, and the 3D-plot window
// parameters. Every graphics window owns one; the program-wide default
// context that new windows copy is one too.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIGRAPHICSCONTEXT_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIGRAPHICSCONTEXT_H

#include "graphicswindow/contexts/ZuiObjGraphicsContext.h"

class ZuiGraphicsContext : public ZuiObjGraphicsContext {
public:
  /// With `copyDefault` the new context takes the default context's values.
  explicit ZuiGraphicsContext(bool copyDefault);
  ZuiGraphicsContext(const ZuiGraphicsContext &other);
  ZuiGraphicsContext &operator=(const ZuiGraphicsContext &other);
  ~ZuiGraphicsContext() override;

  /// The program-wide default context, created on first use.
  static ZuiGraphicsContext *CreateDefault();
  /// Gives a newly created context its persistent values.
  static void InitDefault(ZuiObjGraphicsContext *context);
  /// The context of a ROI colour slot, created on first request.
  static ZuiObjGraphicsContext *CreateRoiGraphicsContext(Zlong slot);
  /// Deletes the default context and the ROI slots (shutdown).
  static void DestroyGraphicsContextGlobals();
  /// The one-element tuple ["default"].
  static const ZenTuple &DefaultPaint();

  void SetLut(const std::string &lut) { mLut = lut; }
  void SetPlotQuality(const std::string &quality) { mPlotQuality = quality; }
  void SetDisplayGrid(bool on) { mDisplayGrid = on; }
  void SetDisplayAxes(bool on) { mDisplayAxes = on; }
  void SetPaintMode(const std::string &name);
  void SetPaint(const ZenTuple &paint);
  void SetDefaultPaintParameters();
  /// The set_paint tuple of the current mode.
  const ZenTuple &GetCurrentPaint() const { return mCurrentPaint ? *mCurrentPaint : DefaultPaint(); }

  bool SetLutAndApply(const ZenTuple &window, const std::string &lut);
  bool SetPaintAndApply(const ZenTuple &window, const ZenTuple &paint);
  bool SetDisplayGridAndApply(const ZenTuple &window, bool on);
  bool SetDisplayAxesAndApply(const ZenTuple &window, bool on);
  bool SetPlotQualityAndApply(const ZenTuple &window, const std::string &quality);

  void ApplyToWindow(const ZenTuple &window) const override;
  void ApplyLutAndPaintToWindow(const ZenTuple &window) const;
  void SetDefaults() override;
  void ReadSettings(ZuiSettingsAccess &store) override;
  void WriteSettings(ZuiSettingsAccess &store) const override;

  std::string mLut;
  std::string mPaintMode;
  std::string mLastPaintMode = "default";
  std::string mLast2dPaintMode = "default";
  const ZenTuple *mCurrentPaint = nullptr;
  ZenTuple mPaintHistogram;
  ZenTuple mPaintRow;
  ZenTuple mPaintColumn;
  ZenTuple mPaintContourline;
  ZenTuple mPaint3dPlot;
  ZenTuple mPaint3dPlotOgl;
  std::string mPlotQuality;
  bool mDisplayGrid = false;
  bool mDisplayAxes = false;

private:
  void AssignWindowPart(const ZuiGraphicsContext &other);
  /// The tuple of the mode named, or null for a name without one.
  ZenTuple *PaintTupleOf(const std::string &name);
};

#endif
