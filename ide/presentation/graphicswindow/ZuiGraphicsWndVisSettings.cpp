// The display parameters of a graphics window as the visualisation menu,
// the program's dev_set_* operators and the parameter editor change them:
// set on the library window first, then kept in step in three contexts
// (the default one that new windows copy, the window's own and, when asked,
// the newest displayed object's), announced and recorded.

#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/ZuiCodeText.h"
#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "gui/ZuiLibraryCall.h"
#include "utilities/library/ZenZarvik.h"

#include <QColor>

namespace {
std::string Quoted(const std::string &text) { return ZuiQuotedText(text); }
} // namespace

int ZuiGraphicsWnd::ApplyDisplayParameter(
    const char *op, const ZenTuple &value, const ZenTuple *second, bool applyToCurrent,
    const std::function<void(ZuiObjGraphicsContext &)> &change, int code, const char *lineOp,
    const std::string &lineText) {
  const ZenTuple window = GetWindowHandle();
  std::vector<const Zctuple *> arguments{&window, &value};
  if (second)
    arguments.push_back(second);
  const int result = CallLibraryOperator(op, {}, arguments);
  if (result != Z_MSG_TRUE)
    return result;
  change(*ZuiGraphicsContext::CreateDefault());
  change(mGc);
  if (applyToCurrent)
    if (ZuiZObjEntry *entry = GetLastEntry(true))
      change(entry->mContext);
  NotifyChange(code);
  if (lineOp && ZuiGraphicsWndLink::IsRecording())
    InsertGeneratedCodeLine(lineOp, 2, lineText);
  return Z_MSG_TRUE;
}

int ZuiGraphicsWnd::SetColored(Zlong colored, bool applyToCurrent) {
  return ApplyDisplayParameter(
      "set_colored", IntTuple(colored), nullptr, applyToCurrent,
      [colored](ZuiObjGraphicsContext &gc) { gc.SetColored(colored, true); }, 2051,
      "dev_set_colored", std::to_string(colored));
}

int ZuiGraphicsWnd::SetColor(const ZenTuple &colors, bool applyToCurrent) {
  return ApplyDisplayParameter(
      "set_color", colors, nullptr, applyToCurrent,
      [&colors](ZuiObjGraphicsContext &gc) { gc.SetColors(colors, true); }, 2052, "dev_set_color",
      Quoted(ZuiFirstElementText(colors)));
}

int ZuiGraphicsWnd::SetColorFromList(const ZenTuple &colors, bool applyToCurrent) {
  return ApplyDisplayParameter(
      "set_color", colors, nullptr, applyToCurrent,
      [&colors](ZuiObjGraphicsContext &gc) { gc.SetColorList(colors, true); }, 2053,
      "dev_set_color", ZuiTupleLiteral(colors));
}

int ZuiGraphicsWnd::SetLineWidth(Zlong width, bool applyToCurrent) {
  return ApplyDisplayParameter(
      "set_line_width", IntTuple(width), nullptr, applyToCurrent,
      [width](ZuiObjGraphicsContext &gc) { gc.SetLineWidth(width); }, 2058, "dev_set_line_width",
      std::to_string(width));
}

int ZuiGraphicsWnd::SetDraw(const std::string &mode, bool applyToCurrent) {
  return ApplyDisplayParameter(
      "set_draw", ZenTuple(mode.c_str()), nullptr, applyToCurrent,
      [&mode](ZuiObjGraphicsContext &gc) { gc.SetDraw(mode); }, 2054, "dev_set_draw", Quoted(mode));
}

int ZuiGraphicsWnd::SetContourStyle(const std::string &style, bool applyToCurrent) {
  return ApplyDisplayParameter(
      "set_contour_style", ZenTuple(style.c_str()), nullptr, applyToCurrent,
      [&style](ZuiObjGraphicsContext &gc) { gc.mContourStyle = style; }, 2055,
      "dev_set_contour_style", Quoted(style));
}

int ZuiGraphicsWnd::SetShape(const std::string &shape, bool applyToCurrent) {
  return ApplyDisplayParameter(
      "set_shape", ZenTuple(shape.c_str()), nullptr, applyToCurrent,
      [&shape](ZuiObjGraphicsContext &gc) { gc.SetShape(shape); }, 2056, "dev_set_shape",
      Quoted(shape));
}

int ZuiGraphicsWnd::SetLut(const std::string &lut) {
  // The look-up table belongs to windows: entries keep none.
  ZuiGraphicsContext *defaults = ZuiGraphicsContext::CreateDefault();
  return ApplyDisplayParameter(
      "set_lut", ZenTuple(lut.c_str()), nullptr, false,
      [&](ZuiObjGraphicsContext &gc) {
        if (&gc == defaults || &gc == &mGc)
          static_cast<ZuiGraphicsContext &>(gc).SetLut(lut);
      },
      2059, "dev_set_lut", Quoted(lut));
}

int ZuiGraphicsWnd::SetPixelGrid(bool on, bool applyToCurrent) {
  const char *value = on ? "true" : "false";
  const ZenTuple name("pixel_grid_enable"), text(value);
  return ApplyDisplayParameter(
      "set_window_param", name, &text, applyToCurrent,
      [value](ZuiObjGraphicsContext &gc) { gc.SetDisplayPixelGrid(value); }, 2071, nullptr, "");
}

int ZuiGraphicsWnd::SetPixelGridColor(const QColor &color, bool applyToCurrent) {
  const std::string value = color.name().toStdString();
  const ZenTuple name("pixel_grid_color"), text(value.c_str());
  return ApplyDisplayParameter(
      "set_window_param", name, &text, applyToCurrent,
      [&value](ZuiObjGraphicsContext &gc) { gc.mPixelGridColor = value; }, 2072, nullptr, "");
}

int ZuiGraphicsWnd::DumpWindowToFile(const QString &fileName, const char *device) {
  const ZenTuple window = GetWindowHandle();
  const ZenTuple deviceTuple = TextTuple(device);
  const QByteArray utf8 = fileName.toUtf8();
  const ZenTuple file = TextTuple(utf8.constData());
  ZenZarvik::SetUtf8EncodingGuard utf8Names;
  return CallLibraryOperator("dump_window", {}, {&window, &deviceTuple, &file});
}

int ZuiGraphicsWnd::SetPart(Zlong row1, Zlong column1, Zlong row2, Zlong column2) {
  return mZarvikWdg ? mZarvikWdg->SetPart(row1, column1, row2, column2) : 1;
}

void ZuiGraphicsWnd::SetGraphicsContextAndDefault(const ZuiGraphicsContext &context,
                                                  bool applyToCurrent) {
  *ZuiGraphicsContext::CreateDefault() = context;
  ApplyGraphicsContext(context, applyToCurrent);
}
