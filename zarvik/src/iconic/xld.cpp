#include "iconic/xld.h"

#include <algorithm>
#include <cmath>

namespace zarvik {

double XldContour::Length() const {
  double len = 0;
  for (size_t i = 1; i < rows.size(); ++i) len += std::hypot(rows[i] - rows[i - 1], cols[i] - cols[i - 1]);
  return len;
}

void XldContour::AreaCenter(double* area, double* row, double* col) const {
  // Shoelace formula over the implicitly closed point sequence.
  double a = 0, sr = 0, sc = 0;
  const size_t n = rows.size();
  for (size_t i = 0; i < n; ++i) {
    const size_t j = (i + 1) % n;
    const double cross = cols[i] * rows[j] - cols[j] * rows[i];
    a += cross;
    sr += (rows[i] + rows[j]) * cross;
    sc += (cols[i] + cols[j]) * cross;
  }
  a *= 0.5;
  *area = std::abs(a);
  if (a != 0) {
    *row = sr / (6 * a);
    *col = sc / (6 * a);
  } else {
    *row = n ? rows[0] : 0;
    *col = n ? cols[0] : 0;
  }
}

void XldContour::Bounds(double* row1, double* col1, double* row2, double* col2) const {
  if (rows.empty()) {
    *row1 = *col1 = *row2 = *col2 = 0;
    return;
  }
  *row1 = *std::min_element(rows.begin(), rows.end());
  *row2 = *std::max_element(rows.begin(), rows.end());
  *col1 = *std::min_element(cols.begin(), cols.end());
  *col2 = *std::max_element(cols.begin(), cols.end());
}

}  // namespace zarvik
