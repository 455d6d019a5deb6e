#include "window/render_region.h"

#include "window/pixel_span.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace zarvik {
namespace {

// Calls span(y, x0, x1) for every window row covered by a run, clipped to
// the window.
template <typename Span>
void ForEachSpan(const ViewTransform& v, const Region& region, Span span) {
  const auto& runs = region.runs();
  size_t k = 0;
  while (k < runs.size()) {
    const int32_t r = runs[k].row;
    size_t end = k;
    while (end < runs.size() && runs[end].row == r) ++end;
    const int64_t y0 = std::max<int64_t>(0, v.FirstWinRow(r)), y1 = std::min<int64_t>(v.height, v.FirstWinRow(r + 1.0));
    if (y0 < y1) {
      for (size_t j = k; j < end; ++j) {
        const int64_t x0 = std::max<int64_t>(0, v.FirstWinCol(runs[j].cb));
        const int64_t x1 = std::min<int64_t>(v.width, v.FirstWinCol(runs[j].ce + 1.0));
        if (x0 < x1)
          for (int64_t y = y0; y < y1; ++y) span(y, x0, x1);
      }
    }
    k = end;
  }
}

}  // namespace

void FillRegion(cv::Mat& bgra, const ViewTransform& view, const Region& region, Rgba color) {
  ForEachSpan(view, region, [&](int64_t y, int64_t x0, int64_t x1) {
    PutSpan(bgra.ptr<uint8_t>(static_cast<int>(y)), x0, x1, color);
  });
}

void MarginRegion(cv::Mat& bgra, const ViewTransform& view, const Region& region, Rgba color, double line_width) {
  const BoundingBox b = region.Bounds();
  if (b.Empty()) return;
  // The covered window rectangle, one pixel larger on each side so that the
  // window's edge does not count as region border.
  const int64_t y0 = std::max<int64_t>(-1, view.FirstWinRow(b.row1) - 1);
  const int64_t y1 = std::min<int64_t>(view.height + 1, view.FirstWinRow(b.row2 + 1.0) + 1);
  const int64_t x0 = std::max<int64_t>(-1, view.FirstWinCol(b.col1) - 1);
  const int64_t x1 = std::min<int64_t>(view.width + 1, view.FirstWinCol(b.col2 + 1.0) + 1);
  if (y0 >= y1 || x0 >= x1) return;
  cv::Mat mask = cv::Mat::zeros(static_cast<int>(y1 - y0), static_cast<int>(x1 - x0), CV_8UC1);
  for (const Run& run : region.runs()) {
    const int64_t ra = std::max(y0, view.FirstWinRow(run.row)), rb = std::min(y1, view.FirstWinRow(run.row + 1.0));
    const int64_t ca = std::max(x0, view.FirstWinCol(run.cb)), cb = std::min(x1, view.FirstWinCol(run.ce + 1.0));
    if (ca >= cb) continue;
    for (int64_t y = ra; y < rb; ++y) {
      uint8_t* m = mask.ptr<uint8_t>(static_cast<int>(y - y0));
      std::fill(m + (ca - x0), m + (cb - x0), uint8_t(255));
    }
  }
  const int thickness = std::max(1, static_cast<int>(std::lround(line_width)));
  cv::Mat inner;
  cv::erode(mask, inner, cv::getStructuringElement(cv::MORPH_CROSS, cv::Size(3, 3)), cv::Point(-1, -1), thickness,
            cv::BORDER_CONSTANT, cv::Scalar(0));
  cv::Mat border = mask & ~inner;
  for (int y = 0; y < border.rows; ++y) {
    const int64_t wy = y + y0;
    if (wy < 0 || wy >= view.height) continue;
    const uint8_t* m = border.ptr<uint8_t>(y);
    uint8_t* row = bgra.ptr<uint8_t>(static_cast<int>(wy));
    int x = 0;
    while (x < border.cols) {
      if (!m[x]) {
        ++x;
        continue;
      }
      int e = x;
      while (e < border.cols && m[e]) ++e;
      const int64_t a = std::max<int64_t>(0, x + x0), z = std::min<int64_t>(view.width, e + x0);
      if (a < z) PutSpan(row, a, z, color);
      x = e;
    }
  }
}

}  // namespace zarvik
