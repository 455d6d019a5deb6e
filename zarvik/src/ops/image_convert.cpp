#include "ops/image_convert.h"

#include <opencv2/core.hpp>

#include <utility>

namespace zarvik {

bool ImageFromMat(const cv::Mat& mat, Image* image) {
  if (mat.empty() || mat.dims != 2) return false;
  PixelType type;
  cv::Mat source = mat;
  switch (mat.depth()) {
    case CV_8U: type = PixelType::Byte; break;
    case CV_8S: type = PixelType::Int1; break;
    case CV_16U: type = PixelType::UInt2; break;
    case CV_16S: type = PixelType::Int2; break;
    case CV_32S: type = PixelType::Int4; break;
    case CV_32F: type = PixelType::Real; break;
    case CV_64F:
      type = PixelType::Real;
      mat.convertTo(source, CV_32F);
      break;
    default: return false;
  }
  std::vector<cv::Mat> channels;
  cv::split(source, channels);
  if (channels.size() >= 3) std::swap(channels[0], channels[2]);
  *image = Image(type, std::move(channels));
  return true;
}

cv::Mat MatFromImage(const Image& image) {
  std::vector<cv::Mat> channels = image.Channels();
  if (channels.size() >= 3) std::swap(channels[0], channels[2]);
  cv::Mat mat;
  if (channels.size() == 1)
    mat = channels[0].clone();
  else
    cv::merge(channels, mat);
  return mat;
}

}  // namespace zarvik
