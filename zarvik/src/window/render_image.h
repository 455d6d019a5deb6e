// Images drawn into a window's BGRA buffer by nearest-neighbour sampling
// (the window pixel shows the image pixel under its centre), inside the
// image's domain only.
#ifndef ZARVIK_WINDOW_RENDER_IMAGE_H
#define ZARVIK_WINDOW_RENDER_IMAGE_H

#include "iconic/image.h"
#include "window/luts.h"
#include "window/view_transform.h"

#include <zarvik/ztypes.h>

namespace zarvik {

// 8-bit form of one channel as the window shows it: byte channels as they
// are, other scalar types stretched from their minimum..maximum to 0..255.
cv::Mat DisplayBytes(const Image& image, int channel);

// One-channel images go through the look-up table (byte images directly,
// other scalar types scaled from their minimum..maximum to 0..255); images
// with three or more channels show their first three as red, green and blue
// unless `gray` asks for the first channel alone. False for pixel types
// that cannot be shown (complex, vector fields).
bool DrawImage(cv::Mat& bgra, const ViewTransform& view, const Image& image, const LutTable& lut, bool gray);

}  // namespace zarvik

#endif
