//===- ZbMemory.h - Memory from the vision library's allocator --*- C++ -*-===//
//
// Buffers that the vision library fills or frees come from its allocator.
// Memory from these functions, or handed out by the library, is released
// with ZbFree, never with the system allocator. Failures raise ZbException
// (20020 alloc, 20021 free, 20022 realloc) and change nothing.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBMEMORY_H
#define ZENGINE_INFRA_ZBMEMORY_H

#include <cstddef>

void ZbAlloc(size_t size, void **result);
void ZbFree(void *pointer);
void ZbRealloc(size_t size, void *oldPointer, void **result);

#endif
