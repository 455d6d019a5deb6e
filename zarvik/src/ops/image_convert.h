// Conversions between library images and OpenCV matrices as the codecs
// use them (interleaved, BGR order for colour).
#ifndef ZARVIK_OPS_IMAGE_CONVERT_H
#define ZARVIK_OPS_IMAGE_CONVERT_H

#include "iconic/image.h"

namespace zarvik {

// An image of the matrix: one channel per matrix channel, colour in R, G, B
// (and alpha) order. 64-bit floats become "real". False for depths without
// a pixel type.
bool ImageFromMat(const cv::Mat& mat, Image* image);

// The interleaved matrix of an image (channels 3 and 4 swapped into BGR(A)
// order), sharing nothing with the image.
cv::Mat MatFromImage(const Image& image);

}  // namespace zarvik

#endif
