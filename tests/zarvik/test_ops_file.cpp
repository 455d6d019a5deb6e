// File operators: image formats, region and object files, serialized
// items, open files, directory listings and the image search path.
#include "ops_test_support.h"

#include <zarvik/zserial.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <fstream>
#include <iterator>

using namespace zt;

namespace {

cv::Mat Pattern(int type, int rows = 37, int cols = 53) {
  cv::Mat m(rows, cols, type);
  cv::RNG rng(7);
  const int depth = CV_MAT_DEPTH(type);
  const double hi = depth == CV_8U ? 256 : depth == CV_16U ? 65536 : 1000;
  rng.fill(m, cv::RNG::UNIFORM, 0, hi);
  return m;
}

std::vector<unsigned char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

struct FormatCase {
  const char* format;
  int type;
  const char* file_ext;  // extension the library appends
  double tolerance;      // lossy formats
};

// "png_8UC3"-like names for test listings.
std::string CaseName(const FormatCase& c) {
  std::string name = c.format;
  for (char& ch : name)
    if (ch == ' ') ch = '_';
  return name + "_" + cv::typeToString(c.type).substr(3);
}
void PrintTo(const FormatCase& c, std::ostream* os) { *os << CaseName(c); }

class ImageFormatRoundTrip : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ImageFormatRoundTrip, ReadBackEqualsWritten) {
  const FormatCase& c = GetParam();
  TempDir dir;
  cv::Mat mat = Pattern(c.type);
  if (c.tolerance > 0) cv::GaussianBlur(mat, mat, cv::Size(0, 0), 3);  // JPEG keeps smooth images
  Key image = ImageFromMat(mat);
  Tuple format(c.format), fill{Zlong(0)}, name(dir / "img");
  Ok("write_image", {image.get()}, {&format, &fill, &name});
  Tuple written(dir / (std::string("img.") + c.file_ext));
  Result read = Ok("read_image", {}, {&written});
  cv::Mat back = ImageToMat(read.obj[0].get());
  EXPECT_LE(MaxAbsDiff(back, mat), c.tolerance);
  Result type = Ok("get_image_type", {read.obj[0].get()}, {});
  EXPECT_EQ(type.ctrl[0].S(), TypeName(CV_MAT_DEPTH(c.type)));
}

INSTANTIATE_TEST_SUITE_P(
    AllFormats, ImageFormatRoundTrip,
    ::testing::Values(FormatCase{"png", CV_8UC1, "png", 0}, FormatCase{"png", CV_8UC3, "png", 0},
                      FormatCase{"png", CV_8UC4, "png", 0}, FormatCase{"png", CV_16UC1, "png", 0},
                      FormatCase{"png", CV_16UC3, "png", 0}, FormatCase{"png 9", CV_8UC1, "png", 0},
                      FormatCase{"jpeg", CV_8UC1, "jpg", 4}, FormatCase{"jpg 100", CV_8UC3, "jpg", 4},
                      FormatCase{"tiff", CV_8UC1, "tif", 0}, FormatCase{"tiff", CV_8UC3, "tif", 0},
                      FormatCase{"tiff", CV_16UC1, "tif", 0}, FormatCase{"tiff", CV_32FC1, "tif", 0},
                      FormatCase{"bmp", CV_8UC1, "bmp", 0}, FormatCase{"bmp", CV_8UC3, "bmp", 0},
                      FormatCase{"pnm", CV_8UC1, "pgm", 0}, FormatCase{"pnm", CV_8UC3, "ppm", 0},
                      FormatCase{"pnm", CV_16UC1, "pgm", 0}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return CaseName(info.param); });

TEST(ImageFiles, ColourChannelsAreRedGreenBlue) {
  TempDir dir;
  cv::Mat bgr(4, 5, CV_8UC3, cv::Scalar(10, 20, 30));  // blue 10, green 20, red 30
  ASSERT_TRUE(cv::imwrite(dir / "c.png", bgr));
  Tuple name(dir / "c.png");
  Result read = Ok("read_image", {}, {&name});
  EXPECT_EQ(ChannelToMat(read.obj[0].get(), 0).at<uint8_t>(0, 0), 30);
  EXPECT_EQ(ChannelToMat(read.obj[0].get(), 2).at<uint8_t>(0, 0), 10);
}

TEST(ImageFiles, PhotographEqualsOpenCvDecoding) {
  const std::string data = "/usr/share/doc/opencv-doc/examples/data/";
  std::string path;
  for (const char* name : {"fruits.jpg", "lena.jpg", "baboon.jpg"})
    if (std::filesystem::exists(data + name)) path = data + name;
  if (path.empty()) GTEST_SKIP() << "no example photograph installed";
  cv::Mat expected = cv::imread(path, cv::IMREAD_UNCHANGED);
  cv::cvtColor(expected, expected, cv::COLOR_BGR2RGB);
  Tuple name(path);
  Result read = Ok("read_image", {}, {&name});
  EXPECT_EQ(MaxAbsDiff(ImageToMat(read.obj[0].get()), expected), 0);
}

TEST(ImageFiles, FillColourPaintsOutsideTheDomain) {
  TempDir dir;
  Key image = ImageFromMat(cv::Mat(10, 10, CV_8UC1, cv::Scalar(100)));
  Tuple r1{Zlong(2)}, c1{Zlong(2)}, r2{Zlong(5)}, c2{Zlong(5)};
  Result rect = Ok("gen_rectangle1", {}, {&r1, &c1, &r2, &c2});
  Result reduced = Ok("reduce_domain", {image.get(), rect.obj[0].get()}, {});
  Tuple format("png"), fill{Zlong(7)}, name(dir / "d.png");
  Ok("write_image", {reduced.obj[0].get()}, {&format, &fill, &name});
  cv::Mat back = cv::imread(dir / "d.png", cv::IMREAD_UNCHANGED);
  EXPECT_EQ(back.at<uint8_t>(3, 3), 100);
  EXPECT_EQ(back.at<uint8_t>(0, 0), 7);
  EXPECT_EQ(back.at<uint8_t>(9, 6), 7);
}

TEST(ImageFiles, WriteErrors) {
  TempDir dir;
  Key real = ImageFromMat(cv::Mat(4, 4, CV_32FC1, cv::Scalar(1.5)));
  Key byte = ImageFromMat(cv::Mat(4, 4, CV_8UC1, cv::Scalar(1)));
  Tuple png("png"), gif("gif"), jpeg_bad("jpeg 101"), fill{Zlong(0)}, name(dir / "x"), two = Tuple::Strings({"a", "b"});
  EXPECT_EQ(Call("write_image", {real.get()}, {&png, &fill, &name}).err, Z_ERR_ICONIC_BASE + 1);
  EXPECT_EQ(Call("write_image", {byte.get()}, {&gif, &fill, &name}).err, Z_ERR_WRONG_VALUE_BASE + 1);
  EXPECT_EQ(Call("write_image", {byte.get()}, {&jpeg_bad, &fill, &name}).err, Z_ERR_WRONG_VALUE_BASE + 1);
  EXPECT_EQ(Call("write_image", {byte.get()}, {&png, &fill, &two}).err, Z_ERR_WRONG_COUNT_BASE + 3);
  Tuple missing_dir(dir / "no/such/dir/x");
  EXPECT_EQ(Call("write_image", {byte.get()}, {&png, &fill, &missing_dir}).err, Z_ERR_FILE_OPEN);
}

TEST(ImageFiles, ReadErrors) {
  TempDir dir;
  Tuple missing(dir / "none.png");
  EXPECT_EQ(Call("read_image", {}, {&missing}).err, Z_ERR_NOT_FOUND);
  WriteBytes(dir / "bad.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'});
  Tuple bad(dir / "bad.png");
  EXPECT_EQ(Call("read_image", {}, {&bad}).err, Z_ERR_FILE_READ);
  Tuple number{Zlong(3)};
  EXPECT_EQ(Call("read_image", {}, {&number}).err, Z_ERR_WRONG_TYPE_BASE + 1);
}

// Setting and restoring environment variables and system parameters.
class ImageSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = std::getenv("ZARVIKIMAGES")) saved_ = old, had_ = true;
    ResetImageDir();
  }
  void TearDown() override {
    if (had_)
      setenv("ZARVIKIMAGES", saved_.c_str(), 1);
    else
      unsetenv("ZARVIKIMAGES");
    ResetImageDir();
  }
  static void ResetImageDir() {
    Tuple name("image_dir"), empty("");
    Ok("set_system", {}, {&name, &empty});
  }
  static void WriteGray(const std::string& path, int value) {
    ASSERT_TRUE(cv::imwrite(path, cv::Mat(3, 3, CV_8UC1, cv::Scalar(value))));
  }
  static int ReadValue(const std::string& name, Zerror* err = nullptr) {
    Tuple n(name);
    Result r = Call("read_image", {}, {&n});
    if (err) *err = r.err;
    return r.err == Z_MSG_TRUE ? ChannelToMat(r.obj[0].get()).at<uint8_t>(0, 0) : -1;
  }
  std::string saved_;
  bool had_ = false;
};

TEST_F(ImageSearch, EnvironmentListIsSearchedInOrderWithExtensions) {
  TempDir a, b;
  WriteGray(b / "only_b.tif", 2);
  WriteGray(a / "both.png", 1);
  WriteGray(b / "both.png", 2);
  setenv("ZARVIKIMAGES", (a.path() + ":" + b.path() + ";").c_str(), 1);
  EXPECT_EQ(ReadValue("both"), 1);
  EXPECT_EQ(ReadValue("only_b"), 2);
  EXPECT_EQ(ReadValue("only_b.tif"), 2);
  Zerror err;
  ReadValue("nowhere", &err);
  EXPECT_EQ(err, Z_ERR_NOT_FOUND);
}

TEST_F(ImageSearch, SystemParameterReplacesTheList) {
  TempDir a, b;
  WriteGray(a / "pick.png", 1);
  WriteGray(b / "pick.png", 2);
  setenv("ZARVIKIMAGES", a.path().c_str(), 1);
  Tuple name("image_dir"), value(b.path());
  Ok("set_system", {}, {&name, &value});
  EXPECT_EQ(ReadValue("pick"), 2);
  Result get = Ok("get_system", {}, {&name});
  EXPECT_EQ(get.ctrl[0].S(), b.path());
}

TEST_F(ImageSearch, DefaultListHoldsResourcesAndExampleData) {
  unsetenv("ZARVIKIMAGES");
  Tuple name("image_dir");
  Result get = Ok("get_system", {}, {&name});
  const std::string dirs = get.ctrl[0].S();
  EXPECT_NE(dirs.find("resources/images"), std::string::npos) << dirs;
  EXPECT_NE(dirs.find("/usr/share/doc/opencv-doc/examples/data"), std::string::npos) << dirs;
  Zerror err;
  EXPECT_EQ(ReadValue("ramp_disk", &err), 0);  // the program's own image, found without path or extension
  EXPECT_EQ(err, Z_MSG_TRUE);
  if (std::filesystem::exists("/usr/share/doc/opencv-doc/examples/data/fruits.jpg")) {
    ReadValue("fruits", &err);
    EXPECT_EQ(err, Z_MSG_TRUE);
  }
}

TEST(RegionFiles, RoundTripKeepsEveryRun) {
  TempDir dir;
  Tuple row{Zlong(20)}, col{Zlong(30)}, radius{10.5};
  Result circle = Ok("gen_circle", {}, {&row, &col, &radius});
  Tuple r1{Zlong(0)}, c1{Zlong(0)}, r2{Zlong(3)}, c2{Zlong(70)};
  Result rect = Ok("gen_rectangle1", {}, {&r1, &c1, &r2, &c2});
  Result both = Ok("concat_obj", {circle.obj[0].get(), rect.obj[0].get()}, {});
  Tuple name(dir / "regions");
  Ok("write_region", {both.obj[0].get()}, {&name});
  EXPECT_TRUE(std::filesystem::exists(dir / "regions.zreg"));
  Result read = Ok("read_region", {}, {&name});
  Result equal = Ok("test_equal_obj", {both.obj[0].get(), read.obj[0].get()}, {});
  EXPECT_EQ(equal.ctrl[0].I(), 1);
}

TEST(RegionFiles, ImageFileGivesItsNonZeroPixels) {
  TempDir dir;
  cv::Mat mask = cv::Mat::zeros(8, 8, CV_8UC1);
  mask(cv::Rect(2, 1, 3, 4)).setTo(255);
  ASSERT_TRUE(cv::imwrite(dir / "mask.png", mask));
  Tuple name(dir / "mask.png");
  Result read = Ok("read_region", {}, {&name});
  Result area = Ok("area_center", {read.obj[0].get()}, {});
  EXPECT_EQ(area.ctrl[0].I(), 12);
}

TEST(RegionFiles, WriteRegionRefusesImages) {
  TempDir dir;
  Key image = ImageFromMat(cv::Mat(2, 2, CV_8UC1));
  Tuple name(dir / "r");
  EXPECT_EQ(Call("write_region", {image.get()}, {&name}).err, Z_ERR_ICONIC_BASE + 1);
}

// An image with a reduced domain, a region and a contour in one tuple.
Key MixedObjects() {
  Key image = ImageFromMat(Pattern(CV_16UC1, 9, 11));
  Tuple r1{Zlong(1)}, c1{Zlong(2)}, r2{Zlong(4)}, c2{Zlong(8)};
  Result rect = Ok("gen_rectangle1", {}, {&r1, &c1, &r2, &c2});
  Result reduced = Ok("reduce_domain", {image.get(), rect.obj[0].get()}, {});
  Tuple rows{1.25, 2.5, 7.0}, cols{3.0, -4.5, 6.125};
  Result contour = Ok("gen_contour_polygon_xld", {}, {&rows, &cols});
  Result a = Ok("concat_obj", {reduced.obj[0].get(), rect.obj[0].get()}, {});
  Result b = Ok("concat_obj", {a.obj[0].get(), contour.obj[0].get()}, {});
  return std::move(b.obj[0]);
}

void ExpectSameMixed(Zkey expected, Zkey actual) {
  Result count = Ok("count_obj", {actual}, {});
  ASSERT_EQ(count.ctrl[0].I(), 3);
  Result classes = Ok("get_obj_class", {actual}, {});
  EXPECT_EQ(classes.ctrl[0].Strings(), (std::vector<std::string>{"image", "region", "xld_cont"}));
  Result equal = Ok("test_equal_obj", {expected, actual}, {});
  EXPECT_EQ(equal.ctrl[0].I(), 1);
  Tuple three{Zlong(3)};
  Result c = Ok("select_obj", {actual}, {&three});
  Result points = Ok("get_contour_xld", {c.obj[0].get()}, {});
  EXPECT_EQ(points.ctrl[1].Reals(), (std::vector<double>{3.0, -4.5, 6.125}));
}

TEST(ObjectFiles, RoundTripOfImagesRegionsAndContours) {
  TempDir dir;
  Key objects = MixedObjects();
  Tuple name(dir / "objects");
  Ok("write_object", {objects.get()}, {&name});
  Result read = Ok("read_object", {}, {&name});
  ExpectSameMixed(objects.get(), read.obj[0].get());
}

TEST(ObjectFiles, DamagedFilesAreRefusedNeverMisread) {
  TempDir dir;
  Key objects = MixedObjects();
  Tuple name(dir / "good.zobj");
  Ok("write_object", {objects.get()}, {&name});
  const std::vector<unsigned char> bytes = FileBytes(dir / "good.zobj");
  ASSERT_GT(bytes.size(), 16u);
  Tuple damaged(dir / "bad.zobj");
  for (size_t cut = 0; cut < bytes.size(); cut += 7) {
    WriteBytes(dir / "bad.zobj", std::vector<unsigned char>(bytes.begin(), bytes.begin() + cut));
    EXPECT_EQ(Call("read_object", {}, {&damaged}).err, Z_ERR_FILE_READ) << "cut at " << cut;
  }
  std::vector<unsigned char> huge = bytes;
  huge[23] = 0x7f;  // the object count becomes enormous
  WriteBytes(dir / "bad.zobj", huge);
  EXPECT_EQ(Call("read_object", {}, {&damaged}).err, Z_ERR_FILE_READ);
  Tuple missing(dir / "none");
  EXPECT_EQ(Call("read_object", {}, {&missing}).err, Z_ERR_NOT_FOUND);
}

TEST(SerializedItems, ObjectsThroughAFile) {
  TempDir dir;
  Key objects = MixedObjects();
  Result item = Ok("serialize_object", {objects.get()}, {});
  Tuple name(dir / "items.bin"), out_mode("output_binary"), in_mode("input_binary");
  Result file = Ok("open_file", {}, {&name, &out_mode});
  Ok("fwrite_serialized_item", {}, {&file.ctrl[0], &item.ctrl[0]});
  Ok("fwrite_serialized_item", {}, {&file.ctrl[0], &item.ctrl[0]});
  Ok("close_file", {}, {&file.ctrl[0]});
  Ok("clear_serialized_item", {}, {&item.ctrl[0]});

  Result in = Ok("open_file", {}, {&name, &in_mode});
  for (int k = 0; k < 2; ++k) {
    Result read = Ok("fread_serialized_item", {}, {&in.ctrl[0]});
    Result back = Ok("deserialize_object", {}, {&read.ctrl[0]});
    ExpectSameMixed(objects.get(), back.obj[0].get());
  }
  EXPECT_EQ(Call("fread_serialized_item", {}, {&in.ctrl[0]}).err, Z_ERR_FILE_READ);
  Ok("close_file", {}, {&in.ctrl[0]});
}

TEST(SerializedItems, ItemFromMemoryWithoutCopy) {
  TempDir dir;
  Key objects = MixedObjects();
  Tuple name(dir / "o.zobj");
  Ok("write_object", {objects.get()}, {&name});
  std::vector<unsigned char> bytes = FileBytes(dir / "o.zobj");
  int64_t body = 0;
  ASSERT_EQ(ZGetSerializedSize(bytes.data(), &body), Z_MSG_TRUE);
  EXPECT_EQ(size_t(body) + 16, bytes.size());
  bytes.push_back(0xAB);  // bytes after the item are never read
  Tuple ptr{Zlong(reinterpret_cast<intptr_t>(bytes.data()))}, size{Zlong(bytes.size())}, no("false");
  Result item = Ok("create_serialized_item_ptr", {}, {&ptr, &size, &no});
  Result back = Ok("deserialize_object", {}, {&item.ctrl[0]});
  ExpectSameMixed(objects.get(), back.obj[0].get());

  Tuple short_size{Zlong(bytes.size() - 2)};
  EXPECT_EQ(Call("create_serialized_item_ptr", {}, {&ptr, &short_size, &no}).err, Z_ERR_WRONG_VALUE_BASE + 2);
  bytes[0] = 'X';
  EXPECT_EQ(Call("create_serialized_item_ptr", {}, {&ptr, &size, &no}).err, Z_ERR_WRONG_VALUE_BASE + 1);
  EXPECT_NE(ZGetSerializedSize(bytes.data(), &body), Z_MSG_TRUE);
}

TEST(SerializedItems, ClearedItemCannotBeUsed) {
  Key image = ImageFromMat(cv::Mat(2, 2, CV_8UC1));
  Result item = Ok("serialize_object", {image.get()}, {});
  Ok("clear_serialized_item", {}, {&item.ctrl[0]});
  EXPECT_EQ(Call("deserialize_object", {}, {&item.ctrl[0]}).err, Z_ERR_BAD_HANDLE);
  Result dict = Ok("create_dict", {}, {});
  EXPECT_EQ(Call("deserialize_object", {}, {&dict.ctrl[0]}).err, Z_ERR_WRONG_HANDLE_TYPE);
}

TEST(OpenFiles, ModesAndErrors) {
  TempDir dir;
  Tuple name(dir / "t.txt"), missing(dir / "missing.txt");
  for (const char* mode : {"output", "append", "output_binary", "append_binary", "input", "input_binary"}) {
    Tuple m(mode);
    Result file = Ok("open_file", {}, {&name, &m});
    EXPECT_EQ(Ok("close_file", {}, {&file.ctrl[0]}).err, Z_MSG_TRUE);
    EXPECT_EQ(Call("close_file", {}, {&file.ctrl[0]}).err, Z_ERR_BAD_HANDLE) << "closed twice";
  }
  Tuple input("input"), bad("read");
  EXPECT_EQ(Call("open_file", {}, {&missing, &input}).err, Z_ERR_NOT_FOUND);
  EXPECT_EQ(Call("open_file", {}, {&name, &bad}).err, Z_ERR_WRONG_VALUE_BASE + 2);
  Tuple directory(dir.path());
  EXPECT_EQ(Call("open_file", {}, {&directory, &input}).err, Z_ERR_FILE_OPEN);
  Result in = Ok("open_file", {}, {&name, &input});
  Key image = ImageFromMat(cv::Mat(2, 2, CV_8UC1));
  Result item = Ok("serialize_object", {image.get()}, {});
  EXPECT_EQ(Call("fwrite_serialized_item", {}, {&in.ctrl[0], &item.ctrl[0]}).err, Z_ERR_WRONG_HANDLE_TYPE);
}

class ListFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::create_directories(dir_ / "sub/deeper");
    for (const char* f : {"b.txt", "a.png", "sub/c.txt", "sub/deeper/d.txt"}) std::ofstream(dir_ / f) << "x";
    fs::create_symlink(dir_ / "a.png", dir_ / "link.png");
    fs::create_directory_symlink(dir_.path(), dir_ / "sub/loop");  // a cycle
  }
  std::vector<std::string> List(std::vector<std::string> options) {
    Tuple d(dir_.path()), o = Tuple::Strings(options);
    Result r = Ok("list_files", {}, {&d, &o});
    std::vector<std::string> names;
    for (const std::string& s : r.ctrl[0].Strings()) names.push_back(s.substr(dir_.path().size() + 1));
    return names;
  }
  TempDir dir_;
};

TEST_F(ListFiles, OptionsSelectWhatIsListed) {
  using V = std::vector<std::string>;
  EXPECT_EQ(List({"files"}), (V{"a.png", "b.txt"}));
  EXPECT_EQ(List({"files", "follow_links"}), (V{"a.png", "b.txt", "link.png"}));
  EXPECT_EQ(List({"directories"}), (V{"sub/"}));
  EXPECT_EQ(List({"files", "recursive"}), (V{"a.png", "b.txt", "sub/c.txt", "sub/deeper/d.txt"}));
  EXPECT_EQ(List({"files", "recursive", "max_depth 2"}), (V{"a.png", "b.txt", "sub/c.txt"}));
  EXPECT_EQ(List({"directories", "recursive"}), (V{"sub/", "sub/deeper/"}));
  // Following links into the loop lists the loop once, never endlessly.
  EXPECT_EQ(List({"directories", "recursive", "follow_links"}), (V{"sub/", "sub/deeper/", "sub/loop/"}));
}

TEST_F(ListFiles, Errors) {
  Tuple missing(dir_ / "none"), files("files"), bogus("everything"), depth("max_depth x");
  EXPECT_EQ(Call("list_files", {}, {&missing, &files}).err, Z_ERR_NOT_FOUND);
  Tuple d(dir_.path());
  EXPECT_EQ(Call("list_files", {}, {&d, &bogus}).err, Z_ERR_WRONG_VALUE_BASE + 2);
  EXPECT_EQ(Call("list_files", {}, {&d, &depth}).err, Z_ERR_WRONG_VALUE_BASE + 2);
}

TEST(FileQueries, FileExistsAndMakeDir) {
  TempDir dir;
  Tuple sub(dir / "new"), nested(dir / "x/y"), file(dir / "new/f");
  EXPECT_EQ(Ok("file_exists", {}, {&sub}).ctrl[0].I(), 0);
  Ok("make_dir", {}, {&sub});
  EXPECT_EQ(Ok("file_exists", {}, {&sub}).ctrl[0].I(), 1);
  EXPECT_EQ(Call("make_dir", {}, {&sub}).err, Z_ERR_FILE_WRITE);
  EXPECT_EQ(Call("make_dir", {}, {&nested}).err, Z_ERR_NOT_FOUND);
  std::ofstream(dir / "new/f") << "x";
  EXPECT_EQ(Ok("file_exists", {}, {&file}).ctrl[0].I(), 1);
}

TEST(FileQueries, RelativeNamesUseTheLibraryDirectory) {
  TempDir dir;
  char* old = nullptr;
  ASSERT_EQ(ZGetCurDir(&old), Z_MSG_TRUE);
  ASSERT_EQ(ZSetCurDir(nullptr, dir.path().c_str(), Z_ENCODING_UTF8), Z_MSG_TRUE);
  std::ofstream(dir / "here.txt") << "x";
  Tuple rel("here.txt");
  EXPECT_EQ(Ok("file_exists", {}, {&rel}).ctrl[0].I(), 1);
  ZSetCurDir(nullptr, old, Z_ENCODING_UTF8);
  ZXFree(old);
}

}  // namespace
