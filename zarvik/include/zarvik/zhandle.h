/* Zarvik vision library: handles (reference-counted library objects) and
 * dictionaries, which are handles too. */
#ifndef ZARVIK_ZHANDLE_H
#define ZARVIK_ZHANDLE_H

#include "ztypes.h"

ZARVIK_BEGIN_C

/* The kind of a handle: its name as semantic type ("dict", "file", ...)
 * and how its payload is released. */
typedef struct Zhandle_type {
  const char* name;
  void (*destroy)(void* payload);
} Zhandle_type;

/* A new handle with one reference. The id (ZHandleToLong) is unique in the
 * process and never reused. Reference counts are atomic, so references may be
 * taken and released on any thread. */
ZARVIK_API Zerror ZHandleCreate(const Zhandle_type* type, void* payload, Zphandle* handle);
/* Takes one more reference and returns the handle (null stays null). */
ZARVIK_API Zphandle ZHandleCopy(Zphandle handle);
/* Releases one reference; the last one destroys the payload (type->destroy,
 * if set). Clearing the null handle succeeds and does nothing. */
ZARVIK_API Zerror ZHandleClear(Zproc_handle ph, Zphandle handle);
ZARVIK_API int64_t ZHandleRefCount(Zphandle handle);
ZARVIK_API const Zhandle_type* ZHandleType(Zphandle handle);
ZARVIK_API void* ZHandlePayload(Zphandle handle);
/* 1 while the handle exists and was not cleared by its owner. */
ZARVIK_API int ZHandleIsValid(Zphandle handle);
/* Integer form (a stable id unique in the process). */
ZARVIK_API Zhandle ZHandleToLong(Zproc_handle ph, Zphandle handle);

/* Dictionaries. Keys are strings or integers; values are tuples or iconic
 * objects. */
typedef struct Zdict_rec Zdict_rec;
typedef Zdict_rec* Zdict;
ZARVIK_API Zerror ZDictCreate(Zphandle* handle);
/* The dictionary a handle holds, or null. */
ZARVIK_API Zdict ZHandleToDict(Zphandle handle);

/* Options of ZDictToString (24 bytes). */
typedef struct Zdict_string_options {
  int32_t version; /* 2 */
  int32_t pad0_;
  const char* const* reserved_words; /* null-terminated, may be null */
  int32_t real_precision;
  int32_t pad1_;
} Zdict_string_options;
/* Writes a short text form of `dict` into `buffer` (at most `limit` bytes
 * plus the terminating zero) and returns the length written. The form is
 *   {Key1: 5, 'my key': 'abc', 3: [1, 2.5], 'if': [], img: <object>}
 * entries in the order their keys were first set; integer keys in decimal;
 * string keys bare when they are identifiers that are not in
 * options->reserved_words, else quoted; a one-element tuple as its element,
 * other tuples in brackets; strings in single quotes (' and \ escaped by a
 * backslash); reals with options->real_precision significant digits (6 when
 * not positive) and always a fraction or exponent; handles as <kind name>,
 * the null handle as ZNULL, undefined elements as *, iconic objects as
 * <object>. A longer text is cut at a character boundary and ends in "...".
 * `flags` is reserved (0). A null dict or buffer, or a negative limit,
 * writes nothing and returns 0. */
ZARVIK_API int64_t ZDictToString(Zdict dict, char* buffer, int64_t limit, int flags,
                                 const Zdict_string_options* options);

ZARVIK_END_C

#endif
