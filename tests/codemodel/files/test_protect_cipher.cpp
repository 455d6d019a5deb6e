// The block cipher, its tables, the key derivation and the framing of
// enciphered data.

#include "codemodel/files/ZenHashPassword.h"
#include "codemodel/files/ZenProtectedContent.h"
#include "infra/ZbBinDataBuffer.h"
#include "utilities/ZenBlowfish.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<uint8_t> FromHex(const std::string &hex) {
  std::vector<uint8_t> bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(
        static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

std::string ToHex(const uint8_t *bytes, size_t size) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 15];
  }
  return text;
}

// The 32 bits of pi's fraction from hexadecimal position `position` on (0
// is the first digit after the point), by the digit-extraction formula.
uint32_t PiBitsAt(int position) {
  auto series = [position](uint64_t j) {
    double sum = 0;
    for (uint64_t k = 0; k <= uint64_t(position); ++k) {
      uint64_t denominator = 8 * k + j, power = 1 % denominator, base = 16;
      for (uint64_t e = position - k; e > 0; e >>= 1) {
        if (e & 1)
          power = power * base % denominator;
        base = base * base % denominator;
      }
      sum += double(power) / double(denominator);
      sum -= std::floor(sum);
    }
    for (int k = position + 1; k <= position + 20; ++k)
      sum += std::pow(16.0, position - k) / (8.0 * k + j);
    return sum;
  };
  double x = 4 * series(1) - 2 * series(4) - series(5) - series(6);
  x -= std::floor(x);
  return static_cast<uint32_t>(x * 4294967296.0);
}

uint32_t PiWord(int index) { return PiBitsAt(8 * index); }

const uint8_t kDigest[16] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xba, 0xdc, 0xfe,
                             0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef};

// A buffer laid out as ZenEncipherData wants it: 8 free bytes, the text,
// room for 8 more.
void FillForEncipher(ZbBinDataBuffer &buffer, const std::string &text) {
  buffer.Reset(text.size() + 16);
  std::memcpy(buffer.data + 8, text.data(), text.size());
  buffer.length = text.size();
}

// Enciphers `plain` (whole blocks, header included) as the writer would.
std::vector<uint8_t> RawEncipher(std::vector<uint8_t> plain) {
  uint8_t key[16];
  ZenDeriveCipherKey(kDigest, key, kZenKeySchemeCurrent);
  ZenBlowfish cipher(key, sizeof key);
  const uint8_t iv[8] = {};
  cipher.EncryptCbc(plain.data(), plain.size(), iv);
  return plain;
}

} // namespace

TEST(ProtectCipher, TablesAreTheHexDigitsOfPi) {
  EXPECT_EQ(ZenBlowfish::kInitialP[0], PiWord(0));
  EXPECT_EQ(ZenBlowfish::kInitialP[17], PiWord(17));
  for (int index : {18, 100, 18 + 255, 18 + 256, 700, 18 + 1023})
    EXPECT_EQ(ZenBlowfish::kInitialS[(index - 18) / 256][(index - 18) % 256],
              PiWord(index))
        << index;
}

TEST(ProtectCipher, BlocksMatchPublishedVectors) {
  struct Case {
    const char *key, *plain, *cipher;
  };
  const Case cases[] = {
      {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
      {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
      {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
      {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
      {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
      {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
  };
  for (const Case &c : cases) {
    std::vector<uint8_t> key = FromHex(c.key), block = FromHex(c.plain);
    ZenBlowfish cipher(key.data(), key.size());
    cipher.EncryptBlock(block.data());
    EXPECT_EQ(ToHex(block.data(), 8), c.cipher) << c.key;
    cipher.DecryptBlock(block.data());
    EXPECT_EQ(ToHex(block.data(), 8), c.plain) << c.key;
  }
}

TEST(ProtectCipher, ChainingMatchesPublishedVector) {
  std::vector<uint8_t> key = FromHex("0123456789ABCDEFF0E1D2C3B4A59687");
  std::vector<uint8_t> iv = FromHex("FEDCBA9876543210");
  std::vector<uint8_t> data(32, 0);
  const char text[] = "7654321 Now is the time for ";
  std::memcpy(data.data(), text, sizeof text);
  ZenBlowfish cipher(key.data(), key.size());
  cipher.EncryptCbc(data.data(), data.size(), iv.data());
  EXPECT_EQ(ToHex(data.data(), data.size()),
            "6B77B4D63006DEE605B156E27403979358DEB9E7154616D959F1652BD5FF92CC");
  cipher.DecryptCbc(data.data(), data.size(), iv.data());
  EXPECT_STREQ(reinterpret_cast<const char *>(data.data()), text);
}

TEST(ProtectCipher, KeySchemes) {
  uint8_t key[16], expected[16];
  ZenDeriveCipherKey(kDigest, key, kZenKeySchemeObsolete);
  ZenMd5(kDigest, 16, expected);
  EXPECT_EQ(ToHex(key, 16), ToHex(expected, 16));

  ASSERT_TRUE(ZenSetCipherKeyText("another key txt"));
  ZenDeriveCipherKey(kDigest, key, kZenKeySchemeCurrent);
  ZenHashPassword("another key txt", kDigest, expected);
  EXPECT_EQ(ToHex(key, 16), ToHex(expected, 16));
  ZenResetCipherKeyText();

  // The default is 15 characters and is what the reset restores.
  std::string text = ZenGetCipherKeyText();
  EXPECT_EQ(text.size(), 15u);
  EXPECT_FALSE(ZenSetCipherKeyText(""));
  EXPECT_FALSE(ZenSetCipherKeyText(std::string("a\0b", 3)));
  EXPECT_EQ(ZenGetCipherKeyText(), text);
}

TEST(ProtectCipher, SchemeNumberOfFileVersions) {
  const std::pair<const char *, double> cases[] = {{"1.2", 1.2}, {"1.1", 1.1},
                                                   {"1.0", 1.0}, {" 1.3", 1.3},
                                                   {"", 0},      {"x", 0}};
  for (const auto &c : cases)
    EXPECT_EQ(ZenKeySchemeFromFileVersion(c.first), c.second) << c.first;
  EXPECT_TRUE(ZenIsObsoleteKeyScheme(ZenKeySchemeFromFileVersion("1.1")));
  EXPECT_FALSE(ZenIsObsoleteKeyScheme(ZenKeySchemeFromFileVersion("1.2")));
  EXPECT_TRUE(ZenIsObsoleteKeyScheme(ZenKeySchemeFromLegacyFormat(7)));
  EXPECT_FALSE(ZenIsObsoleteKeyScheme(ZenKeySchemeFromLegacyFormat(8)));
}

TEST(ProtectCipher, FramingAndRoundTrip) {
  // Plaintext length, expected enciphered length, padding count.
  const struct {
    size_t length, enciphered, padding;
  } cases[] = {{0, 16, 8}, {5, 16, 3}, {7, 16, 1},
               {8, 24, 8}, {9, 24, 7}, {100, 112, 4}};
  for (const auto &c : cases) {
    std::string text;
    for (size_t i = 0; i < c.length; ++i)
      text += static_cast<char>('a' + i % 26);
    ZbBinDataBuffer buffer;
    FillForEncipher(buffer, text);
    EXPECT_EQ(ZenEncipherData(kDigest, buffer), 0);
    ASSERT_EQ(buffer.length, c.enciphered) << c.length;

    // Deciphered by hand: header n + 1, the text, the padding count last.
    std::vector<uint8_t> raw(buffer.data, buffer.data + buffer.length);
    uint8_t key[16];
    ZenDeriveCipherKey(kDigest, key, kZenKeySchemeCurrent);
    ZenBlowfish cipher(key, sizeof key);
    const uint8_t iv[8] = {};
    cipher.DecryptCbc(raw.data(), raw.size(), iv);
    size_t blocks = (c.enciphered - 8) / 8;
    EXPECT_EQ(
        ToHex(raw.data(), 8),
        ToHex(std::vector<uint8_t>{0, 0, 0, uint8_t(blocks + 1), 0, 0, 0, 0}
                  .data(),
              8));
    EXPECT_EQ(std::string(raw.begin() + 8, raw.begin() + 8 + c.length), text);
    EXPECT_EQ(raw.back(), c.padding);

    ZbBinDataBuffer out;
    ASSERT_EQ(ZenDecipherData(kDigest, buffer, out, kZenKeySchemeCurrent), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(out.data), out.length),
              text);
  }
}

TEST(ProtectCipher, DecipherRefusesMalformedData) {
  auto block = [](std::initializer_list<uint8_t> bytes) {
    return std::vector<uint8_t>(bytes);
  };
  auto join = [](std::vector<std::vector<uint8_t>> parts) {
    std::vector<uint8_t> all;
    for (auto &part : parts)
      all.insert(all.end(), part.begin(), part.end());
    return all;
  };
  const std::vector<uint8_t> good = block({'a', 'b', 'c', 0, 0, 0, 0, 5});
  const struct {
    const char *what;
    std::vector<uint8_t> data;
  } cases[] = {
      {"empty", {}},
      {"not whole blocks", std::vector<uint8_t>(20, 7)},
      {"header block only", RawEncipher(block({0, 0, 0, 2, 0, 0, 0, 0}))},
      {"announces more blocks than there are",
       RawEncipher(join({block({0, 0, 0, 3, 0, 0, 0, 0}), good}))},
      {"announces no data block",
       RawEncipher(join({block({0, 0, 0, 1, 0, 0, 0, 0}), good}))},
      {"padding count 0",
       RawEncipher(join({block({0, 0, 0, 2, 0, 0, 0, 0}),
                         block({'a', 'b', 'c', 0, 0, 0, 0, 0})}))},
      {"padding count 9",
       RawEncipher(join({block({0, 0, 0, 2, 0, 0, 0, 0}),
                         block({'a', 'b', 'c', 0, 0, 0, 0, 9})}))},
  };
  for (const auto &c : cases) {
    ZbBinDataBuffer in(c.data.data(), c.data.size(), ZbBinDataBuffer::Copy);
    ZbBinDataBuffer out;
    EXPECT_EQ(ZenDecipherData(kDigest, in, out, kZenKeySchemeCurrent), 1)
        << c.what;
  }
  // The well-formed neighbour of those cases is accepted.
  std::vector<uint8_t> fine =
      RawEncipher(join({block({0, 0, 0, 2, 0, 0, 0, 0}), good}));
  ZbBinDataBuffer in(fine.data(), fine.size(), ZbBinDataBuffer::Copy);
  ZbBinDataBuffer out;
  ASSERT_EQ(ZenDecipherData(kDigest, in, out, kZenKeySchemeCurrent), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(out.data), out.length),
            "abc");
}
