// The mapping between image coordinates and window pixels that the image
// part (set_part) and the window size define.
//
// Image coordinates put pixel centres at integers (pixel r covers rows
// r - 0.5 .. r + 0.5); window coordinates put pixel corners at integers.
// A window pixel shows the image pixel under its centre, so regions, images
// and coordinate conversions agree pixel for pixel at every zoom.
#ifndef ZARVIK_WINDOW_VIEW_TRANSFORM_H
#define ZARVIK_WINDOW_VIEW_TRANSFORM_H

#include <cmath>
#include <cstdint>

namespace zarvik {

struct ViewTransform {
  double row1 = 0, col1 = 0;  // upper left pixel of the part
  double zoom_row = 1, zoom_col = 1;  // window pixels per image pixel
  int32_t width = 0, height = 0;      // window size

  // Continuous window position of an image point.
  double WinY(double row) const { return (row - row1 + 0.5) * zoom_row; }
  double WinX(double col) const { return (col - col1 + 0.5) * zoom_col; }
  // Image point under the centre of window pixel (y, x) may be fractional.
  double ImageRow(double y) const { return row1 + (y + 0.5) / zoom_row - 0.5; }
  double ImageCol(double x) const { return col1 + (x + 0.5) / zoom_col - 0.5; }
  // First window row whose centre lies at or below the upper edge of image
  // row r: image rows r .. r2 cover window rows FirstWinRow(r) ..
  // FirstWinRow(r2 + 1) - 1.
  int64_t FirstWinRow(double r) const { return static_cast<int64_t>(std::ceil((r - row1) * zoom_row - 0.5)); }
  int64_t FirstWinCol(double c) const { return static_cast<int64_t>(std::ceil((c - col1) * zoom_col - 0.5)); }
  // Image pixel shown by window pixel y / x.
  int64_t PixelRow(int64_t y) const { return static_cast<int64_t>(std::floor(row1 + (y + 0.5) / zoom_row)); }
  int64_t PixelCol(int64_t x) const { return static_cast<int64_t>(std::floor(col1 + (x + 0.5) / zoom_col)); }
};

}  // namespace zarvik

#endif
