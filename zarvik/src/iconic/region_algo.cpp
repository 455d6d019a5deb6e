#include "iconic/region_algo.h"

#include "core/operator_registry.h"

#include <zarvik/zerror.h>

#include <opencv2/imgproc.hpp>

#include <emmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>

namespace zarvik {

namespace {

constexpr int kStopPollRows = 256;

// Appends runs of in-range pixels of one row segment; `in` is the test.
template <typename T, typename In>
void ScanSegment(const T* p, int32_t row, int32_t c0, int32_t c1, In in, std::vector<Run>* out) {
  int32_t c = c0;
  while (c <= c1) {
    while (c <= c1 && !in(p[c])) ++c;
    if (c > c1) break;
    const int32_t start = c;
    while (c <= c1 && in(p[c])) ++c;
    out->push_back({row, start, c - 1});
  }
}

// Byte rows: 64 pixels at a time become one bit mask, whose transitions
// are found with count-trailing-zeros.
void ScanByteSegment(const uint8_t* p, int32_t row, int32_t c0, int32_t c1, uint8_t lo, uint8_t hi,
                     std::vector<Run>* out) {
  const __m128i vlo = _mm_set1_epi8(static_cast<char>(lo));
  const __m128i vhi = _mm_set1_epi8(static_cast<char>(hi));
  bool inside = false;
  int32_t start = 0;
  int32_t c = c0;
  for (; c + 64 <= c1 + 1; c += 64) {
    uint64_t m = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + c + 16 * k));
      const __m128i ok = _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(x, vlo), x), _mm_cmpeq_epi8(_mm_min_epu8(x, vhi), x));
      m |= static_cast<uint64_t>(static_cast<uint32_t>(_mm_movemask_epi8(ok))) << (16 * k);
    }
    if (m == (inside ? ~uint64_t{0} : uint64_t{0})) continue;
    int pos = 0;
    for (;;) {
      const uint64_t from = pos >= 64 ? 0 : (~uint64_t{0} << pos);
      const uint64_t bits = (inside ? ~m : m) & from;
      if (!bits) break;
      const int t = __builtin_ctzll(bits);
      if (inside) {
        out->push_back({row, start, c + t - 1});
      } else {
        start = c + t;
      }
      inside = !inside;
      pos = t;
    }
  }
  for (; c <= c1; ++c) {
    const bool ok = p[c] >= lo && p[c] <= hi;
    if (ok && !inside) start = c;
    if (!ok && inside) out->push_back({row, start, c - 1});
    inside = ok;
  }
  if (inside) out->push_back({row, start, c1});
}

template <typename T>
Zerror ThresholdTyped(const Image& image, int channel, double lo, double hi, std::vector<Run>* runs) {
  const cv::Mat& m = image.Channel(channel);
  const Region clip = image.Domain();
  int32_t last_row = INT32_MIN;
  int rows_seen = 0;
  for (const Run& d : clip.runs()) {
    if (d.row < 0 || d.row >= image.height()) continue;
    const int32_t c0 = std::max(d.cb, 0), c1 = std::min(d.ce, image.width() - 1);
    if (c0 > c1) continue;
    if (d.row != last_row && ++rows_seen % kStopPollRows == 0) {
      Zerror err = OpCall::CheckStop();
      if (err != Z_MSG_TRUE) return err;
    }
    last_row = d.row;
    const T* p = m.ptr<T>(d.row);
    if constexpr (std::is_same_v<T, uint8_t>) {
      ScanByteSegment(p, d.row, c0, c1, static_cast<uint8_t>(lo), static_cast<uint8_t>(hi), runs);
    } else {
      ScanSegment(p, d.row, c0, c1, [lo, hi](T v) { return v >= lo && v <= hi; }, runs);
    }
  }
  return Z_MSG_TRUE;
}

Zerror ThresholdInt8(const Image& image, int channel, double lo, double hi, std::vector<Run>* runs) {
  const cv::Mat& m = image.Channel(channel);
  for (const Run& d : image.Domain().runs()) {
    if (d.row < 0 || d.row >= image.height()) continue;
    const int32_t c0 = std::max(d.cb, 0), c1 = std::min(d.ce, image.width() - 1);
    std::vector<double> vals(static_cast<size_t>(std::max(0, c1 - c0 + 1)));
    for (int32_t c = c0; c <= c1; ++c) {
      int64_t v;
      std::memcpy(&v, m.ptr(d.row, c), sizeof v);
      vals[static_cast<size_t>(c - c0)] = static_cast<double>(v);
    }
    ScanSegment(vals.data() - c0, d.row, c0, c1, [lo, hi](double v) { return v >= lo && v <= hi; }, runs);
  }
  return Z_MSG_TRUE;
}

struct UnionFind {
  std::vector<int32_t> parent;
  explicit UnionFind(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
  int32_t Find(int32_t x) {
    while (parent[static_cast<size_t>(x)] != x) {
      int32_t& p = parent[static_cast<size_t>(x)];
      p = parent[static_cast<size_t>(p)];
      x = p;
    }
    return x;
  }
  // The smaller index becomes the root, so roots are first runs.
  void Unite(int32_t a, int32_t b) {
    a = Find(a);
    b = Find(b);
    if (a == b) return;
    if (a < b)
      parent[static_cast<size_t>(b)] = a;
    else
      parent[static_cast<size_t>(a)] = b;
  }
};

// Points of the run ends: enough for hulls and enclosing shapes.
std::vector<cv::Point2f> RunEndPoints(const Region& region) {
  std::vector<cv::Point2f> pts;
  pts.reserve(region.runs().size() * 2);
  for (const Run& r : region.runs()) {
    pts.emplace_back(static_cast<float>(r.cb), static_cast<float>(r.row));
    if (r.ce != r.cb) pts.emplace_back(static_cast<float>(r.ce), static_cast<float>(r.row));
  }
  return pts;
}

double NormalizePhi(double phi) {
  while (phi > M_PI / 2 + 1e-12) phi -= M_PI;
  while (phi <= -M_PI / 2 + 1e-12) phi += M_PI;
  return phi;
}

}  // namespace

Zerror ThresholdImage(const Image& image, int channel, double lo, double hi, Region* out) {
  std::vector<Run> runs;
  Zerror err = Z_MSG_TRUE;
  if (lo <= hi) {
    switch (image.type()) {
      case PixelType::Byte:
      case PixelType::Direction:
      case PixelType::Cyclic: {
        const double l = std::max(0.0, std::ceil(lo)), h = std::min(255.0, std::floor(hi));
        if (l <= h) err = ThresholdTyped<uint8_t>(image, channel, l, h, &runs);
        break;
      }
      case PixelType::Int1:
        err = ThresholdTyped<int8_t>(image, channel, lo, hi, &runs);
        break;
      case PixelType::Int2:
        err = ThresholdTyped<int16_t>(image, channel, lo, hi, &runs);
        break;
      case PixelType::UInt2:
        err = ThresholdTyped<uint16_t>(image, channel, lo, hi, &runs);
        break;
      case PixelType::Int4:
        err = ThresholdTyped<int32_t>(image, channel, lo, hi, &runs);
        break;
      case PixelType::Int8:
        err = ThresholdInt8(image, channel, lo, hi, &runs);
        break;
      case PixelType::Real:
        err = ThresholdTyped<float>(image, channel, lo, hi, &runs);
        break;
      default:
        return Z_ERR_ICONIC_BASE + 1;
    }
  }
  if (err != Z_MSG_TRUE) return err;
  *out = Region::FromSortedRuns(std::move(runs));
  return Z_MSG_TRUE;
}

Zerror ConnectedComponents(const Region& region, int neighborhood, std::vector<Region>* components) {
  const std::vector<Run>& runs = region.runs();
  const auto n = static_cast<int32_t>(runs.size());
  components->clear();
  if (n == 0) return Z_MSG_TRUE;
  const int32_t gap = neighborhood == 8 ? 1 : 0;
  UnionFind uf(static_cast<size_t>(n));
  // Runs of the previous row: [prev_begin, prev_end); current row starts at cur.
  int32_t prev_begin = 0, prev_end = 0, cur = 0;
  int32_t rows = 0;
  while (cur < n) {
    const int32_t row = runs[static_cast<size_t>(cur)].row;
    int32_t cur_end = cur;
    while (cur_end < n && runs[static_cast<size_t>(cur_end)].row == row) ++cur_end;
    if (prev_end > prev_begin && runs[static_cast<size_t>(prev_begin)].row == row - 1) {
      int32_t j = prev_begin;
      for (int32_t i = cur; i < cur_end; ++i) {
        const Run& a = runs[static_cast<size_t>(i)];
        while (j < prev_end && runs[static_cast<size_t>(j)].ce + gap < a.cb) ++j;
        for (int32_t k = j; k < prev_end && runs[static_cast<size_t>(k)].cb <= a.ce + gap; ++k) uf.Unite(i, k);
      }
    }
    prev_begin = cur;
    prev_end = cur_end;
    cur = cur_end;
    if (++rows % kStopPollRows == 0) {
      Zerror err = OpCall::CheckStop();
      if (err != Z_MSG_TRUE) return err;
    }
  }
  // Roots are the smallest run index of their component, so numbering roots
  // in run order numbers components by their first pixel.
  std::vector<int32_t> label(static_cast<size_t>(n));
  int32_t count = 0;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t p = uf.parent[static_cast<size_t>(i)];
    label[static_cast<size_t>(i)] = p == i ? count++ : label[static_cast<size_t>(uf.Find(i))];
  }
  std::vector<int32_t> offset(static_cast<size_t>(count) + 1, 0);
  for (int32_t i = 0; i < n; ++i) ++offset[static_cast<size_t>(label[static_cast<size_t>(i)]) + 1];
  for (int32_t c = 0; c < count; ++c) offset[static_cast<size_t>(c) + 1] += offset[static_cast<size_t>(c)];
  std::vector<std::vector<Run>> parts(static_cast<size_t>(count));
  for (int32_t c = 0; c < count; ++c)
    parts[static_cast<size_t>(c)].reserve(static_cast<size_t>(offset[static_cast<size_t>(c) + 1] - offset[static_cast<size_t>(c)]));
  for (int32_t i = 0; i < n; ++i) parts[static_cast<size_t>(label[static_cast<size_t>(i)])].push_back(runs[static_cast<size_t>(i)]);
  components->reserve(static_cast<size_t>(count));
  for (auto& p : parts) components->push_back(Region::FromSortedRuns(std::move(p)));
  return Z_MSG_TRUE;
}

Region CircleElement(double radius) { return Region::Circle(0, 0, std::max(radius, 0.0)); }

Region RectangleElement(int32_t width, int32_t height) {
  if (width < 1 || height < 1) return Region();
  return Region::Rectangle(-((height - 1) / 2), -((width - 1) / 2), height / 2, width / 2);
}

Region Reflect(const Region& element) {
  std::vector<Run> runs;
  runs.reserve(element.runs().size());
  for (const Run& r : element.runs()) runs.push_back({-r.row, -r.ce, -r.cb});
  return Region(std::move(runs));
}

Region Dilate(const Region& region, const Region& element) {
  if (region.Empty() || element.Empty()) return Region();
  std::vector<Run> runs;
  runs.reserve(region.runs().size() * element.runs().size());
  for (const Run& e : element.runs())
    for (const Run& r : region.runs()) runs.push_back({r.row + e.row, r.cb + e.cb, r.ce + e.ce});
  return Region(std::move(runs));
}

Region Erode(const Region& region, const Region& element) {
  if (region.Empty() || element.Empty()) return Region();
  // A pixel p stays when for every element run (dr, c1..c2) the pixels
  // p + (dr, c1..c2) lie inside one run of row p.row + dr.
  Region result;
  bool first = true;
  for (const Run& e : element.runs()) {
    std::vector<Run> shifted;
    shifted.reserve(region.runs().size());
    for (const Run& r : region.runs()) {
      const int32_t cb = r.cb - e.cb, ce = r.ce - e.ce;
      if (cb <= ce) shifted.push_back({r.row - e.row, cb, ce});
    }
    Region part = Region::FromSortedRuns(std::move(shifted));
    result = first ? std::move(part) : result.Intersection(part);
    first = false;
    if (result.Empty()) break;
  }
  return result;
}

Region Complement(const Region& region, int32_t width, int32_t height) {
  BoundingBox box{0, 0, height - 1, width - 1};
  const BoundingBox b = region.Bounds();
  if (!b.Empty()) {
    box.row1 = std::min(box.row1, b.row1);
    box.col1 = std::min(box.col1, b.col1);
    box.row2 = std::max(box.row2, b.row2);
    box.col2 = std::max(box.col2, b.col2);
  }
  return Region::Rectangle(box.row1, box.col1, box.row2, box.col2).Difference(region);
}

namespace {

// Background components of the region's bounding box (grown by one) that do
// not reach the frame.
std::vector<Region> Holes(const Region& region) {
  std::vector<Region> holes;
  const BoundingBox b = region.Bounds();
  if (b.Empty()) return holes;
  const BoundingBox frame{b.row1 - 1, b.col1 - 1, b.row2 + 1, b.col2 + 1};
  const Region background = Region::Rectangle(frame.row1, frame.col1, frame.row2, frame.col2).Difference(region);
  std::vector<Region> parts;
  ConnectedComponents(background, 4, &parts);
  for (Region& p : parts) {
    const BoundingBox pb = p.Bounds();
    if (pb.row1 > frame.row1 && pb.col1 > frame.col1 && pb.row2 < frame.row2 && pb.col2 < frame.col2)
      holes.push_back(std::move(p));
  }
  return holes;
}

}  // namespace

Region FillUp(const Region& region) {
  std::vector<Region> holes = Holes(region);
  if (holes.empty()) return region;
  std::vector<const Region*> all{&region};
  for (const Region& h : holes) all.push_back(&h);
  return UnionAll(all);
}

int64_t CountHoles(const Region& region) { return static_cast<int64_t>(Holes(region).size()); }

void EllipticAxes(const Region& region, double* ra, double* rb, double* phi) {
  const RegionMoments m = region.Moments();
  const double mean = (m.m20 + m.m02) / 2;
  const double d = std::sqrt(std::max(0.0, (m.m20 - m.m02) * (m.m20 - m.m02) / 4 + m.m11 * m.m11));
  const double l1 = mean + d, l2 = std::max(0.0, mean - d);
  *ra = 2 * std::sqrt(l1);
  *rb = 2 * std::sqrt(l2);
  *phi = (m.m11 == 0 && m.m20 == m.m02) ? 0.0 : NormalizePhi(-0.5 * std::atan2(2 * m.m11, m.m02 - m.m20));
}

void SmallestRectangle2(const Region& region, double* row, double* col, double* phi, double* len1, double* len2) {
  *row = *col = *phi = *len1 = *len2 = 0;
  if (region.Empty()) return;
  const cv::RotatedRect rect = cv::minAreaRect(RunEndPoints(region));
  cv::Point2f p[4];
  rect.points(p);
  // Edges p0-p1 and p1-p2 are the two sides.
  const double ax = p[1].x - p[0].x, ay = p[1].y - p[0].y;
  const double bx = p[2].x - p[1].x, by = p[2].y - p[1].y;
  const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  const bool a_long = la >= lb;
  const double dx = a_long ? ax : bx, dy = a_long ? ay : by;
  *row = rect.center.y;
  *col = rect.center.x;
  *len1 = std::max(la, lb) / 2;
  *len2 = std::min(la, lb) / 2;
  *phi = (*len1 == 0) ? 0.0 : NormalizePhi(std::atan2(-dy, dx));
}

void SmallestCircle(const Region& region, double* row, double* col, double* radius) {
  *row = *col = *radius = 0;
  if (region.Empty()) return;
  cv::Point2f c;
  float r;
  cv::minEnclosingCircle(RunEndPoints(region), c, r);
  *row = c.y;
  *col = c.x;
  *radius = r;
}

void InnerCircle(const Region& region, double* row, double* col, double* radius) {
  *row = *col = *radius = 0;
  if (region.Empty()) return;
  const BoundingBox b = region.Bounds();
  const cv::Mat mask = region.ToMask(b.row2 - b.row1 + 3, b.col2 - b.col1 + 3, b.row1 - 1, b.col1 - 1);
  cv::Mat dist;
  cv::distanceTransform(mask, dist, cv::DIST_L2, cv::DIST_MASK_PRECISE);
  double max_val;
  cv::Point max_loc;
  cv::minMaxLoc(dist, nullptr, &max_val, nullptr, &max_loc);
  *row = max_loc.y + b.row1 - 1;
  *col = max_loc.x + b.col1 - 1;
  *radius = std::max(0.0, max_val - 1);
}

void ConvexHull(const Region& region, std::vector<double>* rows, std::vector<double>* cols) {
  rows->clear();
  cols->clear();
  if (region.Empty()) return;
  std::vector<cv::Point2f> hull;
  cv::convexHull(RunEndPoints(region), hull);
  for (const cv::Point2f& p : hull) {
    rows->push_back(p.y);
    cols->push_back(p.x);
  }
}

double ContourLength(const Region& region) {
  if (region.Empty()) return 0;
  const BoundingBox b = region.Bounds();
  const cv::Mat mask = region.ToMask(b.row2 - b.row1 + 3, b.col2 - b.col1 + 3, b.row1 - 1, b.col1 - 1);
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_NONE);
  double best = 0;
  for (const auto& c : contours) best = std::max(best, c.size() == 1 ? 0.0 : cv::arcLength(c, true));
  return best;
}

namespace {

const char* const kFeatureNames[] = {
    "area",        "row",           "column",     "width",        "height",       "row1",         "column1",
    "row2",        "column2",       "circularity", "compactness", "convexity",    "rectangularity", "ra",
    "rb",          "phi",           "anisometry", "outer_radius", "inner_radius", "holes_num",    nullptr};

double Rectangularity(const Region& region) {
  // Overlap with the rectangle of equal moments: 1 minus the pixels where
  // the two differ, relative to the area.
  const double area = static_cast<double>(region.Area());
  if (area == 0) return 0;
  double row, col, ra, rb, phi;
  region.Center(&row, &col);
  EllipticAxes(region, &ra, &rb, &phi);
  // An ellipse with radii ra, rb has the moments of a rectangle with half
  // lengths ra*sqrt(3)/2, rb*sqrt(3)/2.
  const Region rect = Region::RotatedRectangle(row, col, phi, ra * std::sqrt(3.0) / 2, rb * std::sqrt(3.0) / 2);
  const double diff = static_cast<double>(region.Difference(rect).Area() + rect.Difference(region).Area());
  return std::clamp(1.0 - diff / area, 0.0, 1.0);
}

}  // namespace

const char* const* ShapeFeatureNames() { return kFeatureNames; }

bool IsShapeFeature(const std::string& name) {
  for (const char* const* f = kFeatureNames; *f; ++f)
    if (name == *f) return true;
  return false;
}

double ShapeFeature(const Region& region, const std::string& name) {
  const double area = static_cast<double>(region.Area());
  if (name == "area") return area;
  if (name == "row" || name == "column") {
    double r, c;
    region.Center(&r, &c);
    return name == "row" ? r : c;
  }
  const BoundingBox b = region.Bounds();
  if (name == "width") return b.Empty() ? 0 : b.col2 - b.col1 + 1;
  if (name == "height") return b.Empty() ? 0 : b.row2 - b.row1 + 1;
  if (name == "row1") return b.Empty() ? 0 : b.row1;
  if (name == "column1") return b.Empty() ? 0 : b.col1;
  if (name == "row2") return b.Empty() ? 0 : b.row2;
  if (name == "column2") return b.Empty() ? 0 : b.col2;
  if (area == 0) return 0;
  if (name == "circularity") {
    // Area relative to the circle through the farthest pixel centre; a
    // single pixel counts as a perfect circle.
    double r, c;
    region.Center(&r, &c);
    double max_d2 = 0;
    for (const Run& run : region.runs()) {
      const double dr = run.row - r;
      max_d2 = std::max({max_d2, dr * dr + (run.cb - c) * (run.cb - c), dr * dr + (run.ce - c) * (run.ce - c)});
    }
    return max_d2 == 0 ? 1.0 : std::min(1.0, area / (max_d2 * M_PI));
  }
  if (name == "compactness") {
    const double len = ContourLength(region);
    return len == 0 ? 1.0 : std::max(1.0, len * len / (4 * M_PI * area));
  }
  if (name == "convexity") {
    std::vector<double> rows, cols;
    ConvexHull(region, &rows, &cols);
    const double hull = static_cast<double>(Region::ConvexPolygon(rows, cols).Union(region).Area());
    return hull == 0 ? 1.0 : area / hull;
  }
  if (name == "rectangularity") return Rectangularity(region);
  double ra, rb, phi;
  EllipticAxes(region, &ra, &rb, &phi);
  if (name == "ra") return ra;
  if (name == "rb") return rb;
  if (name == "phi") return phi;
  if (name == "anisometry") return rb == 0 ? 0 : ra / rb;
  if (name == "outer_radius") {
    double r, c, radius;
    SmallestCircle(region, &r, &c, &radius);
    return radius;
  }
  if (name == "inner_radius") {
    double r, c, radius;
    InnerCircle(region, &r, &c, &radius);
    return radius;
  }
  if (name == "holes_num") return static_cast<double>(CountHoles(region));
  return 0;
}

}  // namespace zarvik
