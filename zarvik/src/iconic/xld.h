// XLD objects: subpixel contours, polygons and parallels. Coordinates are
// doubles in pixel units (row, column).
#ifndef ZARVIK_ICONIC_XLD_H
#define ZARVIK_ICONIC_XLD_H

#include <map>
#include <string>
#include <vector>

namespace zarvik {

// A contour: an open or closed point sequence (closed when the last point
// equals the first). Point attributes hold one value per point; global
// attributes one value per contour.
struct XldContour {
  std::vector<double> rows;
  std::vector<double> cols;
  std::map<std::string, std::vector<double>> point_attribs;
  std::map<std::string, double> global_attribs;

  size_t NumPoints() const { return rows.size(); }
  bool Closed() const {
    return rows.size() > 2 && rows.front() == rows.back() && cols.front() == cols.back();
  }
  double Length() const;
  // Area and centre of the polygon the points span (closing it implicitly).
  void AreaCenter(double* area, double* row, double* col) const;
  void Bounds(double* row1, double* col1, double* row2, double* col2) const;
};

// A polygon approximating a contour: its corner points.
struct XldPolygon {
  std::vector<double> rows;
  std::vector<double> cols;
  size_t NumPoints() const { return rows.size(); }
};

enum class ParallelKind { Plain, Modified, Extended };

// Two polygons found parallel to each other, with per-pair quality values
// for the modified and extended kinds.
struct XldParallels {
  ParallelKind kind = ParallelKind::Plain;
  XldPolygon first;
  XldPolygon second;
  std::vector<double> quality;
  std::vector<double> gray_mean1, gray_mean2;  // extended kind
};

}  // namespace zarvik

#endif
