//===- ZuiObjGraphicsContext.h - Display state of one object ----*- C++ -*-===//
//
// The display parameters an iconic object is drawn with: colour and colour
// mode, colour lists, line width, draw mode, contour style, shape, font and
// pixel grid. Display-list entries, ROI colour slots and tools keep one; the
// display widget keeps one as the record of what its window has set, so
// that entry contexts can be applied by difference.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIOBJGRAPHICSCONTEXT_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIOBJGRAPHICSCONTEXT_H

#include "utilities/ZenTuple.h"

class ZuiSettingsAccess;

#include <zarvik/ztypes.h>

#include <QString>

#include <cstdint>
#include <string>

class ZuiObjGraphicsContext {
public:
  enum Kind : int32_t { KindWindow = 0, KindRoi = 1 };
  enum ColorMode : int32_t {
    ModeNone = -1,
    ModeNum = 0,
    ModeName = 1,
    ModeNames = 2,
    ModeRgb = 3,
    ModeRgba = 4,
    ModeHsi = 5,
    ModeGray = 6
  };

  ZuiObjGraphicsContext(int32_t kind = KindWindow, Zlong slot = 0);
  /// Fixed parameters of tools; the colour mode follows from the colours
  /// and the colour count.
  ZuiObjGraphicsContext(Zlong colored, Zlong lineWidth, const std::string &draw,
                        const std::string &contourStyle, const ZenTuple &colors,
                        const std::string &shape, int32_t kind, Zlong slot,
                        const std::string &pixelGridEnable, const std::string &pixelGridColor);
  /// Copies everything but the rgba components, which start empty.
  ZuiObjGraphicsContext(const ZuiObjGraphicsContext &other);
  /// Assigns everything but the rgba components, which stay as they were.
  ZuiObjGraphicsContext &operator=(const ZuiObjGraphicsContext &other);
  virtual ~ZuiObjGraphicsContext();

  static std::string ColorModeName(int32_t mode);
  static int32_t ColorModeFromName(const std::string &name);

  // Plain setters -------------------------------------------------------------
  void SetColored(Zlong n, bool setMode);
  void SetColor(const std::string &name, bool setMode);
  void SetColors(const ZenTuple &colors, bool setMode);
  void SetColorList(const ZenTuple &colors, bool setMode);
  void SetColorMode(int32_t mode) { mColorMode = mode; }
  void GetColorComponents(ZenTuple &out0, ZenTuple &out1, ZenTuple &out2) const;
  void SetLineWidth(Zlong width) { mLineWidth = width; }
  void SetDraw(const std::string &draw) { mDraw = draw; }
  void SetShape(const std::string &shape) { mShape = shape; }
  void SetDisplayPixelGrid(const std::string &value) { mDisplayPixelGrid = value; }

  // Setters that also set the window; false when nothing changed -------------
  bool SetColoredAndApply(const ZenTuple &window, Zlong n);
  bool SetColorsAndApply(const ZenTuple &window, const ZenTuple &colors);
  bool SetLineWidthAndApply(const ZenTuple &window, Zlong width);
  bool SetDrawAndApply(const ZenTuple &window, const std::string &draw);
  bool SetShapeAndApply(const ZenTuple &window, const std::string &shape);

  // Applying to a window --------------------------------------------------------
  virtual void ApplyToWindow(const ZenTuple &window) const;
  void ApplyColorToWindow(const ZenTuple &window) const;
  /// Sets only what differs from `mirror`, the record of the window's
  /// state, and brings the mirror up to date.
  void ApplyChangesToWindow(const ZenTuple &window, ZuiObjGraphicsContext &mirror) const;

  virtual void SetDefaults();
  /// The persistent values, under the keys of the context's kind and slot.
  virtual void ReadSettings(ZuiSettingsAccess &store);
  virtual void WriteSettings(ZuiSettingsAccess &store) const;
  /// Writes "GcColorMode" from this context's colour mode.
  void WriteColorModeSetting() const;
  /// The settings key of a field ("Color", "Colors0", ...).
  QString SettingKey(const char *name) const;

  /// The alpha of mode "rgba" for all contexts (set with the settings).
  static ZenTuple &RoiAlpha();

  Zlong mColored = -1;
  ZenTuple mColor;
  int32_t mColorMode = ModeNone;
  ZenTuple mColorList;
  ZenTuple mFreeColors;
  ZenTuple mGrayValues;
  ZenTuple mColorComponents[3];
  ZenTuple mRgbaComponents[3];
  Zlong mLineWidth = -1;
  std::string mDraw;
  std::string mContourStyle;
  std::string mShape;
  std::string mFont;
  int32_t mKind = KindWindow;
  Zlong mRoiSlot = 0;
  std::string mDisplayPixelGrid;
  std::string mPixelGridColor;

protected:
  void ApplyBaseToWindow(const ZenTuple &window) const;

private:
  void CopyFrom(const ZuiObjGraphicsContext &other);
};

/// Tuple equality the contexts use: same length and equal elements.
bool GcTuplesEqual(const ZenTuple &a, const ZenTuple &b);
/// One library call of a context; the result is not examined.
void GcCall(const char *op, const ZenTuple &window, const ZenTuple &arg);
void GcCall(const char *op, const ZenTuple &window, const ZenTuple &arg1, const ZenTuple &arg2);

#endif
