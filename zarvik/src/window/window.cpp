#include "window/window.h"

#include "system/system_params.h"
#include "window/luts.h"

namespace zarvik {

Window::Window(int32_t row_, int32_t col_, int32_t width_, int32_t height_, Rgba background_)
    : row(row_), col(col_), width(width_), height(height_), background(background_) {
  MakeLut(gc.lut, &gc.lut_table);
  part[0] = 0;
  part[1] = 0;
  part[2] = height - 1;
  part[3] = width - 1;
  params = {{"flush", "true"},          {"event_handling_on", "true"}, {"plot_quality", "medium"},
            {"display_axes", "true"},   {"display_grid", "true"},      {"pixel_grid_enable", "false"},
            {"pixel_grid_color", "#808080"}};
  SysValue stack_default;
  GetSystemParam("graphics_stack", &stack_default);
  params["graphics_stack"] = stack_default.empty() ? "false" : stack_default[0].s;
  params["background_color"] = ColorHex(background);
  Resize(width, height);
}

ViewTransform Window::View() const {
  ViewTransform v;
  v.row1 = part[0];
  v.col1 = part[1];
  v.zoom_row = height / (part[2] - part[0] + 1);
  v.zoom_col = width / (part[3] - part[1] + 1);
  v.width = width;
  v.height = height;
  return v;
}

void Window::Clear() { back.setTo(cv::Scalar(background.b, background.g, background.r, 255)); }

void Window::Resize(int32_t new_width, int32_t new_height) {
  width = new_width;
  height = new_height;
  back.create(height, width, CV_8UC4);
  Clear();
  front = back.clone();
  for (cv::Mat& p : planes) p.release();
}

void Window::Flush() {
  // A dumped image may still share the visible picture: then it gets a new
  // buffer instead of being overwritten.
  if (front.u && front.u->refcount > 1)
    front = back.clone();
  else
    back.copyTo(front);
}

bool Window::FlushEnabled() const {
  if (!Param("flush")) return false;
  SysValue v;
  GetSystemParam("flush_graphic", &v);
  return v.empty() || v[0].s == "true";
}

bool Window::Param(const std::string& name) const {
  auto it = params.find(name);
  return it != params.end() && it->second == "true";
}

void Window::Release() {
  back.release();
  front.release();
  for (cv::Mat& p : planes) p.release();
  stack.clear();
}

}  // namespace zarvik
