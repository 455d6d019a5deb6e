// Lines, shapes and text drawn with cairo into a window's BGRA buffer, in
// image coordinates of the window's view. Line widths and dash lengths are
// window pixels. Fonts are found through fontconfig by family name.
#ifndef ZARVIK_WINDOW_CANVAS_H
#define ZARVIK_WINDOW_CANVAS_H

#include "window/colors.h"
#include "window/view_transform.h"

#include <zarvik/ztypes.h>

#include <opencv2/core/mat.hpp>

#include <string>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace zarvik {

// A font of the form "family-size[-bold][-italic]", e.g. "mono-16" or
// "DejaVu Sans-12-bold"; the size is in pixels.
struct FontSpec {
  std::string family = "mono";
  double size = 16;
  bool bold = false;
  bool italic = false;
};
// False when the text is no such font name.
bool ParseFont(const std::string& text, FontSpec* font);

struct TextExtents {
  double ascent = 0, descent = 0, width = 0, height = 0;
};

class Canvas {
 public:
  // Draws into `bgra` (CV_8UC4, continuous rows) with the view's mapping.
  Canvas(cv::Mat& bgra, const ViewTransform& view);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  void SetColor(const Rgba& c);
  void SetPen(double line_width, const std::vector<Zlong>& dashes);
  // A path through image points; closed paths return to the first point.
  void Polyline(const std::vector<double>& rows, const std::vector<double>& cols, bool closed);
  // Ellipse about an image point: orientation phi (radians, counter-
  // clockwise from the column axis), radii in image pixels.
  void Ellipse(double row, double col, double phi, double ra, double rb);
  // Axis-parallel rectangle between image corner coordinates.
  void Rectangle(double row1, double col1, double row2, double col2);
  void Stroke();
  void Fill();
  void FillPreserve();

  // Text at a window position (the upper left corner of its box).
  void SetFont(const FontSpec& font);
  TextExtents Measure(const std::string& text);
  void Text(double win_row, double win_col, const std::string& text);
  // A rectangle in window pixels (text boxes).
  void WinRectangle(double row, double col, double width, double height);
  // A straight segment in window pixels (plots).
  void WinLine(double row1, double col1, double row2, double col2);
  // An open path through window positions (plots); Stroke draws it.
  void WinPolyline(const std::vector<double>& rows, const std::vector<double>& cols);

 private:
  const ViewTransform view_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace zarvik

#endif
