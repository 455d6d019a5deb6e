// Serialized items: a 16-byte header followed by a body.
//
// Header (little-endian):
//   0-3   tag, four ASCII characters naming the content ("ZOBJ": iconic
//         objects; other kinds use tags of their own, all beginning with 'Z')
//   4-7   uint32 version of the body format
//   8-15  uint64 size of the body in bytes
// Files of write_object and fwrite_serialized_item hold exactly these bytes.
// The handle kind "serialized_item" holds one item, either its own copy of
// the bytes or (create_serialized_item_ptr with copy "false") the caller's
// memory, which must outlive the handle.
#ifndef ZARVIK_OPS_SERIALIZED_ITEM_H
#define ZARVIK_OPS_SERIALIZED_ITEM_H

#include <zarvik/zhandle.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zarvik {

class OpCall;

constexpr size_t kItemHeaderSize = 16;
constexpr char kObjectItemTag[4] = {'Z', 'O', 'B', 'J'};
// Bodies larger than this are refused as malformed.
constexpr uint64_t kMaxItemBodySize = uint64_t(1) << 40;

struct ItemHeader {
  char tag[4];
  uint32_t version;
  uint64_t body_size;
};

void WriteItemHeader(const ItemHeader& header, unsigned char* out);
// False when the bytes are not a header: tag not four printable characters
// beginning with 'Z', or an implausible body size.
bool ReadItemHeader(const unsigned char* bytes, ItemHeader* header);

struct SerializedItem {
  std::vector<unsigned char> owned;
  const unsigned char* data = nullptr;  // header + body; null once cleared
  size_t size = 0;                      // 16 + body size
};

extern const Zhandle_type kSerializedItemHandleType;

// A new handle holding a copy of `bytes` (header + body, checked).
Zerror CreateItemHandle(std::vector<unsigned char> bytes, Zphandle* handle);
// The item of control input `i` (one handle of kind "serialized_item").
Zerror GetSerializedItem(const OpCall& call, int i, SerializedItem** item);

}  // namespace zarvik

#endif
