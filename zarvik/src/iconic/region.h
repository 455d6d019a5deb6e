// Regions: sets of pixels stored as runs, one run per maximal horizontal
// stretch of pixels in a row. Runs are kept sorted by (row, first column),
// never overlap and never touch within a row, so equal pixel sets have equal
// run vectors and every set operation is a merge of sorted lists.
#ifndef ZARVIK_ICONIC_REGION_H
#define ZARVIK_ICONIC_REGION_H

#include <zarvik/ztypes.h>

#include <cstdint>
#include <vector>

namespace cv {
class Mat;
}

namespace zarvik {

struct Run {
  int32_t row;
  int32_t cb;  // first column
  int32_t ce;  // last column (inclusive)
  bool operator==(const Run& o) const { return row == o.row && cb == o.cb && ce == o.ce; }
  bool operator<(const Run& o) const { return row != o.row ? row < o.row : cb < o.cb; }
};

// Largest magnitude of a row or column in runs made from outside data
// (operator parameters, files). Two coordinates apart plus a frame of a few
// pixels still fit into int32, so no region computation overflows.
constexpr int32_t kMaxRegionCoordinate = 1000000000;

inline bool CoordinateWithinLimits(int64_t value) {
  return value >= -kMaxRegionCoordinate && value <= kMaxRegionCoordinate;
}

inline bool RunWithinLimits(const Run& run) {
  return CoordinateWithinLimits(run.row) && CoordinateWithinLimits(run.cb) && CoordinateWithinLimits(run.ce) &&
         run.cb <= run.ce;
}

// Second-order moments about the centre, normalised by the area.
struct RegionMoments {
  double m20 = 0;  // variance of rows
  double m02 = 0;  // variance of columns
  double m11 = 0;  // covariance
};

// Rectangle with inclusive corners; empty when row2 < row1.
struct BoundingBox {
  int32_t row1 = 0, col1 = 0, row2 = -1, col2 = -1;
  bool Empty() const { return row2 < row1 || col2 < col1; }
};

// Exported for the library's tests and benchmarks.
class ZARVIK_API Region {
 public:
  Region() = default;
  // Takes runs in any order; overlapping and touching runs are merged.
  explicit Region(std::vector<Run> runs);
  // Takes runs that are already normalised (sorted, disjoint, not touching).
  static Region FromSortedRuns(std::vector<Run> runs);

  // Non-zero pixels of an 8-bit single-channel mask, shifted by the offset.
  static Region FromMask(const cv::Mat& mask, int32_t row_offset = 0, int32_t col_offset = 0);
  static Region Rectangle(int32_t row1, int32_t col1, int32_t row2, int32_t col2);
  // Axis-free rectangle: centre, orientation (radians), half lengths.
  static Region RotatedRectangle(double row, double col, double phi, double len1, double len2);
  static Region Ellipse(double row, double col, double phi, double ra, double rb);
  static Region Circle(double row, double col, double radius) { return Ellipse(row, col, 0, radius, radius); }
  // Filled convex polygon given by its corners (any orientation).
  static Region ConvexPolygon(const std::vector<double>& rows, const std::vector<double>& cols);
  static Region Points(const std::vector<int32_t>& rows, const std::vector<int32_t>& cols);

  // 8-bit mask of the given size (255 inside); pixels outside are clipped.
  cv::Mat ToMask(int32_t height, int32_t width, int32_t row_offset = 0, int32_t col_offset = 0) const;

  const std::vector<Run>& runs() const { return runs_; }
  bool Empty() const { return runs_.empty(); }
  int64_t Area() const;
  // Centre of gravity; (0, 0) for an empty region.
  void Center(double* row, double* col) const;
  BoundingBox Bounds() const;
  RegionMoments Moments() const;
  bool Contains(int32_t row, int32_t col) const;
  // All pixels in run order.
  void PointsOf(std::vector<int32_t>* rows, std::vector<int32_t>* cols) const;

  Region Union(const Region& other) const;
  Region Intersection(const Region& other) const;
  Region Difference(const Region& other) const;
  Region Translate(int32_t drow, int32_t dcol) const;
  Region Clip(const BoundingBox& box) const;

  bool operator==(const Region& o) const { return runs_ == o.runs_; }
  bool operator!=(const Region& o) const { return !(*this == o); }

 private:
  std::vector<Run> runs_;
};

// Union of many regions at once (k-way merge).
ZARVIK_API Region UnionAll(const std::vector<const Region*>& regions);

}  // namespace zarvik

#endif
