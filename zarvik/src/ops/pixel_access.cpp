#include "ops/pixel_access.h"

#include <opencv2/core.hpp>

#include <cstring>

namespace zarvik {

bool IsPlainGrayType(PixelType type) {
  switch (type) {
    case PixelType::Byte:
    case PixelType::Int1:
    case PixelType::Int2:
    case PixelType::UInt2:
    case PixelType::Int4:
    case PixelType::Real:
    case PixelType::Direction:
    case PixelType::Cyclic: return true;
    default: return false;
  }
}

bool IsIntegerPixelType(PixelType type) {
  return IsScalarPixelType(type) && type != PixelType::Real;
}

void SetPixel(cv::Mat& m, PixelType type, int32_t row, int32_t col, double value) {
  switch (type) {
    case PixelType::Byte:
    case PixelType::Direction:
    case PixelType::Cyclic: m.at<uint8_t>(row, col) = cv::saturate_cast<uint8_t>(value); break;
    case PixelType::Int1: m.at<int8_t>(row, col) = cv::saturate_cast<int8_t>(value); break;
    case PixelType::Int2: m.at<int16_t>(row, col) = cv::saturate_cast<int16_t>(value); break;
    case PixelType::UInt2: m.at<uint16_t>(row, col) = cv::saturate_cast<uint16_t>(value); break;
    case PixelType::Int4: m.at<int32_t>(row, col) = cv::saturate_cast<int32_t>(value); break;
    case PixelType::Int8: {
      int64_t v = cv::saturate_cast<int64_t>(value);
      std::memcpy(m.ptr(row, col), &v, sizeof v);
      break;
    }
    case PixelType::Real: m.at<float>(row, col) = static_cast<float>(value); break;
    default: m.at<cv::Vec2f>(row, col)[0] = static_cast<float>(value); break;
  }
}

Region PixelsOf(const Image& image, const Region& region) {
  BoundingBox box;
  box.row1 = 0;
  box.col1 = 0;
  box.row2 = image.height() - 1;
  box.col2 = image.width() - 1;
  Region inside = region.Clip(box);
  return image.HasFullDomain() ? inside : inside.Intersection(image.Domain());
}

namespace {

template <typename T>
void GatherTyped(const cv::Mat& m, const Region& pixels, std::vector<double>* values) {
  for (const Run& run : pixels.runs()) {
    const T* row = m.ptr<T>(run.row);
    for (int32_t c = run.cb; c <= run.ce; ++c) values->push_back(static_cast<double>(row[c]));
  }
}

}  // namespace

void GatherValues(const Image& image, int c, const Region& pixels, std::vector<double>* values) {
  values->clear();
  values->reserve(static_cast<size_t>(pixels.Area()));
  const cv::Mat& m = image.Channel(c);
  switch (m.type()) {
    case CV_8UC1: GatherTyped<uint8_t>(m, pixels, values); break;
    case CV_8SC1: GatherTyped<int8_t>(m, pixels, values); break;
    case CV_16UC1: GatherTyped<uint16_t>(m, pixels, values); break;
    case CV_16SC1: GatherTyped<int16_t>(m, pixels, values); break;
    case CV_32SC1: GatherTyped<int32_t>(m, pixels, values); break;
    case CV_32FC1: GatherTyped<float>(m, pixels, values); break;
    default:
      for (const Run& run : pixels.runs())
        for (int32_t col = run.cb; col <= run.ce; ++col) values->push_back(image.GrayValue(c, run.row, col));
  }
}

cv::Rect DomainRect(const Image& image) {
  BoundingBox box = PixelsOf(image, image.Domain()).Bounds();
  if (box.Empty()) return cv::Rect();
  return cv::Rect(box.col1, box.row1, box.col2 - box.col1 + 1, box.row2 - box.row1 + 1);
}

}  // namespace zarvik
