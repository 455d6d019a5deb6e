// Regions drawn from their runs straight into a window's BGRA buffer.
#ifndef ZARVIK_WINDOW_RENDER_REGION_H
#define ZARVIK_WINDOW_RENDER_REGION_H

#include "iconic/region.h"
#include "window/colors.h"
#include "window/view_transform.h"

#include <opencv2/core/mat.hpp>

namespace zarvik {

// Every window pixel whose centre lies on a pixel of the region.
void FillRegion(cv::Mat& bgra, const ViewTransform& view, const Region& region, Rgba color);
// The border of what FillRegion covers: covered window pixels with an
// uncovered 4-neighbour, widened inwards to `line_width` pixels.
void MarginRegion(cv::Mat& bgra, const ViewTransform& view, const Region& region, Rgba color, double line_width);

}  // namespace zarvik

#endif
