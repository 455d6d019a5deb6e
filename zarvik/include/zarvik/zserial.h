/* Zarvik vision library: serialized items.
 *
 * A serialized item is a 16-byte header followed by a body:
 *   0-3   tag, four ASCII characters beginning with 'Z' naming the content
 *         ("ZOBJ" for iconic objects)
 *   4-7   uint32 version of the body format (little-endian)
 *   8-15  uint64 size of the body in bytes (little-endian)
 * Files written by write_object and fwrite_serialized_item hold exactly the
 * bytes of one item. */
#ifndef ZARVIK_ZSERIAL_H
#define ZARVIK_ZSERIAL_H

#include "ztypes.h"

ZARVIK_BEGIN_C

#define Z_SERIALIZED_HEADER_SIZE 16

/* Size of the body that follows the 16-byte `header`. Returns Z_MSG_TRUE,
 * or Z_ERR_WRONG_VALUE_BASE + 1 when the bytes are not an item header. */
ZARVIK_API Zerror ZGetSerializedSize(const void* header, int64_t* body_size);

ZARVIK_END_C

#endif
