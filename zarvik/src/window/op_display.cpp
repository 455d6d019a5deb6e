// Displaying objects, rectangles, clearing and flushing windows.
#include "window/canvas.h"
#include "window/display.h"
#include "window/window_access.h"
#include "window/window_params.h"

namespace zarvik {
namespace {

Zerror Display(OpCall& call, DisplayKind kind) {
  ObjectList objects;
  Zerror err = GetInObjects(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  return WithWindow(call, 0, WindowUse::Draw, [&](Window& w) { return DisplayObjects(w, objects, kind); });
}

Zerror DispObj(OpCall& call) { return Display(call, DisplayKind::Any); }
Zerror DispImage(OpCall& call) { return Display(call, DisplayKind::Image); }
Zerror DispColor(OpCall& call) { return Display(call, DisplayKind::Color); }
Zerror DispRegion(OpCall& call) { return Display(call, DisplayKind::Region); }
Zerror DispXld(OpCall& call) { return Display(call, DisplayKind::Xld); }

// Rectangles through the corner pixels' centres: margins are lines through
// them, filled rectangles cover the corner pixels. A rectangle with
// Row2 < Row1 or Column2 < Column1 covers no pixel (but the window still
// flushes).
Zerror DispRectangle1(OpCall& call) {
  std::vector<double> v[4];
  size_t n = 0;
  for (int i = 0; i < 4; ++i) {
    Zerror err = call.GetReals(i + 1, &v[i]);
    if (err != Z_MSG_TRUE) return err;
    n = std::max(n, v[i].size());
  }
  for (int i = 0; i < 4; ++i) {
    if (v[i].size() == 1) v[i].assign(n, v[i][0]);
    if (v[i].size() != n) return OpCall::WrongCount(i + 1);
  }
  return WithWindow(call, 0, WindowUse::Draw, [&](Window& w) {
    Canvas canvas(w.back, w.View());
    const GraphicsContext& gc = w.gc;
    canvas.SetPen(gc.line_width, gc.line_style);
    for (size_t k = 0; k < n; ++k) {
      if (v[2][k] < v[0][k] || v[3][k] < v[1][k]) continue;
      canvas.SetColor(gc.colors[k % gc.colors.size()]);
      if (gc.draw == DrawMode::Fill) {
        canvas.Rectangle(v[0][k] - 0.5, v[1][k] - 0.5, v[2][k] + 0.5, v[3][k] + 0.5);
        canvas.Fill();
      } else {
        canvas.Rectangle(v[0][k], v[1][k], v[2][k], v[3][k]);
        canvas.Stroke();
      }
    }
    return Z_MSG_TRUE;
  });
}

Zerror ClearWindow(OpCall& call) {
  return WithWindow(call, 0, WindowUse::Draw, [](Window& w) {
    w.Clear();
    w.stack.clear();
    return Z_MSG_TRUE;
  });
}

Zerror FlushBuffer(OpCall& call) {
  return WithWindow(call, 0, WindowUse::Flush, [](Window&) { return Z_MSG_TRUE; });
}

constexpr const char* kChapter = "Graphics";

OperatorSpec Disp(const char* name, const char* shortd, const char* sem, const char* desc, OperatorFunction fn) {
  return {name, kChapter, "Output", shortd, "foundation", {InObj("Object", sem, desc), InWindow()}, fn};
}

const OperatorRegistrar reg_disp_obj(Disp("disp_obj", "Display iconic objects.", "object",
                                          "Images, regions and XLD objects; regions and contours take the display "
                                          "colours in turn.",
                                          &DispObj));
const OperatorRegistrar reg_disp_image(Disp("disp_image", "Display gray value images.", "image",
                                            "Images; the first channel is shown through the look-up table.",
                                            &DispImage));
const OperatorRegistrar reg_disp_color(Disp("disp_color", "Display colour images.", "image",
                                            "Images of three channels (red, green, blue) or one channel.",
                                            &DispColor));
const OperatorRegistrar reg_disp_region(Disp("disp_region", "Display regions.", "region",
                                             "Regions, drawn with the fill mode, shape and colours of the window.",
                                             &DispRegion));
const OperatorRegistrar reg_disp_xld(Disp("disp_xld", "Display XLD objects.", "xld",
                                          "Contours, polygons or parallels.", &DispXld));

const OperatorRegistrar reg_disp_rectangle1({
    "disp_rectangle1", kChapter, "Output", "Display rectangles parallel to the coordinate axes.", "foundation",
    {InWindow(), InCtl("Row1", "rectangle.origin.y", "real", "16.0", "0.0,64.0,128.0", "Upper row."),
     InCtl("Column1", "rectangle.origin.x", "real", "16.0", "0.0,64.0,128.0", "Left column."),
     InCtl("Row2", "rectangle.corner.y", "real", "48.0", "64.0,128.0,256.0", "Lower row."),
     InCtl("Column2", "rectangle.corner.x", "real", "80.0", "64.0,128.0,256.0", "Right column.")},
    &DispRectangle1});

const OperatorRegistrar reg_clear_window({"clear_window", kChapter, "Output",
                                          "Fill a window with its background colour.", "foundation",
                                          {InWindow()}, &ClearWindow});

const OperatorRegistrar reg_flush_buffer({"flush_buffer", kChapter, "Output",
                                          "Show what was drawn into a window since the last flush.", "foundation",
                                          {InWindow()}, &FlushBuffer});

}  // namespace
}  // namespace zarvik
