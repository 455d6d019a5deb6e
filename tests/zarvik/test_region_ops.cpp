// Region operators against OpenCV and hand counts.
#include "iconic/region_algo.h"
#include "iconic_test_util.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

using namespace zarvik;

namespace {

// Blobs of varied shape on noise: components of all sizes, touching
// diagonally, with holes.
cv::Mat BlobImage(int rows, int cols, unsigned seed) {
  cv::Mat img(rows, cols, CV_8UC1);
  cv::RNG rng(seed);
  rng.fill(img, cv::RNG::UNIFORM, 0, 110);
  for (int i = 0; i < 60; ++i) {
    cv::Point c(rng.uniform(0, cols), rng.uniform(0, rows));
    cv::ellipse(img, c, cv::Size(rng.uniform(1, 25), rng.uniform(1, 25)), rng.uniform(0, 180), 0, 360,
                cv::Scalar(rng.uniform(150, 256)), -1);
  }
  // Speckle: isolated bright pixels, some diagonal neighbours.
  for (int i = 0; i < 400; ++i) img.at<uint8_t>(rng.uniform(0, rows), rng.uniform(0, cols)) = 200;
  return img;
}

struct Blob {
  int64_t area;
  double row, col;
  bool operator<(const Blob& o) const {
    return area != o.area ? area < o.area : (row != o.row ? row < o.row : col < o.col);
  }
};

std::vector<Blob> OpenCvBlobs(const cv::Mat& img, int lo, int hi) {
  cv::Mat mask, labels, stats, centroids;
  cv::inRange(img, cv::Scalar(lo), cv::Scalar(hi), mask);
  const int n = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
  std::vector<Blob> blobs;
  for (int i = 1; i < n; ++i)
    blobs.push_back({stats.at<int>(i, cv::CC_STAT_AREA), centroids.at<double>(i, 1), centroids.at<double>(i, 0)});
  std::sort(blobs.begin(), blobs.end());
  return blobs;
}

std::vector<Blob> OurBlobs(Zkey image, int lo, int hi) {
  Tup tlo = Tup::I(lo), thi = Tup::I(hi);
  OpOut thr = Call("threshold", {image}, {&tlo, &thi});
  EXPECT_EQ(thr.err, Z_MSG_TRUE);
  Key region(thr.Take(0));
  OpOut con = Call("connection", {region});
  EXPECT_EQ(con.err, Z_MSG_TRUE);
  Key parts(con.Take(0));
  OpOut ac = Call("area_center", {parts});
  EXPECT_EQ(ac.err, Z_MSG_TRUE);
  const auto areas = ac.Ints(0);
  const auto rows = ac.Reals(1), cols = ac.Reals(2);
  std::vector<Blob> blobs;
  for (size_t i = 0; i < areas.size(); ++i) blobs.push_back({areas[i], rows[i], cols[i]});
  std::sort(blobs.begin(), blobs.end());
  return blobs;
}

void ExpectSameBlobs(const std::vector<Blob>& ours, const std::vector<Blob>& theirs) {
  ASSERT_EQ(ours.size(), theirs.size());
  for (size_t i = 0; i < ours.size(); ++i) {
    EXPECT_EQ(ours[i].area, theirs[i].area);
    EXPECT_NEAR(ours[i].row, theirs[i].row, 1e-6);
    EXPECT_NEAR(ours[i].col, theirs[i].col, 1e-6);
  }
}

TEST(RegionSegmentation, ThresholdConnectionMatchesOpenCv) {
  // Widths around the 64-pixel blocks of the byte scanner and its tail.
  for (int cols : {63, 64, 65, 300}) {
    const cv::Mat img = BlobImage(200, cols, static_cast<unsigned>(cols));
    Key key(StoreImage(img));
    ExpectSameBlobs(OurBlobs(key, 128, 255), OpenCvBlobs(img, 128, 255));
    ExpectSameBlobs(OurBlobs(key, 0, 60), OpenCvBlobs(img, 0, 60));
  }
}

TEST(RegionSegmentation, PhotographMatchesOpenCv) {
  const cv::Mat img = cv::imread("/usr/share/doc/opencv-doc/examples/data/pic1.png", cv::IMREAD_GRAYSCALE);
  if (img.empty()) GTEST_SKIP() << "sample photograph not installed";
  Key key(StoreImage(img));
  const auto ours = OurBlobs(key, 100, 255);
  EXPECT_GT(ours.size(), 1u);
  ExpectSameBlobs(ours, OpenCvBlobs(img, 100, 255));
}

TEST(RegionSegmentation, ThresholdRespectsDomainAndTypes) {
  cv::Mat m(10, 10, CV_16UC1, cv::Scalar(1000));
  m.at<uint16_t>(2, 3) = 5;
  Image image(PixelType::UInt2, {m});
  image.SetDomain(Region::Rectangle(0, 0, 4, 9));
  Key key(StoreCreate(MakeObject(image)));
  Tup lo = Tup::I(900), hi = Tup::I(1100);
  OpOut thr = Call("threshold", {key}, {&lo, &hi});
  ASSERT_EQ(thr.err, Z_MSG_TRUE);
  Key r(thr.Take(0));
  EXPECT_EQ(Call("area_center", {r}).Ints(0), std::vector<Zlong>{49});
}

TEST(RegionSegmentation, BinaryAndDynThreshold) {
  cv::Mat img(20, 20, CV_8UC1, cv::Scalar(40));
  img(cv::Rect(5, 5, 6, 4)) = 200;
  Key key(StoreImage(img));
  Tup method = Tup::S("max_separability"), light = Tup::S("light");
  OpOut bin = Call("binary_threshold", {key}, {&method, &light});
  ASSERT_EQ(bin.err, Z_MSG_TRUE);
  Key r(bin.Take(0));
  EXPECT_EQ(Call("area_center", {r}).Ints(0), std::vector<Zlong>{24});
  const Zlong t = bin.Ints(0)[0];
  EXPECT_TRUE(t >= 40 && t < 200);

  Key flat(StoreImage(cv::Mat(20, 20, CV_8UC1, cv::Scalar(100))));
  Tup off = Tup::D(50);
  OpOut dyn = Call("dyn_threshold", {key, flat}, {&off, &light});
  ASSERT_EQ(dyn.err, Z_MSG_TRUE);
  Key d(dyn.Take(0));
  EXPECT_EQ(Call("area_center", {d}).Ints(0), std::vector<Zlong>{24});
}

TEST(RegionFeatures, GeneratedShapesHaveHandCountedAreas) {
  struct Case {
    const char* op;
    std::vector<double> params;
    Zlong area;
    double row, col;
  };
  const Case cases[] = {
      {"gen_rectangle1", {10, 20, 12, 24}, 15, 11, 22},
      {"gen_circle", {50, 60, 2}, 13, 50, 60},
      {"gen_circle", {5, 5, 0}, 1, 5, 5},
      {"gen_ellipse", {0, 0, 0, 2, 1}, 7, 0, 0},  // (0,-2..2) plus (±1, 0)
      {"gen_rectangle2", {0, 0, 0, 2, 1}, 15, 0, 0},
  };
  // Shapes at the origin reach negative coordinates.
  SystemParamGuard unclipped("clip_region", "false");
  for (const Case& c : cases) {
    std::vector<Tup> tups;
    for (double p : c.params) tups.push_back(Tup::D(p));
    std::vector<const Tup*> ctrl;
    for (const Tup& t : tups) ctrl.push_back(&t);
    OpOut gen = Call(c.op, {}, ctrl);
    ASSERT_EQ(gen.err, Z_MSG_TRUE) << c.op;
    Key r(gen.Take(0));
    OpOut ac = Call("area_center", {r});
    EXPECT_EQ(ac.Ints(0), std::vector<Zlong>{c.area}) << c.op;
    EXPECT_NEAR(ac.Reals(1)[0], c.row, 1e-9) << c.op;
    EXPECT_NEAR(ac.Reals(2)[0], c.col, 1e-9) << c.op;
  }
}

TEST(RegionFeatures, EmptyRegionHasAreaZero) {
  Key e(StoreRegion(Region()));
  OpOut ac = Call("area_center", {e});
  ASSERT_EQ(ac.err, Z_MSG_TRUE);
  EXPECT_EQ(ac.Ints(0), std::vector<Zlong>{0});
}

TEST(RegionFeatures, SelectShapeRanges) {
  // Areas 4, 9, 16, 25 (squares), one 2x8 bar.
  std::vector<Region> regions;
  for (int s = 2; s <= 5; ++s) regions.push_back(Region::Rectangle(0, 10 * s, s - 1, 10 * s + s - 1));
  regions.push_back(Region::Rectangle(20, 0, 21, 7));
  ObjectList objs;
  for (auto& r : regions) objs.push_back(MakeObject(r));
  Key key(StoreCreate(objs));
  auto select = [&](std::vector<std::string> feats, const char* op, std::vector<double> lo, std::vector<double> hi) {
    Tup f = Tup::Strings(feats), o = Tup::S(op), l = Reals(lo), h = Reals(hi);
    OpOut sel = Call("select_shape", {key}, {&f, &o, &l, &h});
    EXPECT_EQ(sel.err, Z_MSG_TRUE);
    Key s(sel.Take(0));
    return Call("area_center", {s}).Ints(0);
  };
  EXPECT_EQ(select({"area"}, "and", {9}, {16}), (std::vector<Zlong>{9, 16, 16}));
  EXPECT_EQ(select({"area", "width"}, "and", {9, 8}, {16, 8}), (std::vector<Zlong>{16}));
  EXPECT_EQ(select({"area", "height"}, "or", {25, 2}, {25, 2}), (std::vector<Zlong>{4, 25, 16}));
  EXPECT_EQ(select({"anisometry"}, "and", {1.5}, {100}), (std::vector<Zlong>{16}));
  EXPECT_EQ(select({"rectangularity", "convexity"}, "and", {0.9, 0.99}, {1, 1}).size(), 5u);

  Tup f = Tup::S("bogus"), f2 = Tup::Strings({"area", "row"}), o = Tup::S("and"), bad_op = Tup::S("xor");
  Tup one = Tup::D(1), two = Reals({1, 2});
  EXPECT_EQ(Call("select_shape", {key}, {&f, &o, &one, &one}).err, 1301);
  EXPECT_EQ(Call("select_shape", {key}, {&f2, &bad_op, &two, &two}).err, 1302);
  EXPECT_EQ(Call("select_shape", {key}, {&f2, &o, &one, &two}).err, 1403);
  EXPECT_EQ(Call("select_shape", {key}, {&f2, &o, &two, &one}).err, 1404);
}

TEST(RegionFeatures, ShapeFeaturesOfKnownShapes) {
  const Region disc = Region::Circle(100, 100, 30);
  EXPECT_NEAR(ShapeFeature(disc, "circularity"), 1.0, 0.05);
  EXPECT_NEAR(ShapeFeature(disc, "outer_radius"), 30, 0.5);
  EXPECT_NEAR(ShapeFeature(disc, "inner_radius"), 30, 1.0);
  EXPECT_NEAR(ShapeFeature(disc, "anisometry"), 1.0, 0.02);
  EXPECT_NEAR(ShapeFeature(disc, "compactness"), 1.0, 0.15);
  const Region bar = Region::Rectangle(0, 0, 9, 99);
  EXPECT_NEAR(ShapeFeature(bar, "phi"), 0.0, 1e-9);
  EXPECT_NEAR(ShapeFeature(Region::Rectangle(0, 0, 99, 9), "phi"), M_PI / 2, 1e-9);
  EXPECT_NEAR(ShapeFeature(bar, "rectangularity"), 1.0, 0.05);
  const Region ring = Region::Circle(50, 50, 20).Difference(Region::Circle(50, 50, 10));
  EXPECT_EQ(ShapeFeature(ring, "holes_num"), 1);
  EXPECT_LT(ShapeFeature(ring, "convexity"), 0.8);
  EXPECT_EQ(FillUp(ring), Region::Circle(50, 50, 20));
  double row, col, phi, l1, l2;
  SmallestRectangle2(Region::RotatedRectangle(40, 60, 0.5, 30, 10), &row, &col, &phi, &l1, &l2);
  EXPECT_NEAR(row, 40, 0.6);
  EXPECT_NEAR(col, 60, 0.6);
  EXPECT_NEAR(phi, 0.5, 0.05);
  EXPECT_NEAR(l1, 30, 1.0);
  EXPECT_NEAR(l2, 10, 1.0);
}

TEST(RegionMorphology, MatchesOpenCvWithTheSameElement) {
  cv::Mat img = BlobImage(120, 150, 7);
  cv::Mat mask;
  cv::inRange(img, cv::Scalar(128), cv::Scalar(255), mask);
  // Keep clear of the border, where OpenCV's border rules differ.
  mask(cv::Rect(0, 0, 150, 25)) = 0;
  mask(cv::Rect(0, 95, 150, 25)) = 0;
  mask(cv::Rect(0, 0, 25, 120)) = 0;
  mask(cv::Rect(125, 0, 25, 120)) = 0;
  const Region region = Region::FromMask(mask);
  Key key(StoreRegion(region));
  auto kernel = [](const Region& element) {
    const BoundingBox b = element.Bounds();
    // Offsets -k..k map to kernel cells 0..2k with the anchor in the middle.
    return element.ToMask(b.row2 - b.row1 + 1, b.col2 - b.col1 + 1, b.row1, b.col1) / 255;
  };
  struct Case {
    const char* op;
    std::vector<double> params;
    Region element;
    int cv_op;
  };
  const Case cases[] = {
      {"dilation_circle", {3.5}, CircleElement(3.5), cv::MORPH_DILATE},
      {"erosion_circle", {2.5}, CircleElement(2.5), cv::MORPH_ERODE},
      {"opening_circle", {4.5}, CircleElement(4.5), cv::MORPH_OPEN},
      {"closing_circle", {3.5}, CircleElement(3.5), cv::MORPH_CLOSE},
      {"dilation_rectangle1", {5, 3}, RectangleElement(5, 3), cv::MORPH_DILATE},
      {"erosion_rectangle1", {3, 7}, RectangleElement(3, 7), cv::MORPH_ERODE},
      {"opening_rectangle1", {7, 5}, RectangleElement(7, 5), cv::MORPH_OPEN},
      {"closing_rectangle1", {5, 5}, RectangleElement(5, 5), cv::MORPH_CLOSE},
  };
  for (const Case& c : cases) {
    std::vector<Tup> tups;
    for (double p : c.params) tups.push_back(c.op[std::strlen(c.op) - 1] == '1' ? Tup::I(static_cast<Zlong>(p)) : Tup::D(p));
    std::vector<const Tup*> ctrl;
    for (const Tup& t : tups) ctrl.push_back(&t);
    OpOut out = Call(c.op, {key}, ctrl);
    ASSERT_EQ(out.err, Z_MSG_TRUE) << c.op;
    Key r(out.Take(0));
    ObjectList objs;
    ASSERT_TRUE(StoreGet(r, &objs));
    cv::Mat expected;
    cv::morphologyEx(mask, expected, c.cv_op, kernel(c.element));
    EXPECT_EQ(objs[0]->AsRegion(), Region::FromMask(expected)) << c.op;
  }
}

TEST(RegionMorphology, CircleElementIsRound) {
  // Radius 2: rows of 1, 3, 5, 3, 1 pixels.
  EXPECT_EQ(CircleElement(2).Area(), 13);
  EXPECT_EQ(CircleElement(3.5).Area(), 37);
  Tup bad = Tup::D(0.2);
  Key r(StoreRegion(Region::Rectangle(0, 0, 3, 3)));
  EXPECT_EQ(Call("dilation_circle", {r}, {&bad}).err, 1301);
  Tup zero = Tup::I(0), three = Tup::I(3);
  EXPECT_EQ(Call("dilation_rectangle1", {r}, {&three, &zero}).err, 1302);
}

TEST(RegionSets, MatchMaskOperations) {
  const cv::Mat a = BlobImage(80, 90, 11) > 128, b = BlobImage(80, 90, 12) > 128;
  Key ka(StoreRegion(Region::FromMask(a))), kb(StoreRegion(Region::FromMask(b)));
  struct Case {
    const char* op;
    cv::Mat expected;
  };
  cv::Mat u, i, d;
  cv::bitwise_or(a, b, u);
  cv::bitwise_and(a, b, i);
  cv::bitwise_and(a, ~b, d);
  const Case cases[] = {{"union2", u}, {"intersection", i}, {"difference", d}};
  for (const Case& c : cases) {
    OpOut out = Call(c.op, {ka, kb});
    ASSERT_EQ(out.err, Z_MSG_TRUE) << c.op;
    Key r(out.Take(0));
    ObjectList objs;
    ASSERT_TRUE(StoreGet(r, &objs));
    EXPECT_EQ(objs[0]->AsRegion(), Region::FromMask(c.expected)) << c.op;
  }
  Key both(StoreConcat(ka, kb));
  OpOut un = Call("union1", {both});
  Key u1(un.Take(0));
  ObjectList objs;
  ASSERT_TRUE(StoreGet(u1, &objs));
  EXPECT_EQ(objs[0]->AsRegion(), Region::FromMask(u));
  // Complement within the default 512 x 512 frame.
  OpOut comp = Call("complement", {ka});
  Key c(comp.Take(0));
  EXPECT_EQ(Call("area_center", {c}).Ints(0)[0], 512 * 512 - Region::FromMask(a).Area());
}

TEST(RegionSets, ComplementFrameFollowsTheSizeParameters) {
  Tup oldWidth, oldHeight;
  ASSERT_EQ(T_get_system(Tup::S("width").get(), oldWidth.p()), Z_MSG_TRUE);
  ASSERT_EQ(T_get_system(Tup::S("height").get(), oldHeight.p()), Z_MSG_TRUE);
  // A reset first, so that a size held only by the object store would show.
  ASSERT_EQ(T_reset_obj_db(Tup::I(640).get(), Tup::I(480).get(), Tup::I(0).get()), Z_MSG_TRUE);
  ASSERT_EQ(T_set_system(Tup::S("width").get(), Tup::I(100).get()), Z_MSG_TRUE);
  ASSERT_EQ(T_set_system(Tup::S("height").get(), Tup::I(50).get()), Z_MSG_TRUE);
  Key r(StoreRegion(Region::Rectangle(0, 0, 9, 9)));
  OpOut comp = Call("complement", {r});
  Key c(comp.Take(0));
  EXPECT_EQ(Call("area_center", {c}).Ints(0)[0], 100 * 50 - 100);
  EXPECT_EQ(T_set_system(Tup::S("width").get(), oldWidth.get()), Z_MSG_TRUE);
  EXPECT_EQ(T_set_system(Tup::S("height").get(), oldHeight.get()), Z_MSG_TRUE);
}

TEST(RegionRuns, RoundTripThroughRunsAndPoints) {
  const Region r = Region::FromMask(BlobImage(60, 70, 3) > 140);
  Key key(StoreRegion(r));
  OpOut runs = Call("get_region_runs", {key});
  ASSERT_EQ(runs.err, Z_MSG_TRUE);
  EXPECT_EQ(runs.Ints(0).size(), r.runs().size());
  Tup rows = Tup::Ints(runs.Ints(0)), cb = Tup::Ints(runs.Ints(1)), ce = Tup::Ints(runs.Ints(2));
  OpOut gen = Call("gen_region_runs", {}, {&rows, &cb, &ce});
  ASSERT_EQ(gen.err, Z_MSG_TRUE);
  Key back(gen.Take(0));
  OpOut eq = Call("test_equal_obj", {key, back});
  EXPECT_EQ(eq.Ints(0), std::vector<Zlong>{1});

  OpOut pts = Call("get_region_points", {key});
  ASSERT_EQ(pts.err, Z_MSG_TRUE);
  EXPECT_EQ(static_cast<int64_t>(pts.Ints(0).size()), r.Area());
  Tup pr = Tup::Ints(pts.Ints(0)), pc = Tup::Ints(pts.Ints(1));
  OpOut gp = Call("gen_region_points", {}, {&pr, &pc});
  Key back2(gp.Take(0));
  EXPECT_EQ(Call("test_equal_obj", {key, back2}).Ints(0), std::vector<Zlong>{1});

  // Overlapping and unsorted runs are merged; a reversed run is refused.
  Tup r2 = Tup::Ints({3, 3, 1}), b2 = Tup::Ints({5, 0, 2}), e2 = Tup::Ints({9, 6, 2});
  OpOut merged = Call("gen_region_runs", {}, {&r2, &b2, &e2});
  Key m(merged.Take(0));
  EXPECT_EQ(Call("get_region_runs", {m}).Ints(1), (std::vector<Zlong>{2, 0}));
  Tup bad_end = Tup::Ints({1, 1, 1});
  EXPECT_EQ(Call("gen_region_runs", {}, {&r2, &b2, &bad_end}).err, 1303);
}

TEST(RegionRuns, MaskRoundTripAndPointTests) {
  const cv::Mat mask = BlobImage(50, 77, 5) > 150;
  const Region r = Region::FromMask(mask);
  EXPECT_EQ(cv::countNonZero(r.ToMask(50, 77) != mask), 0);
  Key key(StoreRegion(r));
  std::vector<Zlong> rows, cols, expected;
  for (int y = 0; y < 50; y += 3)
    for (int x = 0; x < 77; x += 5) {
      rows.push_back(y);
      cols.push_back(x);
      expected.push_back(mask.at<uint8_t>(y, x) ? 1 : 0);
    }
  Tup tr = Tup::Ints(rows), tc = Tup::Ints(cols);
  OpOut in = Call("test_region_point", {key}, {&tr, &tc});
  ASSERT_EQ(in.err, Z_MSG_TRUE);
  EXPECT_EQ(in.Ints(0), expected);
}

TEST(RegionTransform, ShapeTransAndSorting) {
  Key l(StoreRegion(Region::Circle(10, 40, 3)));
  Key r(StoreRegion(Region::Rectangle(8, 5, 12, 9)));
  Key both(StoreConcat(l, r));
  Tup rect = Tup::S("rectangle1");
  OpOut st = Call("shape_trans", {l}, {&rect});
  Key s(st.Take(0));
  EXPECT_EQ(Call("area_center", {s}).Ints(0), std::vector<Zlong>{49});
  Tup mode = Tup::S("upper_left"), asc = Tup::S("true"), col = Tup::S("column");
  OpOut sorted = Call("sort_region", {both}, {&mode, &asc, &col});
  ASSERT_EQ(sorted.err, Z_MSG_TRUE);
  Key so(sorted.Take(0));
  EXPECT_EQ(Call("area_center", {so}).Ints(0), (std::vector<Zlong>{25, 29}));
  OpOut r1 = Call("smallest_rectangle1", {so});
  EXPECT_EQ(r1.Ints(0), (std::vector<Zlong>{8, 7}));
  EXPECT_EQ(r1.Ints(3), (std::vector<Zlong>{9, 43}));
  Tup bogus = Tup::S("bogus");
  EXPECT_EQ(Call("shape_trans", {l}, {&bogus}).err, 1301);
}

TEST(RegionErrors, WrongInputsAreNamed) {
  Key img(StoreImage(cv::Mat(4, 4, CV_8UC1, cv::Scalar(1))));
  Key reg(StoreRegion(Region::Rectangle(0, 0, 1, 1)));
  Tup s = Tup::S("a"), one = Tup::I(1), two = Tup::Ints({1, 2});
  EXPECT_EQ(Call("threshold", {img}, {&s, &one}).err, 1201);
  EXPECT_EQ(Call("threshold", {img}, {&one, &two}).err, 1402);
  EXPECT_EQ(Call("threshold", {reg}, {&one, &one}).err, 1501);
  EXPECT_EQ(Call("connection", {987654}).err, 1501);
  EXPECT_EQ(Call("union2", {reg, 987654}).err, 1502);
}

}  // namespace
