// The persistent visualisation parameters: the setting groups
// "VisualizationSettings/Pen", ".../LUT" and ".../Paint" with their keys and
// defaults, and which key holds which field of a graphics context. Window
// contexts use the prefix "Gc", ROI colour slots "GcRoi" (their first colour
// components "GcRoi<slot>").

#include "graphicswindow/contexts/ZuiGraphicsContext.h"

#include "gui/ZuiLibraryCall.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingTuple.h"
#include "infra/settings/ZuiSettingsAccess.h"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

namespace {
ZenTuple Ints(std::initializer_list<Zlong> values) {
  ZenTuple tuple;
  for (Zlong v : values)
    tuple.Append(IntTuple(v));
  return tuple;
}

// Keys of the pen group with their defaults, in registration order.
std::vector<std::pair<QString, QVariant>> PenKeys() {
  const QVariant none = TupleToVariant(ZenTuple());
  std::vector<std::pair<QString, QVariant>> keys;
  for (const char *prefix : {"Gc", "GcRoi"}) {
    const QString p = QString::fromLatin1(prefix);
    const bool roi = p == "GcRoi";
    keys.emplace_back(p + "Color", QString("red"));
    keys.emplace_back(p + "ColorMode", QString(roi ? "rgba" : "num"));
    keys.emplace_back(p + "ColorsNames", none);
    keys.emplace_back(p + "FreeColors", none);
    keys.emplace_back(p + "ColorsGray", none);
    if (roi) {
      keys.emplace_back("GcRoi0Colors0", TupleToVariant(Ints({45, 65, 85, 55, 75, 95})));
      keys.emplace_back("GcRoi1Colors0", TupleToVariant(Ints({173, 193, 213, 183, 203, 223})));
      keys.emplace_back("GcRoi2Colors0", TupleToVariant(Ints({109, 129, 149, 119, 139, 159})));
      keys.emplace_back("GcRoi3Colors0", TupleToVariant(Ints({237, 2, 22, 247, 12, 32})));
      keys.emplace_back("GcRoiColors1", TupleToVariant(Ints({100, 100, 100, 170, 170, 170})));
      keys.emplace_back("GcRoiColors2", TupleToVariant(Ints({220, 220, 220, 220, 220, 220})));
    } else {
      keys.emplace_back("GcColors0", none);
      keys.emplace_back("GcColors1", none);
      keys.emplace_back("GcColors2", none);
    }
    keys.emplace_back(p + "Colored", 12);
    keys.emplace_back(p + "LineWidth", 1);
    keys.emplace_back(p + "Draw", QString("fill"));
    keys.emplace_back(p + "ContourStyle", QString("stroke"));
    keys.emplace_back(p + "Shape", QString("original"));
    keys.emplace_back(p + "Font", QString());
    keys.emplace_back(p + "DisplayPixelGrid", QString("true"));
    keys.emplace_back(p + "PixelGridColor", QString("#696969"));
  }
  return keys;
}

// The paint group; the six tuple keys have no default.
std::vector<std::pair<QString, QVariant>> PaintKeys() {
  return {{"GcPaintMode", QString("default")},
          {"GcPaintHistogram", QVariant()},
          {"GcPaintRow", QVariant()},
          {"GcPaintCol", QVariant()},
          {"GcPaintContline", QVariant()},
          {"GcPaint3dPlot", QVariant()},
          {"GcPaint3dPlotOGL", QVariant()},
          {"GcPaint3dPlotDisplayGrid", 1},
          {"GcPaint3dPlotDisplayAxes", 1},
          {"GcPaint3dPlotPlotQuality", QString("medium")}};
}

// The registered default of a key (the fallback of settings kept in memory).
QVariant DefaultOf(const QString &key) {
  static const std::map<QString, QVariant> defaults = [] {
    std::map<QString, QVariant> all;
    for (const auto &key : PenKeys())
      all.insert(key);
    for (const auto &key : PaintKeys())
      all.insert(key);
    all.emplace("GcLut", QString("default"));
    all.emplace("RoiOpacity", 50);
    return all;
  }();
  auto it = defaults.find(key);
  return it == defaults.end() ? QVariant() : it->second;
}

void RegisterGraphicsContextSettings() {
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  ZuiSettingGroup *pen = registry->AddGroupByName(QStringLiteral("VisualizationSettings/Pen"));
  for (const auto &key : PenKeys())
    registry->AddSetting(pen, key.first, key.second);
  ZuiSettingGroup *lut = registry->AddGroupByName(QStringLiteral("VisualizationSettings/LUT"));
  registry->AddSetting(lut, QStringLiteral("GcLut"), QString("default"));
  ZuiSettingGroup *paint = registry->AddGroupByName(QStringLiteral("VisualizationSettings/Paint"));
  for (const auto &key : PaintKeys())
    registry->AddSetting(paint, key.first, key.second);
}
const int GraphicsContextSettingsRegistered =
    ZuiSettingMngr::QueueRegistration(RegisterGraphicsContextSettings);

QVariant Read(ZuiSettingsAccess &store, const QString &key) {
  return store.Read(key, DefaultOf(key));
}

std::string ReadText(ZuiSettingsAccess &store, const QString &key) {
  return Read(store, key).toString().toStdString();
}

ZenTuple ReadTuple(ZuiSettingsAccess &store, const QString &key) {
  ZenTuple tuple;
  ReadTupleFromVariant(Read(store, key), tuple);
  return tuple;
}

// A value that does not convert gives 0.
Zlong ReadInt64(ZuiSettingsAccess &store, const QString &key) {
  bool ok = false;
  const qlonglong value = Read(store, key).toLongLong(&ok);
  return ok ? value : 0;
}

void Write(ZuiSettingsAccess &store, const QString &key, const QVariant &value) {
  store.Write(key, value, false);
}

void WriteText(ZuiSettingsAccess &store, const QString &key, const std::string &text) {
  Write(store, key, QString::fromStdString(text));
}

// The fixed rgba colours of the ROI slots.
const Zlong kRoiRgb[4][3] = {{250, 255, 153}, {191, 182, 255}, {160, 255, 225}, {255, 165, 215}};
} // namespace

QString ZuiObjGraphicsContext::SettingKey(const char *name) const {
  const QString field = QString::fromLatin1(name);
  if (mKind != KindRoi)
    return "Gc" + field;
  if (field == "Colors0")
    return QString("GcRoi%1").arg(mRoiSlot) + field;
  return "GcRoi" + field;
}

void ZuiObjGraphicsContext::WriteSettings(ZuiSettingsAccess &store) const {
  Write(store, SettingKey("Colored"), static_cast<qlonglong>(mColored));
  WriteText(store, SettingKey("Color"), mColor.length > 0 ? mColor.At(0).GetString() : "");
  WriteText(store, SettingKey("ColorMode"), ColorModeName(mColorMode));
  Write(store, SettingKey("ColorsNames"), TupleToVariant(mColorList));
  Write(store, SettingKey("FreeColors"), TupleToVariant(mFreeColors));
  Write(store, SettingKey("ColorsGray"), TupleToVariant(mGrayValues));
  Write(store, SettingKey("Colors0"), TupleToVariant(mColorComponents[0]));
  Write(store, SettingKey("Colors1"), TupleToVariant(mColorComponents[1]));
  Write(store, SettingKey("Colors2"), TupleToVariant(mColorComponents[2]));
  Write(store, SettingKey("LineWidth"), static_cast<qlonglong>(mLineWidth));
  WriteText(store, SettingKey("Draw"), mDraw);
  WriteText(store, SettingKey("ContourStyle"), mContourStyle);
  WriteText(store, SettingKey("Shape"), mShape);
  WriteText(store, SettingKey("Font"), mFont);
  WriteText(store, SettingKey("DisplayPixelGrid"), mDisplayPixelGrid);
  WriteText(store, SettingKey("PixelGridColor"), mPixelGridColor);
}

void ZuiObjGraphicsContext::ReadSettings(ZuiSettingsAccess &store) {
  const std::string color = ReadText(store, SettingKey("Color"));
  if (!color.empty())
    mColor = ZenTuple(color.c_str());
  mColored = ReadInt64(store, SettingKey("Colored"));
  mColorMode = ColorModeFromName(ReadText(store, SettingKey("ColorMode")));
  mColorList = ReadTuple(store, SettingKey("ColorsNames"));
  mFreeColors = ReadTuple(store, SettingKey("FreeColors"));
  mGrayValues = ReadTuple(store, SettingKey("ColorsGray"));
  mColorComponents[0] = ReadTuple(store, SettingKey("Colors0"));
  mColorComponents[1] = ReadTuple(store, SettingKey("Colors1"));
  mColorComponents[2] = ReadTuple(store, SettingKey("Colors2"));
  mLineWidth = ReadInt64(store, SettingKey("LineWidth"));
  mDraw = ReadText(store, SettingKey("Draw"));
  mContourStyle = ReadText(store, SettingKey("ContourStyle"));
  mShape = ReadText(store, SettingKey("Shape"));
  mFont = ReadText(store, SettingKey("Font"));
  mDisplayPixelGrid = ReadText(store, SettingKey("DisplayPixelGrid"));
  mPixelGridColor = ReadText(store, SettingKey("PixelGridColor"));
  const Zlong opacity = ReadInt64(store, QStringLiteral("RoiOpacity"));
  RoiAlpha() = IntTuple(static_cast<Zlong>(std::ceil(opacity * 2.55)));
  if (mRoiSlot >= 0 && mRoiSlot < 4)
    for (int i = 0; i < 3; ++i)
      mRgbaComponents[i] = IntTuple(kRoiRgb[mRoiSlot][i]);
}

void ZuiObjGraphicsContext::WriteColorModeSetting() const {
  WriteText(ZuiSettingsAccess::Current(), QStringLiteral("GcColorMode"), ColorModeName(mColorMode));
}

void ZuiGraphicsContext::WriteSettings(ZuiSettingsAccess &store) const {
  ZuiObjGraphicsContext::WriteSettings(store);
  WriteText(store, QStringLiteral("GcLut"), mLut);
  WriteText(store, QStringLiteral("GcPaintMode"), mPaintMode);
  Write(store, QStringLiteral("GcPaintHistogram"), TupleToVariant(mPaintHistogram));
  Write(store, QStringLiteral("GcPaintRow"), TupleToVariant(mPaintRow));
  Write(store, QStringLiteral("GcPaintCol"), TupleToVariant(mPaintColumn));
  Write(store, QStringLiteral("GcPaintContline"), TupleToVariant(mPaintContourline));
  Write(store, QStringLiteral("GcPaint3dPlot"), TupleToVariant(mPaint3dPlot));
  Write(store, QStringLiteral("GcPaint3dPlotOGL"), TupleToVariant(mPaint3dPlotOgl));
  Write(store, QStringLiteral("GcPaint3dPlotDisplayGrid"), mDisplayGrid);
  Write(store, QStringLiteral("GcPaint3dPlotDisplayAxes"), mDisplayAxes);
  WriteText(store, QStringLiteral("GcPaint3dPlotPlotQuality"), mPlotQuality);
}

void ZuiGraphicsContext::ReadSettings(ZuiSettingsAccess &store) {
  ZuiObjGraphicsContext::ReadSettings(store);
  mLut = ReadText(store, QStringLiteral("GcLut"));
  mDisplayGrid = Read(store, QStringLiteral("GcPaint3dPlotDisplayGrid")).toBool();
  mDisplayAxes = Read(store, QStringLiteral("GcPaint3dPlotDisplayAxes")).toBool();
  mPlotQuality = ReadText(store, QStringLiteral("GcPaint3dPlotPlotQuality"));
  // The stored paint parameters are not taken over: every mode starts from
  // its defaults.
  SetDefaultPaintParameters();
  SetPaintMode(ReadText(store, QStringLiteral("GcPaintMode")));
}
