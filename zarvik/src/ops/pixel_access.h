// Pixel-level helpers shared by the image, filter and contour operators.
#ifndef ZARVIK_OPS_PIXEL_ACCESS_H
#define ZARVIK_OPS_PIXEL_ACCESS_H

#include "iconic/image.h"

#include <vector>

namespace zarvik {

// Types stored as one OpenCV element per pixel with a plain gray value:
// byte, int1, int2, uint2, int4, real, direction, cyclic.
bool IsPlainGrayType(PixelType type);
// Whether a gray value of the type is read as an integer.
bool IsIntegerPixelType(PixelType type);

// Writes `value` (rounded and saturated to the type) into one pixel of a
// channel of the given type; the matrix header shares the image's pixels.
void SetPixel(cv::Mat& channel, PixelType type, int32_t row, int32_t col, double value);

// The part of `region` that lies in the image and its domain.
Region PixelsOf(const Image& image, const Region& region);

// Gray values of channel `c` at every pixel of `pixels` (which must lie
// inside the image), in run order.
void GatherValues(const Image& image, int c, const Region& pixels, std::vector<double>* values);

// The domain's bounding box as an OpenCV rectangle (empty for an empty
// domain); filters compute on it.
cv::Rect DomainRect(const Image& image);

}  // namespace zarvik

#endif
