//===- ZbMemory.cpp - Memory from the vision library's allocator ----------===//

#include "infra/ZbMemory.h"

#include "infra/ZbException.h"

#include <zarvik/zmemory.h>

namespace {
// Memory kind that the library's block records show for engine buffers.
constexpr int kEngineMemoryKind = -112;
} // namespace

void ZbAlloc(size_t size, void **result) {
  Zerror err = Z_MSG_TRUE;
  if (!result)
    err = Z_MSG_FAIL;
  else if (ZTraceMemory)
    err = ZXAllocMemCheck(size, result, __FILE__, __LINE__, kEngineMemoryKind);
  else
    err = ZXAlloc(size, result);
  if (err != Z_MSG_TRUE)
    throw ZbException(__FILE__, __LINE__, 20020, "ZAlloc err=%d", err);
}

void ZbFree(void *pointer) {
  Zerror err = ZTraceMemory ? ZXFreeMemCheck(pointer, __FILE__, __LINE__)
                            : ZXFree(pointer);
  if (err != Z_MSG_TRUE)
    throw ZbException(__FILE__, __LINE__, 20021, "ZFree err=%d", err);
}

void ZbRealloc(size_t size, void *oldPointer, void **result) {
  Zerror err = ZXRealloc(oldPointer, size, result, __FILE__, __LINE__);
  if (err != Z_MSG_TRUE)
    throw ZbException(__FILE__, __LINE__, 20022, "ZRealloc err=%d", err);
}
