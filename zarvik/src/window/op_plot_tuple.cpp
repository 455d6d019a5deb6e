// plot_tuple: a function given by value tuples drawn as a chart.
#include "window/canvas.h"
#include "window/window_access.h"
#include "window/window_params.h"

#include <zarvik/ztuple.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace zarvik {
namespace {

struct PlotRequest {
  std::vector<double> x, y;
  std::string x_label, y_label;
  Rgba color{255, 255, 255, 255};
  bool color_set = false;
  Rgba axes_color{255, 255, 255, 255};
  std::string style = "line";
  std::map<std::string, double> limits;  // start_x, end_x, start_y, end_y
  double ticks_x = 0, ticks_y = 0;       // 0: chosen from the range
  bool grid_x = false, grid_y = false;
};

Zerror ReadPlotRequest(const OpCall& call, PlotRequest* p) {
  Zerror err = call.GetReals(1, &p->x);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetReals(2, &p->y)) != Z_MSG_TRUE) return err;
  if (p->x.empty()) {
    for (size_t i = 0; i < p->y.size(); ++i) p->x.push_back(static_cast<double>(i));
  }
  if (p->x.size() != p->y.size()) return OpCall::WrongCount(2);
  if ((err = call.GetString(3, &p->x_label)) != Z_MSG_TRUE) return err;
  if ((err = call.GetString(4, &p->y_label)) != Z_MSG_TRUE) return err;
  std::string color;
  if ((err = call.GetString(5, &color)) != Z_MSG_TRUE) return err;
  if (!color.empty()) {
    if (!ParseColor(color, &p->color)) return OpCall::WrongValue(5);
    p->color_set = true;
  }
  std::vector<std::string> names;
  if ((err = call.GetStrings(6, &names)) != Z_MSG_TRUE) return err;
  const Zctuple& values = call.InCtrl(7);
  if (static_cast<size_t>(values.length) != names.size()) return OpCall::WrongCount(7);
  for (size_t k = 0; k < names.size(); ++k) {
    const Zcpar v = ZctGetCPar(&values, static_cast<Zlong>(k));
    const bool number = v.type == Z_TYPE_INT || v.type == Z_TYPE_REAL;
    const double d = v.type == Z_TYPE_INT ? static_cast<double>(v.par.l) : v.par.d;
    const std::string s = v.type == Z_TYPE_STRING ? v.par.s : "";
    const std::string& n = names[k];
    if (n == "start_x" || n == "end_x" || n == "start_y" || n == "end_y") {
      if (!number) return OpCall::WrongValue(7);
      p->limits[n] = d;
    } else if (n == "ticks_x" || n == "ticks_y") {
      if (!number || d <= 0) return OpCall::WrongValue(7);
      (n == "ticks_x" ? p->ticks_x : p->ticks_y) = d;
    } else if (n == "grid_x" || n == "grid_y") {
      if (s != "none" && s != "min_max_origin" && !number) return OpCall::WrongValue(7);
      (n == "grid_x" ? p->grid_x : p->grid_y) = s != "none";
    } else if (n == "axes_color") {
      if (!ParseColor(s, &p->axes_color)) return OpCall::WrongValue(7);
    } else if (n == "style") {
      if (s != "line" && s != "filled" && s != "cross") return OpCall::WrongValue(7);
      p->style = s;
    } else {
      return OpCall::WrongValue(6);
    }
  }
  return Z_MSG_TRUE;
}

// A tick step of 1, 2 or 5 times a power of ten giving about five ticks.
double NiceStep(double range) {
  if (!(range > 0)) return 1;
  const double raw = range / 5, p = std::pow(10.0, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0})
    if (raw <= m * p) return m * p;
  return 10 * p;
}

std::string Label(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

void DrawPlot(Window& w, const PlotRequest& p) {
  w.Clear();
  Canvas c(w.back, w.View());
  FontSpec font;
  ParseFont(w.gc.font, &font);
  font.size = std::min(font.size, 14.0);
  c.SetFont(font);
  const double text_h = c.Measure("0").height;
  const double left = 60, right = 20, top = 20, bottom = 30 + text_h;
  const double pw = std::max(1.0, w.width - left - right), ph = std::max(1.0, w.height - top - bottom);
  auto lim = [&](const char* name, double fallback) {
    auto it = p.limits.find(name);
    return it == p.limits.end() ? fallback : it->second;
  };
  const auto [xmin_it, xmax_it] = std::minmax_element(p.x.begin(), p.x.end());
  const auto [ymin_it, ymax_it] = std::minmax_element(p.y.begin(), p.y.end());
  double x0 = lim("start_x", p.x.empty() ? 0 : *xmin_it), x1 = lim("end_x", p.x.empty() ? 1 : *xmax_it);
  double y0 = lim("start_y", p.y.empty() ? 0 : *ymin_it), y1 = lim("end_y", p.y.empty() ? 1 : *ymax_it);
  if (x1 <= x0) x1 = x0 + 1;
  if (y1 <= y0) y1 = y0 + 1;
  auto wx = [&](double x) { return left + (x - x0) / (x1 - x0) * pw; };
  auto wy = [&](double y) { return top + ph - (y - y0) / (y1 - y0) * ph; };

  c.SetColor(p.axes_color);
  c.SetPen(1, {});
  c.WinLine(top + ph, left, top + ph, left + pw);
  c.WinLine(top, left, top + ph, left);
  const double sx = p.ticks_x > 0 ? p.ticks_x : NiceStep(x1 - x0);
  const double sy = p.ticks_y > 0 ? p.ticks_y : NiceStep(y1 - y0);
  for (double t = std::ceil(x0 / sx) * sx; t <= x1 + 1e-9 * sx; t += sx) {
    c.WinLine(top + ph, wx(t), top + ph + 4, wx(t));
    if (p.grid_x) c.WinLine(top, wx(t), top + ph, wx(t));
    const std::string l = Label(t);
    c.Text(top + ph + 6, wx(t) - c.Measure(l).width / 2, l);
  }
  for (double t = std::ceil(y0 / sy) * sy; t <= y1 + 1e-9 * sy; t += sy) {
    c.WinLine(wy(t), left - 4, wy(t), left);
    if (p.grid_y) c.WinLine(wy(t), left, wy(t), left + pw);
    const std::string l = Label(t);
    c.Text(wy(t) - text_h / 2, left - 6 - c.Measure(l).width, l);
  }
  c.Text(w.height - text_h - 2, left + pw - c.Measure(p.x_label).width, p.x_label);
  c.Text(2, 4, p.y_label);

  c.SetColor(p.color_set ? p.color : w.gc.colors[0]);
  c.SetPen(w.gc.line_width, w.gc.line_style);
  if (p.style == "cross") {
    for (size_t i = 0; i < p.x.size(); ++i) {
      c.WinLine(wy(p.y[i]) - 3, wx(p.x[i]) - 3, wy(p.y[i]) + 3, wx(p.x[i]) + 3);
      c.WinLine(wy(p.y[i]) - 3, wx(p.x[i]) + 3, wy(p.y[i]) + 3, wx(p.x[i]) - 3);
    }
    return;
  }
  std::vector<double> rows, cols;
  for (size_t i = 0; i < p.x.size(); ++i) {
    rows.push_back(wy(p.y[i]));
    cols.push_back(wx(p.x[i]));
  }
  if (p.style == "filled" && !rows.empty()) {
    rows.push_back(wy(y0));
    cols.push_back(cols.back());
    rows.push_back(wy(y0));
    cols.push_back(cols.front());
  }
  // The canvas maps image coordinates; the chart is laid out in window
  // pixels, so the points go through a window-pixel polyline.
  for (size_t i = 1; i < rows.size() && p.style == "line"; ++i)
    c.WinLine(rows[i - 1], cols[i - 1], rows[i], cols[i]);
  if (p.style == "filled") {
    ViewTransform identity;
    identity.row1 = -0.5;
    identity.col1 = -0.5;
    identity.width = w.width;
    identity.height = w.height;
    Canvas filled(w.back, identity);
    filled.SetColor(p.color_set ? p.color : w.gc.colors[0]);
    filled.Polyline(rows, cols, true);
    filled.Fill();
  }
}

Zerror PlotTuple(OpCall& call) {
  PlotRequest p;
  Zerror err = ReadPlotRequest(call, &p);
  if (err != Z_MSG_TRUE) return err;
  return WithWindow(call, 0, WindowUse::Draw, [&](Window& w) {
    w.stack.clear();
    DrawPlot(w, p);
    return Z_MSG_TRUE;
  });
}

const OperatorRegistrar reg_plot_tuple({
    "plot_tuple", "Graphics", "Output", "Plot a function given by tuples.", "foundation",
    {InWindow(), InCtl("XValues", "number", "real", "[]", "", "X values ([] = 0, 1, 2, ...)."),
     InCtl("YValues", "number", "real", "[]", "", "Y values, one per X value."),
     InCtl("XLabel", "string", "string", "x", "", "Label of the x axis."),
     InCtl("YLabel", "string", "string", "y", "", "Label of the y axis."),
     InCtl("Color", "string", "string", "white", kColorValues, "Colour of the function ('' = the window's colour)."),
     InCtl("GenParamNames", "attribute.name", "string", "[]",
           "axes_color,ticks_x,ticks_y,grid_x,grid_y,start_x,end_x,start_y,end_y,style",
           "Chart options: axis colour, tick distances, grids ('none' or on), visible ranges, 'line', 'filled' "
           "or 'cross'."),
     InCtl("GenParamValues", "attribute.value", "string", "[]", "", "Values of the options.")},
    &PlotTuple});

}  // namespace
}  // namespace zarvik
