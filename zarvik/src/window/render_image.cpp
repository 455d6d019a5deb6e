#include "window/render_image.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <vector>

namespace zarvik {

cv::Mat DisplayBytes(const Image& image, int c) {
  const cv::Mat& ch = image.Channel(c);
  if (ch.type() == CV_8UC1) return ch;
  cv::Mat src = ch;
  if (image.type() == PixelType::Int8) {
    // 64-bit integers are stored as two 32-bit halves.
    cv::Mat wide(ch.rows, ch.cols, CV_64FC1);
    for (int y = 0; y < ch.rows; ++y) {
      const int64_t* s = reinterpret_cast<const int64_t*>(ch.ptr(y));
      double* d = wide.ptr<double>(y);
      for (int x = 0; x < ch.cols; ++x) d[x] = static_cast<double>(s[x]);
    }
    src = wide;
  }
  double lo = 0, hi = 0;
  cv::minMaxLoc(src, &lo, &hi);
  cv::Mat out;
  const double scale = hi > lo ? 255.0 / (hi - lo) : 0.0;
  src.convertTo(out, CV_8UC1, scale, -lo * scale);
  return out;
}

bool DrawImage(cv::Mat& bgra, const ViewTransform& view, const Image& image, const LutTable& lut, bool gray) {
  if (!IsScalarPixelType(image.type()) || image.NumChannels() < 1) return false;
  const bool color = !gray && image.NumChannels() >= 3;
  cv::Mat planes[3];
  for (int c = 0; c < (color ? 3 : 1); ++c) planes[c] = DisplayBytes(image, c);

  // Source column of every window column (-1 outside the image).
  std::vector<int32_t> src_col(static_cast<size_t>(view.width));
  for (int32_t x = 0; x < view.width; ++x) {
    const int64_t c = view.PixelCol(x);
    src_col[static_cast<size_t>(x)] = c >= 0 && c < image.width() ? static_cast<int32_t>(c) : -1;
  }
  const bool full = image.HasFullDomain();
  const auto& runs = image.Domain().runs();
  auto run_it = runs.begin();
  for (int32_t y = 0; y < view.height; ++y) {
    const int64_t r = view.PixelRow(y);
    if (r < 0 || r >= image.height()) continue;
    const int32_t row = static_cast<int32_t>(r);
    uint8_t* out = bgra.ptr<uint8_t>(y);
    const uint8_t* p0 = planes[0].ptr<uint8_t>(row);
    const uint8_t* p1 = color ? planes[1].ptr<uint8_t>(row) : nullptr;
    const uint8_t* p2 = color ? planes[2].ptr<uint8_t>(row) : nullptr;
    auto put = [&](int64_t x0, int64_t x1) {
      for (int64_t x = x0; x < x1; ++x) {
        const int32_t c = src_col[static_cast<size_t>(x)];
        if (c < 0) continue;
        uint8_t* o = out + 4 * x;
        if (color) {
          o[0] = p2[c];
          o[1] = p1[c];
          o[2] = p0[c];
        } else {
          const Rgba& v = lut[p0[c]];
          o[0] = v.b;
          o[1] = v.g;
          o[2] = v.r;
        }
        o[3] = 255;
      }
    };
    if (full) {
      put(0, view.width);
      continue;
    }
    // Domain runs of this image row, in window columns.
    run_it = std::lower_bound(runs.begin(), runs.end(), Run{row, INT32_MIN, INT32_MIN});
    for (auto it = run_it; it != runs.end() && it->row == row; ++it) {
      const int64_t x0 = std::max<int64_t>(0, view.FirstWinCol(it->cb));
      const int64_t x1 = std::min<int64_t>(view.width, view.FirstWinCol(it->ce + 1.0));
      if (x0 < x1) put(x0, x1);
    }
  }
  return true;
}

}  // namespace zarvik
