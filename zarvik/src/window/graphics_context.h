// The display settings of one window (set_color, set_draw, set_lut, ...).
#ifndef ZARVIK_WINDOW_GRAPHICS_CONTEXT_H
#define ZARVIK_WINDOW_GRAPHICS_CONTEXT_H

#include "window/colors.h"
#include "window/paint_mode.h"

#include <zarvik/ztypes.h>

#include <array>
#include <string>
#include <vector>

namespace zarvik {

enum class DrawMode { Fill, Margin };
enum class ContourStyle { Stroke, Fill, StrokeAndFill };

struct GraphicsContext {
  // The display colours; objects of one display call take them in turn.
  std::vector<Rgba> colors{Rgba{255, 255, 255, 255}};
  std::vector<std::string> color_names{"white"};  // as set, for query by colour name
  int colored = 0;                                // set_colored count, 0 = set otherwise
  DrawMode draw = DrawMode::Fill;
  double line_width = 1.0;
  std::vector<Zlong> line_style;  // dash pattern in window pixels; empty = solid
  ContourStyle contour_style = ContourStyle::Stroke;
  std::string lut = "default";
  std::array<Rgba, 256> lut_table{};
  std::string shape = "original";
  std::string font = "mono-16";
  double text_row = 0, text_col = 0;       // write_string position (window pixels)
  double text_line_start = 0;              // column new_line returns to
  PaintSettings paint;
};

}  // namespace zarvik

#endif
