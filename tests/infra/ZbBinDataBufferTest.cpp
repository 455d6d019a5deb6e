#include "infra/ZbBinDataBuffer.h"
#include "infra/ZbException.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

std::string Text(const ZbBinDataBuffer &b) {
  return std::string(reinterpret_cast<const char *>(b.data), b.length);
}

std::vector<unsigned char> RandomBytes(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::vector<unsigned char> bytes(n);
  for (auto &b : bytes)
    b = static_cast<unsigned char>(gen());
  return bytes;
}

TEST(ZbBinDataBufferBase64, KnownTexts) {
  struct Case {
    const char *plain;
    const char *encoded;
  };
  const Case cases[] = {{"abc", "YWJj"}, {"ab", "YWI"}, {"a", "YQ"}, {"", ""},
                        {"Many hands", "TWFueSBoYW5kcw"}};
  for (const Case &c : cases) {
    ZbBinDataBuffer plain(c.plain, ZbBinDataBuffer::Copy), encoded, decoded;
    EXPECT_EQ(plain.ToBase64(encoded), 0);
    EXPECT_EQ(Text(encoded), c.encoded);
    EXPECT_EQ(encoded.FromBase64(decoded), 0);
    EXPECT_EQ(Text(decoded), c.plain);
  }
}

TEST(ZbBinDataBufferBase64, LenientDecoding) {
  ZbBinDataBuffer padded("QQ==", ZbBinDataBuffer::View), out;
  padded.FromBase64(out);
  EXPECT_EQ(Text(out), std::string("A\0\0", 3));
  ZbBinDataBuffer single("QUJDR", ZbBinDataBuffer::View);
  single.FromBase64(out);
  EXPECT_EQ(Text(out), "ABC");
  ZbBinDataBuffer foreign("\xC1\xC1\xC1\xC1", ZbBinDataBuffer::View);
  foreign.FromBase64(out);
  EXPECT_EQ(out.length, 3u);
}

TEST(ZbBinDataBufferBase64, RandomRoundTrip) {
  for (size_t n : {1u, 2u, 3u, 4u, 100001u}) {
    auto bytes = RandomBytes(n, static_cast<unsigned>(n));
    ZbBinDataBuffer plain(bytes.data(), n, ZbBinDataBuffer::View), encoded, decoded;
    plain.ToBase64(encoded);
    EXPECT_EQ(encoded.length, (4 * n + 2) / 3);
    encoded.FromBase64(decoded);
    ASSERT_EQ(decoded.length, n);
    EXPECT_EQ(std::memcmp(decoded.data, bytes.data(), n), 0);
  }
}

TEST(ZbBinDataBufferZlib, RoundTrips) {
  std::vector<std::vector<unsigned char>> inputs = {
      {0x42}, std::vector<unsigned char>(16384, 'z'), std::vector<unsigned char>(32768, 'q'),
      RandomBytes(16385, 1), RandomBytes(300000, 2)};
  for (const auto &input : inputs) {
    ZbBinDataBuffer plain(input.data(), input.size(), ZbBinDataBuffer::View), packed, unpacked;
    ASSERT_EQ(plain.Compress(packed), 0) << input.size();
    ASSERT_EQ(packed.Uncompress(unpacked), 0) << input.size();
    ASSERT_EQ(unpacked.length, input.size());
    EXPECT_EQ(std::memcmp(unpacked.data, input.data(), input.size()), 0);
  }
}

TEST(ZbBinDataBufferZlib, FailuresAndTrailingBytes) {
  ZbBinDataBuffer empty, out;
  EXPECT_EQ(empty.Compress(out), 1);
  EXPECT_EQ(empty.Uncompress(out), 1);

  auto input = RandomBytes(50000, 3);
  ZbBinDataBuffer plain(input.data(), input.size(), ZbBinDataBuffer::View), packed;
  ASSERT_EQ(plain.Compress(packed), 0);

  ZbBinDataBuffer truncated(packed, ZbBinDataBuffer::Copy, 0, packed.length - 5);
  EXPECT_EQ(truncated.Uncompress(out), 1);

  ZbBinDataBuffer corrupt(packed, ZbBinDataBuffer::Copy, 0, packed.length);
  corrupt.data[0] ^= 0xFF;
  EXPECT_EQ(corrupt.Uncompress(out), 1);
  ZbBinDataBuffer garbage("not a zlib stream at all", ZbBinDataBuffer::View);
  EXPECT_EQ(garbage.Uncompress(out), 1);

  ZbBinDataBuffer trailing(packed, ZbBinDataBuffer::Copy, 0, packed.length);
  trailing.Append("trailing junk", 13);
  ASSERT_EQ(trailing.Uncompress(out), 0);
  EXPECT_EQ(out.length, input.size());
}

TEST(ZbBinDataBufferStorage, ViewAppendMovesToOwnedBlock) {
  char bytes[] = "viewed";
  ZbBinDataBuffer view(bytes, 6, ZbBinDataBuffer::View);
  EXPECT_FALSE(view.owns);
  view.Append("++", 2);
  EXPECT_TRUE(view.owns);
  EXPECT_NE(view.data, reinterpret_cast<unsigned char *>(bytes));
  EXPECT_EQ(view.capacity, 6u + 2u + 1000u);
  EXPECT_EQ(Text(view), "viewed++");
  EXPECT_STREQ(bytes, "viewed");
}

TEST(ZbBinDataBufferStorage, SubBufferModes) {
  ZbBinDataBuffer source("0123456789", ZbBinDataBuffer::Copy);
  ZbBinDataBuffer beyond(source, ZbBinDataBuffer::Copy, 10, 5);
  EXPECT_EQ(beyond.data, nullptr);
  ZbBinDataBuffer none(source, ZbBinDataBuffer::Copy, 0, 0);
  EXPECT_EQ(none.data, nullptr);
  ZbBinDataBuffer copy(source, ZbBinDataBuffer::Copy, 7, 100);
  EXPECT_EQ(Text(copy), "789");
  ZbBinDataBuffer view(source, ZbBinDataBuffer::View, 2, 3);
  EXPECT_EQ(view.data, source.data + 2);
  EXPECT_EQ(Text(view), "234");
  ZbBinDataBuffer adopted(source, ZbBinDataBuffer::Adopt, 4, 1);
  EXPECT_EQ(adopted.data, source.data);
  EXPECT_EQ(adopted.length, 10u);
  EXPECT_TRUE(adopted.owns);
  EXPECT_FALSE(source.owns);
}

TEST(ZbBinDataBufferStorage, ReserveGrowsInSteps) {
  ZbBinDataBuffer b(10);
  b.Append("0123456789", 10);
  EXPECT_EQ(b.capacity, 10u);
  b.Append("!", 1);
  EXPECT_EQ(b.capacity, 1011u);
  EXPECT_FALSE(b.Reserve(5, 100));
  b.Wipe();
  std::memcpy(b.data, "0123456789", 10);
  b.length = b.capacity;
  EXPECT_TRUE(b.Reserve(0, 16385));
  EXPECT_EQ(b.capacity, 1011u + 16385u);
  b.length = 10;
  EXPECT_TRUE(b.Reserve(b.capacity - 10 + 250, 100));
  EXPECT_EQ(b.capacity, 1011u + 16385u + 300u);
  EXPECT_EQ(std::memcmp(b.data, "0123456789", 10), 0);
}

TEST(ZbBinDataBufferStorage, ResetAndWipe) {
  ZbBinDataBuffer b("secret", ZbBinDataBuffer::Copy);
  b.Wipe();
  EXPECT_EQ(b.length, 6u);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(b.data), 6), std::string(6, '\0'));
  unsigned char *block = b.Reset(32);
  EXPECT_EQ(block, b.data);
  EXPECT_EQ(b.capacity, 32u);
  EXPECT_EQ(b.length, 0u);
  EXPECT_EQ(b.Reset(0), nullptr);
  EXPECT_EQ(b.data, nullptr);
}

} // namespace

namespace {

TEST(ZbBinDataBufferStorage, ImpossibleSizesRaise20030) {
  ZbBinDataBuffer b("abc", ZbBinDataBuffer::Copy);
  for (auto grow : {+[](ZbBinDataBuffer &x) { x.Reserve(SIZE_MAX, 1); },
                    +[](ZbBinDataBuffer &x) { x.Reserve(SIZE_MAX - 3, SIZE_MAX / 2); },
                    +[](ZbBinDataBuffer &x) { x.Append("", SIZE_MAX); }}) {
    try {
      grow(b);
      FAIL() << "no exception";
    } catch (const ZbException &e) {
      EXPECT_EQ(e.GetCode(), 20030);
    }
    EXPECT_EQ(Text(b), "abc");
  }
}

} // namespace
