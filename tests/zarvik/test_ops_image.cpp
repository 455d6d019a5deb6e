// Image creation, access, point operators, filters and gray-value features.
#include "ops_test_support.h"

#include <zarvik/zimage_ops.h>

#include <opencv2/imgproc.hpp>

using namespace zt;

namespace {

cv::Mat Noise(int type, int rows = 64, int cols = 80) {
  cv::Mat m(rows, cols, type);
  cv::RNG rng(3);
  const int depth = CV_MAT_DEPTH(type);
  rng.fill(m, cv::RNG::UNIFORM, depth == CV_16S ? -3000 : 0, depth == CV_8U ? 256 : depth == CV_32F ? 1 : 3000);
  return m;
}

TEST(ImageCreation, ConstImagesHaveSizeTypeAndZeros) {
  for (const char* type : {"byte", "int1", "int2", "uint2", "int4", "int8", "real", "complex", "direction"}) {
    Tuple t(type), w{Zlong(7)}, h{Zlong(5)};
    Result r = Ok("gen_image_const", {}, {&t, &w, &h});
    Result size = Ok("get_image_size", {r.obj[0].get()}, {});
    EXPECT_EQ(size.ctrl[0].I(), 7);
    EXPECT_EQ(size.ctrl[1].I(), 5);
    EXPECT_EQ(Ok("get_image_type", {r.obj[0].get()}, {}).ctrl[0].S(), type);
  }
  Tuple bad("bits"), w{Zlong(7)}, h{Zlong(5)}, zero{Zlong(0)}, byte("byte");
  EXPECT_EQ(Call("gen_image_const", {}, {&bad, &w, &h}).err, 1301);
  EXPECT_EQ(Call("gen_image_const", {}, {&byte, &zero, &h}).err, 1302);
  EXPECT_EQ(Call("gen_image_const", {}, {&byte, &w, &zero}).err, 1303);
}

TEST(ImageAccess, GrayvalsReadAndWriteInPlace) {
  cv::Mat m = Noise(CV_8UC1, 6, 9);
  Key image = ImageFromMat(m);
  Tuple first{Zlong(1)}, all{Zlong(-1)};
  Result shared = Ok("copy_obj", {image.get()}, {&first, &all});  // the same pixels under another key
  Tuple rows{Zlong(0), Zlong(5)}, cols{Zlong(8), Zlong(2)};
  Result values = Ok("get_grayval", {image.get()}, {&rows, &cols});
  EXPECT_EQ(values.ctrl[0].Type(0), Z_TYPE_INT);
  EXPECT_EQ(values.ctrl[0].Reals(), (std::vector<double>{double(m.at<uint8_t>(0, 8)), double(m.at<uint8_t>(5, 2))}));
  Tuple value{300.0};
  Ok("set_grayval", {image.get()}, {&rows, &cols, &value});  // saturates to 255
  Result again = Ok("get_grayval", {shared.obj[0].get()}, {&rows, &cols});
  EXPECT_EQ(again.ctrl[0].Reals(), (std::vector<double>{255, 255}));

  Tuple outside{Zlong(6)}, col{Zlong(0)}, one_col{Zlong(1)};
  EXPECT_EQ(Call("get_grayval", {image.get()}, {&outside, &col}).err, 1301);
  EXPECT_EQ(Call("get_grayval", {image.get()}, {&rows, &one_col}).err, 1402);

  Tuple r0{Zlong(1)}, c0{Zlong(2)};
  Tuple out;
  ASSERT_EQ(T_get_grayval(image.get(), *r0.get(), *c0.get(), out.get()), Z_MSG_TRUE);
  EXPECT_EQ(out.I(), m.at<uint8_t>(1, 2));
}

TEST(ImageChannels, RgbToGrayDecomposeCompose) {
  cv::Mat rgb = Noise(CV_8UC3, 10, 12);
  Key image = ImageFromMat(rgb);  // channels in matrix order: red = rgb channel 0
  Result gray = Ok("rgb1_to_gray", {image.get()}, {});
  cv::Mat expected;
  cv::cvtColor(rgb, expected, cv::COLOR_RGB2GRAY);
  EXPECT_EQ(MaxAbsDiff(ChannelToMat(gray.obj[0].get()), expected), 0);

  Result parts = Ok("decompose3", {image.get()}, {});
  Result joined = Ok("compose3", {parts.obj[0].get(), parts.obj[1].get(), parts.obj[2].get()}, {});
  EXPECT_EQ(MaxAbsDiff(ImageToMat(joined.obj[0].get()), rgb), 0);
  Key small = ImageFromMat(cv::Mat(3, 3, CV_8UC1));
  EXPECT_EQ(Call("compose3", {parts.obj[0].get(), small.get(), parts.obj[2].get()}, {}).err, 1502);
  EXPECT_EQ(Call("decompose3", {small.get()}, {}).err, 1501);
}

TEST(ImagePointOps, ScaleInvertCropZoom) {
  cv::Mat m = Noise(CV_8UC1, 20, 30);
  Key image = ImageFromMat(m);
  Tuple mult{2.0}, add{-10.0};
  cv::Mat scaled;
  m.convertTo(scaled, CV_8U, 2.0, -10.0);
  EXPECT_EQ(MaxAbsDiff(ChannelToMat(Ok("scale_image", {image.get()}, {&mult, &add}).obj[0].get()), scaled), 0);
  EXPECT_EQ(MaxAbsDiff(ChannelToMat(Ok("invert_image", {image.get()}, {}).obj[0].get()), 255 - m), 0);

  Tuple row{Zlong(15)}, col{Zlong(-5)}, w{Zlong(20)}, h{Zlong(10)};
  Result part = Ok("crop_part", {image.get()}, {&row, &col, &w, &h});  // clipped to the image
  EXPECT_EQ(MaxAbsDiff(ChannelToMat(part.obj[0].get()), m(cv::Rect(0, 15, 15, 5))), 0);
  Tuple far{Zlong(100)};
  EXPECT_EQ(Call("crop_part", {image.get()}, {&far, &col, &w, &h}).err, 1301);

  Tuple zw{Zlong(45)}, zh{Zlong(7)}, bilinear("bilinear"), bogus("sharp");
  cv::Mat zoomed;
  cv::resize(m, zoomed, cv::Size(45, 7), 0, 0, cv::INTER_LINEAR);
  EXPECT_EQ(MaxAbsDiff(ChannelToMat(Ok("zoom_image_size", {image.get()}, {&zw, &zh, &bilinear}).obj[0].get()), zoomed),
            0);
  EXPECT_EQ(Call("zoom_image_size", {image.get()}, {&zw, &zh, &bogus}).err, 1303);
}

// One filter call and the OpenCV result it must match.
struct FilterCase {
  const char* name;
  const char* op;
  int type;
  std::vector<std::string> params;  // numbers or strings
  double tolerance;
  cv::Mat (*expected)(const cv::Mat&);
};

// Test listings show the case's name instead of its bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

Tuple Param(const std::string& text) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  return *end == '\0' ? Tuple{Zlong(v)} : Tuple(text);
}

class FilterMatchesOpenCv : public ::testing::TestWithParam<FilterCase> {};

TEST_P(FilterMatchesOpenCv, OnTheWholeImage) {
  const FilterCase& c = GetParam();
  cv::Mat m = Noise(c.type);
  Key image = ImageFromMat(m);
  std::vector<Tuple> params;
  for (const std::string& p : c.params) params.push_back(Param(p));
  std::vector<const Tuple*> in;
  for (const Tuple& p : params) in.push_back(&p);
  Result r = Ok(c.op, {image.get()}, in);
  EXPECT_LE(MaxAbsDiff(ChannelToMat(r.obj[0].get()), c.expected(m)), c.tolerance);
}

cv::Mat Blur11x7(const cv::Mat& m) {
  cv::Mat r;
  cv::blur(m, r, cv::Size(11, 7));
  return r;
}
cv::Mat Gauss5(const cv::Mat& m) {
  cv::Mat r;
  cv::GaussianBlur(m, r, cv::Size(5, 5), 0, 0);
  return r;
}
cv::Mat Median3(const cv::Mat& m) {
  cv::Mat r;
  cv::medianBlur(m, r, 3);
  return r;
}
cv::Mat Median7(const cv::Mat& m) {
  cv::Mat r;
  cv::medianBlur(m, r, 7);
  return r;
}
cv::Mat SobelSumAbs(const cv::Mat& m) {
  cv::Mat gx, gy;
  cv::Sobel(m, gx, CV_32F, 1, 0, 3);
  cv::Sobel(m, gy, CV_32F, 0, 1, 3);
  return cv::abs(gx) + cv::abs(gy);
}
cv::Mat SobelSqrt5(const cv::Mat& m) {
  cv::Mat gx, gy, r;
  cv::Sobel(m, gx, CV_32F, 1, 0, 5);
  cv::Sobel(m, gy, CV_32F, 0, 1, 5);
  cv::magnitude(gx, gy, r);
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Filters, FilterMatchesOpenCv,
    ::testing::Values(FilterCase{"MeanByte", "mean_image", CV_8UC1, {"11", "7"}, 0, Blur11x7},
                      FilterCase{"MeanUint2", "mean_image", CV_16UC1, {"11", "7"}, 0, Blur11x7},
                      FilterCase{"MeanReal", "mean_image", CV_32FC1, {"11", "7"}, 1e-6, Blur11x7},
                      FilterCase{"GaussByte", "gauss_filter", CV_8UC1, {"5"}, 0, Gauss5},
                      FilterCase{"GaussInt2", "gauss_filter", CV_16SC1, {"5"}, 0, Gauss5},
                      FilterCase{"MedianByte", "median_image", CV_8UC1, {"square", "1", "continued"}, 0, Median3},
                      FilterCase{"MedianByte7", "median_image", CV_8UC1, {"square", "3", "continued"}, 0, Median7},
                      FilterCase{"MedianUint2", "median_image", CV_16UC1, {"square", "1", "continued"}, 0, Median3},
                      FilterCase{"SobelAbs", "sobel_amp", CV_8UC1, {"sum_abs", "3"}, 0.5, SobelSumAbs},
                      FilterCase{"SobelSqrt", "sobel_amp", CV_32FC1, {"sum_sqrt", "5"}, 1e-4, SobelSqrt5}),
    [](const ::testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

TEST(Filters, ReducedDomainIsFilteredWithItsRealNeighbours) {
  cv::Mat m = Noise(CV_8UC1);
  Key image = ImageFromMat(m);
  Tuple row{Zlong(20)}, col{Zlong(30)}, radius{10.0};
  Result circle = Ok("gen_circle", {}, {&row, &col, &radius});
  Result reduced = Ok("reduce_domain", {image.get(), circle.obj[0].get()}, {});
  Tuple w{Zlong(5)}, h{Zlong(5)};
  Result mean = Ok("mean_image", {reduced.obj[0].get()}, {&w, &h});
  cv::Mat expected;
  cv::blur(m, expected, cv::Size(5, 5));
  cv::Mat got = ChannelToMat(mean.obj[0].get());
  EXPECT_EQ(got.at<uint8_t>(20, 30), expected.at<uint8_t>(20, 30));
  EXPECT_EQ(got.at<uint8_t>(10, 30), expected.at<uint8_t>(10, 30));  // top of the circle
  Result dom_in = Ok("get_domain", {reduced.obj[0].get()}, {});
  Result dom_out = Ok("get_domain", {mean.obj[0].get()}, {});
  EXPECT_EQ(Ok("test_equal_obj", {dom_in.obj[0].get(), dom_out.obj[0].get()}, {}).ctrl[0].I(), 1);
}

TEST(Filters, CircularMedianOfAConstantPatchAndErrors) {
  cv::Mat m(30, 30, CV_8UC1, cv::Scalar(50));
  m.at<uint8_t>(15, 15) = 200;  // a single outlier vanishes
  Key image = ImageFromMat(m);
  Tuple circle("circle"), radius{Zlong(2)}, mirrored("mirrored");
  Result r = Ok("median_image", {image.get()}, {&circle, &radius, &mirrored});
  EXPECT_EQ(cv::countNonZero(ChannelToMat(r.obj[0].get()) != 50), 0);
  Tuple even{Zlong(4)}, size3{Zlong(3)}, big{Zlong(5000)}, bad("hexagon");
  EXPECT_EQ(Call("gauss_filter", {image.get()}, {&even}).err, 1301);
  EXPECT_EQ(Call("mean_image", {image.get()}, {&big, &size3}).err, 1301);
  EXPECT_EQ(Call("median_image", {image.get()}, {&bad, &radius, &mirrored}).err, 1301);
  Key complex;
  Tuple ct("complex"), w{Zlong(4)};
  complex = std::move(Ok("gen_image_const", {}, {&ct, &w, &w}).obj[0]);
  EXPECT_EQ(Call("mean_image", {complex.get()}, {&size3, &size3}).err, 1501);
}

TEST(GrayFeatures, MinMaxIntensityHistogram) {
  cv::Mat m(10, 10, CV_8UC1);
  for (int i = 0; i < 100; ++i) m.at<uint8_t>(i / 10, i % 10) = uint8_t(i);
  Key image = ImageFromMat(m);
  Tuple r1{Zlong(0)}, c1{Zlong(0)}, r2{Zlong(1)}, c2{Zlong(9)};
  Result rect = Ok("gen_rectangle1", {}, {&r1, &c1, &r2, &c2});  // values 0..19
  Tuple none{0.0}, ten{10.0};
  Result mm = Ok("min_max_gray", {rect.obj[0].get(), image.get()}, {&none});
  EXPECT_EQ(mm.ctrl[0].D(), 0);
  EXPECT_EQ(mm.ctrl[1].D(), 19);
  EXPECT_EQ(mm.ctrl[2].D(), 19);
  Result trimmed = Ok("min_max_gray", {rect.obj[0].get(), image.get()}, {&ten});
  EXPECT_EQ(trimmed.ctrl[0].D(), 2);
  EXPECT_EQ(trimmed.ctrl[1].D(), 17);
  Result in = Ok("intensity", {rect.obj[0].get(), image.get()}, {});
  EXPECT_DOUBLE_EQ(in.ctrl[0].D(), 9.5);
  EXPECT_NEAR(in.ctrl[1].D(), std::sqrt((400.0 - 1) / 12), 1e-9);
  Result histo = Ok("gray_histo", {rect.obj[0].get(), image.get()}, {});
  EXPECT_EQ(histo.ctrl[0].Length(), 256);
  EXPECT_EQ(histo.ctrl[0].I(19), 1);
  EXPECT_EQ(histo.ctrl[0].I(20), 0);
  EXPECT_DOUBLE_EQ(histo.ctrl[1].D(5), 0.05);
  // The image as its own region (the full domain).
  EXPECT_EQ(Ok("min_max_gray", {image.get(), image.get()}, {&none}).ctrl[1].D(), 99);
  Tuple sixty{60.0};
  EXPECT_EQ(Call("min_max_gray", {rect.obj[0].get(), image.get()}, {&sixty}).err, 1301);
}

}  // namespace
