#include "window/render_paint.h"

#include "window/canvas.h"
#include "window/pixel_span.h"
#include "window/render_image.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace zarvik {
namespace {

// Domain columns of one image row as [begin, end] pairs, clipped to the image.
std::vector<std::pair<int32_t, int32_t>> RowSpans(const Image& image, int32_t row) {
  std::vector<std::pair<int32_t, int32_t>> spans;
  if (image.HasFullDomain()) {
    spans.emplace_back(0, image.width() - 1);
    return spans;
  }
  const auto& runs = image.Domain().runs();
  for (auto it = std::lower_bound(runs.begin(), runs.end(), Run{row, INT32_MIN, INT32_MIN});
       it != runs.end() && it->row == row; ++it) {
    const int32_t a = std::max<int32_t>(0, it->cb), b = std::min<int32_t>(image.width() - 1, it->ce);
    if (a <= b) spans.emplace_back(a, b);
  }
  return spans;
}

void DrawHistogram(cv::Mat& bgra, const Image& image, const cv::Mat& bytes, const PaintSettings& p, Rgba color) {
  std::array<int64_t, 256> counts{};
  for (int32_t r = 0; r < image.height(); ++r) {
    const uint8_t* g = bytes.ptr<uint8_t>(r);
    for (const auto& span : RowSpans(image, r))
      for (int32_t c = span.first; c <= span.second; ++c) ++counts[g[c]];
  }
  const int64_t most = *std::max_element(counts.begin(), counts.end());
  if (most == 0) return;
  const double s = p.hist_scale, height = 128 * s;
  const double left = p.hist_col - 128 * s;
  const int64_t base = static_cast<int64_t>(std::floor(p.hist_row + height / 2));
  for (int k = 0; k < 256; ++k) {
    const int64_t bar = std::lround(static_cast<double>(counts[static_cast<size_t>(k)]) * height / static_cast<double>(most));
    int64_t x0 = static_cast<int64_t>(std::floor(left + k * s));
    int64_t x1 = std::max(x0 + 1, static_cast<int64_t>(std::floor(left + (k + 1) * s)));
    x0 = std::max<int64_t>(x0, 0);
    x1 = std::min<int64_t>(x1, bgra.cols);
    if (x0 >= x1) continue;
    for (int64_t y = std::max<int64_t>(0, base - bar); y < std::min<int64_t>(bgra.rows, base); ++y)
      PutSpan(bgra.ptr<uint8_t>(static_cast<int>(y)), x0, x1, color);
  }
}

// The gray values along image row `line` (or column, `along_rows` false),
// each domain stretch one path, displaced from the line towards the top
// (towards the right for a column) by the value.
void DrawProfile(cv::Mat& bgra, const ViewTransform& view, const Image& image, const cv::Mat& bytes, double line,
                 double scale, bool along_rows, const PaintPen& pen) {
  const int64_t at = std::llround(line);
  if (at < 0 || at >= (along_rows ? image.height() : image.width())) return;
  const int32_t fixed = static_cast<int32_t>(at);
  const double reach = scale / 100.0 * (along_rows ? view.height : view.width) / 255.0;
  Canvas canvas(bgra, view);
  canvas.SetColor(pen.color);
  canvas.SetPen(pen.line_width, pen.dashes);
  std::vector<double> ys, xs;
  auto flush = [&] {
    if (!ys.empty()) {
      canvas.WinPolyline(ys, xs);
      canvas.Stroke();
    }
    ys.clear();
    xs.clear();
  };
  if (along_rows) {
    const uint8_t* g = bytes.ptr<uint8_t>(fixed);
    for (const auto& span : RowSpans(image, fixed)) {
      for (int32_t c = span.first; c <= span.second; ++c) {
        ys.push_back(view.WinY(fixed) - g[c] * reach);
        xs.push_back(view.WinX(c));
      }
      flush();
    }
    return;
  }
  for (int32_t r = 0; r < image.height(); ++r) {
    if (!image.HasFullDomain() && !image.Domain().Contains(r, fixed)) {
      flush();
      continue;
    }
    ys.push_back(view.WinY(r));
    xs.push_back(view.WinX(fixed) + bytes.at<uint8_t>(r, fixed) * reach);
  }
  flush();
}

// Every shown image pixel at or above a multiple of `step` with a domain
// 4-neighbour below that multiple takes the colour of the highest such
// level; the window shows it as it would show the pixel itself.
void DrawContourLines(cv::Mat& bgra, const ViewTransform& view, const Image& image, const cv::Mat& bytes,
                      const PaintSettings& p, const LutTable& lut, Rgba color) {
  const int32_t h = image.height(), w = image.width();
  // The image pixels the window shows.
  const int64_t r0 = std::clamp<int64_t>(view.PixelRow(0), 0, h), r1 = std::clamp<int64_t>(view.PixelRow(view.height - 1) + 1, 0, h);
  const int64_t c0 = std::clamp<int64_t>(view.PixelCol(0), 0, w), c1 = std::clamp<int64_t>(view.PixelCol(view.width - 1) + 1, 0, w);
  if (r0 >= r1 || c0 >= c1) return;
  const int rows = static_cast<int>(r1 - r0), cols = static_cast<int>(c1 - c0);
  // Domain of the shown pixels with a frame of one pixel for the neighbours;
  // pixels outside the image are outside the domain.
  cv::Mat domain = cv::Mat::zeros(rows + 2, cols + 2, CV_8UC1);
  const int ya = static_cast<int>(std::max<int64_t>(0, r0 - 1) - (r0 - 1)),
            yb = static_cast<int>(std::min<int64_t>(h, r1 + 1) - (r0 - 1));
  const int xa = static_cast<int>(std::max<int64_t>(0, c0 - 1) - (c0 - 1)),
            xb = static_cast<int>(std::min<int64_t>(w, c1 + 1) - (c0 - 1));
  domain(cv::Range(ya, yb), cv::Range(xa, xb)).setTo(255);
  if (!image.HasFullDomain())
    domain &= image.Domain().ToMask(rows + 2, cols + 2, static_cast<int32_t>(r0 - 1), static_cast<int32_t>(c0 - 1));
  // Level of every shown pixel, 0 where no line passes.
  cv::Mat level = cv::Mat::zeros(rows, cols, CV_16UC1);
  const int step = static_cast<int>(p.contour_step);
  for (int y = 0; y < rows; ++y) {
    const int64_t r = r0 + y;
    const uint8_t* g = bytes.ptr<uint8_t>(static_cast<int>(r));
    const uint8_t* above = r > 0 ? bytes.ptr<uint8_t>(static_cast<int>(r - 1)) : g;
    const uint8_t* below = r + 1 < h ? bytes.ptr<uint8_t>(static_cast<int>(r + 1)) : g;
    const uint8_t* in_above = domain.ptr<uint8_t>(y);
    const uint8_t* in = domain.ptr<uint8_t>(y + 1);
    const uint8_t* in_below = domain.ptr<uint8_t>(y + 2);
    uint16_t* out = level.ptr<uint16_t>(y);
    for (int x = 0; x < cols; ++x) {
      const int64_t c = c0 + x;
      if (!in[x + 1]) continue;
      const int top = g[c] / step * step;
      if (top < step) continue;
      // Mask column x + 1 is image column c; neighbours outside the domain
      // (and so outside the image) do not count.
      const bool low = (in_above[x + 1] && above[c] < top) || (in_below[x + 1] && below[c] < top) ||
                       (in[x] && g[c - 1] < top) || (in[x + 2] && g[c + 1] < top);
      if (low) out[x] = static_cast<uint16_t>(top);
    }
  }
  for (int32_t y = 0; y < view.height; ++y) {
    const int64_t r = view.PixelRow(y);
    if (r < r0 || r >= r1) continue;
    const uint16_t* lv = level.ptr<uint16_t>(static_cast<int>(r - r0));
    uint8_t* row = bgra.ptr<uint8_t>(y);
    for (int32_t x = 0; x < view.width; ++x) {
      const int64_t c = view.PixelCol(x);
      if (c < c0 || c >= c1 || !lv[c - c0]) continue;
      PutSpan(row, x, x + 1, p.contour_colored ? lut[lv[c - c0]] : color);
    }
  }
}

}  // namespace

bool DrawPainted(cv::Mat& bgra, const ViewTransform& view, const Image& image, const PaintSettings& paint,
                 const LutTable& lut, const PaintPen& pen) {
  if (!IsScalarPixelType(image.type()) || image.NumChannels() < 1) return false;
  const cv::Mat bytes = DisplayBytes(image, 0);
  switch (paint.current) {
    case PaintKind::Default: break;
    case PaintKind::Histogram: DrawHistogram(bgra, image, bytes, paint, pen.color); break;
    case PaintKind::Row: DrawProfile(bgra, view, image, bytes, paint.row_line, paint.row_scale, true, pen); break;
    case PaintKind::Column:
      DrawProfile(bgra, view, image, bytes, paint.col_line, paint.col_scale, false, pen);
      break;
    case PaintKind::Contourline: DrawContourLines(bgra, view, image, bytes, paint, lut, pen.color); break;
  }
  return true;
}

}  // namespace zarvik
