//===- ZbBinDataBuffer.h - Growable byte block, zlib and Base64 -*- C++ -*-===//
//
// The fields are public on purpose: callers may point data and length at
// foreign bytes to make a temporary view, and set them back afterwards.
// A buffer that cannot get memory raises ZbException 20030.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBBINDATABUFFER_H
#define ZENGINE_INFRA_ZBBINDATABUFFER_H

#include <cstddef>

class ZbBinDataBuffer {
public:
  /// How the byte-taking constructors treat the given bytes.
  enum Mode { Copy = 0, View = 1, Adopt = 2 };

  explicit ZbBinDataBuffer(size_t capacity = 0);
  ZbBinDataBuffer(const void *bytes, size_t size, int mode);
  ZbBinDataBuffer(const char *text, int mode);
  /// Part of `source` from `offset`, at most `count` bytes. Adopt takes the
  /// source's whole block and clears the source's ownership.
  ZbBinDataBuffer(ZbBinDataBuffer &source, int mode, size_t offset, size_t count);
  ZbBinDataBuffer(const ZbBinDataBuffer &) = delete;
  ZbBinDataBuffer &operator=(const ZbBinDataBuffer &) = delete;
  virtual ~ZbBinDataBuffer();

  void Append(const void *bytes, size_t n);
  /// Grows in whole steps until length + extra fits below the capacity;
  /// true when it grew.
  bool Reserve(size_t extra, size_t step);
  /// Drops the block; with capacity > 0 returns a new owned empty block.
  unsigned char *Reset(size_t capacity);
  /// Overwrites the whole block with zero bytes.
  void Wipe();

  /// zlib-format stream of the content into `out`; 0 on success, 1 on
  /// failure (an empty content fails).
  int Compress(ZbBinDataBuffer &out) const;
  /// Inverse of Compress; bytes behind the end of the stream are ignored.
  int Uncompress(ZbBinDataBuffer &out) const;
  /// Standard alphabet, no padding and no line breaks; returns 0.
  int ToBase64(ZbBinDataBuffer &out) const;
  /// Lenient inverse of ToBase64: foreign characters count as zero bits.
  int FromBase64(ZbBinDataBuffer &out) const;

  unsigned char *data = nullptr;
  size_t length = 0;
  size_t capacity = 0;
  bool owns = true;

private:
  void InitWith(const void *bytes, size_t size, int mode);
  void MoveToBlock(size_t newCapacity);
};

#endif
