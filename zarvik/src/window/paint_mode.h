// How a window paints gray images (set_paint / get_paint).
//
// "default" shows the image itself. The other modes show a measurement of
// the image instead, each with parameters the window keeps while another
// mode is current, so a mode given by its name alone comes back with the
// parameters it was last given:
//   ["histogram", Row, Column, Scale]  the gray-value histogram as bars,
//       centred on window pixel (Row, Column), Scale window columns per
//       gray value and 128 * Scale rows for the fullest bin;
//   ["row", Row, Scale]                the gray values along image row Row,
//       drawn above that row, the range 0..255 spanning Scale percent of
//       the window height;
//   ["column", Column, Scale]          the same along image column Column,
//       drawn to the right of it, spanning Scale percent of the window width;
//   ["contourline", Step, Colored]     the lines of equal gray value at every
//       multiple of Step: the image pixels at or above a level with a
//       4-neighbour below it, coloured by the look-up table at the level
//       (Colored 1) or in the display colour (Colored 0).
// The 3D plot modes are not offered and are refused like unknown names.
#ifndef ZARVIK_WINDOW_PAINT_MODE_H
#define ZARVIK_WINDOW_PAINT_MODE_H

#include "system/system_values.h"

#include <zarvik/ztypes.h>

namespace zarvik {

enum class PaintKind { Default, Histogram, Row, Column, Contourline };

struct PaintSettings {
  PaintKind current = PaintKind::Default;
  double hist_row = 256, hist_col = 256, hist_scale = 2;
  double row_line = 100, row_scale = 20;
  double col_line = 100, col_scale = 20;
  Zlong contour_step = 15, contour_colored = 1;

  // The set_paint tuple of the current mode with all its parameters.
  SysValue CurrentTuple() const;
};

// Takes a set_paint tuple: the mode becomes current and the given
// parameters replace the kept ones. On an error (an unknown or refused mode
// name, a parameter of the wrong type or out of range, too many values)
// nothing changes and the answer is the error of control parameter
// `param` (the tuple's position in the operator).
Zerror ApplyPaintTuple(const SysValue& tuple, int param, PaintSettings* paint);

}  // namespace zarvik

#endif
