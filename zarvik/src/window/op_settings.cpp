// The display settings of a window: colours, drawing mode, lines, look-up
// table, paint, region shape and font, with their queries.
#include "window/canvas.h"
#include "window/display.h"
#include "window/luts.h"
#include "window/window_access.h"
#include "window/window_params.h"

#include <zarvik/ztuple.h>

#include <algorithm>
#include <cmath>

namespace zarvik {
namespace {

Zerror Update(OpCall& call, const std::function<void(GraphicsContext&)>& change) {
  return WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    change(w.gc);
    return Z_MSG_TRUE;
  });
}

GraphicsContext Current(OpCall& call, Zerror* err) {
  GraphicsContext gc;
  *err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    gc = w.gc;
    return Z_MSG_TRUE;
  });
  return gc;
}

Zerror SetColors(OpCall& call, std::vector<Rgba> colors, std::vector<std::string> names, int colored) {
  return Update(call, [&](GraphicsContext& gc) {
    gc.colors = std::move(colors);
    gc.color_names = std::move(names);
    gc.colored = colored;
  });
}

Zerror SetColor(OpCall& call) {
  std::vector<std::string> names;
  Zerror err = call.GetStrings(1, &names);
  if (err != Z_MSG_TRUE) return err;
  if (names.empty()) return OpCall::WrongCount(1);
  std::vector<Rgba> colors(names.size());
  for (size_t k = 0; k < names.size(); ++k)
    if (!ParseColor(names[k], &colors[k])) return OpCall::WrongValue(1);
  return SetColors(call, std::move(colors), std::move(names), 0);
}

Zerror SetColored(OpCall& call) {
  Zlong n = 0;
  Zerror err = call.GetInt(1, &n);
  if (err != Z_MSG_TRUE) return err;
  const auto& counts = ColoredCounts();
  if (std::find(counts.begin(), counts.end(), n) == counts.end()) return OpCall::WrongValue(1);
  std::vector<std::string> names = ColoredCycle(static_cast<int>(n));
  std::vector<Rgba> colors(names.size());
  for (size_t k = 0; k < names.size(); ++k) ParseColor(names[k], &colors[k]);
  return SetColors(call, std::move(colors), std::move(names), static_cast<int>(n));
}

// Channel values 0..255: one per colour, single values apply to all.
Zerror ReadChannels(const OpCall& call, int first, int count, std::vector<std::vector<double>>* channels,
                    size_t* n, double lo = 0, double hi = 255) {
  channels->assign(static_cast<size_t>(count), {});
  *n = 0;
  for (int i = 0; i < count; ++i) {
    Zerror err = call.GetReals(first + i, &(*channels)[static_cast<size_t>(i)]);
    if (err != Z_MSG_TRUE) return err;
    if ((*channels)[static_cast<size_t>(i)].empty()) return OpCall::WrongCount(first + i);
    *n = std::max(*n, (*channels)[static_cast<size_t>(i)].size());
  }
  for (int i = 0; i < count; ++i) {
    auto& c = (*channels)[static_cast<size_t>(i)];
    if (c.size() == 1) c.assign(*n, c[0]);
    if (c.size() != *n) return OpCall::WrongCount(first + i);
    for (double v : c)
      if (!(v >= lo && v <= hi)) return OpCall::WrongValue(first + i);
  }
  return Z_MSG_TRUE;
}

uint8_t To8(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

Zerror SetFromChannels(OpCall& call, int count, const std::function<Rgba(const double*)>& make) {
  std::vector<std::vector<double>> ch;
  size_t n = 0;
  Zerror err = ReadChannels(call, 1, count, &ch, &n);
  if (err != Z_MSG_TRUE) return err;
  std::vector<Rgba> colors;
  std::vector<std::string> names;
  for (size_t k = 0; k < n; ++k) {
    double v[4];
    for (int i = 0; i < count; ++i) v[i] = ch[static_cast<size_t>(i)][k];
    colors.push_back(make(v));
    names.push_back(ColorHex(colors.back()));
  }
  return SetColors(call, std::move(colors), std::move(names), 0);
}

Zerror SetRgb(OpCall& call) {
  return SetFromChannels(call, 3, [](const double* v) { return Rgba{To8(v[0]), To8(v[1]), To8(v[2]), 255}; });
}
Zerror SetRgba(OpCall& call) {
  return SetFromChannels(call, 4, [](const double* v) { return Rgba{To8(v[0]), To8(v[1]), To8(v[2]), To8(v[3])}; });
}
Zerror SetGray(OpCall& call) {
  return SetFromChannels(call, 1, [](const double* v) { return Rgba{To8(v[0]), To8(v[0]), To8(v[0]), 255}; });
}

Zerror SetHsi(OpCall& call) {
  std::vector<double> hue;
  Zerror err = call.GetReals(1, &hue);
  if (err != Z_MSG_TRUE) return err;
  std::vector<std::vector<double>> ch;
  size_t n = 0;
  if ((err = ReadChannels(call, 2, 2, &ch, &n)) != Z_MSG_TRUE) return err;
  if (hue.size() == 1) hue.assign(n, hue[0]);
  if (hue.size() != n) return OpCall::WrongCount(1);
  std::vector<Rgba> colors;
  std::vector<std::string> names;
  for (size_t k = 0; k < n; ++k) {
    colors.push_back(HsiToRgb(hue[k], ch[0][k], ch[1][k]));
    names.push_back(ColorHex(colors.back()));
  }
  return SetColors(call, std::move(colors), std::move(names), 0);
}

Zerror GetRgbOp(OpCall& call, bool alpha) {
  Zerror err;
  const GraphicsContext gc = Current(call, &err);
  if (err != Z_MSG_TRUE) return err;
  std::vector<Zlong> r, g, b, a;
  for (const Rgba& c : gc.colors) {
    r.push_back(c.r);
    g.push_back(c.g);
    b.push_back(c.b);
    a.push_back(c.a);
  }
  call.SetOutInts(0, r);
  call.SetOutInts(1, g);
  call.SetOutInts(2, b);
  if (alpha) call.SetOutInts(3, a);
  return Z_MSG_TRUE;
}
Zerror GetRgb(OpCall& call) { return GetRgbOp(call, false); }
Zerror GetRgba(OpCall& call) { return GetRgbOp(call, true); }

Zerror GetHsi(OpCall& call) {
  Zerror err;
  const GraphicsContext gc = Current(call, &err);
  if (err != Z_MSG_TRUE) return err;
  std::vector<double> h, s, i;
  for (const Rgba& c : gc.colors) {
    double hv, sv, iv;
    RgbToHsi(c, &hv, &sv, &iv);
    h.push_back(hv);
    s.push_back(sv);
    i.push_back(iv);
  }
  call.SetOutReals(0, h);
  call.SetOutReals(1, s);
  call.SetOutReals(2, i);
  return Z_MSG_TRUE;
}

Zerror QueryColor(OpCall& call) {
  Zerror err = WithWindow(call, 0, WindowUse::Read, [](Window&) { return Z_MSG_TRUE; });
  if (err != Z_MSG_TRUE) return err;
  call.SetOutStrings(0, ColorNames());
  return Z_MSG_TRUE;
}

Zerror QueryColored(OpCall& call) {
  const auto& counts = ColoredCounts();
  call.SetOutInts(0, std::vector<Zlong>(counts.begin(), counts.end()));
  return Z_MSG_TRUE;
}

// A setting chosen from a list of names.
Zerror SetChoice(OpCall& call, const std::vector<std::string>& choices,
                 const std::function<void(GraphicsContext&, const std::string&)>& apply) {
  std::string value;
  Zerror err = call.GetString(1, &value);
  if (err != Z_MSG_TRUE) return err;
  if (std::find(choices.begin(), choices.end(), value) == choices.end()) return OpCall::WrongValue(1);
  return Update(call, [&](GraphicsContext& gc) { apply(gc, value); });
}

Zerror GetText(OpCall& call, const std::function<std::string(const GraphicsContext&)>& read) {
  Zerror err;
  const GraphicsContext gc = Current(call, &err);
  if (err != Z_MSG_TRUE) return err;
  call.SetOutString(0, read(gc));
  return Z_MSG_TRUE;
}

Zerror SetDraw(OpCall& call) {
  return SetChoice(call, {"fill", "margin"},
                   [](GraphicsContext& gc, const std::string& v) { gc.draw = v == "fill" ? DrawMode::Fill : DrawMode::Margin; });
}
Zerror GetDraw(OpCall& call) {
  return GetText(call, [](const GraphicsContext& gc) { return gc.draw == DrawMode::Fill ? "fill" : "margin"; });
}

const char* ContourStyleName(ContourStyle s) {
  return s == ContourStyle::Stroke ? "stroke" : s == ContourStyle::Fill ? "fill" : "stroke_and_fill";
}
Zerror SetContourStyle(OpCall& call) {
  return SetChoice(call, {"stroke", "fill", "stroke_and_fill"}, [](GraphicsContext& gc, const std::string& v) {
    gc.contour_style = v == "stroke" ? ContourStyle::Stroke : v == "fill" ? ContourStyle::Fill : ContourStyle::StrokeAndFill;
  });
}
Zerror GetContourStyle(OpCall& call) {
  return GetText(call, [](const GraphicsContext& gc) { return ContourStyleName(gc.contour_style); });
}

Zerror SetShape(OpCall& call) {
  return SetChoice(call, ShapeNames(), [](GraphicsContext& gc, const std::string& v) { gc.shape = v; });
}
Zerror GetShape(OpCall& call) {
  return GetText(call, [](const GraphicsContext& gc) { return gc.shape; });
}
Zerror QueryShape(OpCall& call) {
  call.SetOutStrings(0, ShapeNames());
  return Z_MSG_TRUE;
}

Zerror SetLut(OpCall& call) {
  std::string name;
  Zerror err = call.GetString(1, &name);
  if (err != Z_MSG_TRUE) return err;
  LutTable table;
  if (!MakeLut(name, &table)) return OpCall::WrongValue(1);
  return Update(call, [&](GraphicsContext& gc) {
    gc.lut = name;
    gc.lut_table = table;
  });
}
Zerror GetLut(OpCall& call) {
  return GetText(call, [](const GraphicsContext& gc) { return gc.lut; });
}
Zerror QueryLut(OpCall& call) {
  Zerror err = WithWindow(call, 0, WindowUse::Read, [](Window&) { return Z_MSG_TRUE; });
  if (err != Z_MSG_TRUE) return err;
  call.SetOutStrings(0, LutNames());
  return Z_MSG_TRUE;
}

Zerror SetLineWidth(OpCall& call) {
  double width = 0;
  Zerror err = call.GetReal(1, &width);
  if (err != Z_MSG_TRUE) return err;
  if (!(width >= 1 && width <= 2000)) return OpCall::WrongValue(1);
  return Update(call, [&](GraphicsContext& gc) { gc.line_width = width; });
}
Zerror GetLineWidth(OpCall& call) {
  Zerror err;
  const GraphicsContext gc = Current(call, &err);
  if (err != Z_MSG_TRUE) return err;
  call.SetOutReal(0, gc.line_width);
  return Z_MSG_TRUE;
}

// Pairs of drawn and skipped lengths; the empty tuple draws solid lines.
Zerror SetLineStyle(OpCall& call) {
  std::vector<Zlong> style;
  Zerror err = call.GetInts(1, &style);
  if (err != Z_MSG_TRUE) return err;
  if (style.size() % 2 != 0 || style.size() > 30) return OpCall::WrongCount(1);
  for (Zlong v : style)
    if (v < 1 || v > 1000) return OpCall::WrongValue(1);
  return Update(call, [&](GraphicsContext& gc) { gc.line_style = style; });
}
Zerror GetLineStyle(OpCall& call) {
  Zerror err;
  const GraphicsContext gc = Current(call, &err);
  if (err != Z_MSG_TRUE) return err;
  call.SetOutInts(0, gc.line_style);
  return Z_MSG_TRUE;
}

Zerror SetPaint(OpCall& call) {
  const SysValue tuple = SysValueFromTuple(call.InCtrl(1));
  return WithWindow(call, 0, WindowUse::Read, [&](Window& w) { return ApplyPaintTuple(tuple, 1, &w.gc.paint); });
}
Zerror GetPaint(OpCall& call) {
  Zerror err;
  const GraphicsContext gc = Current(call, &err);
  if (err != Z_MSG_TRUE) return err;
  return SysValueToTuple(call.proc(), gc.paint.CurrentTuple(), call.OutCtrl(0));
}

Zerror SetFont(OpCall& call) {
  std::string name;
  Zerror err = call.GetString(1, &name);
  if (err != Z_MSG_TRUE) return err;
  FontSpec font;
  if (!ParseFont(name, &font)) return OpCall::WrongValue(1);
  return Update(call, [&](GraphicsContext& gc) { gc.font = name; });
}
Zerror GetFont(OpCall& call) {
  return GetText(call, [](const GraphicsContext& gc) { return gc.font; });
}

constexpr const char* kChapter = "Graphics";
constexpr const char* kColorsOut = "One value per display colour.";

OperatorSpec Setter(const char* name, const char* sub, const char* shortd, ParamSpec value, OperatorFunction fn) {
  return {name, kChapter, sub, shortd, "foundation", {InWindow(), value}, fn};
}
OperatorSpec Getter(const char* name, const char* sub, const char* shortd, ParamSpec value, OperatorFunction fn) {
  return {name, kChapter, sub, shortd, "foundation", {InWindow(), value}, fn};
}

const OperatorRegistrar reg_set_color(Setter(
    "set_color", "Style", "Set the display colours.",
    InCtl("Color", "string", "string", "white", kColorValues,
          "Colour names or \"#rrggbb\"/\"#rrggbbaa\" values; several colours are used in turn for the objects of "
          "one display."),
    &SetColor));
const OperatorRegistrar reg_set_colored(Setter(
    "set_colored", "Style", "Display objects in several colours.",
    InCtl("NumberOfColors", "integer", "integer", "12", "3,6,12",
          "3: red, green, blue; 6: also cyan, magenta, yellow; 12: also medium slate blue, coral, slate blue, "
          "spring green, orange red, orange."),
    &SetColored));
const OperatorRegistrar reg_set_rgb({"set_rgb", kChapter, "Style", "Set the display colours by red, green and blue.",
                                     "foundation",
                                     {InWindow(), InCtl("Red", "integer", "integer", "255", "0,64,128,192,255", "Red 0-255."),
                                      InCtl("Green", "integer", "integer", "0", "0,64,128,192,255", "Green 0-255."),
                                      InCtl("Blue", "integer", "integer", "0", "0,64,128,192,255", "Blue 0-255.")},
                                     &SetRgb});
const OperatorRegistrar reg_set_rgba({"set_rgba", kChapter, "Style",
                                      "Set the display colours by red, green, blue and alpha.", "foundation",
                                      {InWindow(), InCtl("Red", "integer", "integer", "255", "0,64,128,192,255", "Red 0-255."),
                                       InCtl("Green", "integer", "integer", "0", "0,64,128,192,255", "Green 0-255."),
                                       InCtl("Blue", "integer", "integer", "0", "0,64,128,192,255", "Blue 0-255."),
                                       InCtl("Alpha", "integer", "integer", "255", "0,64,128,192,255",
                                             "Opacity 0 (transparent) - 255 (opaque).")},
                                      &SetRgba});
const OperatorRegistrar reg_set_hsi({"set_hsi", kChapter, "Style",
                                     "Set the display colours by hue, saturation and intensity.", "foundation",
                                     {InWindow(), InCtl("Hue", "angle.rad", "real", "0.0", "0.0,1.0,2.0,3.0,4.0,5.0,6.0", "Hue in radians."),
                                      InCtl("Saturation", "integer", "integer", "255", "0,64,128,192,255", "Saturation 0-255."),
                                      InCtl("Intensity", "integer", "integer", "128", "0,64,128,192,255",
                                            "Intensity 0-255 (the mean of red, green and blue).")},
                                     &SetHsi});
const OperatorRegistrar reg_set_gray(Setter("set_gray", "Style", "Set gray display colours.",
                                            InCtl("GrayValues", "integer", "integer", "255", "0,64,128,192,255",
                                                  "Gray values 0-255."),
                                            &SetGray));
const OperatorRegistrar reg_get_rgb({"get_rgb", kChapter, "Style", "Get the display colours as red, green and blue.",
                                     "foundation",
                                     {InWindow(), OutCtl("Red", "integer", "integer", kColorsOut),
                                      OutCtl("Green", "integer", "integer", kColorsOut),
                                      OutCtl("Blue", "integer", "integer", kColorsOut)},
                                     &GetRgb});
const OperatorRegistrar reg_get_rgba({"get_rgba", kChapter, "Style",
                                      "Get the display colours as red, green, blue and alpha.", "foundation",
                                      {InWindow(), OutCtl("Red", "integer", "integer", kColorsOut),
                                       OutCtl("Green", "integer", "integer", kColorsOut),
                                       OutCtl("Blue", "integer", "integer", kColorsOut),
                                       OutCtl("Alpha", "integer", "integer", kColorsOut)},
                                      &GetRgba});
const OperatorRegistrar reg_get_hsi({"get_hsi", kChapter, "Style",
                                     "Get the display colours as hue, saturation and intensity.", "foundation",
                                     {InWindow(), OutCtl("Hue", "angle.rad", "real", kColorsOut),
                                      OutCtl("Saturation", "real", "real", kColorsOut),
                                      OutCtl("Intensity", "real", "real", kColorsOut)},
                                     &GetHsi});
const OperatorRegistrar reg_query_color({"query_color", kChapter, "Style", "Query the named display colours.",
                                         "foundation",
                                         {InWindow(), OutCtl("Colors", "string", "string", "Colour names.")},
                                         &QueryColor});
const OperatorRegistrar reg_query_colored({"query_colored", kChapter, "Style",
                                           "Query the numbers of colours for set_colored.", "foundation",
                                           {OutCtl("PossibleNumberOfColors", "integer", "integer", "3, 6 and 12.")},
                                           &QueryColored});
const OperatorRegistrar reg_set_draw(Setter("set_draw", "Style", "Define the region fill mode.",
                                            InCtl("Mode", "string", "string", "fill", "fill,margin",
                                                  "\"fill\" paints every pixel, \"margin\" the border only."),
                                            &SetDraw));
const OperatorRegistrar reg_get_draw(Getter("get_draw", "Style", "Get the region fill mode.",
                                            OutCtl("Mode", "string", "string", "\"fill\" or \"margin\"."), &GetDraw));
const OperatorRegistrar reg_set_contour_style(Setter(
    "set_contour_style", "Style", "Define the display of closed contours.",
    InCtl("Style", "string", "string", "stroke", "stroke,fill,stroke_and_fill", "How closed contours are drawn."),
    &SetContourStyle));
const OperatorRegistrar reg_get_contour_style(Getter("get_contour_style", "Style",
                                                     "Get the display of closed contours.",
                                                     OutCtl("Style", "string", "string", "Current style."),
                                                     &GetContourStyle));
const OperatorRegistrar reg_set_shape(Setter(
    "set_shape", "Style", "Define the shape in which regions are displayed.",
    InCtl("Shape", "string", "string", "original", "original,convex,outer_circle,inner_circle,rectangle1,rectangle2,ellipse",
          "The region itself or a shape derived from it."),
    &SetShape));
const OperatorRegistrar reg_get_shape(Getter("get_shape", "Style", "Get the region display shape.",
                                             OutCtl("DisplayShape", "string", "string", "Current shape."), &GetShape));
const OperatorRegistrar reg_query_shape({"query_shape", kChapter, "Style", "Query the region display shapes.",
                                         "foundation",
                                         {OutCtl("DisplayShape", "string", "string", "Shape names.")}, &QueryShape});
const OperatorRegistrar reg_set_lut(Setter("set_lut", "LUT", "Set the look-up table of gray images.",
                                           InCtl("LookUpTable", "string", "string", "default",
                                                 "default,linear,inverse,sqr,inv_sqr,cube,inv_cube,sqrt,inv_sqrt,"
                                                 "cubic_root,inv_cubic_root,color1,color2,color3,color4,change1,"
                                                 "change2,change3,three,six,twelve,twenty_four,rainbow,temperature,jet",
                                                 "Name of the table."),
                                           &SetLut));
const OperatorRegistrar reg_get_lut(Getter("get_lut", "LUT", "Get the look-up table of gray images.",
                                           OutCtl("LookUpTable", "string", "string", "Name of the table."), &GetLut));
const OperatorRegistrar reg_query_lut({"query_lut", kChapter, "LUT", "Query the look-up tables.", "foundation",
                                       {InWindow(), OutCtl("LookUpTable", "string", "string", "Table names.")},
                                       &QueryLut});
const OperatorRegistrar reg_set_line_width(Setter("set_line_width", "Style", "Define the line width.",
                                                  InCtl("Width", "real", "real", "1.0", "1.0,2.0,3.0,4.0,5.0,6.0,8.0,10.0",
                                                        "Width in window pixels (at least 1)."),
                                                  &SetLineWidth));
const OperatorRegistrar reg_get_line_width(Getter("get_line_width", "Style", "Get the line width.",
                                                  OutCtl("Width", "real", "real", "Width in window pixels."),
                                                  &GetLineWidth));
const OperatorRegistrar reg_set_line_style(Setter(
    "set_line_style", "Style", "Define a line pattern.",
    InCtl("Style", "integer", "integer", "[]", "[],4,2",
          "Pairs of drawn and skipped lengths in window pixels; the empty tuple draws solid lines."),
    &SetLineStyle));
const OperatorRegistrar reg_get_line_style(Getter("get_line_style", "Style", "Get the line pattern.",
                                                  OutCtl("Style", "integer", "integer", "Current pattern."),
                                                  &GetLineStyle));
const OperatorRegistrar reg_set_paint(Setter("set_paint", "Style", "Define the gray value output mode.",
                                             InCtl("Mode", "string", "mixed", "default",
                                                   "default,histogram,row,column,contourline",
                                                   "Mode name and its parameters: [\"default\"], [\"histogram\", "
                                                   "Row, Column, Scale], [\"row\", Row, Scale], [\"column\", Column, "
                                                   "Scale], [\"contourline\", Step, Colored]; a name alone keeps "
                                                   "the mode's last parameters."),
                                             &SetPaint));
const OperatorRegistrar reg_get_paint(Getter("get_paint", "Style", "Get the gray value output mode.",
                                             OutCtl("Mode", "string", "mixed",
                                                    "Current mode name with its parameters."),
                                             &GetPaint));
const OperatorRegistrar reg_set_font(Setter(
    "set_font", "Text", "Set the font of text output.",
    InCtl("Font", "string", "string", "mono-16", "mono-16,mono-12,sans-16,sans-12,serif-16,mono-16-bold",
          "\"family-size[-bold][-italic]\": a fontconfig family and the size in pixels."),
    &SetFont));
const OperatorRegistrar reg_get_font(Getter("get_font", "Text", "Get the font of text output.",
                                            OutCtl("Font", "string", "string", "Current font."), &GetFont));

}  // namespace
}  // namespace zarvik
