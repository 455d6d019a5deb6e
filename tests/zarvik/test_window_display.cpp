// Graphics windows: known scenes rendered and compared pixel for pixel.
#include "window_test_support.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

using namespace zt;

namespace {

// Window pixels showing image rows r1..r2 when window pixel y shows the
// image pixel under its centre: floor(part_row1 + (y + 0.5) / zoom).
cv::Mat ExpectedRectangle(int width, int height, double zoom, int r1, int c1, int r2, int c2) {
  cv::Mat m = cv::Mat::zeros(height, width, CV_8UC1);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int r = int(std::floor((y + 0.5) / zoom)), c = int(std::floor((x + 0.5) / zoom));
      if (r >= r1 && r <= r2 && c >= c1 && c <= c2) m.at<uint8_t>(y, x) = 255;
    }
  return m;
}

cv::Mat InnerBorder(const cv::Mat& mask) {
  cv::Mat inner;
  cv::erode(mask, inner, cv::getStructuringElement(cv::MORPH_CROSS, cv::Size(3, 3)), cv::Point(-1, -1), 1,
            cv::BORDER_CONSTANT, cv::Scalar(0));
  return mask & ~inner;
}

TEST(WindowDisplay, RectangleRegionFilledAndMarginAtZooms) {
  struct Case {
    double zoom;
    const char* draw;
  };
  const Case cases[] = {{1, "fill"}, {2, "fill"}, {0.5, "fill"}, {1, "margin"}, {2, "margin"}, {0.5, "margin"}};
  Key rect = Rectangle(10, 20, 19, 39);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.draw) + " zoom " + std::to_string(c.zoom));
    TestWindow win(96, 80);
    Tuple r1{0.0}, c1{0.0}, r2{80 / c.zoom - 1}, c2{96 / c.zoom - 1};
    win.DoOk("set_part", {}, {&r1, &c1, &r2, &c2});
    win.Set("set_color", Tuple("red"));
    win.Set("set_draw", Tuple(c.draw));
    win.DoOk("disp_region", {rect.get()});
    cv::Mat expected = ExpectedRectangle(96, 80, c.zoom, 10, 20, 19, 39);
    if (std::string(c.draw) == "margin") expected = InnerBorder(expected);
    EXPECT_TRUE(SameMask(PixelsOf(win.Picture(), 255, 0, 0), expected));
  }
}

TEST(WindowDisplay, RegionPixelsEqualItsRuns) {
  const cv::Mat img = cv::imread("/usr/share/doc/opencv-doc/examples/data/pic1.png", cv::IMREAD_GRAYSCALE);
  if (img.empty()) GTEST_SKIP() << "opencv-doc images are not installed";
  Key image = ImageFromMat(img);
  Tuple lo{Zlong(100)}, hi{Zlong(255)};
  Result region = Ok("threshold", {image.get()}, {&lo, &hi});
  TestWindow win(img.cols, img.rows);
  win.Set("set_color", Tuple("green"));
  win.DoOk("disp_obj", {region.obj[0].get()});
  cv::Mat expected;
  cv::inRange(img, cv::Scalar(100), cv::Scalar(255), expected);
  EXPECT_TRUE(SameMask(PixelsOf(win.Picture(), 0, 255, 0), expected));
}

TEST(WindowDisplay, ByteImageAtItsOwnSizeEqualsTheImage) {
  const cv::Mat img = cv::imread("/usr/share/doc/opencv-doc/examples/data/fruits.jpg", cv::IMREAD_GRAYSCALE);
  if (img.empty()) GTEST_SKIP() << "opencv-doc images are not installed";
  Key image = ImageFromMat(img);
  TestWindow win(img.cols, img.rows);
  win.DoOk("disp_image", {image.get()});
  cv::Mat planes[4];
  cv::split(win.Picture(), planes);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(MaxAbsDiff(planes[c], img), 0) << c;
  EXPECT_EQ(cv::countNonZero(planes[3] != 255), 0);
}

TEST(WindowDisplay, ColourImageShowsRedGreenBlue) {
  cv::Mat rgb(8, 8, CV_8UC3);
  cv::randu(rgb, 0, 256);
  Key image = ImageFromMat(rgb);  // channel order r, g, b as stored
  TestWindow win(8, 8);
  win.DoOk("disp_color", {image.get()});
  cv::Mat picture = win.Picture(), bgr;
  cv::cvtColor(picture, bgr, cv::COLOR_BGRA2RGB);
  EXPECT_EQ(MaxAbsDiff(bgr, rgb), 0);
}

TEST(WindowDisplay, ColoursByNameAndByValue) {
  struct Case {
    const char* color;
    int r, g, b;
  };
  // Over the black background: "#rrggbbaa" blends by its alpha.
  const Case cases[] = {{"red", 255, 0, 0},         {"firebrick", 178, 34, 34}, {"dark turquoise", 0, 206, 209},
                        {"#102030", 0x10, 0x20, 0x30}, {"#FF800080", 128, 64, 0}};
  Key rect = Rectangle(0, 0, 3, 3);
  for (const Case& c : cases) {
    TestWindow win(8, 8);
    win.Set("set_color", Tuple(c.color));
    win.DoOk("disp_region", {rect.get()});
    const cv::Vec4b px = win.Picture().at<cv::Vec4b>(1, 1);
    EXPECT_EQ(cv::Vec4b(uint8_t(c.b), uint8_t(c.g), uint8_t(c.r), 255), px) << c.color;
  }
  TestWindow win;
  Result bad = win.With("set_color", {}, Tuple("no such colour"));
  EXPECT_EQ(bad.err, 1302);
}

TEST(WindowDisplay, EveryQueriedColourIsAccepted) {
  TestWindow win;
  Result names = win.DoOk("query_color", {});
  ASSERT_GT(names.ctrl[0].Length(), 10);
  win.DoOk("set_color", {}, {&names.ctrl[0]});
  Result rgb = win.DoOk("get_rgb", {});
  EXPECT_EQ(rgb.ctrl[0].Length(), names.ctrl[0].Length());
}

TEST(WindowDisplay, TwelveColouredRegionsTakeTheCycle) {
  const char* const cycle[] = {"red",     "green",  "blue",       "cyan",         "magenta",    "yellow",
                               "medium slate blue", "coral", "slate blue", "spring green", "orange red", "orange"};
  std::vector<double> r1, c1, r2, c2;
  for (int i = 0; i < 12; ++i) {
    r1.push_back(0);
    c1.push_back(4 * i);
    r2.push_back(3);
    c2.push_back(4 * i + 3);
  }
  Tuple a = Tuple::Reals(r1), b = Tuple::Reals(c1), c = Tuple::Reals(r2), d = Tuple::Reals(c2);
  Result rects = Ok("gen_rectangle1", {}, {&a, &b, &c, &d});
  TestWindow win(48, 4);
  win.Set("set_colored", Tuple{Zlong(12)});
  win.DoOk("disp_region", {rects.obj[0].get()});
  const cv::Mat picture = win.Picture();
  for (int i = 0; i < 12; ++i) {
    TestWindow probe(1, 1);
    probe.Set("set_color", Tuple(cycle[i]));
    Result rgb = probe.DoOk("get_rgb", {});
    const cv::Vec4b px = picture.at<cv::Vec4b>(1, 4 * i + 1);
    EXPECT_EQ(cv::Vec4b(uint8_t(rgb.ctrl[2].I()), uint8_t(rgb.ctrl[1].I()), uint8_t(rgb.ctrl[0].I()), 255), px)
        << cycle[i];
  }
  EXPECT_EQ(win.With("set_colored", {}, Tuple{Zlong(5)}).err, 1302);
}

TEST(WindowDisplay, TextStaysWithinItsExtents) {
  TestWindow win(200, 60);
  win.Set("set_font", Tuple("mono-16"));
  win.Set("set_color", Tuple("white"));
  Result ext = win.WithOk("get_string_extents", {}, Tuple("Hello"));
  const Zlong ascent = ext.ctrl[0].I(), width = ext.ctrl[2].I(), height = ext.ctrl[3].I();
  EXPECT_GT(ascent, 0);
  EXPECT_GT(width, 0);
  EXPECT_EQ(height, ascent + ext.ctrl[1].I());
  win.WithOk("set_tposition", {}, Tuple{Zlong(10)}, Tuple{Zlong(20)});
  win.WithOk("write_string", {}, Tuple("Hello"));
  cv::Mat gray, ink;
  cv::cvtColor(win.Picture(), gray, cv::COLOR_BGRA2GRAY);
  ink = gray > 0;
  const cv::Rect box = cv::boundingRect(ink);
  EXPECT_GT(box.area(), 0);
  EXPECT_GE(box.y, 10);
  EXPECT_GE(box.x, 20);
  EXPECT_LE(box.y + box.height, 10 + height);
  EXPECT_LE(box.x + box.width, 20 + width);
}

TEST(WindowDisplay, DumpedImageEqualsTheBuffer) {
  TestWindow win(40, 30);
  win.Set("set_color", Tuple("coral"));
  win.DoOk("disp_region", {Rectangle(5, 5, 20, 30).get()});
  const cv::Mat picture = win.Picture();
  ASSERT_EQ(picture.size(), cv::Size(40, 30));
  Result planes = win.DoOk("get_window_pointer3", {});
  ASSERT_EQ(planes.ctrl[3].I(), 40);
  for (int c = 0; c < 3; ++c) {
    cv::Mat plane(30, 40, CV_8UC1, reinterpret_cast<void*>(planes.ctrl[c].I()));
    cv::Mat from_picture;
    cv::extractChannel(picture, from_picture, 2 - c);
    EXPECT_EQ(MaxAbsDiff(plane, from_picture), 0) << c;
  }
  Result rgb = Ok("dump_window_image", {}, {&win.handle()});
  cv::Mat bgr;
  cv::cvtColor(picture, bgr, cv::COLOR_BGRA2RGB);
  EXPECT_EQ(MaxAbsDiff(ImageToMat(rgb.obj[0].get()), bgr), 0);
}

TEST(WindowDisplay, DumpedImageKeepsItsPixelsWhenTheWindowDrawsOn) {
  TestWindow win(16, 16);
  const cv::Mat before = win.Picture();
  Tuple interleaved;
  F_set_h(interleaved.get(), win.handle().H(), 0);
  interleaved.Append(std::string("interleaved"));
  Result dump = Ok("dump_window_image", {}, {&interleaved});
  win.Set("set_color", Tuple("white"));
  win.DoOk("disp_region", {Rectangle(0, 0, 15, 15).get()});
  EXPECT_EQ(MaxAbsDiff(ChannelToMat(dump.obj[0].get()).reshape(4, 16), before), 0);
}

TEST(WindowDisplay, DumpWindowWritesAPng) {
  TempDir dir;
  TestWindow win(32, 24);
  win.Set("set_color", Tuple("orange"));
  win.DoOk("disp_region", {Rectangle(2, 3, 12, 20).get()});
  win.WithOk("dump_window", {}, Tuple("png"), Tuple(dir / "shot"));
  const cv::Mat read = cv::imread(dir / "shot.png", cv::IMREAD_UNCHANGED);
  ASSERT_FALSE(read.empty());
  cv::Mat expected;
  cv::cvtColor(win.Picture(), expected, cv::COLOR_BGRA2BGR);
  EXPECT_EQ(MaxAbsDiff(read, expected), 0);
}

TEST(WindowDisplay, ClosedWindowIsNoLongerValid) {
  Tuple handle;
  {
    TestWindow win;
    handle = Tuple::Handle(win.handle().H());
    Result valid = Ok("tuple_is_valid_handle", {}, {&handle});
    EXPECT_EQ(valid.ctrl[0].I(), 1);
  }
  Result valid = Ok("tuple_is_valid_handle", {}, {&handle});
  EXPECT_EQ(valid.ctrl[0].I(), 0);
  EXPECT_EQ(Call("clear_window", {}, {&handle}).err, Z_ERR_BAD_HANDLE);
}

TEST(WindowDisplay, RegionShapes) {
  // Two pixels at opposite corners of a 10 x 10 square.
  Tuple rows = Tuple::Ints({2, 11}), cols = Tuple::Ints({3, 12});
  Result points = Ok("gen_region_points", {}, {&rows, &cols});
  struct Case {
    const char* shape;
    int min_pixels, max_pixels;
  };
  const Case cases[] = {{"original", 2, 2}, {"rectangle1", 100, 100}, {"outer_circle", 100, 200}};
  for (const Case& c : cases) {
    TestWindow win(20, 20);
    win.Set("set_color", Tuple("white"));
    win.Set("set_shape", Tuple(c.shape));
    win.DoOk("disp_region", {points.obj[0].get()});
    const int n = cv::countNonZero(PixelsOf(win.Picture(), 255, 255, 255));
    EXPECT_GE(n, c.min_pixels) << c.shape;
    EXPECT_LE(n, c.max_pixels) << c.shape;
  }
  TestWindow win;
  EXPECT_EQ(win.With("set_shape", {}, Tuple("star")).err, 1302);
}

TEST(WindowDisplay, InnerCircleFitsInsideTheRegionWhereverItLies) {
  for (int at : {0, 30}) {
    Key square = Rectangle(at, at + 10, at + 19, at + 29);
    TestWindow win(64, 64);
    win.Set("set_color", Tuple("white"));
    win.Set("set_shape", Tuple("inner_circle"));
    win.DoOk("disp_region", {square.get()});
    cv::Mat ink;
    cv::extractChannel(win.Picture(), ink, 2);
    const cv::Rect box = cv::boundingRect(ink > 0);
    // A circle of radius 9.5 about the square's centre (at + 9.5, at + 19.5).
    EXPECT_GE(box.y, at) << at;
    EXPECT_LE(box.y + box.height, at + 20) << at;
    EXPECT_GE(box.x, at + 10) << at;
    EXPECT_LE(box.x + box.width, at + 30) << at;
    EXPECT_GE(box.height, 18) << at;
    EXPECT_GE(box.width, 18) << at;
  }
}

TEST(WindowDisplay, PlotTupleDrawsAChart) {
  TestWindow win(200, 150);
  Tuple x, y = Tuple::Reals({0, 1, 4, 9, 16});
  win.WithOk("plot_tuple", {}, x, y, Tuple("x"), Tuple("y"), Tuple("red"), Tuple(), Tuple());
  cv::Mat reddish;  // the curve is antialiased
  cv::inRange(win.Picture(), cv::Scalar(0, 0, 100, 255), cv::Scalar(60, 60, 255, 255), reddish);
  EXPECT_GT(cv::countNonZero(reddish), 50);
  EXPECT_EQ(win.With("plot_tuple", {}, x, y, Tuple("x"), Tuple("y"), Tuple("red"), Tuple("no_option"),
                     Tuple("1"))
                .err,
            1307);
}

TEST(WindowDisplay, PixelGridAppearsAtLargeZooms) {
  Key image = ImageFromMat(cv::Mat(4, 4, CV_8UC1, cv::Scalar(0)));
  for (double zoom : {4.0, 8.0}) {
    TestWindow win(32, 32);
    win.WithOk("set_window_param", {}, Tuple::Strings({"pixel_grid_enable", "pixel_grid_color"}),
               Tuple::Strings({"true", "#00ff00"}));
    win.WithOk("set_part", {}, Tuple{0.0}, Tuple{0.0}, Tuple{32 / zoom - 1}, Tuple{32 / zoom - 1});
    win.DoOk("disp_image", {image.get()});
    const int expected = zoom == 8 ? 32 * 4 + 32 * 4 - 16 : 0;  // four rows, four columns, crossings once
    EXPECT_EQ(cv::countNonZero(PixelsOf(win.Picture(), 0, 255, 0)), expected) << zoom;
  }
}

TEST(WindowDisplay, CoordinatesFollowThePart) {
  TestWindow win(100, 100);
  Tuple r1{10.0}, c1{20.0}, r2{59.0}, c2{69.0};  // zoom 2
  win.DoOk("set_part", {}, {&r1, &c1, &r2, &c2});
  Result conv = win.WithOk("convert_coordinates_window_to_image", {}, Tuple{0.0}, Tuple{99.0});
  EXPECT_DOUBLE_EQ(conv.ctrl[0].D(), 10 + 0.5 / 2 - 0.5);
  EXPECT_DOUBLE_EQ(conv.ctrl[1].D(), 20 + 99.5 / 2 - 0.5);
  Result part = win.DoOk("get_part", {});
  EXPECT_EQ(part.ctrl[2].D(), 59.0);
  EXPECT_EQ(win.With("set_part", {}, Tuple{0.0}, Tuple{10.0}, Tuple{5.0}, Tuple{2.0}).err, 1305);
}

}  // namespace
