// Images shown in a paint mode other than "default" (paint_mode.h): the
// histogram, a row or column profile, or lines of equal gray value. Every
// mode measures the first channel in the form the window would show it
// (DisplayBytes of render_image.h), inside the image's domain only, and
// draws over what the window holds.
#ifndef ZARVIK_WINDOW_RENDER_PAINT_H
#define ZARVIK_WINDOW_RENDER_PAINT_H

#include "iconic/image.h"
#include "window/luts.h"
#include "window/paint_mode.h"
#include "window/view_transform.h"

#include <zarvik/ztypes.h>

#include <opencv2/core/mat.hpp>

#include <vector>

namespace zarvik {

// The pen of the plots: the object's display colour, line width and dashes.
struct PaintPen {
  Rgba color;
  double line_width = 1;
  std::vector<Zlong> dashes;
};

// False for pixel types that cannot be shown (as DrawImage).
bool DrawPainted(cv::Mat& bgra, const ViewTransform& view, const Image& image, const PaintSettings& paint,
                 const LutTable& lut, const PaintPen& pen);

}  // namespace zarvik

#endif
