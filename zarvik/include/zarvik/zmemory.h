/* Zarvik vision library: memory. Blocks from these functions are released
 * only through the matching free function. The *MemCheck forms record the
 * caller's source position; callers pick them while ZTraceMemory is set. */
#ifndef ZARVIK_ZMEMORY_H
#define ZARVIK_ZMEMORY_H

#include "ztypes.h"

ZARVIK_BEGIN_C

/* Non-zero: callers use the checking variants; the library then keeps a
 * record of every live block (see ZMemCheckLiveBlocks). Switched by the
 * system parameter "trace_memory". */
ZARVIK_API extern int ZTraceMemory;

/* General allocations (no procedure handle). Freeing null succeeds. On a
 * failed ZXRealloc the old block stays valid and *result is not written. */
ZARVIK_API Zerror ZXAlloc(size_t size, void** result);
ZARVIK_API Zerror ZXAllocMemCheck(size_t size, void** result, const char* file, int line, int kind);
ZARVIK_API Zerror ZXFree(void* ptr);
ZARVIK_API Zerror ZXFreeMemCheck(void* ptr, const char* file, int line);
ZARVIK_API Zerror ZXRealloc(void* old_ptr, size_t size, void** result, const char* file, int line);

/* Allocations of a procedure context and class (tuple storage uses class 4):
 * the new block is written to *(void**)slot_address and its size is counted
 * against the context (null: none). Blocks of every function here may be
 * freed by any of the free functions. */
ZARVIK_API Zerror ZXAllocGeneral(Zproc_handle ph, int alloc_class, size_t size, void* slot_address,
                                 const char* file, int line);
ZARVIK_API Zerror ZXFreeGeneral(Zproc_handle ph, void* ptr);
ZARVIK_API Zerror ZXFreeGeneralMemCheck(Zproc_handle ph, void* ptr, const char* file, int line);

/* Number of blocks alive that were allocated through a checking variant. */
ZARVIK_API int64_t ZMemCheckLiveBlocks(void);

/* Test hook: makes the next `count` allocations fail with an out-of-memory
 * error (negative: none). Used by tests of callers' failure paths. */
ZARVIK_API void ZMemFailNextAllocations(int count);
/* The same after `skip` more allocations succeed, to reach later failure
 * points of a caller. ZMemFailNextAllocations(0) disarms both. */
ZARVIK_API void ZMemFailAllocationsAfter(int skip, int count);

ZARVIK_END_C

#endif
