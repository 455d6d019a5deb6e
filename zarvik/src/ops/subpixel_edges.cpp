#include "ops/subpixel_edges.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace zarvik {
namespace {

float Bilinear(const cv::Mat& m, float y, float x) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - x0, fy = y - y0;
  const float* r0 = m.ptr<float>(y0);
  const float* r1 = m.ptr<float>(y0 + 1);
  return (1 - fy) * ((1 - fx) * r0[x0] + fx * r0[x0 + 1]) + fy * ((1 - fx) * r1[x0] + fx * r1[x0 + 1]);
}

// Neighbour order for linking: straight steps before diagonal ones, so
// that staircases are followed pixel by pixel.
const int kDr[8] = {0, 1, 0, -1, 1, 1, -1, -1};
const int kDc[8] = {1, 0, -1, 0, 1, -1, 1, -1};

class Linker {
 public:
  Linker(const cv::Mat& edges) : edges_(edges), visited_(cv::Mat::zeros(edges.size(), CV_8U)) {}

  int Neighbours(int r, int c) const {
    int n = 0;
    for (int k = 0; k < 8; ++k) n += IsEdge(r + kDr[k], c + kDc[k]);
    return n;
  }
  bool Visited(int r, int c) const { return visited_.at<uint8_t>(r, c) != 0; }

  // The chain through (r, c): walked in one direction, then in the other.
  std::vector<cv::Point> Chain(int r, int c) {
    visited_.at<uint8_t>(r, c) = 1;
    std::vector<cv::Point> forward = Walk(r, c);
    std::vector<cv::Point> backward = Walk(r, c);
    std::vector<cv::Point> chain(backward.rbegin(), backward.rend());
    chain.emplace_back(c, r);
    chain.insert(chain.end(), forward.begin(), forward.end());
    return chain;
  }

 private:
  bool IsEdge(int r, int c) const {
    return r >= 0 && c >= 0 && r < edges_.rows && c < edges_.cols && edges_.at<uint8_t>(r, c) != 0;
  }
  std::vector<cv::Point> Walk(int r, int c) {
    std::vector<cv::Point> path;
    while (true) {
      int k = 0;
      while (k < 8 && (!IsEdge(r + kDr[k], c + kDc[k]) || Visited(r + kDr[k], c + kDc[k]))) ++k;
      if (k == 8) return path;
      r += kDr[k];
      c += kDc[k];
      visited_.at<uint8_t>(r, c) = 1;
      path.emplace_back(c, r);
    }
  }

  const cv::Mat& edges_;
  cv::Mat visited_;
};

}  // namespace

std::vector<XldContour> CannySubpixelEdges(const cv::Mat& image, const Region& domain, const CannyParams& p) {
  const int rows = image.rows, cols = image.cols;
  std::vector<XldContour> contours;
  if (rows < 3 || cols < 3) return contours;
  cv::Mat source, smooth, gx, gy, amplitude;
  image.convertTo(source, CV_32F);
  cv::GaussianBlur(source, smooth, cv::Size(0, 0), p.alpha, p.alpha);
  cv::Sobel(smooth, gx, CV_32F, 1, 0, 3, 1.0 / 8);
  cv::Sobel(smooth, gy, CV_32F, 0, 1, 3, 1.0 / 8);
  cv::magnitude(gx, gy, amplitude);
  const cv::Mat inside = domain.ToMask(rows, cols);

  // Local maxima across the edge, with their sub-pixel positions.
  cv::Mat candidate = cv::Mat::zeros(rows, cols, CV_8U);
  cv::Mat sub_row(rows, cols, CV_32F), sub_col(rows, cols, CV_32F);
  for (int r = 1; r < rows - 1; ++r) {
    for (int c = 1; c < cols - 1; ++c) {
      const float a0 = amplitude.at<float>(r, c);
      if (a0 < p.low || !inside.at<uint8_t>(r, c)) continue;
      const float dx = gx.at<float>(r, c) / a0, dy = gy.at<float>(r, c) / a0;
      const float a1 = Bilinear(amplitude, r + dy, c + dx);
      const float a2 = Bilinear(amplitude, r - dy, c - dx);
      if (!(a0 > a1 && a0 >= a2)) continue;
      const float curvature = a1 + a2 - 2 * a0;
      float t = curvature < 0 ? (a2 - a1) / (2 * curvature) : 0.f;
      t = std::clamp(t, -0.5f, 0.5f);
      candidate.at<uint8_t>(r, c) = 1;
      sub_row.at<float>(r, c) = r + t * dy;
      sub_col.at<float>(r, c) = c + t * dx;
    }
  }

  // Hysteresis: keep candidates connected to one above the high threshold.
  cv::Mat edges = cv::Mat::zeros(rows, cols, CV_8U);
  std::vector<cv::Point> stack;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c)
      if (candidate.at<uint8_t>(r, c) && amplitude.at<float>(r, c) >= p.high && !edges.at<uint8_t>(r, c)) {
        edges.at<uint8_t>(r, c) = 1;
        stack.emplace_back(c, r);
        while (!stack.empty()) {
          cv::Point q = stack.back();
          stack.pop_back();
          for (int k = 0; k < 8; ++k) {
            int rr = q.y + kDr[k], cc = q.x + kDc[k];
            if (rr < 0 || cc < 0 || rr >= rows || cc >= cols) continue;
            if (candidate.at<uint8_t>(rr, cc) && !edges.at<uint8_t>(rr, cc)) {
              edges.at<uint8_t>(rr, cc) = 1;
              stack.emplace_back(cc, rr);
            }
          }
        }
      }

  // Link: chains from end points first, then the remaining (closed) ones.
  Linker linker(edges);
  auto emit = [&](std::vector<cv::Point> chain) {
    if (chain.size() < 2) return;
    const cv::Point first = chain.front(), last = chain.back();
    if (chain.size() >= 3 && std::abs(first.x - last.x) <= 1 && std::abs(first.y - last.y) <= 1)
      chain.push_back(first);
    XldContour contour;
    std::vector<double>& direction = contour.point_attribs["edge_direction"];
    std::vector<double>& response = contour.point_attribs["response"];
    for (const cv::Point& q : chain) {
      contour.rows.push_back(sub_row.at<float>(q.y, q.x));
      contour.cols.push_back(sub_col.at<float>(q.y, q.x));
      direction.push_back(std::atan2(-gy.at<float>(q.y, q.x), gx.at<float>(q.y, q.x)));
      response.push_back(amplitude.at<float>(q.y, q.x));
    }
    contours.push_back(std::move(contour));
  };
  for (int pass = 0; pass < 2; ++pass)
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        if (edges.at<uint8_t>(r, c) && !linker.Visited(r, c) && (pass == 1 || linker.Neighbours(r, c) == 1))
          emit(linker.Chain(r, c));
  return contours;
}

}  // namespace zarvik
