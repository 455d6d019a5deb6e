// Inputs that once hung the object decoder or overflowed the region code,
// and the limits that keep regions safe to compute with.
#include "iconic/region.h"
#include "ops_test_support.h"

#include <fstream>
#include <iterator>

using namespace zt;

namespace {

std::vector<unsigned char> FaultInput(const std::string& name) {
  std::ifstream in(std::string(ZEPH_TEST_DATA_DIR) + "/fuzz-findings/" + name, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Every decoder entry point refuses the bytes, each with its own error.
class DecoderFaultInputs : public ::testing::TestWithParam<const char*> {};

TEST_P(DecoderFaultInputs, EveryEntryPointRefusesTheBytes) {
  std::vector<unsigned char> bytes = FaultInput(GetParam());
  ASSERT_GT(bytes.size(), 16u);
  TempDir dir;
  for (const char* file : {"input.zobj", "input.zreg"}) {
    WriteBytes(dir / file, bytes);
    Tuple name(dir / file);
    EXPECT_EQ(Call("read_object", {}, {&name}).err, Z_ERR_FILE_READ) << file;
    EXPECT_EQ(Call("read_region", {}, {&name}).err, Z_ERR_FILE_READ) << file;
  }
  Tuple ptr{Zlong(reinterpret_cast<intptr_t>(bytes.data()))}, size{Zlong(bytes.size())}, copy("true");
  Result item = Ok("create_serialized_item_ptr", {}, {&ptr, &size, &copy});
  EXPECT_EQ(Call("deserialize_object", {}, {&item.ctrl[0]}).err, Z_ERR_WRONG_VALUE_BASE + 1);
}

INSTANTIATE_TEST_SUITE_P(Findings, DecoderFaultInputs,
                         ::testing::Values("hang_zobj_zero_width_image.data",
                                           "ubsan_connection_run_end_intmax.data"));

// Region results are clipped to the image size while "clip_region" is on;
// these tests need whole regions far beyond any image.
class UnclippedRegions {
 public:
  UnclippedRegions() : old_(Get()) { Set("false"); }
  ~UnclippedRegions() { Set(old_.c_str()); }

 private:
  static std::string Get() {
    Tuple name("clip_region");
    return Ok("get_system", {}, {&name}).ctrl[0].S();
  }
  static void Set(const char* value) {
    Tuple name("clip_region"), v(value);
    Ok("set_system", {}, {&name, &v});
  }
  std::string old_;
};

// Runs are accepted up to the coordinate limit, and the region code
// computes with such runs without overflow; beyond it they are refused.
TEST(RegionLimits, RunsAtTheLimitComputeAndBeyondAreRefused) {
  UnclippedRegions unclipped;
  const Zlong limit = zarvik::kMaxRegionCoordinate;
  Tuple rows{Zlong(0), Zlong(1), Zlong(limit)}, cbs{-limit, Zlong(0), Zlong(limit)},
      ces{limit, Zlong(0), Zlong(limit)};
  Result region = Ok("gen_region_runs", {}, {&rows, &cbs, &ces});
  Result parts = Ok("connection", {region.obj[0].get()}, {});
  EXPECT_EQ(Ok("count_obj", {parts.obj[0].get()}, {}).ctrl[0].I(), 2);
  Result area = Ok("area_center", {region.obj[0].get()}, {});
  EXPECT_EQ(area.ctrl[0].I(), 2 * limit + 3);

  // The finding's runs: (0, 0, 2^31 - 1) and (1, 0, 0).
  Tuple two_rows{Zlong(0), Zlong(1)}, zeros{Zlong(0), Zlong(0)}, largest{Zlong(2147483647), Zlong(0)};
  EXPECT_EQ(Call("gen_region_runs", {}, {&two_rows, &zeros, &largest}).err, Z_ERR_WRONG_VALUE_BASE + 3);
  struct Case {
    Zlong row, cb, ce;
    Zerror err;
  } beyond[] = {
      {limit + 1, 0, 0, Z_ERR_WRONG_VALUE_BASE + 1},
      {-limit - 1, 0, 0, Z_ERR_WRONG_VALUE_BASE + 1},
      {0, -limit - 1, 0, Z_ERR_WRONG_VALUE_BASE + 2},
      {0, 0, limit + 1, Z_ERR_WRONG_VALUE_BASE + 3},
  };
  for (const Case& c : beyond) {
    Tuple row{c.row}, cb{c.cb}, ce{c.ce};
    EXPECT_EQ(Call("gen_region_runs", {}, {&row, &cb, &ce}).err, c.err) << c.row << " " << c.cb << " " << c.ce;
  }
  Tuple inside{limit}, outside{limit + 1};
  EXPECT_EQ(Call("gen_region_points", {}, {&outside, &inside}).err, Z_ERR_WRONG_VALUE_BASE + 1);
  EXPECT_EQ(Call("gen_region_points", {}, {&inside, &outside}).err, Z_ERR_WRONG_VALUE_BASE + 2);
  Ok("gen_region_points", {}, {&inside, &inside});
}

// A region written at the limit reads back; the decoder keeps to what the
// operators accept.
TEST(RegionLimits, RegionFileAtTheLimitReadsBack) {
  UnclippedRegions unclipped;
  TempDir dir;
  const Zlong limit = zarvik::kMaxRegionCoordinate;
  Tuple row{-limit}, cb{-limit}, ce{limit};
  Result region = Ok("gen_region_runs", {}, {&row, &cb, &ce});
  Tuple name(dir / "limit");
  Ok("write_region", {region.obj[0].get()}, {&name});
  Result read = Ok("read_region", {}, {&name});
  EXPECT_EQ(Ok("test_equal_obj", {region.obj[0].get(), read.obj[0].get()}, {}).ctrl[0].I(), 1);
}

// Ten thousand billion points fit no machine's memory: the library's
// out-of-memory error, not a dying process.
TEST(RegionLimits, PointsOfAHugeRegionAnswerOutOfMemory) {
  UnclippedRegions unclipped;
  Tuple r1{0.0}, c1{0.0}, r2{99999.0}, c2{99999999.0};
  Result huge = Ok("gen_rectangle1", {}, {&r1, &c1, &r2, &c2});
  EXPECT_EQ(Call("get_region_points", {huge.obj[0].get()}, {}).err, Z_ERR_NO_MEMORY);
  Tuple small_r2{2.0}, small_c2{1.0};
  Result small = Ok("gen_rectangle1", {}, {&r1, &c1, &small_r2, &small_c2});
  Result points = Ok("get_region_points", {small.obj[0].get()}, {});
  EXPECT_EQ(points.ctrl[0].Reals(), (std::vector<double>{0, 0, 1, 1, 2, 2}));
  EXPECT_EQ(points.ctrl[1].Reals(), (std::vector<double>{0, 1, 0, 1, 0, 1}));
}

}  // namespace
