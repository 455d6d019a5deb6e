// Smoothing and edge filters. Each computes on the bounding box of the
// image's domain, using the real neighbours of the box's pixels inside the
// image and the border rule of the filter outside it; the result keeps the
// input's domain. Pixels outside the box keep their input values (zero when
// the result type differs).
#include "iconic/iconic_ops.h"
#include "ops/pixel_access.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace zarvik {
namespace {

bool IsSmoothableType(PixelType type) {
  return type == PixelType::Byte || type == PixelType::UInt2 || type == PixelType::Int2 || type == PixelType::Real;
}

// Runs `filter(source, destination)` on the domain box of every channel of
// every image of input 0; the destination has the type `out_type(image)`.
template <typename Filter, typename OutType>
Zerror FilterImages(OpCall& call, Filter filter, OutType out_type) {
  ObjectList objects, out;
  Zerror err = GetInImages(call, 0, &objects);
  if (err != Z_MSG_TRUE) return err;
  for (const ObjectPtr& o : objects)
    if (!IsSmoothableType(o->AsImage().type())) return WrongIconic(0);
  for (const ObjectPtr& o : objects) {
    const Image& image = o->AsImage();
    const PixelType result_type = out_type(image.type());
    const cv::Rect box = DomainRect(image);
    std::vector<cv::Mat> channels;
    for (const cv::Mat& channel : image.Channels()) {
      cv::Mat result;
      if (box == cv::Rect(0, 0, channel.cols, channel.rows))
        result.create(channel.size(), PixelTypeCvType(result_type));  // every pixel is written
      else if (result_type == image.type())
        result = channel.clone();
      else
        result = cv::Mat::zeros(channel.size(), PixelTypeCvType(result_type));
      if (!box.empty()) {
        cv::Mat destination = result(box);
        filter(channel(box), destination);
      }
      channels.push_back(result);
      if ((err = OpCall::CheckStop()) != Z_MSG_TRUE) return err;
    }
    Image filtered(result_type, std::move(channels));
    filtered.SetDomain(image.Domain());
    out.push_back(MakeObject(std::move(filtered)));
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

PixelType SameType(PixelType type) { return type; }

Zerror MeanImage(OpCall& call) {
  Zlong width = 0, height = 0;
  Zerror err = call.GetInt(0, &width);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetInt(1, &height)) != Z_MSG_TRUE) return err;
  if (width < 1 || width > 4095) return OpCall::WrongValue(0);
  if (height < 1 || height > 4095) return OpCall::WrongValue(1);
  const cv::Size size(static_cast<int>(width), static_cast<int>(height));
  return FilterImages(
      call, [&](const cv::Mat& src, cv::Mat& dst) { cv::blur(src, dst, size); }, SameType);
}

Zerror GaussFilter(OpCall& call) {
  Zlong size = 0;
  Zerror err = call.GetInt(0, &size);
  if (err != Z_MSG_TRUE) return err;
  if (size < 3 || size > 11 || size % 2 == 0) return OpCall::WrongValue(0);
  const cv::Size ksize(static_cast<int>(size), static_cast<int>(size));
  return FilterImages(
      call, [&](const cv::Mat& src, cv::Mat& dst) { cv::GaussianBlur(src, dst, ksize, 0, 0); }, SameType);
}

struct Margin {
  int border = cv::BORDER_REFLECT_101;
  double value = 0;
};

// "mirrored", "cyclic", "continued" or a gray value for the outside.
Zerror GetMargin(const OpCall& call, int i, Margin* margin) {
  std::string text;
  if (call.GetString(i, &text) == Z_MSG_TRUE) {
    if (text == "mirrored")
      margin->border = cv::BORDER_REFLECT_101;
    else if (text == "cyclic")
      margin->border = cv::BORDER_WRAP;
    else if (text == "continued")
      margin->border = cv::BORDER_REPLICATE;
    else
      return OpCall::WrongValue(i);
    return Z_MSG_TRUE;
  }
  Zerror err = call.GetReal(i, &margin->value);
  if (err != Z_MSG_TRUE) return err;
  margin->border = cv::BORDER_CONSTANT;
  return Z_MSG_TRUE;
}

// Median over arbitrary mask offsets, one pixel at a time.
template <typename T>
void MedianGeneric(const cv::Mat& padded, int radius, const std::vector<cv::Point>& offsets, cv::Mat& dst) {
  std::vector<T> values(offsets.size());
  const size_t mid = offsets.size() / 2;
  for (int r = 0; r < dst.rows; ++r) {
    T* out = dst.ptr<T>(r);
    for (int c = 0; c < dst.cols; ++c) {
      for (size_t k = 0; k < offsets.size(); ++k)
        values[k] = padded.at<T>(r + radius + offsets[k].y, c + radius + offsets[k].x);
      std::nth_element(values.begin(), values.begin() + mid, values.end());
      out[c] = values[mid];
    }
  }
}

Zerror MedianImage(OpCall& call) {
  std::string mask_type;
  Zlong radius = 0;
  Margin margin;
  Zerror err = call.GetString(0, &mask_type);
  if (err != Z_MSG_TRUE) return err;
  if (mask_type != "circle" && mask_type != "square") return OpCall::WrongValue(0);
  if ((err = call.GetInt(1, &radius)) != Z_MSG_TRUE) return err;
  if (radius < 1 || radius > 255) return OpCall::WrongValue(1);
  if ((err = GetMargin(call, 2, &margin)) != Z_MSG_TRUE) return err;
  const int r = static_cast<int>(radius);
  std::vector<cv::Point> offsets;
  for (int dy = -r; dy <= r; ++dy)
    for (int dx = -r; dx <= r; ++dx)
      if (mask_type == "square" || dx * dx + dy * dy <= r * r + r) offsets.emplace_back(dx, dy);

  // The source box grown by the radius, with the margin rule outside the
  // image; the filter then never looks beyond it.
  auto filter = [&](const cv::Mat& src, cv::Mat& dst) {
    cv::Size whole;
    cv::Point origin;
    src.locateROI(whole, origin);
    cv::Mat parent(src);
    parent.adjustROI(origin.y, whole.height - origin.y - src.rows, origin.x, whole.width - origin.x - src.cols);
    cv::Mat padded;
    cv::copyMakeBorder(parent, padded, r, r, r, r, margin.border, cv::Scalar::all(margin.value));
    cv::Mat box = padded(cv::Rect(origin.x, origin.y, src.cols + 2 * r, src.rows + 2 * r));
    const bool opencv_can =
        mask_type == "square" && (src.depth() == CV_8U || (r <= 2 && (src.depth() == CV_16U || src.depth() == CV_32F)));
    if (opencv_can) {
      cv::Mat result;
      cv::medianBlur(box, result, 2 * r + 1);
      result(cv::Rect(r, r, src.cols, src.rows)).copyTo(dst);
      return;
    }
    switch (src.depth()) {
      case CV_8U: MedianGeneric<uint8_t>(box, r, offsets, dst); break;
      case CV_16U: MedianGeneric<uint16_t>(box, r, offsets, dst); break;
      case CV_16S: MedianGeneric<int16_t>(box, r, offsets, dst); break;
      default: MedianGeneric<float>(box, r, offsets, dst); break;
    }
  };
  return FilterImages(call, filter, SameType);
}

// Byte images give "uint2" amplitudes (saturated), the other types "real".
Zerror SobelAmp(OpCall& call) {
  std::string filter_type;
  Zlong size = 0;
  Zerror err = call.GetString(0, &filter_type);
  if (err != Z_MSG_TRUE) return err;
  if (filter_type != "sum_abs" && filter_type != "sum_sqrt") return OpCall::WrongValue(0);
  if ((err = call.GetInt(1, &size)) != Z_MSG_TRUE) return err;
  if (size != 3 && size != 5 && size != 7) return OpCall::WrongValue(1);
  const bool sqrt_sum = filter_type == "sum_sqrt";
  auto filter = [&](const cv::Mat& src, cv::Mat& dst) {
    cv::Mat gx, gy, amplitude;
    cv::Sobel(src, gx, CV_32F, 1, 0, static_cast<int>(size));
    cv::Sobel(src, gy, CV_32F, 0, 1, static_cast<int>(size));
    if (sqrt_sum)
      cv::magnitude(gx, gy, amplitude);
    else
      amplitude = cv::abs(gx) + cv::abs(gy);
    amplitude.convertTo(dst, dst.type());
  };
  return FilterImages(call, filter,
                      [](PixelType type) { return type == PixelType::Byte ? PixelType::UInt2 : PixelType::Real; });
}

const char kSmoothTypes[] = "Input image (byte, uint2, int2 or real).";

const OperatorRegistrar reg_mean_image({
    "mean_image", "Filters", "Smoothing", "Smooth by averaging.", "foundation",
    {InObj("Image", "image", kSmoothTypes), OutObj("ImageMean", "image", "Smoothed image."),
     InCtl("MaskWidth", "extent.x", "integer", "9", "3,5,7,9,11,15,23,31,43,61,101", "Width of the filter mask."),
     InCtl("MaskHeight", "extent.y", "integer", "9", "3,5,7,9,11,15,23,31,43,61,101",
           "Height of the filter mask.")},
    &MeanImage});

const OperatorRegistrar reg_gauss_filter({
    "gauss_filter", "Filters", "Smoothing", "Smooth using discrete Gauss functions.", "foundation",
    {InObj("Image", "image", kSmoothTypes), OutObj("ImageGauss", "image", "Smoothed image."),
     InCtl("Size", "integer", "integer", "5", "3,5,7,9,11", "Size of the filter mask (odd, 3 to 11).")},
    &GaussFilter});

const OperatorRegistrar reg_median_image({
    "median_image", "Filters", "Smoothing", "Compute a median filter with various masks.", "foundation",
    {InObj("Image", "image", kSmoothTypes), OutObj("ImageMedian", "image", "Median-filtered image."),
     InCtl("MaskType", "string", "string", "circle", "circle,square", "Shape of the filter mask."),
     InCtl("Radius", "integer", "integer", "1", "1,2,3,4,5,6,7,8,9,11,15,19,25,31,39,47,59",
           "Radius of the mask (a square has the side 2 * Radius + 1)."),
     InCtl("Margin", "string", "string", "mirrored", "mirrored,cyclic,continued,0,30,60,90,120,150,180,210,240,255",
           "Values assumed outside the image: mirrored, periodic, the border pixel repeated, or a constant.")},
    &MedianImage});

const OperatorRegistrar reg_sobel_amp({
    "sobel_amp", "Filters", "Edges", "Detect edges (amplitude) using the Sobel operator.", "foundation",
    {InObj("Image", "image", kSmoothTypes),
     OutObj("EdgeAmplitude", "image", "Edge amplitude: \"uint2\" for byte images, \"real\" otherwise."),
     InCtl("FilterType", "string", "string", "sum_abs", "sum_abs,sum_sqrt",
           "|dx| + |dy| or the square root of dx^2 + dy^2."),
     InCtl("Size", "integer", "integer", "3", "3,5,7", "Size of the filter mask.")},
    &SobelAmp});

}  // namespace
}  // namespace zarvik
