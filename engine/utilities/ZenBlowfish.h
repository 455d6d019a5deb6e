//===- ZenBlowfish.h - 64-bit block cipher ----------------------*- C++ -*-===//
//
// The published 16-round Feistel cipher with key-dependent S-boxes. A block
// is two 32-bit words taken big-endian from 8 bytes. The key state belongs
// to one object and is wiped when it goes, so operations on different
// threads share nothing.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENBLOWFISH_H
#define ZENGINE_UTILITIES_ZENBLOWFISH_H

#include <cstddef>
#include <cstdint>

class ZenBlowfish {
public:
  /// Runs the key schedule; keys of 1 to 56 bytes.
  ZenBlowfish(const uint8_t *key, size_t keySize);
  ~ZenBlowfish();
  ZenBlowfish(const ZenBlowfish &) = delete;
  ZenBlowfish &operator=(const ZenBlowfish &) = delete;

  void EncryptBlock(uint8_t block[8]) const;
  void DecryptBlock(uint8_t block[8]) const;
  /// Chained encipherment in place of `size` bytes (a multiple of 8); each
  /// plaintext block is XORed with the previous cipher block first, the
  /// first with `iv`.
  void EncryptCbc(uint8_t *data, size_t size, const uint8_t iv[8]) const;
  void DecryptCbc(uint8_t *data, size_t size, const uint8_t iv[8]) const;

  /// The fractional hexadecimal digits of pi, 32 bits per word.
  static const uint32_t kInitialP[18];
  static const uint32_t kInitialS[4][256];

private:
  uint32_t Round(uint32_t x) const;
  void Encrypt(uint32_t &left, uint32_t &right) const;
  void Decrypt(uint32_t &left, uint32_t &right) const;

  uint32_t m_p[18];
  uint32_t m_s[4][256];
};

#endif
