#include "window/canvas.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>

namespace zarvik {

bool ParseFont(const std::string& text, FontSpec* font) {
  FontSpec f;
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t dash = text.find('-', start);
    parts.push_back(text.substr(start, dash == std::string::npos ? std::string::npos : dash - start));
    if (dash == std::string::npos) break;
    start = dash + 1;
  }
  if (parts.empty() || parts[0].empty()) return false;
  f.family = parts[0];
  if (parts.size() >= 2) {
    char* end = nullptr;
    const double size = std::strtod(parts[1].c_str(), &end);
    if (parts[1].empty() || *end || !(size >= 1 && size <= 1000)) return false;
    f.size = size;
  }
  for (size_t i = 2; i < parts.size(); ++i) {
    if (parts[i] == "bold")
      f.bold = true;
    else if (parts[i] == "italic")
      f.italic = true;
    else
      return false;
  }
  *font = f;
  return true;
}

Canvas::Canvas(cv::Mat& bgra, const ViewTransform& view) : view_(view) {
  surface_ = cairo_image_surface_create_for_data(bgra.data, CAIRO_FORMAT_ARGB32, bgra.cols, bgra.rows,
                                                 static_cast<int>(bgra.step[0]));
  cr_ = cairo_create(surface_);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_flush(surface_);
  cairo_surface_destroy(surface_);
}

void Canvas::SetColor(const Rgba& c) { cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0); }

void Canvas::SetPen(double line_width, const std::vector<Zlong>& dashes) {
  cairo_set_line_width(cr_, line_width > 0 ? line_width : 1.0);
  std::vector<double> d(dashes.begin(), dashes.end());
  cairo_set_dash(cr_, d.empty() ? nullptr : d.data(), static_cast<int>(d.size()), 0);
}

void Canvas::Polyline(const std::vector<double>& rows, const std::vector<double>& cols, bool closed) {
  cairo_new_path(cr_);
  for (size_t i = 0; i < rows.size() && i < cols.size(); ++i)
    cairo_line_to(cr_, view_.WinX(cols[i]), view_.WinY(rows[i]));
  if (closed) cairo_close_path(cr_);
}

void Canvas::Ellipse(double row, double col, double phi, double ra, double rb) {
  cairo_new_path(cr_);
  const int n = 180;
  for (int i = 0; i <= n; ++i) {
    const double t = 2 * M_PI * i / n;
    // Rows grow downwards, so a counter-clockwise angle turns the row axis.
    const double dc = ra * std::cos(t) * std::cos(phi) - rb * std::sin(t) * std::sin(phi);
    const double dr = -(ra * std::cos(t) * std::sin(phi) + rb * std::sin(t) * std::cos(phi));
    cairo_line_to(cr_, view_.WinX(col + dc), view_.WinY(row + dr));
  }
  cairo_close_path(cr_);
}

void Canvas::Rectangle(double row1, double col1, double row2, double col2) {
  cairo_new_path(cr_);
  cairo_rectangle(cr_, view_.WinX(col1), view_.WinY(row1), view_.WinX(col2) - view_.WinX(col1),
                  view_.WinY(row2) - view_.WinY(row1));
}

void Canvas::Stroke() { cairo_stroke(cr_); }
void Canvas::Fill() { cairo_fill(cr_); }
void Canvas::FillPreserve() { cairo_fill_preserve(cr_); }

void Canvas::SetFont(const FontSpec& font) {
  cairo_select_font_face(cr_, font.family.c_str(), font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         font.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr_, font.size);
}

TextExtents Canvas::Measure(const std::string& text) {
  cairo_font_extents_t fe;
  cairo_font_extents(cr_, &fe);
  cairo_text_extents_t te;
  cairo_text_extents(cr_, text.c_str(), &te);
  TextExtents e;
  e.ascent = std::ceil(fe.ascent);
  e.descent = std::ceil(fe.descent);
  e.height = e.ascent + e.descent;
  // The advance, or the ink when a glyph reaches beyond it.
  e.width = std::ceil(std::max(te.x_advance, te.x_bearing + te.width));
  return e;
}

void Canvas::Text(double win_row, double win_col, const std::string& text) {
  cairo_font_extents_t fe;
  cairo_font_extents(cr_, &fe);
  cairo_move_to(cr_, win_col, win_row + std::ceil(fe.ascent));
  cairo_show_text(cr_, text.c_str());
}

void Canvas::WinRectangle(double row, double col, double width, double height) {
  cairo_new_path(cr_);
  cairo_rectangle(cr_, col, row, width, height);
}

void Canvas::WinLine(double row1, double col1, double row2, double col2) {
  cairo_new_path(cr_);
  cairo_move_to(cr_, col1, row1);
  cairo_line_to(cr_, col2, row2);
  cairo_stroke(cr_);
}

void Canvas::WinPolyline(const std::vector<double>& rows, const std::vector<double>& cols) {
  cairo_new_path(cr_);
  for (size_t i = 0; i < rows.size() && i < cols.size(); ++i) cairo_line_to(cr_, cols[i], rows[i]);
}

}  // namespace zarvik
