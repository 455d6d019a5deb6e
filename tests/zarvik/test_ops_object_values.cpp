// Polygons and parallels from contours, DXF files, and the writers of
// tuples and dictionaries.
#include "ops_test_support.h"

#include <zarvik/zdict_ops.h>
#include <zarvik/zimage_ops.h>
#include <zarvik/zobject_ops.h>

#include <cstring>
#include <fstream>
#include <iterator>

using namespace zt;

namespace {

std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

template <typename T>
T At(const std::vector<unsigned char>& b, size_t offset) {
  T v;
  std::memcpy(&v, b.data() + offset, sizeof v);
  return v;
}

Key ContourOf(const std::vector<double>& rows, const std::vector<double>& cols) {
  Tuple r = Tuple::Reals(rows), c = Tuple::Reals(cols);
  return std::move(Ok("gen_contour_polygon_xld", {}, {&r, &c}).obj[0]);
}

TEST(PolygonsFromContours, RamerKeepsTheCorners) {
  // A square outline sampled every pixel, and a slight wobble below alpha.
  std::vector<double> rows, cols;
  for (int i = 0; i <= 10; ++i) rows.push_back(0), cols.push_back(i);
  for (int i = 1; i <= 10; ++i) rows.push_back(i), cols.push_back(10 + (i == 5 ? 0.3 : 0.0));
  Key contour = ContourOf(rows, cols);
  Zkey polygon = Z_NO_OBJECT;
  ASSERT_EQ(gen_polygons_xld(contour.get(), &polygon, "ramer", 1.0), Z_MSG_TRUE);
  Key hold(polygon);
  Tuple r, c, len, phi;
  ASSERT_EQ(T_get_polygon_xld(polygon, r.get(), c.get(), len.get(), phi.get()), Z_MSG_TRUE);
  EXPECT_EQ(r.Reals(), (std::vector<double>{0, 0, 10}));
  EXPECT_EQ(c.Reals(), (std::vector<double>{0, 10, 10}));
  Zkey fine = Z_NO_OBJECT;
  ASSERT_EQ(gen_polygons_xld(contour.get(), &fine, "ramer", 0.1), Z_MSG_TRUE);
  Key holdFine(fine);
  ASSERT_EQ(T_get_polygon_xld(fine, r.get(), c.get(), len.get(), phi.get()), Z_MSG_TRUE);
  EXPECT_GT(r.Length(), 3);  // the wobble is kept
  EXPECT_NE(gen_polygons_xld(contour.get(), &fine, "other", 1.0), Z_MSG_TRUE);
}

TEST(PolygonsFromContours, ParallelSegmentsOfTwoPolygons) {
  Key a = ContourOf({0, 0}, {0, 40}), b = ContourOf({20, 20}, {5, 45}), far = ContourOf({100, 100}, {0, 40});
  Key skew = ContourOf({0, 40}, {60, 100});
  Zkey lines = Z_NO_OBJECT, more = Z_NO_OBJECT, all = Z_NO_OBJECT;
  ASSERT_EQ(concat_obj(a.get(), b.get(), &lines), Z_MSG_TRUE);
  ASSERT_EQ(concat_obj(lines, far.get(), &more), Z_MSG_TRUE);
  ASSERT_EQ(concat_obj(more, skew.get(), &all), Z_MSG_TRUE);
  Key holdLines(lines), holdMore(more), holdAll(all);
  Zkey polygons = Z_NO_OBJECT, parallels = Z_NO_OBJECT;
  ASSERT_EQ(gen_polygons_xld(all, &polygons, "ramer", 1.0), Z_MSG_TRUE);
  Key holdPolygons(polygons);
  ASSERT_EQ(gen_parallels_xld(polygons, &parallels, 10, 30, 0.15, "false"), Z_MSG_TRUE);
  Key holdParallels(parallels);
  Zlong n = 0;
  ASSERT_EQ(count_obj(parallels, &n), Z_MSG_TRUE);
  EXPECT_EQ(n, 1);  // only a-b: far is too far, skew not parallel
  Tuple r1, c1, l1, f1, r2, c2, l2, f2;
  ASSERT_EQ(T_get_parallels_xld(parallels, r1.get(), c1.get(), l1.get(), f1.get(), r2.get(), c2.get(), l2.get(),
                                f2.get()),
            Z_MSG_TRUE);
  EXPECT_EQ(r1.Reals(), (std::vector<double>{0, 0}));
  EXPECT_EQ(r2.Reals(), (std::vector<double>{20, 20}));
  Zkey refused = Z_NO_OBJECT;
  EXPECT_NE(gen_parallels_xld(polygons, &refused, 10, 30, 0.15, "true"), Z_MSG_TRUE);
}

TEST(DxfFiles, ContoursAndPolygons) {
  TempDir dir;
  Key contour = ContourOf({0, 2}, {1, 3});
  ASSERT_EQ(write_contour_xld_dxf(contour.get(), (dir.path() + "/c").c_str()), Z_MSG_TRUE);
  std::ifstream in(dir.path() + "/c.dxf");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text.rfind("0\nSECTION\n2\nENTITIES\n", 0), 0u);
  EXPECT_NE(text.find("10\n3\n20\n-2\n"), std::string::npos);
  EXPECT_NE(text.find("0\nEOF\n"), std::string::npos);
  EXPECT_EQ(write_polygon_xld_dxf(contour.get(), (dir.path() + "/p.dxf").c_str()), Z_ERR_ICONIC_BASE + 1);
}

TEST(ValueFiles, TupleFormat) {
  TempDir dir;
  Tuple t;
  F_set_i(t.get(), -5, 0);
  F_set_d(t.get(), 2.5, 1);
  F_set_s(t.get(), "ab", 2);
  ZctResizeElem(ZTSProcHandle(), t.get(), 4, Z_ALLOC_TUPLE);  // an undefined element
  Tuple name(dir.path() + "/v");
  ASSERT_EQ(T_write_tuple(*t.get(), *name.get()), Z_MSG_TRUE);
  std::vector<unsigned char> b = ReadBytes(dir.path() + "/v.tup");
  ASSERT_GE(b.size(), 16u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "ZTUP");
  EXPECT_EQ(At<uint32_t>(b, 4), 1u);
  EXPECT_EQ(At<uint64_t>(b, 8), b.size() - 16);
  EXPECT_EQ(At<uint64_t>(b, 16), 4u);
  EXPECT_EQ(b[24], Z_TYPE_INT);
  EXPECT_EQ(At<int64_t>(b, 25), -5);
  EXPECT_EQ(b[33], Z_TYPE_REAL);
  EXPECT_EQ(At<double>(b, 34), 2.5);
  EXPECT_EQ(b[42], Z_TYPE_STRING);
  EXPECT_EQ(At<uint32_t>(b, 43), 2u);
  EXPECT_EQ(std::string(b.begin() + 47, b.begin() + 49), "ab");
  EXPECT_EQ(b[49], Z_TYPE_UNDEF);
  EXPECT_EQ(b.size(), 50u);
}

TEST(ValueFiles, DictionaryFormatWithObjects) {
  TempDir dir;
  Tuple dict, key("k"), key2{Zlong(7)}, value{Zlong(1)};
  ASSERT_EQ(T_create_dict(dict.get()), Z_MSG_TRUE);
  ASSERT_EQ(T_set_dict_tuple(*dict.get(), *key.get(), *value.get()), Z_MSG_TRUE);
  Key contour = ContourOf({0, 1}, {0, 1});
  ASSERT_EQ(T_set_dict_object(contour.get(), *dict.get(), *key2.get()), Z_MSG_TRUE);
  Tuple name(dir.path() + "/d"), none;
  ASSERT_EQ(T_write_dict(*dict.get(), *name.get(), *none.get(), *none.get()), Z_MSG_TRUE);
  std::vector<unsigned char> b = ReadBytes(dir.path() + "/d.zdict");
  ASSERT_GE(b.size(), 24u);
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "ZDCT");
  EXPECT_EQ(At<uint64_t>(b, 16), 2u);
  EXPECT_EQ(b[24], 1);  // string key
  EXPECT_EQ(At<uint32_t>(b, 25), 1u);
  EXPECT_EQ(b[29], 'k');
  EXPECT_EQ(b[30], 0);  // a tuple follows
  EXPECT_EQ(At<uint64_t>(b, 31), 1u);
  // Second entry: integer key 7 with an object item.
  size_t e2 = 31 + 8 + 1 + 8;
  EXPECT_EQ(b[e2], 0);
  EXPECT_EQ(At<int64_t>(b, e2 + 1), 7);
  EXPECT_EQ(b[e2 + 9], 1);
  EXPECT_EQ(std::string(b.begin() + e2 + 18, b.begin() + e2 + 22), "ZOBJ");
  Tuple unknown("x"), param{Zlong(1)};
  EXPECT_EQ(T_write_dict(*dict.get(), *name.get(), *unknown.get(), *param.get()), Z_ERR_WRONG_VALUE_BASE + 3);
}

TEST(ValueFiles, UnsupportedHandlesInsideTuples) {
  TempDir dir;
  Tuple mode("output");
  Zphandle h = nullptr;
  ASSERT_EQ(open_file((dir.path() + "/g.txt").c_str(), "output", &h), Z_MSG_TRUE);
  Tuple t = Tuple::Handle(h);
  Tuple name(dir.path() + "/h.tup");
  EXPECT_EQ(T_write_tuple(*t.get(), *name.get()), Z_ERR_HANDLE_KIND_UNSUPPORTED);
  EXPECT_EQ(close_file(h), Z_MSG_TRUE);
  Tuple shape{Zlong(1)};
  EXPECT_EQ(T_write_shape_model(*shape.get(), *name.get()), Z_ERR_HANDLE_KIND_UNSUPPORTED);
  EXPECT_EQ(T_write_matrix(*shape.get(), *mode.get(), *name.get()), Z_ERR_HANDLE_KIND_UNSUPPORTED);
}

}  // namespace
