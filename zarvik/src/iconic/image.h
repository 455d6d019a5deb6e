// Images: one or more channels of equal size and pixel type plus a domain,
// the region of pixels that operators process. Channels are cv::Mat headers,
// so copies of an Image share pixel data; DeepCopy() does not.
//
// Pixel types and their storage:
//   "byte" CV_8UC1, "int1" CV_8SC1, "int2" CV_16SC1, "uint2" CV_16UC1,
//   "int4" CV_32SC1, "int8" CV_32SC2 (one 64-bit integer per pixel),
//   "real" CV_32FC1, "complex" CV_32FC2 (real, imaginary),
//   "direction" CV_8UC1 (angle/2 in degrees, 255 = undefined),
//   "cyclic" CV_8UC1, "vector_field_absolute" and "vector_field_relative"
//   CV_32FC2 (row, column).
#ifndef ZARVIK_ICONIC_IMAGE_H
#define ZARVIK_ICONIC_IMAGE_H

#include "iconic/region.h"

#include <opencv2/core/mat.hpp>

#include <string>
#include <vector>

namespace zarvik {

enum class PixelType {
  Byte,
  Int1,
  Int2,
  UInt2,
  Int4,
  Int8,
  Real,
  Complex,
  Direction,
  Cyclic,
  VectorFieldAbsolute,
  VectorFieldRelative,
};

ZARVIK_API const char* PixelTypeName(PixelType type);
// False for an unknown name.
ZARVIK_API bool ParsePixelType(const std::string& name, PixelType* type);
// The OpenCV type (depth and element channels) of one image channel.
ZARVIK_API int PixelTypeCvType(PixelType type);
// Pixel type code callers classify images by: byte 3, int1 4, int2 5,
// uint2 6, int4 7, int8 8, real 9, direction 10, cyclic 11, complex 12,
// vector fields 13.
ZARVIK_API int PixelTypeCode(PixelType type);
// Byte, int1, int2, uint2, int4, int8, real, direction, cyclic: one number per
// pixel that gray-value operators may read as a double.
ZARVIK_API bool IsScalarPixelType(PixelType type);

class ZARVIK_API Image {
 public:
  Image() = default;
  // Zero-filled image with a full domain.
  Image(PixelType type, int32_t width, int32_t height, int num_channels = 1);
  // Wraps existing channels (shared, not copied). All must have the size and
  // OpenCV type of `type`; the domain is full.
  Image(PixelType type, std::vector<cv::Mat> channels);

  PixelType type() const { return type_; }
  const char* TypeName() const { return PixelTypeName(type_); }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int NumChannels() const { return static_cast<int>(channels_.size()); }
  const cv::Mat& Channel(int i) const { return channels_[static_cast<size_t>(i)]; }
  // Writable access to the pixels of channel i (shared with copies).
  cv::Mat& MutableChannel(int i) { return channels_[static_cast<size_t>(i)]; }
  const std::vector<cv::Mat>& Channels() const { return channels_; }

  const Region& Domain() const { return domain_; }
  void SetDomain(Region domain) { domain_ = std::move(domain); }
  void SetFullDomain() { domain_ = FullRegion(); }
  bool HasFullDomain() const;
  Region FullRegion() const { return Region::Rectangle(0, 0, height_ - 1, width_ - 1); }

  // Independent pixels (continuous buffers), same domain.
  Image DeepCopy() const;
  // An image of one channel of this one (shared pixels, same domain).
  Image SelectChannel(int i) const;
  // Appends the channels of `other` (same size required; checked by callers).
  void AppendChannels(const Image& other);

  // Pixel memory not owned by the library (wrapped caller memory) must not be
  // duplicated behind the caller's back: such images are never deep-copied.
  bool External() const { return external_; }
  void SetExternal(bool external) { external_ = external; }

  // Gray value of one pixel of channel c as a double (scalar types only).
  double GrayValue(int c, int32_t row, int32_t col) const;

 private:
  PixelType type_ = PixelType::Byte;
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<cv::Mat> channels_;
  Region domain_;
  bool external_ = false;
};

}  // namespace zarvik

#endif
