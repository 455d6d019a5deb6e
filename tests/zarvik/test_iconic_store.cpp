// The object store: keys, sharing, records read byte by byte, the object
// operators and their errors.
#include "iconic_test_util.h"

#include <gtest/gtest.h>
#include <opencv2/core.hpp>

#include <cstring>
#include <thread>

using namespace zarvik;

namespace {

template <typename T>
T ReadAt(Zkey key, size_t offset) {
  T v;
  std::memcpy(&v, reinterpret_cast<const char*>(static_cast<intptr_t>(key)) + offset, sizeof v);
  return v;
}

cv::Mat Ramp(int rows, int cols) {
  cv::Mat m(rows, cols, CV_8UC1);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) m.at<uint8_t>(r, c) = static_cast<uint8_t>(r * 7 + c);
  return m;
}

TEST(IconicStore, KeysAreCountedSharedAndInvalidAfterRelease) {
  const int64_t before = StoreLiveKeys();
  Zkey a = StoreImage(Ramp(4, 5));
  Zkey b = StoreCopy(a);
  EXPECT_NE(a, b);
  EXPECT_EQ(StoreLiveKeys(), before + 2);
  ObjectList oa, ob;
  ASSERT_TRUE(StoreGet(a, &oa));
  ASSERT_TRUE(StoreGet(b, &ob));
  EXPECT_EQ(oa[0].get(), ob[0].get());  // same object, not a copy
  EXPECT_TRUE(StoreRelease(a));
  EXPECT_FALSE(StoreIsValid(a));
  EXPECT_FALSE(StoreRelease(a));  // a second release is refused
  ASSERT_TRUE(StoreGet(b, &ob));  // the copy still holds the object
  EXPECT_EQ(ob[0]->AsImage().Channel(0).at<uint8_t>(1, 1), 8);
  EXPECT_TRUE(StoreRelease(b));
  EXPECT_EQ(StoreLiveKeys(), before);
  EXPECT_EQ(StoreCount(0), -1);
}

TEST(IconicStore, SelectAndConcatRanges) {
  Key r1(StoreRegion(Region::Rectangle(0, 0, 1, 1)));
  Key r2(StoreRegion(Region::Rectangle(0, 0, 2, 2)));
  Key both(StoreConcat(r1, r2));
  EXPECT_EQ(StoreCount(both), 2);
  Key second(StoreSelect(both, 2));
  ObjectList objs;
  ASSERT_TRUE(StoreGet(second, &objs));
  EXPECT_EQ(objs[0]->AsRegion().Area(), 9);
  EXPECT_EQ(StoreSelect(both, 3), 0);
  EXPECT_EQ(StoreSelect(both, 0), 0);
  Key all(StoreSelect(both, 1, -1));
  EXPECT_EQ(StoreCount(all), 2);
}

TEST(IconicStore, RecordBytesDescribeTheFirstObject) {
  cv::Mat r = Ramp(3, 4), g = Ramp(3, 4) + 1;
  Image image(PixelType::Byte, {r, g});
  Key img(StoreCreate(MakeObject(image)));
  EXPECT_EQ(ReadAt<uint32_t>(img, 0), 0x499602D5u);
  auto channels = ReadAt<const char* const*>(img, 24);
  ASSERT_NE(channels, nullptr);
  EXPECT_EQ(ReadAt<int16_t>(img, 32), 2);
  EXPECT_EQ(static_cast<uint8_t>(channels[0][56]), 0);  // deep-copyable
  EXPECT_EQ(static_cast<uint8_t>(channels[1][56]), 0);
  void* pixels;
  std::memcpy(&pixels, channels[1], sizeof pixels);
  EXPECT_EQ(pixels, g.data);

  Image wrapped(PixelType::Byte, {r});
  wrapped.SetExternal(true);
  Key ext(StoreCreate(MakeObject(wrapped)));
  EXPECT_EQ(static_cast<uint8_t>(ReadAt<const char* const*>(ext, 24)[0][56]), 1);

  Key reg(StoreRegion(Region::Rectangle(0, 0, 3, 3)));
  EXPECT_NE(ReadAt<uint32_t>(reg, 0), 0x499602D5u);
  EXPECT_EQ(ReadAt<const void*>(reg, 24), nullptr);
  EXPECT_EQ(ReadAt<int16_t>(reg, 32), 0);

  Key empty(StoreCreateEmpty());
  EXPECT_EQ(ReadAt<const void*>(empty, 24), nullptr);
  EXPECT_NE(ReadAt<uint32_t>(empty, 0), ReadAt<uint32_t>(reg, 0));
}

// The classification of mixed tuples compares the records of every object
// (from obj_to_integer) with the first: word and presence of channels.
TEST(IconicStore, SurrogatesCompareByClass) {
  Key img(StoreImage(Ramp(3, 3)));
  Key r1(StoreRegion(Region::Rectangle(0, 0, 1, 1)));
  Key r2(StoreRegion(Region::Rectangle(5, 5, 6, 9)));
  Key regs(StoreConcat(r1, r2));
  Key mixed(StoreConcat(regs, img));
  Tup one = Tup::I(1), all = Tup::I(-1);
  Tup out = Tup::Ints({});
  ASSERT_EQ(T_obj_to_integer(mixed, one.get(), all.get(), out.p()), Z_MSG_TRUE);
  ASSERT_EQ(out.size(), 3);
  const Zkey s0 = out.i(0), s1 = out.i(1), s2 = out.i(2);
  EXPECT_EQ(ReadAt<uint32_t>(s0, 0), ReadAt<uint32_t>(s1, 0));
  EXPECT_NE(ReadAt<uint32_t>(s0, 0), ReadAt<uint32_t>(s2, 0));
  EXPECT_EQ(ReadAt<uint32_t>(s2, 0), 0x499602D5u);
  EXPECT_NE(ReadAt<const void*>(s2, 24), nullptr);
  EXPECT_EQ(ReadAt<const void*>(s0, 24), nullptr);
  // Stable while the object lives; not a key.
  Tup again = Tup::Ints({});
  ASSERT_EQ(T_obj_to_integer(mixed, one.get(), all.get(), again.p()), Z_MSG_TRUE);
  EXPECT_EQ(again.i(0), s0);
  EXPECT_FALSE(StoreIsValid(s0));
}

TEST(IconicStore, ClassNames) {
  XldParallels mod;
  mod.kind = ParallelKind::Modified;
  XldParallels ext;
  ext.kind = ParallelKind::Extended;
  ObjectList objs{MakeObject(Image(PixelType::Real, 2, 2)), MakeObject(Region()), MakeObject(XldContour{}),
                  MakeObject(XldPolygon{}), MakeObject(XldParallels{}), MakeObject(mod), MakeObject(ext)};
  Key key(StoreCreate(objs));
  Tup out = Tup::Ints({});
  ASSERT_EQ(T_get_obj_class(key, out.p()), Z_MSG_TRUE);
  EXPECT_EQ(out.strings(), (std::vector<std::string>{"image", "region", "xld_cont", "xld_poly", "xld_parallel",
                                                     "xld_mod_parallel", "xld_ext_parallel"}));
}

TEST(IconicStore, CopyObjSharesAndCopyImageDuplicatesPixels) {
  Key img(StoreImage(Ramp(8, 8)));
  Zkey shared = 0, dup = 0;
  ASSERT_EQ(copy_obj(img, &shared, 1, -1), Z_MSG_TRUE);
  ASSERT_EQ(copy_image(img, &dup), Z_MSG_TRUE);
  Key s(shared), d(dup);
  auto pixels = [](Zkey k) {
    void* p;
    std::memcpy(&p, ReadAt<const char* const*>(k, 24)[0], sizeof p);
    return p;
  };
  EXPECT_EQ(pixels(s), pixels(img));
  EXPECT_NE(pixels(d), pixels(img));
  Tup eq = Tup::Ints({});
  ASSERT_EQ(T_test_equal_obj(img, d, eq.p()), Z_MSG_TRUE);
  EXPECT_EQ(eq.i(0), 1);
  Key other(StoreImage(Ramp(8, 8) + 1));
  ASSERT_EQ(T_test_equal_obj(img, other, eq.p()), Z_MSG_TRUE);
  EXPECT_EQ(eq.i(0), 0);
}

TEST(IconicStore, ObjectModeFunctions) {
  Zkey empty = 0;
  ASSERT_EQ(gen_empty_obj(&empty), Z_MSG_TRUE);
  Key e(empty);
  Zlong n = -1;
  ASSERT_EQ(count_obj(e, &n), Z_MSG_TRUE);
  EXPECT_EQ(n, 0);
  Key r(StoreRegion(Region::Rectangle(0, 0, 2, 2)));
  Zkey cat = 0, sel = 0;
  ASSERT_EQ(concat_obj(r, r, &cat), Z_MSG_TRUE);
  Key c(cat);
  ASSERT_EQ(count_obj(c, &n), Z_MSG_TRUE);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(select_obj(c, &sel, 2), Z_MSG_TRUE);
  Key s(sel);
  EXPECT_EQ(StoreCount(s), 1);
  EXPECT_EQ(select_obj(c, &sel, 3), Z_ERR_WRONG_VALUE_BASE + 1);
  Zkey to_clear = StoreCopy(r);
  EXPECT_EQ(clear_obj(to_clear), Z_MSG_TRUE);
  EXPECT_FALSE(StoreIsValid(to_clear));
  EXPECT_EQ(clear_obj(to_clear), Z_ERR_ICONIC_BASE + 1);
  EXPECT_EQ(clear_obj(0), Z_MSG_TRUE);
}

TEST(IconicStore, ParameterErrors) {
  Key r(StoreRegion(Region::Rectangle(0, 0, 2, 2)));
  Key img(StoreImage(Ramp(4, 4)));
  Tup s = Tup::S("x"), one = Tup::I(1), two = Tup::Ints({1, 2}), zero = Tup::I(0), nine = Tup::I(9);
  struct Case {
    const char* op;
    std::vector<Zkey> in;
    std::vector<const Tup*> ctrl;
    Zerror expected;
  };
  const Case cases[] = {
      {"select_obj", {r}, {&s}, 1201},
      {"select_obj", {r}, {&two}, 1301},
      {"copy_obj", {r}, {&one, &two}, 1402},
      {"copy_obj", {r}, {&zero, &one}, 1301},
      {"copy_obj", {r}, {&one, &nine}, 1302},
      {"access_channel", {img}, {&nine}, 1301},
      {"access_channel", {r}, {&one}, 1501},
      {"count_obj", {12345}, {}, 1501},
      {"concat_obj", {r, 12345}, {}, 1502},
      {"copy_image", {r}, {}, 1501},
  };
  for (const Case& c : cases) {
    OpOut out = Call(c.op, c.in, c.ctrl);
    EXPECT_EQ(out.err, c.expected) << c.op;
    for (Zkey k : out.objs) EXPECT_EQ(k, Z_KEY_NOT_PRODUCED) << c.op;
  }
}

TEST(IconicStore, ChannelsAndDomains) {
  Key img(StoreCreate(MakeObject(Image(PixelType::Byte, {Ramp(4, 6), Ramp(4, 6) + 2}))));
  OpOut n = Call("count_channels", {img});
  ASSERT_EQ(n.err, Z_MSG_TRUE);
  EXPECT_EQ(n.Ints(0), std::vector<Zlong>{2});
  Tup two = Tup::I(2);
  OpOut ch = Call("access_channel", {img}, {&two});
  ASSERT_EQ(ch.err, Z_MSG_TRUE);
  Key c(ch.Take(0));
  ObjectList objs;
  ASSERT_TRUE(StoreGet(c, &objs));
  EXPECT_EQ(objs[0]->AsImage().Channel(0).at<uint8_t>(0, 0), 2);

  Key rect(StoreRegion(Region::Rectangle(1, 1, 10, 2)));
  OpOut reduced = Call("reduce_domain", {img, rect});
  ASSERT_EQ(reduced.err, Z_MSG_TRUE);
  Key red(reduced.Take(0));
  OpOut ac = Call("area_center", {red});
  ASSERT_EQ(ac.err, Z_MSG_TRUE);
  EXPECT_EQ(ac.Ints(0), std::vector<Zlong>{6});  // rows 1..3 of columns 1..2
  OpOut full = Call("full_domain", {red});
  Key f(full.Take(0));
  OpOut dom = Call("get_domain", {f});
  Key d(dom.Take(0));
  OpOut ac2 = Call("area_center", {d});
  EXPECT_EQ(ac2.Ints(0), std::vector<Zlong>{24});
}

TEST(IconicStore, ComplexSplitsAndTypeConversion) {
  cv::Mat cm(2, 3, CV_32FC2, cv::Scalar(1.5f, -2.0f));
  Key cplx(StoreImage(cm, PixelType::Complex));
  OpOut parts = Call("complex_to_real", {cplx});
  ASSERT_EQ(parts.err, Z_MSG_TRUE);
  Key re(parts.Take(0)), im(parts.Take(1));
  ObjectList o;
  ASSERT_TRUE(StoreGet(im, &o));
  EXPECT_EQ(o[0]->AsImage().type(), PixelType::Real);
  EXPECT_FLOAT_EQ(o[0]->AsImage().Channel(0).at<float>(1, 2), -2.0f);

  Tup byte = Tup::S("byte"), bogus = Tup::S("bogus");
  OpOut conv = Call("convert_image_type", {re}, {&byte});
  ASSERT_EQ(conv.err, Z_MSG_TRUE);
  Key b(conv.Take(0));
  ASSERT_TRUE(StoreGet(b, &o));
  EXPECT_EQ(o[0]->AsImage().Channel(0).at<uint8_t>(0, 0), 2);  // 1.5 rounds to even
  EXPECT_EQ(Call("convert_image_type", {re}, {&bogus}).err, 1301);
  OpOut ptr = Call("get_image_pointer1", {b});
  ASSERT_EQ(ptr.err, Z_MSG_TRUE);
  EXPECT_EQ(ptr.Strings(1), std::vector<std::string>{"byte"});
  EXPECT_EQ(ptr.Ints(2), std::vector<Zlong>{3});
  EXPECT_EQ(ptr.Ints(3), std::vector<Zlong>{2});
}

TEST(IconicStore, ConcurrentCopiesAndReleases) {
  const int64_t before = StoreLiveKeys();
  Key base(StoreImage(Ramp(16, 16)));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        Zkey k = StoreCopy(base);
        Zkey s = StoreSelect(k, 1);
        StoreRelease(k);
        StoreRelease(s);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(StoreLiveKeys(), before + 1);
}

}  // namespace
