// The binary form of iconic object tuples, used by write_object,
// read_object, write_region, read_region and serialize_object.
//
// A serialized item (see serialized_item.h) with tag "ZOBJ", version 1, and
// this body (little-endian; strings are a uint32 length and UTF-8 bytes):
//   uint64 number of objects, then per object a uint8 class
//   (0 image, 1 region, 2 contour, 3 polygon, 4-6 parallels of the plain,
//   modified and extended kind) followed by:
//   image     uint8 pixel type (PixelType order), int32 width, int32 height,
//             uint16 channels, the domain as a region, then every channel's
//             rows without padding
//   region    uint64 number of runs, then int32 row, first, last column each
//   contour   uint64 n, n doubles rows, n doubles columns, uint32 number of
//             point attributes (string name, n doubles each), uint32 number
//             of global attributes (string name, double each)
//   polygon   uint64 n, n doubles rows, n doubles columns
//   parallels two polygons, then three uint64-counted double arrays
//             (quality, gray means of the first and of the second polygon)
#ifndef ZARVIK_OPS_OBJECT_CODEC_H
#define ZARVIK_OPS_OBJECT_CODEC_H

#include "iconic/object_store.h"

#include <vector>

namespace zarvik {

constexpr uint32_t kObjectItemVersion = 1;

// Header and body of the objects.
std::vector<unsigned char> EncodeObjects(const ObjectList& objects);
// False for bytes that are not a well-formed object item of a version this
// library reads; `objects` is untouched then.
bool DecodeObjects(const unsigned char* data, size_t size, ObjectList* objects);

}  // namespace zarvik

#endif
