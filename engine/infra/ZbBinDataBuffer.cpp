//===- ZbBinDataBuffer.cpp - Growable byte block, zlib and Base64 ---------===//

#include "infra/ZbBinDataBuffer.h"

#include "infra/ZbException.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
constexpr size_t kChunk = 16384;
constexpr size_t kOutStep = 16385;

unsigned char *AllocBlock(size_t size) {
  auto *block = static_cast<unsigned char *>(std::malloc(size));
  if (!block)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "binary data buffer: no memory for %zu bytes", size);
  return block;
}

size_t AddChecked(size_t a, size_t b) {
  if (a > std::numeric_limits<size_t>::max() - b)
    throw ZbException(__FILE__, __LINE__, 20030,
                      std::string("binary data buffer: size overflow"));
  return a + b;
}

const char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

struct DecodeTable {
  unsigned char value[128] = {};
  DecodeTable() {
    for (unsigned char i = 0; i < 64; ++i)
      value[static_cast<unsigned char>(kAlphabet[i])] = i;
  }
};

// Frees a zlib stream's state on every way out.
struct DeflateGuard {
  z_stream *stream;
  ~DeflateGuard() { deflateEnd(stream); }
};
struct InflateGuard {
  z_stream *stream;
  ~InflateGuard() { inflateEnd(stream); }
};
} // namespace

ZbBinDataBuffer::ZbBinDataBuffer(size_t capacity) {
  if (capacity > 0) {
    data = AllocBlock(capacity);
    data[0] = 0;
    this->capacity = capacity;
  }
}

ZbBinDataBuffer::ZbBinDataBuffer(const void *bytes, size_t size, int mode) {
  InitWith(bytes, size, mode);
}

ZbBinDataBuffer::ZbBinDataBuffer(const char *text, int mode) {
  InitWith(text, text ? std::strlen(text) : 0, mode);
}

ZbBinDataBuffer::ZbBinDataBuffer(ZbBinDataBuffer &source, int mode,
                                 size_t offset, size_t count) {
  owns = mode != View;
  if (!source.data || offset >= source.length || count == 0)
    return;
  size_t n = std::min(source.length - offset, count);
  switch (mode) {
  case Copy:
    data = AllocBlock(n);
    std::memcpy(data, source.data + offset, n);
    length = capacity = n;
    break;
  case View:
    data = source.data + offset;
    length = capacity = n;
    break;
  case Adopt:
    data = source.data;
    length = source.length;
    capacity = source.capacity;
    source.owns = false;
    break;
  default:
    break;
  }
}

void ZbBinDataBuffer::InitWith(const void *bytes, size_t size, int mode) {
  owns = mode != View;
  if (size == 0 || !bytes)
    return;
  switch (mode) {
  case Copy:
    data = AllocBlock(size);
    std::memcpy(data, bytes, size);
    break;
  case View:
  case Adopt:
    data = static_cast<unsigned char *>(const_cast<void *>(bytes));
    break;
  default:
    return;
  }
  length = capacity = size;
}

ZbBinDataBuffer::~ZbBinDataBuffer() {
  if (owns)
    std::free(data);
  data = nullptr;
  length = capacity = 0;
}

void ZbBinDataBuffer::MoveToBlock(size_t newCapacity) {
  if (owns && data) {
    // Output grows in fixed steps; realloc lets large blocks grow in place
    // instead of copying the whole content at every step.
    void *grown = std::realloc(data, newCapacity);
    if (!grown)
      throw ZbException(__FILE__, __LINE__, 20030,
                        "binary data buffer: no memory for %zu bytes", newCapacity);
    data = static_cast<unsigned char *>(grown);
    capacity = newCapacity;
    return;
  }
  unsigned char *block = AllocBlock(newCapacity);
  if (length)
    std::memcpy(block, data, length);
  data = block;
  capacity = newCapacity;
  owns = true;
}

void ZbBinDataBuffer::Append(const void *bytes, size_t n) {
  if (n == 0)
    return;
  size_t needed = AddChecked(length, n);
  if (needed > capacity)
    MoveToBlock(AddChecked(needed, 1000));
  std::memcpy(data + length, bytes, n);
  length = needed;
}

bool ZbBinDataBuffer::Reserve(size_t extra, size_t step) {
  size_t need = AddChecked(length, extra);
  if (need < capacity)
    return false;
  if (step == 0)
    step = 1;
  size_t steps = 1;
  if (need - capacity > step)
    steps = (need - capacity - 1) / step + 1;
  if (steps > (std::numeric_limits<size_t>::max() - capacity) / step)
    throw ZbException(__FILE__, __LINE__, 20030,
                      std::string("binary data buffer: size overflow"));
  MoveToBlock(capacity + step * steps);
  return true;
}

unsigned char *ZbBinDataBuffer::Reset(size_t newCapacity) {
  if (owns)
    std::free(data);
  data = nullptr;
  length = capacity = 0;
  if (newCapacity == 0)
    return nullptr;
  data = AllocBlock(newCapacity);
  data[0] = 0;
  capacity = newCapacity;
  owns = true;
  return data;
}

void ZbBinDataBuffer::Wipe() {
  if (data)
    std::memset(data, 0, capacity);
}

int ZbBinDataBuffer::Compress(ZbBinDataBuffer &out) const {
  out.Reset(kOutStep);
  z_stream stream{};
  if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
    return 1;
  DeflateGuard guard{&stream};
  unsigned char in[kChunk];
  unsigned char produced[kChunk];
  int result = Z_OK;
  for (size_t offset = 0; offset < length;) {
    size_t chunk = std::min(kChunk, length - offset);
    bool last = length - offset <= kChunk;
    std::memcpy(in, data + offset, chunk);
    offset += chunk;
    stream.next_in = in;
    stream.avail_in = static_cast<uInt>(chunk);
    do {
      stream.next_out = produced;
      stream.avail_out = kChunk;
      result = deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      if (result == Z_STREAM_ERROR)
        return 1;
      size_t have = kChunk - stream.avail_out;
      if (have) {
        out.Reserve(have, kOutStep);
        out.Append(produced, have);
      }
    } while (stream.avail_out == 0);
    if (stream.avail_in != 0)
      return 1;
  }
  return result == Z_STREAM_END ? 0 : 1;
}

int ZbBinDataBuffer::Uncompress(ZbBinDataBuffer &out) const {
  out.Reset(kOutStep);
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK)
    return 1;
  InflateGuard guard{&stream};
  unsigned char in[kChunk];
  unsigned char produced[kChunk];
  int result = Z_OK;
  for (size_t offset = 0; offset < length && result != Z_STREAM_END;) {
    size_t chunk = std::min(kChunk, length - offset);
    std::memcpy(in, data + offset, chunk);
    offset += chunk;
    stream.next_in = in;
    stream.avail_in = static_cast<uInt>(chunk);
    do {
      stream.next_out = produced;
      stream.avail_out = kChunk;
      result = inflate(&stream, Z_NO_FLUSH);
      if (result == Z_NEED_DICT || result == Z_DATA_ERROR ||
          result == Z_MEM_ERROR || result == Z_STREAM_ERROR)
        return 1;
      size_t have = kChunk - stream.avail_out;
      if (have) {
        out.Reserve(have, kOutStep);
        out.Append(produced, have);
      }
    } while (stream.avail_out == 0 && result != Z_STREAM_END);
  }
  return result == Z_STREAM_END ? 0 : 1;
}

int ZbBinDataBuffer::ToBase64(ZbBinDataBuffer &out) const {
  out.Reset(0);
  if (length == 0)
    return 0;
  out.Reset(4 * (length / 3 + (length % 3 != 0)));
  unsigned char *dst = out.data;
  size_t i = 0;
  for (; i + 3 <= length; i += 3) {
    unsigned v = unsigned(data[i]) << 16 | unsigned(data[i + 1]) << 8 | data[i + 2];
    *dst++ = kAlphabet[v >> 18];
    *dst++ = kAlphabet[(v >> 12) & 63];
    *dst++ = kAlphabet[(v >> 6) & 63];
    *dst++ = kAlphabet[v & 63];
  }
  size_t rest = length - i;
  if (rest) {
    unsigned v = unsigned(data[i]) << 16 | (rest == 2 ? unsigned(data[i + 1]) << 8 : 0);
    *dst++ = kAlphabet[v >> 18];
    *dst++ = kAlphabet[(v >> 12) & 63];
    if (rest == 2)
      *dst++ = kAlphabet[(v >> 6) & 63];
  }
  out.length = static_cast<size_t>(dst - out.data);
  return 0;
}

int ZbBinDataBuffer::FromBase64(ZbBinDataBuffer &out) const {
  static const DecodeTable table;
  out.Reset(0);
  if (length == 0)
    return 0;
  out.Reset(3 * ((length + 3) / 4));
  unsigned char *dst = out.data;
  auto at = [&](size_t k) -> unsigned { return table.value[data[k] & 0x7F]; };
  size_t i = 0;
  for (; i + 4 <= length; i += 4) {
    unsigned v = at(i) << 18 | at(i + 1) << 12 | at(i + 2) << 6 | at(i + 3);
    *dst++ = static_cast<unsigned char>(v >> 16);
    *dst++ = static_cast<unsigned char>(v >> 8);
    *dst++ = static_cast<unsigned char>(v);
  }
  size_t rest = length - i;
  if (rest >= 2) {
    unsigned v = at(i) << 18 | at(i + 1) << 12 | (rest == 3 ? at(i + 2) << 6 : 0);
    *dst++ = static_cast<unsigned char>(v >> 16);
    if (rest == 3)
      *dst++ = static_cast<unsigned char>(v >> 8);
  }
  out.length = static_cast<size_t>(dst - out.data);
  return 0;
}
