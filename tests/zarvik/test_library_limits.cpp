// Region clipping, the image size limit and allocation failures.
#include "ops_test_support.h"

#include <sys/resource.h>

#include <thread>

using namespace zt;

namespace {

// Sets a system parameter for the guard's life.
class SystemParam {
 public:
  SystemParam(const char* name, const char* value) : name_(name) {
    old_ = std::move(Ok("get_system", {}, {&name_}).ctrl[0]);
    Tuple v(value);
    Ok("set_system", {}, {&name_, &v});
  }
  ~SystemParam() { Call("set_system", {}, {&name_, &old_}); }

 private:
  Tuple name_;
  Tuple old_;
};

// Bounds of a circle dilated far beyond the image's upper left corner.
std::vector<double> DilatedBounds() {
  Tuple r{5.0}, c{5.0}, radius{3.0}, grow{50.5};
  Result circle = Ok("gen_circle", {}, {&r, &c, &radius});
  Result dilated = Ok("dilation_circle", {circle.obj[0].get()}, {&grow});
  Result box = Ok("smallest_rectangle1", {dilated.obj[0].get()}, {});
  return {box.ctrl[0].D(), box.ctrl[1].D(), box.ctrl[2].D(), box.ctrl[3].D()};
}

TEST(RegionClipping, RegionResultsStayInsideTheImageWithClippingOn) {
  SystemParam width("width", "512"), height("height", "512");
  {
    SystemParam on("clip_region", "true");
    const auto b = DilatedBounds();
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 0);
  }
  {
    SystemParam off("clip_region", "false");
    const auto b = DilatedBounds();
    EXPECT_LT(b[0], 0);
    EXPECT_LT(b[1], 0);
  }
  {
    SystemParam small_w("width", "20"), small_h("height", "30");
    const auto b = DilatedBounds();
    EXPECT_EQ(b[2], 29);
    EXPECT_EQ(b[3], 19);
  }
}

TEST(RegionClipping, ImagesWidenTheClippingArea) {
  SystemParam on("clip_region", "true"), width("width", "512"), height("height", "512");
  Tuple byte("byte"), w{Zlong(900)}, h{Zlong(700)};
  Result image = Ok("gen_image_const", {}, {&byte, &w, &h});
  Result domain = Ok("get_domain", {image.obj[0].get()}, {});
  Result box = Ok("smallest_rectangle1", {domain.obj[0].get()}, {});
  EXPECT_EQ(box.ctrl[2].D(), 699);
  EXPECT_EQ(box.ctrl[3].D(), 899);
}

TEST(RegionClipping, ThreadSettingHoldsForItsThreadOnly) {
  SystemParam on("clip_region", "true");
  std::vector<double> other;
  std::thread t([&] {
    Tuple name("tsp_clip_region"), off("false");
    Ok("set_system", {}, {&name, &off});
    other = DilatedBounds();
  });
  t.join();
  EXPECT_LT(other[0], 0);
  EXPECT_EQ(DilatedBounds()[0], 0);
}

TEST(ImageSizeLimit, ByteSizeIsCheckedBeforeAllocating) {
  Tuple real("real"), byte("byte"), big{Zlong(50000)};
  // 10 GB of reals: refused at once.
  EXPECT_EQ(Call("gen_image_const", {}, {&real, &big, &big}).err, 1303);
  SystemParam limit("max_image_bytes", "1000");
  Tuple w{Zlong(100)}, h10{Zlong(10)}, h11{Zlong(11)};
  EXPECT_EQ(Call("gen_image_const", {}, {&byte, &w, &h10}).err, Z_MSG_TRUE);
  EXPECT_EQ(Call("gen_image_const", {}, {&byte, &w, &h11}).err, 1303);
  EXPECT_EQ(Call("gen_image_const", {}, {&real, &w, &h10}).err, 1303);  // 4 bytes a pixel
}

// In a process whose address space is capped, an image that passes the
// size limit cannot be allocated; exits 0 when that reads as out of memory.
[[noreturn]] void AllocateBeyondTheCap() {
  Tuple name("max_image_bytes"), huge("1099511627776");
  Ok("set_system", {}, {&name, &huge});
  rlimit cap{};
  cap.rlim_cur = cap.rlim_max = rlim_t(4) << 30;
  setrlimit(RLIMIT_AS, &cap);
  Tuple byte("byte"), w{Zlong(100000)}, h{Zlong(100000)};
  const Zerror err = Call("gen_image_const", {}, {&byte, &w, &h}).err;
  std::exit(err == Z_ERR_NO_MEMORY ? 0 : 1);
}

TEST(ImageSizeLimit, FailedAllocationIsOutOfMemory) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "sanitizers reserve more address space than the cap allows";
#endif
  EXPECT_EXIT(AllocateBeyondTheCap(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
