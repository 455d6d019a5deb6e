// Contour operators: sub-pixel edges, access, features, cropping and
// selection; polygons and parallels arrive through the object format.
#include "ops_test_support.h"

#include <zarvik/zimage_ops.h>

#include <cmath>
#include <cstring>

using namespace zt;

namespace {

// An anti-aliased bright disk (coverage from 16 x 16 samples per pixel).
cv::Mat Disk(int size, double row, double col, double radius) {
  cv::Mat m(size, size, CV_8UC1);
  for (int r = 0; r < size; ++r)
    for (int c = 0; c < size; ++c) {
      int inside = 0;
      for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
          const double y = r - 0.5 + (i + 0.5) / 16, x = c - 0.5 + (j + 0.5) / 16;
          inside += (y - row) * (y - row) + (x - col) * (x - col) <= radius * radius;
        }
      m.at<uint8_t>(r, c) = uint8_t(std::lround(40 + 160.0 * inside / 256));
    }
  return m;
}

TEST(EdgesSubPix, ContourOfADiskLiesOnItsCircle) {
  const double row = 60.3, col = 58.7, radius = 30.0;
  Key image = ImageFromMat(Disk(120, row, col, radius));
  Tuple filter("canny"), alpha{1.0}, low{Zlong(10)}, high{Zlong(20)};
  Result edges = Ok("edges_sub_pix", {image.get()}, {&filter, &alpha, &low, &high});
  Result count = Ok("count_obj", {edges.obj[0].get()}, {});
  ASSERT_EQ(count.ctrl[0].I(), 1);
  Result points = Ok("get_contour_xld", {edges.obj[0].get()}, {});
  const std::vector<double> rows = points.ctrl[0].Reals(), cols = points.ctrl[1].Reals();
  ASSERT_GT(rows.size(), 150u);
  double worst = 0, sum = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const double d = std::hypot(rows[i] - row, cols[i] - col) - radius;
    worst = std::max(worst, std::abs(d));
    sum += d;
  }
  EXPECT_LT(worst, 0.25);
  EXPECT_LT(std::abs(sum / rows.size()), 0.1);
  EXPECT_EQ(rows.front(), rows.back()) << "a closed contour";
  Result length = Ok("length_xld", {edges.obj[0].get()}, {});
  EXPECT_NEAR(length.ctrl[0].D(), 2 * M_PI * radius, 2.0);
}

TEST(EdgesSubPix, DomainLimitsTheEdgesAndParametersAreChecked) {
  Key image = ImageFromMat(Disk(120, 60, 60, 30));
  Tuple r1{Zlong(0)}, c1{Zlong(0)}, r2{Zlong(59)}, c2{Zlong(119)};
  Result upper = Ok("gen_rectangle1", {}, {&r1, &c1, &r2, &c2});
  Result reduced = Ok("reduce_domain", {image.get(), upper.obj[0].get()}, {});
  Tuple filter("canny"), alpha{1.0}, low{Zlong(10)}, high{Zlong(20)};
  Result edges = Ok("edges_sub_pix", {reduced.obj[0].get()}, {&filter, &alpha, &low, &high});
  Result box = Ok("smallest_rectangle1_xld", {edges.obj[0].get()}, {});
  for (double r : box.ctrl[2].Reals()) EXPECT_LE(r, 60.0);
  Tuple sobel("sobel"), small{0.01}, high_below{Zlong(5)};
  EXPECT_EQ(Call("edges_sub_pix", {image.get()}, {&sobel, &alpha, &low, &high}).err, 1301);
  EXPECT_EQ(Call("edges_sub_pix", {image.get()}, {&filter, &small, &low, &high}).err, 1302);
  EXPECT_EQ(Call("edges_sub_pix", {image.get()}, {&filter, &alpha, &low, &high_below}).err, 1304);
}

Key Contour(std::vector<double> rows, std::vector<double> cols) {
  Tuple r = Tuple::Reals(rows), c = Tuple::Reals(cols);
  return std::move(Ok("gen_contour_polygon_xld", {}, {&r, &c}).obj[0]);
}

TEST(Contours, AccessLengthAndBoundingBox) {
  Key c = Contour({0, 3, 3}, {0, 0, 4});
  Result points = Ok("get_contour_xld", {c.get()}, {});
  EXPECT_EQ(points.ctrl[0].Reals(), (std::vector<double>{0, 3, 3}));
  EXPECT_DOUBLE_EQ(Ok("length_xld", {c.get()}, {}).ctrl[0].D(), 7.0);
  Result box = Ok("smallest_rectangle1_xld", {c.get()}, {});
  EXPECT_EQ(box.ctrl[3].D(), 4.0);
  Tuple one{1.0}, two{1.0, 2.0};
  EXPECT_EQ(Call("gen_contour_polygon_xld", {}, {&one, &two}).err, 1402);
  Tuple r{1.0, 2.0}, cc{3.0, 4.0};
  Key out;
  ASSERT_EQ(T_gen_contour_polygon_xld(out.slot(), *r.get(), *cc.get()), Z_MSG_TRUE);
  EXPECT_DOUBLE_EQ(Ok("length_xld", {out.get()}, {}).ctrl[0].D(), std::sqrt(2.0));
}

TEST(Contours, CropCutsWhereTheContourLeavesTheRectangle) {
  // A horizontal line through the rectangle rows 0-10, columns 0-10.
  Key line = Contour({5, 5, 5}, {-5, 5, 15});
  Tuple r1{0.0}, c1{0.0}, r2{10.0}, c2{10.0}, no("false"), yes("true");
  Result cropped = Ok("crop_contours_xld", {line.get()}, {&r1, &c1, &r2, &c2, &no});
  Result points = Ok("get_contour_xld", {cropped.obj[0].get()}, {});
  EXPECT_EQ(points.ctrl[1].Reals(), (std::vector<double>{0, 5, 10}));
  // A square ring around the rectangle's corner leaves two pieces.
  Key ring = Contour({-2, -2, 2, 2, -2}, {8, 12, 12, 8, 8});
  Result corner = Ok("crop_contours_xld", {ring.get()}, {&r1, &c1, &r2, &c2, &no});
  EXPECT_EQ(Ok("count_obj", {corner.obj[0].get()}, {}).ctrl[0].I(), 1);
  Result closed = Ok("crop_contours_xld", {ring.get()}, {&r1, &c1, &r2, &c2, &yes});
  Result cp = Ok("get_contour_xld", {closed.obj[0].get()}, {});
  EXPECT_EQ(cp.ctrl[0].D(0), cp.ctrl[0].D(cp.ctrl[0].Length() - 1));
  Tuple maybe("maybe");
  EXPECT_EQ(Call("crop_contours_xld", {ring.get()}, {&r1, &c1, &r2, &c2, &maybe}).err, 1305);
}

TEST(Contours, SelectByFeature) {
  Key shortc = Contour({0, 0}, {0, 2});
  Key longc = Contour({0, 0}, {0, 20});
  Key ring = Contour({0, 5, 5, 0}, {0, 0, 5, 0});
  Result a = Ok("concat_obj", {shortc.get(), longc.get()}, {});
  Result all = Ok("concat_obj", {a.obj[0].get(), ring.get()}, {});
  auto count = [&](const char* feature, double min1, double max1) {
    Tuple f(feature), lo{min1}, hi{max1}, z{0.0};
    Result r = Ok("select_contours_xld", {all.obj[0].get()}, {&f, &lo, &hi, &z, &z});
    return Ok("count_obj", {r.obj[0].get()}, {}).ctrl[0].I();
  };
  EXPECT_EQ(count("contour_length", 5, 100), 2);
  EXPECT_EQ(count("maximum_extent", 0, 3), 1);
  EXPECT_EQ(count("closed", 0, 0.5), 1);
  EXPECT_EQ(count("open", 0, 0.5), 2);
  EXPECT_EQ(count("direction", 1.0, 2.0), 0);
  EXPECT_EQ(count("direction", -0.1, 0.1), 3);  // both lines point along the columns; the ring's ends meet
  Tuple bad("roundness"), z{0.0};
  EXPECT_EQ(Call("select_contours_xld", {all.obj[0].get()}, {&bad, &z, &z, &z, &z}).err, 1301);
}

// Builds an object item by hand: the documented format of the library.
struct ItemWriter {
  std::vector<unsigned char> bytes = std::vector<unsigned char>(16);
  template <typename T>
  void Put(T v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof v);
  }
  void Polygon(const std::vector<double>& rows, const std::vector<double>& cols) {
    Put<uint64_t>(rows.size());
    for (double r : rows) Put(r);
    for (double c : cols) Put(c);
  }
  Key Finish() {
    std::memcpy(bytes.data(), "ZOBJ", 4);
    const uint32_t version = 1;
    const uint64_t size = bytes.size() - 16;
    std::memcpy(bytes.data() + 4, &version, 4);
    std::memcpy(bytes.data() + 8, &size, 8);
    Tuple ptr{Zlong(reinterpret_cast<intptr_t>(bytes.data()))}, n{Zlong(bytes.size())}, copy("true");
    Result item = Ok("create_serialized_item_ptr", {}, {&ptr, &n, &copy});
    return std::move(Ok("deserialize_object", {}, {&item.ctrl[0]}).obj[0]);
  }
};

TEST(Polygons, PolygonAndParallelData) {
  ItemWriter w;
  w.Put<uint64_t>(2);
  w.Put<uint8_t>(3);  // polygon
  w.Polygon({0, 0, 4}, {0, 3, 3});
  w.Put<uint8_t>(4);  // parallels
  w.Polygon({0, 0}, {0, 10});
  w.Polygon({2, 2}, {0, 10});
  for (int k = 0; k < 3; ++k) w.Put<uint64_t>(0);
  Key objects = w.Finish();
  EXPECT_EQ(Ok("get_obj_class", {objects.get()}, {}).ctrl[0].Strings(),
            (std::vector<std::string>{"xld_poly", "xld_parallel"}));
  Tuple one{Zlong(1)}, two{Zlong(2)};
  Result poly = Ok("select_obj", {objects.get()}, {&one});
  Result para = Ok("select_obj", {objects.get()}, {&two});
  Result p = Ok("get_polygon_xld", {poly.obj[0].get()}, {});
  EXPECT_EQ(p.ctrl[2].Reals(), (std::vector<double>{3, 4, 0}));
  EXPECT_NEAR(p.ctrl[3].D(0), 0.0, 1e-12);
  EXPECT_NEAR(p.ctrl[3].D(1), -M_PI / 2, 1e-12);  // rows grow downwards
  EXPECT_DOUBLE_EQ(Ok("length_xld", {poly.obj[0].get()}, {}).ctrl[0].D(), 7.0);

  Tuple r1, c1, l1, f1, r2, c2, l2, f2;
  ASSERT_EQ(T_get_parallels_xld(para.obj[0].get(), r1.get(), c1.get(), l1.get(), f1.get(), r2.get(), c2.get(),
                                l2.get(), f2.get()),
            Z_MSG_TRUE);
  EXPECT_EQ(r2.Reals(), (std::vector<double>{2, 2}));
  EXPECT_EQ(l1.D(0), 10.0);
  Tuple pr, pc, pl, pf;
  ASSERT_EQ(T_get_polygon_xld(poly.obj[0].get(), pr.get(), pc.get(), pl.get(), pf.get()), Z_MSG_TRUE);
  EXPECT_EQ(pc.Reals(), (std::vector<double>{0, 3, 3}));
  EXPECT_EQ(T_get_polygon_xld(para.obj[0].get(), pr.get(), pc.get(), pl.get(), pf.get()), 1501);
  EXPECT_EQ(pc.Reals(), (std::vector<double>{0, 3, 3})) << "outputs untouched on failure";
}

}  // namespace
