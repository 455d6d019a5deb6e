// The object store: keys naming tuples of iconic objects.
//
// A key is the address of an ObjectRecord. Every key owns its record; the
// objects behind it are shared (reference-counted) between keys, so copying
// a key, selecting or concatenating never copies pixels. Objects are never
// changed once stored. All functions are thread-safe; a key stays valid
// until it is released, whichever thread releases it.
//
// Record bytes callers read directly (little-endian):
//   0-3    record word: the class word of the key's first object
//          (0x499602D5 for images), kEmptyTupleWord for an empty tuple
//   4-7    kLiveTag while the key is valid, 0 once released
//   8-15   number of objects
//   24-31  pointer to an array of channel-record pointers (the channels of
//          the first object when it is an image; null otherwise)
//   32-33  int16 number of those channels
// Channel record (see ChannelRecord) byte 56: 0 = the image may be
// deep-copied, 1 = wrapped caller memory that is never duplicated.
#ifndef ZARVIK_ICONIC_OBJECT_STORE_H
#define ZARVIK_ICONIC_OBJECT_STORE_H

#include "iconic/iconic_object.h"

#include <zarvik/ztypes.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarvik {

struct ChannelRecord {
  void* pixels;           // 0: first pixel
  int64_t width;          // 8
  int64_t height;         // 16
  int32_t type_code;      // 24: PixelTypeCode
  int32_t pixel_bytes;    // 28
  int64_t row_stride;     // 32: bytes from one row to the next
  const char* type_name;  // 40
  int64_t channel_index;  // 48: 0-based
  uint8_t flag;           // 56: 0 = deep-copyable
  uint8_t pad_[7];
};
static_assert(offsetof(ChannelRecord, flag) == 56, "channel flag at byte 56");
static_assert(sizeof(ChannelRecord) == 64, "channel record is 64 bytes");

struct KeyPayload;  // the store's private part of a record

struct ObjectRecord {
  uint32_t word;                  // 0
  uint32_t live;                  // 4
  int64_t count;                  // 8
  KeyPayload* payload;            // 16
  ChannelRecord** channels;       // 24
  int16_t num_channels;           // 32
  int16_t pad0_;
  int32_t pad1_;
};
static_assert(offsetof(ObjectRecord, word) == 0, "record word at 0");
static_assert(offsetof(ObjectRecord, channels) == 24, "channel array at 24");
static_assert(offsetof(ObjectRecord, num_channels) == 32, "channel count at 32");

constexpr uint32_t kImageRecordWord = 0x499602D5u;
constexpr uint32_t kEmptyTupleWord = 0x499602D0u;
constexpr uint32_t kLiveTag = 0x5A4B4559u;

using ObjectList = std::vector<ObjectPtr>;

// New key for the objects (an empty list gives an empty tuple). Never fails
// short of memory exhaustion (std::bad_alloc).
ZARVIK_API Zkey StoreCreate(ObjectList objects);
inline Zkey StoreCreate(ObjectPtr object) { return StoreCreate(ObjectList{std::move(object)}); }
ZARVIK_API Zkey StoreCreateEmpty();

// Whether `key` names a live record.
ZARVIK_API bool StoreIsValid(Zkey key);

// The objects of a key; false for an invalid key (list untouched).
ZARVIK_API bool StoreGet(Zkey key, ObjectList* objects);
// Number of objects; -1 for an invalid key.
ZARVIK_API int64_t StoreCount(Zkey key);

// New key sharing the objects of `key`; 0 for an invalid key.
ZARVIK_API Zkey StoreCopy(Zkey key);
// New key for objects index..index+count-1 (1-based; count -1 = to the end);
// 0 when the key is invalid or the range leaves the tuple.
ZARVIK_API Zkey StoreSelect(Zkey key, int64_t index, int64_t count = 1);
// New key for the objects of a followed by those of b; 0 if either is
// invalid. A null key counts as an empty tuple here.
ZARVIK_API Zkey StoreConcat(Zkey a, Zkey b);

// Releases a key; false when it was not valid (nothing happens then).
ZARVIK_API bool StoreRelease(Zkey key);

// Number of live keys (tests and leak checks).
ZARVIK_API int64_t StoreLiveKeys();
// Releases every key (reset of the object database).
ZARVIK_API void StoreReleaseAll();

// The record behind a key, or null for an invalid key.
ZARVIK_API const ObjectRecord* StoreRecord(Zkey key);

}  // namespace zarvik

#endif
