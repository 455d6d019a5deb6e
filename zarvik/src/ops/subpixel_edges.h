// Sub-pixel edge extraction: Canny's detector (Gaussian derivatives,
// non-maximum suppression, hysteresis) with each edge point moved to the
// apex of a parabola through the gradient amplitudes across the edge, then
// linked into contours.
#ifndef ZARVIK_OPS_SUBPIXEL_EDGES_H
#define ZARVIK_OPS_SUBPIXEL_EDGES_H

#include "iconic/region.h"
#include "iconic/xld.h"

#include <opencv2/core/mat.hpp>

#include <vector>

namespace zarvik {

struct CannyParams {
  double alpha = 1.0;  // sigma of the Gaussian
  double low = 20;     // hysteresis thresholds on the gradient amplitude
  double high = 40;
};

// Contours of the edges of a single-channel image inside `domain`. Each
// contour has the point attributes "edge_direction" (gradient direction in
// radians, rows pointing down) and "response" (gradient amplitude).
std::vector<XldContour> CannySubpixelEdges(const cv::Mat& image, const Region& domain, const CannyParams& params);

}  // namespace zarvik

#endif
