// Paint modes of graphics windows: histogram, row and column profiles and
// lines of equal gray value, with the tuples set_paint takes and get_paint
// answers.
#include "window_test_support.h"

#include <opencv2/imgproc.hpp>

using namespace zt;

namespace {

// A set_paint tuple: the mode name, then numbers (whole ones as integers).
Tuple Paint(const std::string& mode, std::vector<double> params = {}) {
  Tuple t(mode);
  for (double p : params) {
    if (p == static_cast<double>(static_cast<Zlong>(p)))
      t.Append(static_cast<Zlong>(p));
    else
      t.Append(p);
  }
  return t;
}

std::string Text(const Tuple& t) {
  std::string s = "[";
  for (Zlong i = 0; i < t.Length(); ++i) {
    if (i) s += ",";
    s += t.Type(i) == Z_TYPE_STRING ? t.S(i) : t.Type(i) == Z_TYPE_INT ? std::to_string(t.I(i)) : std::to_string(t.D(i));
  }
  return s + "]";
}

std::string GetPaint(const TestWindow& win) { return Text(win.DoOk("get_paint", {}).ctrl[0]); }

TEST(WindowPaint, TuplesReadBackWithTheirParameters) {
  struct Case {
    Tuple set;
    const char* read;
  };
  Case cases[] = {
      {Paint("default"), "[default]"},
      {Paint("histogram", {256, 256, 2}), "[histogram,256,256,2]"},
      {Paint("histogram", {10, 20, 0.5}), "[histogram,10,20,0.500000]"},
      {Paint("row", {100, 20}), "[row,100,20]"},
      {Paint("column", {100, 20}), "[column,100,20]"},
      {Paint("contourline", {15, 1}), "[contourline,15,1]"},
      // A name alone takes the parameters the mode had.
      {Paint("histogram"), "[histogram,256,256,2]"},
      {Paint("contourline", {30}), "[contourline,30,1]"},
  };
  for (Case& c : cases) {
    TestWindow win;
    win.Set("set_paint", c.set);
    EXPECT_EQ(GetPaint(win), c.read) << Text(c.set);
  }
}

TEST(WindowPaint, EachModeKeepsItsParametersWhileAnotherIsCurrent) {
  TestWindow win;
  win.Set("set_paint", Paint("row", {7, 30}));
  win.Set("set_paint", Paint("column", {3, 40}));
  win.Set("set_paint", Paint("histogram"));
  win.Set("set_paint", Paint("default"));
  EXPECT_EQ(GetPaint(win), "[default]");
  win.Set("set_paint", Paint("row"));
  EXPECT_EQ(GetPaint(win), "[row,7,30]");
  win.Set("set_paint", Paint("column"));
  EXPECT_EQ(GetPaint(win), "[column,3,40]");
}

TEST(WindowPaint, RefusedTuplesChangeNothing) {
  struct Case {
    Tuple set;
    Zerror err;
  };
  Tuple mixed_row("row");
  mixed_row.Append(std::string("a"));
  Case cases[] = {
      {Paint("3d_plot", {}), 1302},                           // the 3D plots are not offered
      {Paint("3d_plot_hidden_lines", {7, 1, 110, 160, 150, 0, 0}), 1302},
      {Paint("bars"), 1302},
      {Tuple(), 1402},
      {Tuple{Zlong(5)}, 1202},
      {std::move(mixed_row), 1202},
      {Paint("row", {1, 2, 3}), 1402},
      {Paint("row", {1.5, 20}), 1302},
      {Paint("row", {1, 0}), 1302},
      {Paint("histogram", {1, 1, 0}), 1302},
      {Paint("contourline", {0, 1}), 1302},
      {Paint("contourline", {256, 1}), 1302},
      {Paint("contourline", {15, 2}), 1302},
      {Paint("default", {1}), 1402},
  };
  for (Case& c : cases) {
    TestWindow win;
    win.Set("set_paint", Paint("row", {5, 10}));
    EXPECT_EQ(win.Do("set_paint", {}, {&c.set}).err, c.err) << Text(c.set);
    EXPECT_EQ(GetPaint(win), "[row,5,10]") << Text(c.set);
  }
}

// Gray value v in n pixels, the rest of the 16 x 16 image 0.
cv::Mat Counts(std::vector<std::pair<int, int>> values_and_counts) {
  cv::Mat img(16, 16, CV_8UC1, cv::Scalar(0));
  int k = 0;
  for (const auto& vc : values_and_counts)
    for (int i = 0; i < vc.second; ++i, ++k) img.at<uint8_t>(k / 16, k % 16) = static_cast<uint8_t>(vc.first);
  return img;
}

TEST(WindowPaint, HistogramBarsAtTheirPixels) {
  // 128 pixels of 10 (the fullest bin), 64 of 200, the other 64 at 0.
  Key image = ImageFromMat(Counts({{10, 128}, {200, 64}, {0, 64}}));
  struct Bar {
    int gray, height;
  };
  struct Case {
    std::vector<double> params;
    int left, width, bottom;  // bar k: columns left + k * width .., rows .. bottom - 1
    std::vector<Bar> bars;
  };
  const Case cases[] = {
      {{256, 256, 2}, 0, 2, 384, {{0, 128}, {10, 256}, {200, 128}}},
      {{100, 300, 1}, 172, 1, 164, {{0, 64}, {10, 128}, {200, 64}}},
  };
  for (const Case& c : cases) {
    TestWindow win(512, 512);
    win.Set("set_color", Tuple("red"));
    win.Set("set_paint", Paint("histogram", c.params));
    win.DoOk("disp_image", {image.get()});
    cv::Mat expected = cv::Mat::zeros(512, 512, CV_8UC1);
    for (const Bar& b : c.bars)
      expected(cv::Rect(c.left + b.gray * c.width, c.bottom - b.height, c.width, b.height)).setTo(255);
    EXPECT_TRUE(SameMask(PixelsOf(win.Picture(), 255, 0, 0), expected)) << c.params[2];
  }
}

TEST(WindowPaint, HistogramCountsTheDomainOnly) {
  Key image = ImageFromMat(Counts({{10, 128}, {200, 64}, {0, 64}}));
  // Rows 0..7 hold the 128 pixels of 10: without them 200 is the fullest bin.
  Key lower = Rectangle(8, 0, 15, 15);
  Result reduced = Ok("reduce_domain", {image.get(), lower.get()}, {});
  TestWindow win(512, 512);
  win.Set("set_color", Tuple("white"));
  win.Set("set_paint", Paint("histogram", {256, 256, 2}));
  win.DoOk("disp_image", {reduced.obj[0].get()});
  cv::Mat expected = cv::Mat::zeros(512, 512, CV_8UC1);
  expected(cv::Rect(0, 128, 2, 256)).setTo(255);    // 64 pixels of 0
  expected(cv::Rect(400, 128, 2, 256)).setTo(255);  // 64 pixels of 200
  EXPECT_TRUE(SameMask(PixelsOf(win.Picture(), 255, 255, 255), expected));
}

// Red ink (antialiased) of a picture.
cv::Mat Ink(const cv::Mat& picture) {
  cv::Mat planes[4];
  cv::split(picture, planes);
  return planes[2] > 0;
}

TEST(WindowPaint, RowProfileRisesAboveItsRowByTheGrayValue) {
  // Row 40 of a 64 x 48 image is 0 but for a peak of 255 at column 30.
  cv::Mat img(48, 64, CV_8UC1, cv::Scalar(90));
  img.row(40).setTo(0);
  img.at<uint8_t>(40, 30) = 255;
  Key image = ImageFromMat(img);
  TestWindow win(64, 48);
  win.Set("set_color", Tuple("red"));
  win.Set("set_paint", Paint("row", {40, 50}));  // 255 reaches half the window height: 24 rows
  win.DoOk("disp_image", {image.get()});
  const cv::Mat ink = Ink(win.Picture());
  const cv::Rect box = cv::boundingRect(ink);
  // The peak's tip lies at window row 40.5 - 24; the flat part on row 40.
  EXPECT_EQ(box.y, 16);
  EXPECT_GE(box.y + box.height, 41);
  EXPECT_LE(box.y + box.height, 42);
  EXPECT_EQ(box.x, 0);
  EXPECT_EQ(box.x + box.width, 64);
  EXPECT_TRUE(ink.at<uint8_t>(17, 30));
  EXPECT_FALSE(ink.at<uint8_t>(17, 20));
  EXPECT_TRUE(ink.at<uint8_t>(40, 10));
}

TEST(WindowPaint, ColumnProfileReachesToTheRight) {
  cv::Mat img(48, 64, CV_8UC1, cv::Scalar(0));
  img.at<uint8_t>(20, 5) = 255;
  Key image = ImageFromMat(img);
  TestWindow win(64, 48);
  win.Set("set_color", Tuple("red"));
  win.Set("set_paint", Paint("column", {5, 50}));  // 255 reaches 32 columns
  win.DoOk("disp_image", {image.get()});
  const cv::Rect box = cv::boundingRect(Ink(win.Picture()));
  EXPECT_EQ(box.y, 0);
  EXPECT_EQ(box.y + box.height, 48);
  EXPECT_GE(box.x, 4);
  EXPECT_EQ(box.x + box.width, 5 + 32 + 1);
}

TEST(WindowPaint, ProfileOfARowOutsideTheImageDrawsNothing) {
  Key image = ImageFromMat(cv::Mat(8, 8, CV_8UC1, cv::Scalar(200)));
  TestWindow win(16, 16);
  win.Set("set_color", Tuple("red"));
  win.Set("set_paint", Paint("row", {8, 50}));
  win.DoOk("disp_image", {image.get()});
  EXPECT_EQ(cv::countNonZero(Ink(win.Picture())), 0);
}

TEST(WindowPaint, ContourLinesMarkTheFirstPixelAtEachLevel) {
  // Gray 10 per column: a level at a multiple of 15 in (g - 10, g] marks the
  // column: 15 at column 2, 30 at 3, 45 at 5, 60 at 6, 75 at 8 ...
  cv::Mat ramp(4, 26, CV_8UC1);
  for (int c = 0; c < 26; ++c) ramp.col(c).setTo(c * 10);
  Key image = ImageFromMat(ramp);
  const std::vector<std::pair<int, int>> marked = {{2, 15},   {3, 30},   {5, 45},   {6, 60},   {8, 75},   {9, 90},
                                                   {11, 105}, {12, 120}, {14, 135}, {15, 150}, {17, 165}, {18, 180},
                                                   {20, 195}, {21, 210}, {23, 225}, {24, 240}};
  struct View {
    double zoom;
    int first, last;  // image columns of the part
  };
  for (const View& v : {View{1, 0, 25}, View{2, 0, 25}, View{1, 4, 17}}) {
    SCOPED_TRACE(std::to_string(v.zoom) + " from column " + std::to_string(v.first));
    const int w = static_cast<int>((v.last - v.first + 1) * v.zoom), h = static_cast<int>(4 * v.zoom);
    TestWindow win(w, h);
    win.WithOk("set_part", {}, Tuple{0.0}, Tuple{double(v.first)}, Tuple{3.0}, Tuple{double(v.last)});
    win.Set("set_paint", Paint("contourline", {15, 1}));  // coloured by the look-up table: gray = level
    win.DoOk("disp_image", {image.get()});
    cv::Mat expected(h, w, CV_8UC4, cv::Scalar(0, 0, 0, 255));
    for (const auto& m : marked)
      if (m.first >= v.first && m.first <= v.last)
        expected.colRange(static_cast<int>((m.first - v.first) * v.zoom), static_cast<int>((m.first - v.first + 1) * v.zoom))
            .setTo(cv::Scalar(m.second, m.second, m.second, 255));
    EXPECT_EQ(MaxAbsDiff(win.Picture(), expected), 0);
  }
}

TEST(WindowPaint, ContourLinesInTheDisplayColourStopAtTheDomain) {
  // A bright square on a dark ground, its left half outside the domain.
  cv::Mat img(20, 20, CV_8UC1, cv::Scalar(0));
  img(cv::Rect(5, 5, 10, 10)).setTo(100);
  Key image = ImageFromMat(img);
  Key right = Rectangle(0, 10, 19, 19);
  Result reduced = Ok("reduce_domain", {image.get(), right.get()}, {});
  TestWindow win(20, 20);
  win.Set("set_color", Tuple("green"));
  win.Set("set_paint", Paint("contourline", {50, 0}));
  win.DoOk("disp_image", {reduced.obj[0].get()});
  cv::Mat square = cv::Mat::zeros(20, 20, CV_8UC1);
  square(cv::Rect(5, 5, 10, 10)).setTo(255);
  cv::Mat inner;
  cv::erode(square, inner, cv::getStructuringElement(cv::MORPH_CROSS, cv::Size(3, 3)));
  cv::Mat expected = square & ~inner;
  // Column 10, cut by the domain's edge, has no darker neighbour inside it.
  expected.colRange(0, 11).setTo(0);
  expected.at<uint8_t>(5, 10) = 255;
  expected.at<uint8_t>(14, 10) = 255;
  EXPECT_TRUE(SameMask(PixelsOf(win.Picture(), 0, 255, 0), expected)) << PixelsOf(win.Picture(), 0, 255, 0) / 255;
}

TEST(WindowPaint, RegionsIgnoreThePaintMode) {
  TestWindow win(16, 16);
  win.Set("set_color", Tuple("red"));
  win.Set("set_paint", Paint("histogram", {8, 8, 1}));
  win.DoOk("disp_region", {Rectangle(2, 2, 5, 5).get()});
  EXPECT_EQ(cv::countNonZero(PixelsOf(win.Picture(), 255, 0, 0)), 16);
}

}  // namespace
