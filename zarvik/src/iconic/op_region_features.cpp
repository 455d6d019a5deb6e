// Region features, selection by features, runs and points access, sorting.
#include "iconic/iconic_ops.h"
#include "iconic/region_algo.h"

#include <algorithm>
#include <numeric>

#include <unistd.h>

namespace zarvik {
namespace {

// Whether `count` items of `item_bytes` each could be held in the machine's
// physical memory at all.
bool FitsInMemory(uint64_t count, uint64_t item_bytes) {
  const long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || page_size <= 0) return true;
  const uint64_t physical = static_cast<uint64_t>(pages) * static_cast<uint64_t>(page_size);
  return count <= physical / item_bytes;
}

std::string FeatureValueList() {
  std::string list;
  for (const char* const* f = ShapeFeatureNames(); *f; ++f) {
    if (!list.empty()) list += ',';
    list += *f;
  }
  return list;
}
const std::string kFeatureList = FeatureValueList();

Zerror AreaCenter(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  std::vector<Zlong> areas;
  std::vector<double> rows, cols;
  areas.reserve(regions.size());
  rows.reserve(regions.size());
  cols.reserve(regions.size());
  for (const Region* r : regions) {
    double row, col;
    r->Center(&row, &col);
    areas.push_back(r->Area());
    rows.push_back(row);
    cols.push_back(col);
  }
  call.SetOutInts(0, areas);
  call.SetOutReals(1, rows);
  call.SetOutReals(2, cols);
  return Z_MSG_TRUE;
}

Zerror SelectShape(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  std::vector<std::string> features;
  std::string op;
  std::vector<double> mins, maxs;
  if (Zerror err = call.GetStrings(0, &features); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetString(1, &op); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetReals(2, &mins); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetReals(3, &maxs); err != Z_MSG_TRUE) return err;
  if (features.empty()) return OpCall::WrongCount(0);
  for (const std::string& f : features)
    if (!IsShapeFeature(f)) return OpCall::WrongValue(0);
  if (op != "and" && op != "or") return OpCall::WrongValue(1);
  if (mins.size() != features.size()) return OpCall::WrongCount(2);
  if (maxs.size() != features.size()) return OpCall::WrongCount(3);
  ObjectList out;
  for (size_t i = 0; i < regions.size(); ++i) {
    if (Zerror err = OpCall::CheckStop(); err != Z_MSG_TRUE) return err;
    bool selected = op == "and";
    for (size_t k = 0; k < features.size(); ++k) {
      const double v = ShapeFeature(*regions[i], features[k]);
      const bool ok = v >= mins[k] && v <= maxs[k];
      if (op == "and" && !ok) {
        selected = false;
        break;
      }
      if (op == "or" && ok) {
        selected = true;
        break;
      }
    }
    if (selected) out.push_back(objs[i]);
  }
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

Zerror RegionFeatures(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  std::vector<std::string> features;
  if (Zerror err = call.GetStrings(0, &features); err != Z_MSG_TRUE) return err;
  for (const std::string& f : features)
    if (!IsShapeFeature(f)) return OpCall::WrongValue(0);
  std::vector<double> values;
  for (const Region* r : regions)
    for (const std::string& f : features) values.push_back(ShapeFeature(*r, f));
  call.SetOutReals(0, values);
  return Z_MSG_TRUE;
}

Zerror SmallestRectangle1Op(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  std::vector<Zlong> r1, c1, r2, c2;
  for (const Region* r : regions) {
    const BoundingBox b = r->Bounds();
    const bool e = b.Empty();
    r1.push_back(e ? 0 : b.row1);
    c1.push_back(e ? 0 : b.col1);
    r2.push_back(e ? 0 : b.row2);
    c2.push_back(e ? 0 : b.col2);
  }
  call.SetOutInts(0, r1);
  call.SetOutInts(1, c1);
  call.SetOutInts(2, r2);
  call.SetOutInts(3, c2);
  return Z_MSG_TRUE;
}

Zerror SmallestRectangle2Op(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  std::vector<double> out[5];
  for (const Region* r : regions) {
    double v[5];
    SmallestRectangle2(*r, &v[0], &v[1], &v[2], &v[3], &v[4]);
    for (int k = 0; k < 5; ++k) out[k].push_back(v[k]);
  }
  for (int k = 0; k < 5; ++k) call.SetOutReals(k, out[k]);
  return Z_MSG_TRUE;
}

Zerror SmallestCircleOp(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  std::vector<double> out[3];
  for (const Region* r : regions) {
    double v[3];
    SmallestCircle(*r, &v[0], &v[1], &v[2]);
    for (int k = 0; k < 3; ++k) out[k].push_back(v[k]);
  }
  for (int k = 0; k < 3; ++k) call.SetOutReals(k, out[k]);
  return Z_MSG_TRUE;
}

Zerror TestRegionPoint(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  std::vector<Zlong> rows, cols;
  if (Zerror err = call.GetInts(0, &rows); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetInts(1, &cols); err != Z_MSG_TRUE) return err;
  if (rows.empty()) return OpCall::WrongCount(0);
  if (cols.size() != rows.size()) return OpCall::WrongCount(1);
  std::vector<Zlong> inside;
  for (size_t i = 0; i < rows.size(); ++i) {
    bool in = false;
    if (rows[i] >= INT32_MIN && rows[i] <= INT32_MAX && cols[i] >= INT32_MIN && cols[i] <= INT32_MAX)
      for (const Region* r : regions)
        if ((in = r->Contains(static_cast<int32_t>(rows[i]), static_cast<int32_t>(cols[i])))) break;
    inside.push_back(in ? 1 : 0);
  }
  call.SetOutInts(0, inside);
  return Z_MSG_TRUE;
}

Zerror GetRegionRuns(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  if (regions.size() != 1) return WrongIconic(0);
  std::vector<Zlong> rows, cbs, ces;
  for (const Run& r : regions[0]->runs()) {
    rows.push_back(r.row);
    cbs.push_back(r.cb);
    ces.push_back(r.ce);
  }
  call.SetOutInts(0, rows);
  call.SetOutInts(1, cbs);
  call.SetOutInts(2, ces);
  return Z_MSG_TRUE;
}

Zerror GenRegionRuns(OpCall& call) {
  std::vector<Zlong> rows, cbs, ces;
  if (Zerror err = call.GetInts(0, &rows); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetInts(1, &cbs); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetInts(2, &ces); err != Z_MSG_TRUE) return err;
  if (cbs.size() != rows.size()) return OpCall::WrongCount(1);
  if (ces.size() != rows.size()) return OpCall::WrongCount(2);
  std::vector<Run> runs;
  runs.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!CoordinateWithinLimits(rows[i])) return OpCall::WrongValue(0);
    if (!CoordinateWithinLimits(cbs[i])) return OpCall::WrongValue(1);
    if (!CoordinateWithinLimits(ces[i]) || ces[i] < cbs[i]) return OpCall::WrongValue(2);
    runs.push_back({static_cast<int32_t>(rows[i]), static_cast<int32_t>(cbs[i]), static_cast<int32_t>(ces[i])});
  }
  SetOutRegion(call, 0, Region(std::move(runs)));
  return Z_MSG_TRUE;
}

Zerror GetRegionPoints(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  if (regions.size() != 1) return WrongIconic(0);
  // Two integer vectors and two output tuples per point: a region of
  // billions of points would be refused only after the process was
  // already starved of memory.
  const uint64_t points = static_cast<uint64_t>(regions[0]->Area());
  if (!FitsInMemory(points, 2 * sizeof(Zlong) + 2 * sizeof(Zcpar))) return Z_ERR_NO_MEMORY;
  std::vector<Zlong> rows, cols;
  rows.reserve(points);
  cols.reserve(points);
  for (const Run& run : regions[0]->runs())
    for (int32_t c = run.cb; c <= run.ce; ++c) {
      rows.push_back(run.row);
      cols.push_back(c);
    }
  call.SetOutInts(0, rows);
  call.SetOutInts(1, cols);
  return Z_MSG_TRUE;
}

Zerror GenRegionPoints(OpCall& call) {
  std::vector<Zlong> rows, cols;
  if (Zerror err = call.GetInts(0, &rows); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetInts(1, &cols); err != Z_MSG_TRUE) return err;
  if (cols.size() != rows.size()) return OpCall::WrongCount(1);
  std::vector<int32_t> r32, c32;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!CoordinateWithinLimits(rows[i])) return OpCall::WrongValue(0);
    if (!CoordinateWithinLimits(cols[i])) return OpCall::WrongValue(1);
    r32.push_back(static_cast<int32_t>(rows[i]));
    c32.push_back(static_cast<int32_t>(cols[i]));
  }
  SetOutRegion(call, 0, Region::Points(r32, c32));
  return Z_MSG_TRUE;
}

Zerror SortRegion(OpCall& call) {
  ObjectList objs;
  std::vector<const Region*> regions;
  if (Zerror err = GetInRegions(call, 0, &objs, &regions); err != Z_MSG_TRUE) return err;
  std::string mode, order, row_or_col;
  if (Zerror err = call.GetString(0, &mode); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetString(1, &order); err != Z_MSG_TRUE) return err;
  if (Zerror err = call.GetString(2, &row_or_col); err != Z_MSG_TRUE) return err;
  static const char* const kModes[] = {"character", "first_point", "last_point", "upper_left",
                                       "upper_right", "lower_left", "lower_right"};
  if (std::find(std::begin(kModes), std::end(kModes), mode) == std::end(kModes)) return OpCall::WrongValue(0);
  if (order != "true" && order != "false") return OpCall::WrongValue(1);
  if (row_or_col != "row" && row_or_col != "column") return OpCall::WrongValue(2);
  // Sort key per region: (primary, secondary) coordinates.
  struct Key {
    double a, b;
  };
  std::vector<Key> keys;
  for (const Region* r : regions) {
    const BoundingBox box = r->Bounds();
    double row = 0, col = 0;
    if (r->Empty()) {
    } else if (mode == "first_point") {
      row = r->runs().front().row;
      col = r->runs().front().cb;
    } else if (mode == "last_point") {
      row = r->runs().back().row;
      col = r->runs().back().ce;
    } else if (mode == "upper_right") {
      row = box.row1;
      col = box.col2;
    } else if (mode == "lower_left") {
      row = box.row2;
      col = box.col1;
    } else if (mode == "lower_right") {
      row = box.row2;
      col = box.col2;
    } else {
      row = box.row1;
      col = box.col1;
    }
    keys.push_back(row_or_col == "row" ? Key{row, col} : Key{col, row});
  }
  std::vector<size_t> idx(regions.size());
  std::iota(idx.begin(), idx.end(), 0);
  if (mode == "character" && row_or_col == "row") {
    // Regions whose row ranges overlap form one text line, ordered by column.
    std::vector<size_t> line(regions.size());
    std::vector<size_t> by_top(idx);
    std::stable_sort(by_top.begin(), by_top.end(), [&](size_t x, size_t y) { return keys[x].a < keys[y].a; });
    size_t current = 0;
    int32_t line_bottom = INT32_MIN;
    for (size_t k = 0; k < by_top.size(); ++k) {
      const BoundingBox b = regions[by_top[k]]->Bounds();
      if (k == 0 || b.row1 > line_bottom) {
        current = k;
        line_bottom = b.row2;
      } else {
        line_bottom = std::max(line_bottom, b.row2);
      }
      line[by_top[k]] = current;
    }
    std::stable_sort(idx.begin(), idx.end(), [&](size_t x, size_t y) {
      return line[x] != line[y] ? line[x] < line[y] : keys[x].b < keys[y].b;
    });
  } else {
    std::stable_sort(idx.begin(), idx.end(), [&](size_t x, size_t y) {
      return keys[x].a != keys[y].a ? keys[x].a < keys[y].a : keys[x].b < keys[y].b;
    });
  }
  if (order == "false") std::reverse(idx.begin(), idx.end());
  ObjectList out;
  for (size_t i : idx) out.push_back(objs[i]);
  SetOutObjects(call, 0, std::move(out));
  return Z_MSG_TRUE;
}

const OperatorRegistrar reg_area_center({
    "area_center", "Regions", "Features", "Area and center of regions.", "foundation",
    {InObj("Regions", "region", "Regions to examine (an image stands for its domain)."),
     OutCtl("Area", "integer", "integer", "Number of pixels of each region; 0 for an empty region."),
     OutCtl("Row", "point.y", "real", "Row of the centre of gravity (0 for an empty region)."),
     OutCtl("Column", "point.x", "real", "Column of the centre of gravity (0 for an empty region).")},
    &AreaCenter});

const OperatorRegistrar reg_select_shape({
    "select_shape", "Regions", "Features", "Choose regions with the aid of shape features.", "foundation",
    {InObj("Regions", "region", "Regions to examine."),
     OutObj("SelectedRegions", "region", "Regions that fulfil the condition, in input order."),
     InCtl("Features", "string", "string", "area", kFeatureList.c_str(), "Shape features to check."),
     InCtl("Operation", "string", "string", "and", "and,or",
           "and: every feature must lie in its range; or: at least one must."),
     InCtl("Min", "real", "real", "150.0", "0.5,1.0,10.0,100.0,150.0,500.0,1000.0",
           "Lower limit of each feature (one per feature)."),
     InCtl("Max", "real", "real", "99999.0", "1.0,10.0,100.0,500.0,1000.0,99999.0",
           "Upper limit of each feature (one per feature).")},
    &SelectShape});

const OperatorRegistrar reg_region_features({
    "region_features", "Regions", "Features", "Calculate shape features of regions.", "foundation",
    {InObj("Regions", "region", "Regions to examine."),
     InCtl("Features", "string", "string", "area", kFeatureList.c_str(), "Shape features to compute."),
     OutCtl("Value", "real", "real", "Feature values: for each region, one value per feature in the given order.")},
    &RegionFeatures});

const OperatorRegistrar reg_smallest_rectangle1({
    "smallest_rectangle1", "Regions", "Features", "Surrounding rectangle parallel to the coordinate axes.",
    "foundation",
    {InObj("Regions", "region", "Regions to examine."),
     OutCtl("Row1", "rectangle.origin.y", "integer", "Upper row (0 for an empty region)."),
     OutCtl("Column1", "rectangle.origin.x", "integer", "Left column."),
     OutCtl("Row2", "rectangle.corner.y", "integer", "Lower row."),
     OutCtl("Column2", "rectangle.corner.x", "integer", "Right column.")},
    &SmallestRectangle1Op});

const OperatorRegistrar reg_smallest_rectangle2({
    "smallest_rectangle2", "Regions", "Features", "Smallest surrounding rectangle with any orientation.",
    "foundation",
    {InObj("Regions", "region", "Regions to examine."),
     OutCtl("Row", "rectangle2.center.y", "real", "Row of the centre."),
     OutCtl("Column", "rectangle2.center.x", "real", "Column of the centre."),
     OutCtl("Phi", "rectangle2.angle.rad", "real", "Orientation of the longer side in radians, in (-pi/2, pi/2]."),
     OutCtl("Length1", "rectangle2.hwidth", "real", "Half length of the longer side."),
     OutCtl("Length2", "rectangle2.hheight", "real", "Half length of the shorter side.")},
    &SmallestRectangle2Op});

const OperatorRegistrar reg_smallest_circle({
    "smallest_circle", "Regions", "Features", "Smallest surrounding circle of regions.", "foundation",
    {InObj("Regions", "region", "Regions to examine."),
     OutCtl("Row", "circle.center.y", "real", "Row of the centre."),
     OutCtl("Column", "circle.center.x", "real", "Column of the centre."),
     OutCtl("Radius", "circle.radius", "real", "Radius through the outermost pixel centres.")},
    &SmallestCircleOp});

const OperatorRegistrar reg_test_region_point({
    "test_region_point", "Regions", "Tests", "Test whether points lie inside regions.", "foundation",
    {InObj("Regions", "region", "Regions to test."),
     InCtl("Row", "point.y", "integer", "100", "", "Rows of the test points."),
     InCtl("Column", "point.x", "integer", "100", "", "Columns of the test points."),
     OutCtl("IsInside", "integer", "integer", "For each point, 1 when it lies in at least one region, else 0.")},
    &TestRegionPoint});

const OperatorRegistrar reg_get_region_runs({
    "get_region_runs", "Regions", "Access", "Access the runs of a region.", "foundation",
    {InObj("Region", "region", "One region."),
     OutCtl("Row", "chord.y", "integer", "Row of each run, in ascending order."),
     OutCtl("ColumnBegin", "chord.x1", "integer", "First column of each run."),
     OutCtl("ColumnEnd", "chord.x2", "integer", "Last column of each run.")},
    &GetRegionRuns});

const OperatorRegistrar reg_gen_region_runs({
    "gen_region_runs", "Regions", "Creation", "Create a region from runs.", "foundation",
    {OutObj("Region", "region", "Region of the runs; overlapping runs are merged."),
     InCtl("Row", "chord.y", "integer", "100", "", "Row of each run."),
     InCtl("ColumnBegin", "chord.x1", "integer", "50", "", "First column of each run."),
     InCtl("ColumnEnd", "chord.x2", "integer", "200", "", "Last column of each run (not below ColumnBegin).")},
    &GenRegionRuns});

const OperatorRegistrar reg_get_region_points({
    "get_region_points", "Regions", "Access", "Access the pixels of a region.", "foundation",
    {InObj("Region", "region", "One region."),
     OutCtl("Rows", "coordinates.y", "integer", "Rows of the pixels, row by row."),
     OutCtl("Columns", "coordinates.x", "integer", "Columns of the pixels.")},
    &GetRegionPoints});

const OperatorRegistrar reg_gen_region_points({
    "gen_region_points", "Regions", "Creation", "Store individual pixels as a region.", "foundation",
    {OutObj("Region", "region", "Region of the pixels."),
     InCtl("Rows", "coordinates.y", "integer", "100", "", "Rows of the pixels."),
     InCtl("Columns", "coordinates.x", "integer", "100", "", "Columns of the pixels.")},
    &GenRegionPoints});

const OperatorRegistrar reg_sort_region({
    "sort_region", "Regions", "Transformation", "Sort regions by the position of a reference point.",
    "foundation",
    {InObj("Regions", "region", "Regions to sort."), OutObj("SortedRegions", "region", "Sorted regions."),
     InCtl("SortMode", "string", "string", "first_point",
           "character,first_point,last_point,lower_left,lower_right,upper_left,upper_right",
           "Reference point: first or last pixel, a corner of the bounding box, or character (upper left corner, "
           "regions whose rows overlap form one line)."),
     InCtl("Order", "string", "string", "true", "true,false", "true: ascending; false: descending."),
     InCtl("RowOrCol", "string", "string", "row", "row,column", "Primary sort coordinate.")},
    &SortRegion});

}  // namespace
}  // namespace zarvik
