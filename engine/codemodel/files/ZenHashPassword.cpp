//===- ZenHashPassword.cpp - Password digests of protected code -----------===//

#include "codemodel/files/ZenHashPassword.h"

#include "infra/ZbException.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Per-round shift amounts and sine-derived constants of RFC 1321.
constexpr uint8_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                7, 12, 17, 22, 5, 9,  14, 20, 5, 9,  14, 20,
                                5, 9,  14, 20, 5, 9,  14, 20, 4, 11, 16, 23,
                                4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21,
                                6, 10, 15, 21};

constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a,
    0xa8304613, 0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
    0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340,
    0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8,
    0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
    0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92,
    0xffeff47d, 0x85845dd1, 0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
    0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

uint32_t RotateLeft(uint32_t value, unsigned bits) {
  return (value << bits) | (value >> (32 - bits));
}

void ProcessBlock(uint32_t state[4], const uint8_t block[64]) {
  uint32_t m[16];
  for (int i = 0; i < 16; ++i)
    m[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 |
           uint32_t(block[4 * i + 2]) << 16 | uint32_t(block[4 * i + 3]) << 24;
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (d & b) | (~d & c);
      g = (5 * i + 1) % 16;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) % 16;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) % 16;
    }
    uint32_t next = d;
    d = c;
    c = b;
    b = b + RotateLeft(a + f + kSine[i] + m[g], kShift[i]);
    a = next;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
  ZenWipeMemory(m, sizeof m);
}

} // namespace

void ZenWipeMemory(void *data, size_t size) {
  volatile uint8_t *bytes = static_cast<volatile uint8_t *>(data);
  while (size--)
    *bytes++ = 0;
}

void ZenMd5(const void *data, size_t size, uint8_t digest[16]) {
  uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  const uint8_t *bytes = static_cast<const uint8_t *>(data);
  size_t full = size / 64 * 64;
  for (size_t offset = 0; offset < full; offset += 64)
    ProcessBlock(state, bytes + offset);

  // The tail, the 0x80 marker and the bit length fill one or two blocks.
  uint8_t tail[128] = {};
  size_t rest = size - full;
  if (rest)
    std::memcpy(tail, bytes + full, rest);
  tail[rest] = 0x80;
  size_t tailSize = rest < 56 ? 64 : 128;
  uint64_t bits = uint64_t(size) * 8;
  for (int i = 0; i < 8; ++i)
    tail[tailSize - 8 + i] = uint8_t(bits >> (8 * i));
  for (size_t offset = 0; offset < tailSize; offset += 64)
    ProcessBlock(state, tail + offset);
  ZenWipeMemory(tail, sizeof tail);

  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      digest[4 * i + j] = uint8_t(state[i] >> (8 * j));
}

bool ZenGenerateSalt(uint8_t salt[8]) {
  // The kernel's source only: a guessable salt would weaken every digest.
  uint8_t fresh[8];
  size_t filled = 0;
  while (filled < sizeof fresh) {
    ssize_t got = getrandom(fresh + filled, sizeof fresh - filled, 0);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      int error = errno;
      ZenWipeMemory(fresh, sizeof fresh);
      throw ZbException(__FILE__, __LINE__, 20011,
                        "no random bytes for a password salt (%s)",
                        std::strerror(error));
    }
    filled += static_cast<size_t>(got);
  }
  std::memcpy(salt, fresh, sizeof fresh);
  ZenWipeMemory(fresh, sizeof fresh);
  return true;
}

bool ZenDigestEquals(const uint8_t a[16], const uint8_t b[16]) {
  // Every byte is looked at, so the time says nothing about where they
  // differ.
  volatile uint8_t difference = 0;
  for (int i = 0; i < 16; ++i)
    difference = difference | (a[i] ^ b[i]);
  return difference == 0;
}

void ZenHashPassword(const char *password, const uint8_t salt[8],
                     uint8_t digest[16]) {
  size_t length = password ? std::strlen(password) : 0;
  std::vector<uint8_t> message(length + 8);
  if (length)
    std::memcpy(message.data(), password, length);
  std::memcpy(message.data() + length, salt, 8);
  uint8_t current[16];
  ZenMd5(message.data(), message.size(), current);
  ZenWipeMemory(message.data(), message.size());
  uint8_t next[16];
  for (int round = 0; round < 1000; ++round) {
    ZenMd5(current, sizeof current, next);
    std::memcpy(current, next, sizeof current);
  }
  std::memcpy(digest, current, sizeof current);
  ZenWipeMemory(current, sizeof current);
  ZenWipeMemory(next, sizeof next);
}

std::string ZenHashPasswordString(const std::string &saltText,
                                  const char *password) {
  uint8_t salt[8] = {};
  std::memcpy(salt, saltText.data(), saltText.size() < 8 ? saltText.size() : 8);
  uint8_t digest[16];
  ZenHashPassword(password, salt, digest);
  std::string result(reinterpret_cast<const char *>(digest), sizeof digest);
  ZenWipeMemory(digest, sizeof digest);
  return result;
}
