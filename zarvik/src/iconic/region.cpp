#include "iconic/region.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zarvik {

namespace {

// Sorts and merges overlapping or touching runs of the same row.
void Normalize(std::vector<Run>* runs) {
  if (runs->size() < 2) return;
  if (!std::is_sorted(runs->begin(), runs->end())) std::sort(runs->begin(), runs->end());
  size_t out = 0;
  for (size_t i = 1; i < runs->size(); ++i) {
    Run& last = (*runs)[out];
    const Run& r = (*runs)[i];
    if (r.row == last.row && static_cast<int64_t>(r.cb) <= static_cast<int64_t>(last.ce) + 1) {
      last.ce = std::max(last.ce, r.ce);
    } else {
      (*runs)[++out] = r;
    }
  }
  runs->resize(out + 1);
}

// Calls f(row, a_begin, a_end, b_begin, b_end) for every row present in a
// or b, in row order, with the runs of that row in each list.
template <typename F>
void ForEachRow(const std::vector<Run>& a, const std::vector<Run>& b, F f) {
  size_t i = 0, j = 0;
  while (i < a.size() || j < b.size()) {
    int32_t row;
    if (i < a.size() && j < b.size())
      row = std::min(a[i].row, b[j].row);
    else
      row = i < a.size() ? a[i].row : b[j].row;
    size_t ie = i, je = j;
    while (ie < a.size() && a[ie].row == row) ++ie;
    while (je < b.size() && b[je].row == row) ++je;
    f(row, i, ie, j, je);
    i = ie;
    j = je;
  }
}

}  // namespace

Region::Region(std::vector<Run> runs) : runs_(std::move(runs)) {
  // Drop malformed runs rather than keep a set that breaks the invariants.
  runs_.erase(std::remove_if(runs_.begin(), runs_.end(), [](const Run& r) { return r.ce < r.cb; }),
              runs_.end());
  Normalize(&runs_);
}

Region Region::FromSortedRuns(std::vector<Run> runs) {
  Region r;
  r.runs_ = std::move(runs);
  return r;
}

Region Region::FromMask(const cv::Mat& mask, int32_t row_offset, int32_t col_offset) {
  CV_Assert(mask.type() == CV_8UC1);
  std::vector<Run> runs;
  for (int r = 0; r < mask.rows; ++r) {
    const uint8_t* p = mask.ptr<uint8_t>(r);
    int c = 0;
    while (c < mask.cols) {
      while (c < mask.cols && !p[c]) ++c;
      if (c == mask.cols) break;
      int start = c;
      while (c < mask.cols && p[c]) ++c;
      runs.push_back({r + row_offset, start + col_offset, c - 1 + col_offset});
    }
  }
  return FromSortedRuns(std::move(runs));
}

Region Region::Rectangle(int32_t row1, int32_t col1, int32_t row2, int32_t col2) {
  if (row2 < row1) std::swap(row1, row2);
  if (col2 < col1) std::swap(col1, col2);
  std::vector<Run> runs;
  runs.reserve(static_cast<size_t>(row2 - row1 + 1));
  for (int32_t r = row1; r <= row2; ++r) runs.push_back({r, col1, col2});
  return FromSortedRuns(std::move(runs));
}

Region Region::Ellipse(double row, double col, double phi, double ra, double rb) {
  if (!(ra >= 0) || !(rb >= 0)) return Region();
  const double s = std::sin(phi), c = std::cos(phi);
  // Pixel centres (row + dr, col + dc) with (u/ra)^2 + (v/rb)^2 <= 1, u along
  // the main axis (-sin, cos) and v across it (cos, sin) in (row, column).
  const double ra2 = std::max(ra * ra, 1e-12), rb2 = std::max(rb * rb, 1e-12);
  const double A = c * c / ra2 + s * s / rb2;
  const double extent = std::sqrt(ra * ra * s * s + rb * rb * c * c);  // half height
  const double eps = 1e-9;
  std::vector<Run> runs;
  for (int32_t r = static_cast<int32_t>(std::ceil(row - extent - eps));
       r <= static_cast<int32_t>(std::floor(row + extent + eps)); ++r) {
    const double dr = r - row;
    const double a1 = -dr * s, a2 = dr * c;
    const double B = 2 * (a1 * c / ra2 + a2 * s / rb2);
    const double C = a1 * a1 / ra2 + a2 * a2 / rb2 - 1;
    const double disc = B * B - 4 * A * C;
    if (disc < 0) continue;
    const double sq = std::sqrt(disc);
    const double lo = (-B - sq) / (2 * A), hi = (-B + sq) / (2 * A);
    const auto cb = static_cast<int32_t>(std::ceil(col + lo - eps));
    const auto ce = static_cast<int32_t>(std::floor(col + hi + eps));
    if (cb <= ce) runs.push_back({r, cb, ce});
  }
  return FromSortedRuns(std::move(runs));
}

Region Region::ConvexPolygon(const std::vector<double>& rows, const std::vector<double>& cols) {
  const size_t n = std::min(rows.size(), cols.size());
  if (n == 0) return Region();
  double rmin = rows[0], rmax = rows[0];
  for (size_t i = 1; i < n; ++i) {
    rmin = std::min(rmin, rows[i]);
    rmax = std::max(rmax, rows[i]);
  }
  const double eps = 1e-9;
  std::vector<Run> runs;
  for (int32_t r = static_cast<int32_t>(std::ceil(rmin - eps)); r <= static_cast<int32_t>(std::floor(rmax + eps));
       ++r) {
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      double r0 = rows[i], c0 = cols[i], r1 = rows[j], c1 = cols[j];
      if (std::abs(r1 - r0) < eps) {
        if (std::abs(r - r0) <= eps) {
          lo = std::min({lo, c0, c1});
          hi = std::max({hi, c0, c1});
        }
        continue;
      }
      if (r < std::min(r0, r1) - eps || r > std::max(r0, r1) + eps) continue;
      const double t = std::clamp((r - r0) / (r1 - r0), 0.0, 1.0);
      const double cx = c0 + t * (c1 - c0);
      lo = std::min(lo, cx);
      hi = std::max(hi, cx);
    }
    if (lo > hi) continue;
    const auto cb = static_cast<int32_t>(std::ceil(lo - eps));
    const auto ce = static_cast<int32_t>(std::floor(hi + eps));
    if (cb <= ce) runs.push_back({r, cb, ce});
  }
  return FromSortedRuns(std::move(runs));
}

Region Region::RotatedRectangle(double row, double col, double phi, double len1, double len2) {
  const double s = std::sin(phi), c = std::cos(phi);
  // Corners at ±len1 along (-sin, cos) and ±len2 along (cos, sin).
  std::vector<double> rows, cols;
  const int sign1[4] = {1, -1, -1, 1}, sign2[4] = {1, 1, -1, -1};
  for (int k = 0; k < 4; ++k) {
    rows.push_back(row + sign1[k] * len1 * -s + sign2[k] * len2 * c);
    cols.push_back(col + sign1[k] * len1 * c + sign2[k] * len2 * s);
  }
  return ConvexPolygon(rows, cols);
}

Region Region::Points(const std::vector<int32_t>& rows, const std::vector<int32_t>& cols) {
  std::vector<Run> runs;
  const size_t n = std::min(rows.size(), cols.size());
  runs.reserve(n);
  for (size_t i = 0; i < n; ++i) runs.push_back({rows[i], cols[i], cols[i]});
  return Region(std::move(runs));
}

cv::Mat Region::ToMask(int32_t height, int32_t width, int32_t row_offset, int32_t col_offset) const {
  cv::Mat mask = cv::Mat::zeros(height, width, CV_8UC1);
  for (const Run& run : runs_) {
    const int r = run.row - row_offset;
    if (r < 0 || r >= height) continue;
    const int cb = std::max(run.cb - col_offset, 0), ce = std::min(run.ce - col_offset, width - 1);
    if (cb > ce) continue;
    std::fill(mask.ptr<uint8_t>(r) + cb, mask.ptr<uint8_t>(r) + ce + 1, uint8_t{255});
  }
  return mask;
}

int64_t Region::Area() const {
  int64_t area = 0;
  for (const Run& r : runs_) area += static_cast<int64_t>(r.ce) - r.cb + 1;
  return area;
}

void Region::Center(double* row, double* col) const {
  int64_t area = 0;
  double sr = 0, sc = 0;
  for (const Run& r : runs_) {
    const int64_t n = static_cast<int64_t>(r.ce) - r.cb + 1;
    area += n;
    sr += static_cast<double>(r.row) * static_cast<double>(n);
    sc += (static_cast<double>(r.cb) + r.ce) * 0.5 * static_cast<double>(n);
  }
  *row = area ? sr / static_cast<double>(area) : 0.0;
  *col = area ? sc / static_cast<double>(area) : 0.0;
}

BoundingBox Region::Bounds() const {
  BoundingBox box;
  if (runs_.empty()) return box;
  box.row1 = runs_.front().row;
  box.row2 = runs_.back().row;
  box.col1 = std::numeric_limits<int32_t>::max();
  box.col2 = std::numeric_limits<int32_t>::min();
  for (const Run& r : runs_) {
    box.col1 = std::min(box.col1, r.cb);
    box.col2 = std::max(box.col2, r.ce);
  }
  return box;
}

RegionMoments Region::Moments() const {
  RegionMoments m;
  double row, col;
  Center(&row, &col);
  const double area = static_cast<double>(Area());
  if (area == 0) return m;
  for (const Run& r : runs_) {
    const double n = static_cast<double>(r.ce) - r.cb + 1;
    const double dr = r.row - row;
    // Sums over the columns cb..ce of (c - col) and (c - col)^2.
    const double a = r.cb - col;
    const double s1 = n * a + n * (n - 1) / 2;
    const double s2 = n * a * a + a * n * (n - 1) + (n - 1) * n * (2 * n - 1) / 6;
    m.m20 += dr * dr * n;
    m.m11 += dr * s1;
    m.m02 += s2;
  }
  m.m20 /= area;
  m.m11 /= area;
  m.m02 /= area;
  return m;
}

bool Region::Contains(int32_t row, int32_t col) const {
  auto it = std::upper_bound(runs_.begin(), runs_.end(), Run{row, col, col});
  if (it == runs_.begin()) return false;
  --it;
  return it->row == row && it->cb <= col && col <= it->ce;
}

void Region::PointsOf(std::vector<int32_t>* rows, std::vector<int32_t>* cols) const {
  rows->clear();
  cols->clear();
  const auto area = static_cast<size_t>(Area());
  rows->reserve(area);
  cols->reserve(area);
  for (const Run& r : runs_) {
    for (int32_t c = r.cb; c <= r.ce; ++c) {
      rows->push_back(r.row);
      cols->push_back(c);
    }
  }
}

Region Region::Union(const Region& other) const {
  if (other.Empty()) return *this;
  if (Empty()) return other;
  std::vector<Run> out;
  out.reserve(runs_.size() + other.runs_.size());
  const auto& a = runs_;
  const auto& b = other.runs_;
  ForEachRow(a, b, [&](int32_t, size_t i, size_t ie, size_t j, size_t je) {
    const size_t first = out.size();
    while (i < ie || j < je) {
      const Run& r = (j >= je || (i < ie && a[i].cb <= b[j].cb)) ? a[i++] : b[j++];
      if (out.size() > first && static_cast<int64_t>(r.cb) <= static_cast<int64_t>(out.back().ce) + 1)
        out.back().ce = std::max(out.back().ce, r.ce);
      else
        out.push_back(r);
    }
  });
  return FromSortedRuns(std::move(out));
}

Region Region::Intersection(const Region& other) const {
  std::vector<Run> out;
  const auto& a = runs_;
  const auto& b = other.runs_;
  ForEachRow(a, b, [&](int32_t row, size_t i, size_t ie, size_t j, size_t je) {
    while (i < ie && j < je) {
      const int32_t lo = std::max(a[i].cb, b[j].cb), hi = std::min(a[i].ce, b[j].ce);
      if (lo <= hi) out.push_back({row, lo, hi});
      if (a[i].ce < b[j].ce)
        ++i;
      else
        ++j;
    }
  });
  return FromSortedRuns(std::move(out));
}

Region Region::Difference(const Region& other) const {
  if (other.Empty() || Empty()) return *this;
  std::vector<Run> out;
  const auto& a = runs_;
  const auto& b = other.runs_;
  ForEachRow(a, b, [&](int32_t row, size_t i, size_t ie, size_t j, size_t je) {
    for (; i < ie; ++i) {
      int64_t cb = a[i].cb;
      const int64_t ce = a[i].ce;
      while (j < je && b[j].ce < cb) ++j;
      size_t k = j;
      while (k < je && b[k].cb <= ce) {
        if (b[k].cb > cb) out.push_back({row, static_cast<int32_t>(cb), b[k].cb - 1});
        cb = std::max<int64_t>(cb, static_cast<int64_t>(b[k].ce) + 1);
        if (b[k].ce >= ce) break;
        ++k;
      }
      if (cb <= ce) out.push_back({row, static_cast<int32_t>(cb), static_cast<int32_t>(ce)});
    }
  });
  return FromSortedRuns(std::move(out));
}

Region Region::Translate(int32_t drow, int32_t dcol) const {
  std::vector<Run> out(runs_);
  for (Run& r : out) {
    r.row += drow;
    r.cb += dcol;
    r.ce += dcol;
  }
  return FromSortedRuns(std::move(out));
}

Region Region::Clip(const BoundingBox& box) const {
  std::vector<Run> out;
  for (const Run& r : runs_) {
    if (r.row < box.row1 || r.row > box.row2) continue;
    const int32_t cb = std::max(r.cb, box.col1), ce = std::min(r.ce, box.col2);
    if (cb <= ce) out.push_back({r.row, cb, ce});
  }
  return FromSortedRuns(std::move(out));
}

Region UnionAll(const std::vector<const Region*>& regions) {
  size_t total = 0;
  const Region* only = nullptr;
  size_t non_empty = 0;
  for (const Region* r : regions) {
    total += r->runs().size();
    if (!r->Empty()) {
      only = r;
      ++non_empty;
    }
  }
  if (non_empty == 0) return Region();
  if (non_empty == 1) return *only;
  std::vector<Run> runs;
  runs.reserve(total);
  for (const Region* r : regions) runs.insert(runs.end(), r->runs().begin(), r->runs().end());
  return Region(std::move(runs));
}

}  // namespace zarvik
