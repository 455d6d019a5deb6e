// dev_set_lut, dev_set_color, dev_set_colored, dev_set_shape,
// dev_set_line_width and dev_set_draw: one display parameter for the
// current graphics windows. The library window is asked first; only a
// value it accepts goes into the window's and the default contexts.

#include "devops/ZuiDevOperatorHandler.h"

#include "client/mainwindow/ZuiMainWnd.h"
#include "devops/ZuiDevParamCheck.h"
#include "gui/ZuiLibraryCall.h"

#include <zarvik/ztuple.h>

#include <functional>

using namespace ZuiDevParamCheck;

namespace {
using ContextSetter = std::function<void(ZuiObjGraphicsContext &)>;

/// Sets the value through the library operator `op` on every current
/// window; the first refusal is the result and later windows keep theirs.
int ApplyToWindows(const QList<ZuiGraphicsWnd *> &windows, const char *op, const ZenTuple &value,
                   const ContextSetter &store) {
  for (ZuiGraphicsWnd *window : windows) {
    const ZenTuple handle = window->GetWindowHandle();
    const int status = CallLibraryOperator(op, {}, {&handle, &value});
    if (status != 2)
      return status;
    store(window->GetGraphicsContext());
    if (ZuiGraphicsContext *defaults = ZuiGraphicsContext::CreateDefault())
      store(*defaults);
  }
  return 2;
}

/// The current windows, or empty when there is nothing to set (the
/// parameter is then not checked).
QList<ZuiGraphicsWnd *> Targets() {
  ZuiMainWnd *main = ZuiMainWnd::Instance();
  if (!main || !main->GetActiveGraphicsWnd())
    return {};
  return main->GetActiveGraphicsWnds();
}

void RequireOneString(const Zctuple &in, const char *name, const char *countFormat, const char *typeFormat) {
  RequireOneValue(in, 1, name, countFormat);
  if (ElemType(in, 0) != Z_TYPE_STRING)
    ThrowWrongType(1, name, typeFormat);
}

void RequireOneInteger(const Zctuple &in, const char *name, const char *format) {
  RequireOneValue(in, 1, name, format);
  if (ElemType(in, 0) != Z_TYPE_INT)
    ThrowWrongType(1, name, format);
}

int SetString(const Zctuple *in, const char *name, const char *countFormat, const char *typeFormat, const char *op,
              void (*store)(ZuiObjGraphicsContext &, const std::string &)) {
  const QList<ZuiGraphicsWnd *> windows = Targets();
  if (windows.isEmpty())
    return 2;
  RequireOneString(in[0], name, countFormat, typeFormat);
  const std::string value = ZctGetS(&in[0], 0, 0);
  return ApplyToWindows(windows, op, ZenTuple(value), [&](ZuiObjGraphicsContext &gc) { store(gc, value); });
}
} // namespace

int ZuiDevOperatorHandler::DevSetLut(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  return SetString(in, "LutName", "Input parameter %d ('%s') must evaluate to one value",
                   "Input parameter %d ('%s') must be a lut string", "set_lut",
                   [](ZuiObjGraphicsContext &gc, const std::string &v) {
                     if (auto *window = dynamic_cast<ZuiGraphicsContext *>(&gc))
                       window->SetLut(v);
                   });
}

int ZuiDevOperatorHandler::DevSetShape(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  const char *format = "Input parameter %d ('%s') must evaluate to one string value that defines the region shape";
  return SetString(in, "Shape", format, format, "set_shape",
                   [](ZuiObjGraphicsContext &gc, const std::string &v) { gc.SetShape(v); });
}

int ZuiDevOperatorHandler::DevSetDraw(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  const char *format = "Input parameter %d ('%s') must evaluate to one string value that defines the draw mode";
  return SetString(in, "DrawMode", format, format, "set_draw",
                   [](ZuiObjGraphicsContext &gc, const std::string &v) { gc.SetDraw(v); });
}

int ZuiDevOperatorHandler::DevSetColor(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  const QList<ZuiGraphicsWnd *> windows = Targets();
  if (windows.isEmpty())
    return 2;
  const char *format = "Input parameter %d ('%s') must contain one or more color names";
  if (in[0].length < 1)
    ThrowWrongCount(1, "ColorName", format);
  for (Zlong i = 0; i < in[0].length; ++i)
    if (ElemType(in[0], i) != Z_TYPE_STRING)
      ThrowWrongType(1, "ColorName", format);
  const ZenTuple colors(in[0]);
  return ApplyToWindows(windows, "set_color", colors,
                        [&](ZuiObjGraphicsContext &gc) { gc.SetColors(colors, true); });
}

int ZuiDevOperatorHandler::DevSetColored(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  const QList<ZuiGraphicsWnd *> windows = Targets();
  if (windows.isEmpty())
    return 2;
  RequireOneInteger(in[0], "NumColors",
                    "Input parameter %d ('%s') must evaluate to one numeric value that defines the number of "
                    "colors");
  const Zlong n = ZctGetL(&in[0], 0, 0);
  return ApplyToWindows(windows, "set_colored", ZenTuple(1, n),
                        [&](ZuiObjGraphicsContext &gc) { gc.SetColored(n, true); });
}

int ZuiDevOperatorHandler::DevSetLineWidth(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  const QList<ZuiGraphicsWnd *> windows = Targets();
  if (windows.isEmpty())
    return 2;
  RequireOneInteger(in[0], "LineWidth", "Input parameter %d ('%s') must evaluate to one integer value");
  const Zlong width = ZctGetL(&in[0], 0, 0);
  return ApplyToWindows(windows, "set_line_width", ZenTuple(1, width),
                        [&](ZuiObjGraphicsContext &gc) { gc.SetLineWidth(width); });
}

int ZuiDevOperatorHandler::DevSetContourStyle(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  const char *format = "Input parameter %d ('%s') must evaluate to one string value that defines the contour style";
  return SetString(in, "Style", format, format, "set_contour_style",
                   [](ZuiObjGraphicsContext &gc, const std::string &v) { gc.mContourStyle = v; });
}

int ZuiDevOperatorHandler::DevSetPaint(const Zobject *, Zobject *, const Zctuple *in, Zctuple *) {
  // No checks of its own: the library judges the whole tuple.
  const QList<ZuiGraphicsWnd *> windows = Targets();
  if (windows.isEmpty())
    return 2;
  const ZenTuple paint(in[0]);
  return ApplyToWindows(windows, "set_paint", paint, [&](ZuiObjGraphicsContext &gc) {
    if (auto *window = dynamic_cast<ZuiGraphicsContext *>(&gc))
      window->SetPaint(paint);
  });
}
