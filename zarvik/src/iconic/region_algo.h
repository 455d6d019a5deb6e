// Region algorithms working on runs: segmentation, connected components,
// morphology and shape features.
#ifndef ZARVIK_ICONIC_REGION_ALGO_H
#define ZARVIK_ICONIC_REGION_ALGO_H

#include "iconic/image.h"
#include "iconic/region.h"

#include <zarvik/ztypes.h>

#include <string>
#include <vector>

namespace zarvik {

// Pixels of channel `channel` within the domain whose values lie in
// [lo, hi]. Scalar pixel types only. Polls the stop flag; on a stop request
// returns Z_ERR_STOPPED.
ZARVIK_API Zerror ThresholdImage(const Image& image, int channel, double lo, double hi, Region* out);

// Connected components, in the order of their first pixel (row, then
// column). neighborhood is 4 or 8.
ZARVIK_API Zerror ConnectedComponents(const Region& region, int neighborhood, std::vector<Region>* components);

// Morphology with a structuring element given as a region of offsets
// around (0, 0).
ZARVIK_API Region Dilate(const Region& region, const Region& element);
ZARVIK_API Region Erode(const Region& region, const Region& element);
ZARVIK_API Region Reflect(const Region& element);
// Structuring elements: a disc of the radius; a width x height rectangle
// whose reference point is its centre (left/upper of the two middles).
ZARVIK_API Region CircleElement(double radius);
ZARVIK_API Region RectangleElement(int32_t width, int32_t height);

// Hole filling and hole count (holes: background components enclosed by
// the region, 4-connected).
ZARVIK_API Region FillUp(const Region& region);
ZARVIK_API int64_t CountHoles(const Region& region);

// Complement within the rectangle (0, 0) - (height-1, width-1), extended to
// cover the region itself.
ZARVIK_API Region Complement(const Region& region, int32_t width, int32_t height);

// Ellipse with the same second moments: main radius ra, secondary radius
// rb, orientation phi in (-pi/2, pi/2].
ZARVIK_API void EllipticAxes(const Region& region, double* ra, double* rb, double* phi);
// Smallest enclosing rotated rectangle: centre, phi in (-pi/2, pi/2], half
// lengths len1 >= len2.
ZARVIK_API void SmallestRectangle2(const Region& region, double* row, double* col, double* phi, double* len1, double* len2);
ZARVIK_API void SmallestCircle(const Region& region, double* row, double* col, double* radius);
// Largest inscribed circle: centre and radius (0 for a single pixel).
ZARVIK_API void InnerCircle(const Region& region, double* row, double* col, double* radius);
// Corners of the convex hull of the pixel centres.
ZARVIK_API void ConvexHull(const Region& region, std::vector<double>* rows, std::vector<double>* cols);
// Length of the outer contour through the border pixels.
ZARVIK_API double ContourLength(const Region& region);

// Shape features by name (select_shape, region_features); false for an
// unknown name.
ZARVIK_API bool IsShapeFeature(const std::string& name);
ZARVIK_API double ShapeFeature(const Region& region, const std::string& name);
ZARVIK_API const char* const* ShapeFeatureNames();  // null-terminated

}  // namespace zarvik

#endif
