/*
 * Zarvik vision library: basic types, result codes and the records that are
 * exchanged with callers byte for byte (control tuples, mixed elements,
 * handles, iconic-object keys).
 *
 * Layout of a control tuple (48 bytes, little-endian, 8-byte aligned):
 *   0  inline value      value of the only element while capacity is 0
 *   8  type              Z_TYPE_* code of the tuple
 *   16 length            number of elements
 *   24 capacity          allocated element slots; 0 = element held inline
 *   32 storage           0 in a reset tuple, 1 once storage was set up
 *   40 elem              slot array; points at the tuple itself while
 *                        capacity is 0
 * Uniform tuples (integer, real, string, handle) keep one 8-byte Zpar per
 * slot; mixed tuples always keep an allocated array of 16-byte Zcpar records.
 * Because the inline form points at itself, library code never dereferences
 * `elem` while capacity is 0: it reads the inline value instead. This keeps a
 * tuple that was copied bytewise (passed by value) readable.
 */
#ifndef ZARVIK_ZTYPES_H
#define ZARVIK_ZTYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define ZARVIK_EXTERN_C extern "C"
#define ZARVIK_BEGIN_C extern "C" {
#define ZARVIK_END_C }
#else
#define ZARVIK_EXTERN_C
#define ZARVIK_BEGIN_C
#define ZARVIK_END_C
#endif

#define ZARVIK_API __attribute__((visibility("default")))

ZARVIK_BEGIN_C

/* Result codes. Every library call returns one of these or an error number. */
#define Z_MSG_TRUE 2  /* success */
#define Z_MSG_FALSE 3
#define Z_MSG_VOID 4
#define Z_MSG_FAIL 5
#define Z_TIMEOUT 9400 /* a timed wait ran out */

typedef int32_t Zerror;
typedef int64_t Zlong;
typedef int32_t ZINT;
typedef int64_t INT4_8;

/* Element and tuple type codes; single bits, tested as bits. */
#define Z_TYPE_UNDEF 0
#define Z_TYPE_INT 1
#define Z_TYPE_REAL 2
#define Z_TYPE_STRING 4
#define Z_TYPE_MIXED 8
#define Z_TYPE_HANDLE 16
#define Z_TYPE_ANY 31

/* Allocation class that tuple storage calls pass last. */
#define Z_ALLOC_TUPLE 4

/* A reference-counted library object (dictionary, file, serialized item,
 * window, ...). Tuples hold pointers to them; the null pointer is the null
 * handle. */
typedef struct Zhandle_rec Zhandle_rec;
typedef Zhandle_rec* Zphandle;
typedef int64_t Zhandle; /* integer form of a handle (ZHandleToLong) */

/* Key of an iconic object tuple (images, regions, contours); 0 = none. */
typedef int64_t Zkey;
typedef Zkey Zobject;
#define Z_NO_OBJECT ((Zkey)0)
#define Z_KEY_NOT_PRODUCED ((Zkey)-1) /* all bits set */

/* Per-thread (or per-operator-call) procedure context. */
typedef struct Zproc_rec Zproc_rec;
typedef Zproc_rec* Zproc_handle;

/* One element value. */
typedef union Zpar {
  Zlong l;
  double d;
  char* s;
  Zphandle h;
} Zpar;

/* One typed element: the slot of a mixed tuple. */
typedef struct Zcpar {
  Zpar par;
  int32_t type;
  int32_t pad_;
} Zcpar;

typedef struct Zctuple {
  Zpar val;         /* inline value */
  int32_t type;     /* Z_TYPE_* */
  int32_t pad0_;
  int64_t length;
  int64_t capacity; /* 0: inline */
  int32_t storage;
  int32_t pad1_;
  void* elem;       /* Zpar[] (uniform) or Zcpar[] (mixed); self while inline */
} Zctuple;

typedef Zctuple Ztuple;
#ifndef __cplusplus
/* C++ callers get ZCTUPLE with its inline helpers from zctuple.hpp. */
typedef Zctuple ZCTUPLE;
#endif

/* Capacity word of an output tuple an operator did not produce. */
#define Z_CAPACITY_NOT_PRODUCED ((int64_t)-1)

ZARVIK_END_C

#ifdef __cplusplus
static_assert(sizeof(Zpar) == 8, "Zpar is one 8-byte slot");
static_assert(sizeof(Zcpar) == 16, "Zcpar is 16 bytes");
static_assert(sizeof(Zctuple) == 48, "Zctuple is 48 bytes");
static_assert(offsetof(Zctuple, type) == 8, "tuple type at 8");
static_assert(offsetof(Zctuple, length) == 16, "tuple length at 16");
static_assert(offsetof(Zctuple, capacity) == 24, "tuple capacity at 24");
static_assert(offsetof(Zctuple, storage) == 32, "tuple storage flag at 32");
static_assert(offsetof(Zctuple, elem) == 40, "tuple elements at 40");
#endif

#endif /* ZARVIK_ZTYPES_H */
