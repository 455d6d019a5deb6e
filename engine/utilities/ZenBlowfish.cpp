//===- ZenBlowfish.cpp - 64-bit block cipher for protected content --------===//

#include "utilities/ZenBlowfish.h"

#include <cstring>

namespace {
uint32_t LoadBig(const uint8_t *bytes) {
  return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 |
         uint32_t(bytes[2]) << 8 | uint32_t(bytes[3]);
}

void StoreBig(uint32_t value, uint8_t *bytes) {
  bytes[0] = uint8_t(value >> 24);
  bytes[1] = uint8_t(value >> 16);
  bytes[2] = uint8_t(value >> 8);
  bytes[3] = uint8_t(value);
}

void Wipe(void *data, size_t size) {
  volatile uint8_t *bytes = static_cast<volatile uint8_t *>(data);
  while (size--)
    *bytes++ = 0;
}
} // namespace

ZenBlowfish::ZenBlowfish(const uint8_t *key, size_t keySize) {
  std::memcpy(m_p, kInitialP, sizeof m_p);
  std::memcpy(m_s, kInitialS, sizeof m_s);
  // The key, repeated cyclically, is XORed into the P-array.
  size_t at = 0;
  for (uint32_t &word : m_p) {
    uint32_t keyWord = 0;
    for (int i = 0; i < 4; ++i) {
      keyWord = keyWord << 8 | (keySize ? key[at] : 0);
      if (keySize && ++at == keySize)
        at = 0;
    }
    word ^= keyWord;
  }
  // Then the all-zero block is enciphered over and over, its outputs
  // replacing P-array and S-box words in order.
  uint32_t left = 0, right = 0;
  for (int i = 0; i < 18; i += 2) {
    Encrypt(left, right);
    m_p[i] = left;
    m_p[i + 1] = right;
  }
  for (auto &box : m_s)
    for (int i = 0; i < 256; i += 2) {
      Encrypt(left, right);
      box[i] = left;
      box[i + 1] = right;
    }
}

ZenBlowfish::~ZenBlowfish() {
  Wipe(m_p, sizeof m_p);
  Wipe(m_s, sizeof m_s);
}

uint32_t ZenBlowfish::Round(uint32_t x) const {
  return ((m_s[0][x >> 24] + m_s[1][(x >> 16) & 0xff]) ^
          m_s[2][(x >> 8) & 0xff]) +
         m_s[3][x & 0xff];
}

void ZenBlowfish::Encrypt(uint32_t &left, uint32_t &right) const {
  uint32_t l = left, r = right;
  for (int i = 0; i < 16; i += 2) {
    l ^= m_p[i];
    r ^= Round(l);
    r ^= m_p[i + 1];
    l ^= Round(r);
  }
  left = r ^ m_p[17];
  right = l ^ m_p[16];
}

void ZenBlowfish::Decrypt(uint32_t &left, uint32_t &right) const {
  uint32_t l = left, r = right;
  for (int i = 17; i > 1; i -= 2) {
    l ^= m_p[i];
    r ^= Round(l);
    r ^= m_p[i - 1];
    l ^= Round(r);
  }
  left = r ^ m_p[0];
  right = l ^ m_p[1];
}

void ZenBlowfish::EncryptBlock(uint8_t block[8]) const {
  uint32_t left = LoadBig(block), right = LoadBig(block + 4);
  Encrypt(left, right);
  StoreBig(left, block);
  StoreBig(right, block + 4);
}

void ZenBlowfish::DecryptBlock(uint8_t block[8]) const {
  uint32_t left = LoadBig(block), right = LoadBig(block + 4);
  Decrypt(left, right);
  StoreBig(left, block);
  StoreBig(right, block + 4);
}

void ZenBlowfish::EncryptCbc(uint8_t *data, size_t size,
                             const uint8_t iv[8]) const {
  const uint8_t *previous = iv;
  for (size_t offset = 0; offset + 8 <= size; offset += 8) {
    uint8_t *block = data + offset;
    for (int i = 0; i < 8; ++i)
      block[i] ^= previous[i];
    EncryptBlock(block);
    previous = block;
  }
}

void ZenBlowfish::DecryptCbc(uint8_t *data, size_t size,
                             const uint8_t iv[8]) const {
  uint8_t previous[8], cipher[8];
  std::memcpy(previous, iv, 8);
  for (size_t offset = 0; offset + 8 <= size; offset += 8) {
    uint8_t *block = data + offset;
    std::memcpy(cipher, block, 8);
    DecryptBlock(block);
    for (int i = 0; i < 8; ++i)
      block[i] ^= previous[i];
    std::memcpy(previous, cipher, 8);
  }
  Wipe(previous, sizeof previous);
  Wipe(cipher, sizeof cipher);
}
