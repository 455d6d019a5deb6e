#include "iconic/image.h"

#include <opencv2/core.hpp>

#include <cstring>

namespace zarvik {

namespace {

struct TypeInfo {
  PixelType type;
  const char* name;
  int cv_type;
  int code;
};

const TypeInfo kTypes[] = {
    {PixelType::Byte, "byte", CV_8UC1, 3},
    {PixelType::Int1, "int1", CV_8SC1, 4},
    {PixelType::Int2, "int2", CV_16SC1, 5},
    {PixelType::UInt2, "uint2", CV_16UC1, 6},
    {PixelType::Int4, "int4", CV_32SC1, 7},
    {PixelType::Int8, "int8", CV_32SC2, 8},
    {PixelType::Real, "real", CV_32FC1, 9},
    {PixelType::Complex, "complex", CV_32FC2, 12},
    {PixelType::Direction, "direction", CV_8UC1, 10},
    {PixelType::Cyclic, "cyclic", CV_8UC1, 11},
    {PixelType::VectorFieldAbsolute, "vector_field_absolute", CV_32FC2, 13},
    {PixelType::VectorFieldRelative, "vector_field_relative", CV_32FC2, 13},
};

const TypeInfo& Info(PixelType type) { return kTypes[static_cast<int>(type)]; }

}  // namespace

const char* PixelTypeName(PixelType type) { return Info(type).name; }
int PixelTypeCvType(PixelType type) { return Info(type).cv_type; }
int PixelTypeCode(PixelType type) { return Info(type).code; }

bool ParsePixelType(const std::string& name, PixelType* type) {
  for (const TypeInfo& t : kTypes) {
    if (name == t.name) {
      *type = t.type;
      return true;
    }
  }
  return false;
}

bool IsScalarPixelType(PixelType type) {
  return type != PixelType::Complex && type != PixelType::VectorFieldAbsolute &&
         type != PixelType::VectorFieldRelative;
}

Image::Image(PixelType type, int32_t width, int32_t height, int num_channels)
    : type_(type), width_(width), height_(height) {
  for (int i = 0; i < num_channels; ++i)
    channels_.push_back(cv::Mat::zeros(height, width, PixelTypeCvType(type)));
  SetFullDomain();
}

Image::Image(PixelType type, std::vector<cv::Mat> channels) : type_(type), channels_(std::move(channels)) {
  if (!channels_.empty()) {
    width_ = channels_[0].cols;
    height_ = channels_[0].rows;
  }
  SetFullDomain();
}

bool Image::HasFullDomain() const {
  const auto& runs = domain_.runs();
  if (runs.size() != static_cast<size_t>(height_)) return false;
  for (int32_t r = 0; r < height_; ++r) {
    const Run& run = runs[static_cast<size_t>(r)];
    if (run.row != r || run.cb != 0 || run.ce != width_ - 1) return false;
  }
  return true;
}

Image Image::DeepCopy() const {
  Image copy(*this);
  for (cv::Mat& m : copy.channels_) m = m.clone();
  copy.external_ = false;
  return copy;
}

Image Image::SelectChannel(int i) const {
  Image one(*this);
  one.channels_.assign(1, channels_[static_cast<size_t>(i)]);
  return one;
}

void Image::AppendChannels(const Image& other) {
  channels_.insert(channels_.end(), other.channels_.begin(), other.channels_.end());
  external_ = external_ || other.external_;
}

double Image::GrayValue(int c, int32_t row, int32_t col) const {
  const cv::Mat& m = channels_[static_cast<size_t>(c)];
  switch (type_) {
    case PixelType::Byte:
    case PixelType::Direction:
    case PixelType::Cyclic:
      return m.at<uint8_t>(row, col);
    case PixelType::Int1:
      return m.at<int8_t>(row, col);
    case PixelType::Int2:
      return m.at<int16_t>(row, col);
    case PixelType::UInt2:
      return m.at<uint16_t>(row, col);
    case PixelType::Int4:
      return m.at<int32_t>(row, col);
    case PixelType::Int8: {
      int64_t v;
      std::memcpy(&v, m.ptr(row, col), sizeof v);
      return static_cast<double>(v);
    }
    case PixelType::Real:
      return m.at<float>(row, col);
    default:
      return m.at<cv::Vec2f>(row, col)[0];
  }
}

}  // namespace zarvik
