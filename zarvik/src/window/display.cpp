#include "window/display.h"

#include "window/canvas.h"
#include "window/render_image.h"
#include "window/render_paint.h"
#include "window/render_region.h"

#include <zarvik/zerror.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <memory>

namespace zarvik {
namespace {

constexpr Zerror kWrongObject = Z_ERR_ICONIC_BASE + 1;

bool KindAccepts(DisplayKind kind, const IconicObject& o) {
  switch (kind) {
    case DisplayKind::Any: return true;
    case DisplayKind::Image:
    case DisplayKind::Color: return o.IsImage();
    case DisplayKind::Region: return o.IsRegion();
    case DisplayKind::Xld: return o.IsXld();
  }
  return false;
}

void StrokeOrFill(Canvas& canvas, bool fill) {
  if (fill)
    canvas.Fill();
  else
    canvas.Stroke();
}

// Pixel centres of a region's boundary runs (enough for hulls and circles).
std::vector<cv::Point2f> RunEnds(const Region& region) {
  std::vector<cv::Point2f> pts;
  for (const Run& r : region.runs()) {
    pts.emplace_back(static_cast<float>(r.cb), static_cast<float>(r.row));
    pts.emplace_back(static_cast<float>(r.ce), static_cast<float>(r.row));
  }
  return pts;
}

void DrawRegionShape(Canvas& canvas, const Region& region, const std::string& shape, bool fill) {
  if (region.Empty()) return;
  if (shape == "rectangle1") {
    const BoundingBox b = region.Bounds();
    canvas.Rectangle(b.row1 - 0.5, b.col1 - 0.5, b.row2 + 0.5, b.col2 + 0.5);
  } else if (shape == "convex") {
    std::vector<cv::Point2f> hull;
    cv::convexHull(RunEnds(region), hull);
    std::vector<double> rows, cols;
    for (const auto& p : hull) {
      rows.push_back(p.y);
      cols.push_back(p.x);
    }
    canvas.Polyline(rows, cols, true);
  } else if (shape == "outer_circle") {
    cv::Point2f c;
    float radius = 0;
    cv::minEnclosingCircle(RunEnds(region), c, radius);
    canvas.Ellipse(c.y, c.x, 0, radius, radius);
  } else if (shape == "inner_circle") {
    const BoundingBox b = region.Bounds();
    // The mask has a free frame of one pixel so that the border counts as outside.
    cv::Mat mask = region.ToMask(b.row2 - b.row1 + 3, b.col2 - b.col1 + 3, b.row1 - 1, b.col1 - 1), dist;
    cv::distanceTransform(mask, dist, cv::DIST_L2, cv::DIST_MASK_PRECISE);
    double best = 0;
    cv::Point at;
    cv::minMaxLoc(dist, nullptr, &best, nullptr, &at);
    canvas.Ellipse(at.y + b.row1 - 1, at.x + b.col1 - 1, 0, best - 0.5, best - 0.5);
  } else if (shape == "rectangle2") {
    const cv::RotatedRect r = cv::minAreaRect(RunEnds(region));
    cv::Point2f corners[4];
    r.points(corners);
    std::vector<double> rows, cols;
    for (const auto& p : corners) {
      rows.push_back(p.y);
      cols.push_back(p.x);
    }
    canvas.Polyline(rows, cols, true);
  } else if (shape == "ellipse") {
    // The ellipse with the region's area and second moments.
    const RegionMoments m = region.Moments();
    double row, col;
    region.Center(&row, &col);
    const double mean = (m.m20 + m.m02) / 2, diff = std::sqrt(std::pow((m.m20 - m.m02) / 2, 2) + m.m11 * m.m11);
    const double ra = 2 * std::sqrt(std::max(0.0, mean + diff)), rb = 2 * std::sqrt(std::max(0.0, mean - diff));
    const double phi = -0.5 * std::atan2(2 * m.m11, m.m02 - m.m20);
    canvas.Ellipse(row, col, phi, ra, rb);
  }
  StrokeOrFill(canvas, fill);
}

void DrawXld(Canvas& canvas, const IconicObject& o, const GraphicsContext& gc) {
  auto draw = [&](const std::vector<double>& rows, const std::vector<double>& cols, bool closed) {
    canvas.Polyline(rows, cols, closed);
    if (closed && gc.contour_style != ContourStyle::Stroke) {
      if (gc.contour_style == ContourStyle::StrokeAndFill) {
        canvas.FillPreserve();
        canvas.Stroke();
      } else {
        canvas.Fill();
      }
    } else {
      canvas.Stroke();
    }
  };
  if (o.IsContour()) {
    const XldContour& c = o.AsContour();
    draw(c.rows, c.cols, c.Closed());
  } else if (o.IsPolygon()) {
    draw(o.AsPolygon().rows, o.AsPolygon().cols, false);
  } else if (o.IsParallels()) {
    draw(o.AsParallels().first.rows, o.AsParallels().first.cols, false);
    draw(o.AsParallels().second.rows, o.AsParallels().second.cols, false);
  }
}

Zerror DrawAll(Window& w, const ObjectList& objects, DisplayKind kind, const GraphicsContext& gc) {
  const ViewTransform view = w.View();
  std::unique_ptr<Canvas> canvas;  // made on first use: images and regions need none
  auto get_canvas = [&]() -> Canvas& {
    if (!canvas) canvas = std::make_unique<Canvas>(w.back, view);
    return *canvas;
  };
  const bool fill = gc.draw == DrawMode::Fill;
  for (size_t i = 0; i < objects.size(); ++i) {
    const IconicObject& o = *objects[i];
    const Rgba color = gc.colors[i % gc.colors.size()];
    if (o.IsImage() && gc.paint.current != PaintKind::Default) {
      if (!DrawPainted(w.back, view, o.AsImage(), gc.paint, gc.lut_table, PaintPen{color, gc.line_width, gc.line_style}))
        return kWrongObject;
    } else if (o.IsImage()) {
      if (!DrawImage(w.back, view, o.AsImage(), gc.lut_table, kind == DisplayKind::Image)) return kWrongObject;
    } else if (o.IsRegion()) {
      if (gc.shape != "original") {
        Canvas& c = get_canvas();
        c.SetColor(color);
        c.SetPen(gc.line_width, gc.line_style);
        DrawRegionShape(c, o.AsRegion(), gc.shape, fill);
      } else if (fill) {
        FillRegion(w.back, view, o.AsRegion(), color);
      } else {
        MarginRegion(w.back, view, o.AsRegion(), color, gc.line_width);
      }
    } else {
      Canvas& c = get_canvas();
      c.SetColor(color);
      c.SetPen(gc.line_width, gc.line_style);
      DrawXld(c, o, gc);
    }
  }
  return Z_MSG_TRUE;
}

// Lines along the pixel borders once pixels are large enough to tell apart
// ("pixel_grid_enable").
void DrawPixelGrid(Window& w) {
  const ViewTransform view = w.View();
  if (!w.Param("pixel_grid_enable") || view.zoom_row < 8 || view.zoom_col < 8) return;
  Rgba color{128, 128, 128, 255};
  ParseColor(w.params["pixel_grid_color"], &color);
  const cv::Scalar bgra(color.b, color.g, color.r, 255);
  for (double r = std::ceil(view.row1); view.FirstWinRow(r) < view.height; ++r) {
    const int64_t y = view.FirstWinRow(r);
    if (y >= 0) w.back.row(static_cast<int>(y)).setTo(bgra);
  }
  for (double c = std::ceil(view.col1); view.FirstWinCol(c) < view.width; ++c) {
    const int64_t x = view.FirstWinCol(c);
    if (x >= 0) w.back.col(static_cast<int>(x)).setTo(bgra);
  }
}

}  // namespace

const std::vector<std::string>& ShapeNames() {
  static const std::vector<std::string> names = {"original",     "convex",     "outer_circle", "inner_circle",
                                                 "rectangle1",   "rectangle2", "ellipse"};
  return names;
}

Zerror DisplayObjects(Window& window, const ObjectList& objects, DisplayKind kind) {
  for (const ObjectPtr& o : objects)
    if (!KindAccepts(kind, *o) || (kind == DisplayKind::Color && o->AsImage().NumChannels() < 3 &&
                                   o->AsImage().NumChannels() != 1))
      return kWrongObject;
  Zerror err = DrawAll(window, objects, kind, window.gc);
  if (err == Z_MSG_TRUE) DrawPixelGrid(window);
  if (err == Z_MSG_TRUE && window.Param("graphics_stack")) {
    GraphicsContext gc = window.gc;
    window.stack.push_back([objects, kind, gc](Window& w) { DrawAll(w, objects, kind, gc); });
  }
  return err;
}

void Redraw(Window& window) {
  window.Clear();
  for (const auto& replay : window.stack) replay(window);
  if (!window.stack.empty()) DrawPixelGrid(window);
}

}  // namespace zarvik
