/* Zarvik vision library: storage functions of control tuples.
 * Every Zct function takes the calling thread's procedure context first (null
 * is accepted; allocations are then counted against no context) and the
 * allocation class (Z_ALLOC_TUPLE) last. Indices and counts are 64-bit; the
 * ZLI family uses 32-bit ones for compiled code.
 *
 * Every tuple passed in must be a valid record: reset, or holding storage
 * made by these functions or the header helpers; a record marked "not
 * produced" (capacity -1) counts as empty. Functions that store into a tuple
 * release what it held.
 *
 * Shapes: a tuple of 0 or 1 elements holds them inline (capacity 0) and its
 * type is the element's type; a tuple of one type keeps 8-byte slots; any
 * other tuple is mixed (16-byte Zcpar records). Setting an element of another
 * type converts the tuple to mixed, keeping every element's type; undefined
 * elements (type 0) only live in mixed tuples or inline. An inline tuple of
 * type 8 holds one undefined element. Growth doubles the capacity, so
 * appending n elements costs O(n); shrinking to one element returns to the
 * inline form.
 *
 * Ownership: strings are copied on insert (ZXAllocGeneral class 4) and freed
 * on removal; handles are referenced with ZHandleCopy and released with
 * ZHandleClear. A null string is stored as s_default.
 *
 * Errors: an index out of range gives Z_ERR_INDEX_RANGE; a null record or a
 * negative count gives Z_ERR_WRONG_VALUE_BASE + the argument's position; an
 * allocation failure gives Z_ERR_NO_MEMORY. On any error the tuple is left
 * as it was. Getters return the default value for an index out of range or
 * an element of another type (integers and reals convert into each other;
 * reals are truncated). */
#ifndef ZARVIK_ZTUPLE_H
#define ZARVIK_ZTUPLE_H

#include "ztypes.h"

ZARVIK_BEGIN_C

/* Defaults taken by new or failed elements. s_default is shared and never
 * freed; h_default is the null handle. */
ZARVIK_API extern const Zlong l_default;
ZARVIK_API extern const double d_default;
ZARVIK_API extern char* const s_default;
ZARVIK_API extern const Zphandle h_default;
ZARVIK_API extern const Zcpar cpar_default;

/* Plain tuple functions. F_create_tuple_type makes count elements of the
 * type's default (mixed or any other type: undefined elements); the F_set
 * functions replace element `index` or append at index == length; F_init
 * makes the tuple exactly one element; F_destroy_tuple releases everything
 * and leaves an empty, reusable tuple. */
ZARVIK_API Zerror F_create_tuple_type(Zctuple* t, Zlong count, int type);
ZARVIK_API Zerror F_create_tuple(Zctuple* t, Zlong count);
ZARVIK_API Zerror F_destroy_tuple(Zctuple* t);
ZARVIK_API Zerror F_set_s(Zctuple* t, const char* value, Zlong index);
ZARVIK_API Zerror F_set_i(Zctuple* t, Zlong value, Zlong index);
ZARVIK_API Zerror F_set_d(Zctuple* t, double value, Zlong index);
ZARVIK_API Zerror F_set_h(Zctuple* t, Zphandle value, Zlong index);
ZARVIK_API Zlong F_get_i(const Zctuple* t, Zlong index);
ZARVIK_API double F_get_d(const Zctuple* t, Zlong index);
ZARVIK_API const char* F_get_s(const Zctuple* t, Zlong index);
ZARVIK_API Zerror F_init_i(Zctuple* t, Zlong value);
ZARVIK_API Zerror F_init_d(Zctuple* t, double value);
ZARVIK_API Zerror F_init_s(Zctuple* t, const char* value);
ZARVIK_API Zerror F_init_h(Zctuple* t, Zphandle value);
/* Type of element `index` (Z_TYPE_UNDEF at or beyond the length). */
ZARVIK_API int F_get_type(const Zctuple* t, Zlong index);

/* Storage.
 * ZctCreateElem: releases the old contents and makes count default elements
 * of `type` (exactly count slots; 0 or 1 inline).
 * ZctReallocElem: room for new_length elements without changing the length;
 * afterwards the type is `type` or mixed.
 * ZctResizeElem: shortens, or grows with undefined elements.
 * ZctCopyElem*: dest becomes a deep copy of the source elements.
 * ZctInsertRange*: copies of the values at position (0..length). */
ZARVIK_API Zerror ZctCreateElem(Zproc_handle ph, Zctuple* t, Zlong count, int alloc_class, int type);
ZARVIK_API Zerror ZctConvert2Mixed(Zproc_handle ph, Zctuple* t, int alloc_class);
ZARVIK_API Zerror ZctCopyElem(Zproc_handle ph, Zctuple* dest, const Zctuple* src, int alloc_class);
ZARVIK_API Zerror ZctCopyElemL(Zproc_handle ph, Zctuple* dest, const Zlong* src, Zlong count, int alloc_class);
ZARVIK_API Zerror ZctCopyElemD(Zproc_handle ph, Zctuple* dest, const double* src, Zlong count, int alloc_class);
ZARVIK_API Zerror ZctCopyElemS(Zproc_handle ph, Zctuple* dest, char* const* src, Zlong count, int alloc_class);
ZARVIK_API Zerror ZctCopyElemH(Zproc_handle ph, Zctuple* dest, const Zphandle* src, Zlong count, int alloc_class);
ZARVIK_API Zerror ZctCopyElemCPar(Zproc_handle ph, Zctuple* dest, const Zcpar* src, Zlong count, int alloc_class);
ZARVIK_API Zerror ZctReallocElem(Zproc_handle ph, Zctuple* t, Zlong new_length, int type, int alloc_class);
ZARVIK_API Zerror ZctResizeElem(Zproc_handle ph, Zctuple* t, Zlong length, int alloc_class);
ZARVIK_API Zerror ZctInsertRange(Zproc_handle ph, Zctuple* t, const Zctuple* other, Zlong position, int alloc_class);
ZARVIK_API Zerror ZctInsertRangeL(Zproc_handle ph, Zctuple* t, const Zlong* values, Zlong count, Zlong position,
                                  int alloc_class);
ZARVIK_API Zerror ZctInsertRangeD(Zproc_handle ph, Zctuple* t, const double* values, Zlong count, Zlong position,
                                  int alloc_class);
ZARVIK_API Zerror ZctInsertRangeS(Zproc_handle ph, Zctuple* t, char* const* values, Zlong count, Zlong position,
                                  int alloc_class);
ZARVIK_API Zerror ZctInsertRangeH(Zproc_handle ph, Zctuple* t, const Zphandle* values, Zlong count, Zlong position,
                                  int alloc_class);
ZARVIK_API Zerror ZctInsertRangeCPar(Zproc_handle ph, Zctuple* t, const Zcpar* values, Zlong count, Zlong position,
                                     int alloc_class);
ZARVIK_API Zerror ZctInsertUndef(Zproc_handle ph, Zctuple* t, Zlong count, Zlong position, int alloc_class);
ZARVIK_API Zerror ZctRemove(Zproc_handle ph, Zctuple* t, Zlong index, Zlong count);
/* Stores one typed element (strings copied, handles referenced); the tuple
 * grows as needed, new gaps are undefined elements. */
ZARVIK_API Zerror ZctSetCPar(Zproc_handle ph, Zctuple* t, Zlong index, const Zcpar* value, int alloc_class);
ZARVIK_API Zerror ZctSetUndef(Zproc_handle ph, Zctuple* t, Zlong index, int alloc_class);
ZARVIK_API Zlong ZctGetL(const Zctuple* t, Zlong index, int flags);
ZARVIK_API double ZctGetD(const Zctuple* t, Zlong index, int flags);
ZARVIK_API const char* ZctGetS(const Zctuple* t, Zlong index, int flags);
ZARVIK_API Zphandle ZctGetH(const Zctuple* t, Zlong index, int flags);
/* Element `index` as a Zcpar (for any tuple type). */
ZARVIK_API Zcpar ZctGetCPar(const Zctuple* t, Zlong index);
/* Replaces the elements at the indices of `indices` (integers, or reals with
 * an integral value) by the values: one value for all, or one per index
 * (else Z_ERR_WRONG_COUNT_BASE + 3). The tuple grows to the largest index + 1
 * with undefined elements in between. Either all writes happen or none. */
ZARVIK_API Zerror ZReplaceElements(Zproc_handle ph, Zctuple* t, const Zctuple* indices, const Zctuple* values);

/* Interface for compiled code (32-bit indices). ZLICreateTuple allocates an
 * empty record that ZLIDestroyTuple frees with all it owns; ZLICreateElements
 * makes count undefined mixed elements (one inline, type 8); the ZLISet
 * functions store like ZctSetCPar (strings copied, handles referenced). */
ZARVIK_API Zerror ZLICreateTuple(Zctuple** t);
ZARVIK_API Zerror ZLICreateElements(Zctuple* t, int32_t count);
ZARVIK_API Zerror ZLIGetTupleLength(Zctuple* t, int32_t* length);
ZARVIK_API Zerror ZLISetL(Zctuple* t, int32_t index, Zlong value);
ZARVIK_API Zerror ZLISetD(Zctuple* t, int32_t index, double value);
ZARVIK_API Zerror ZLISetS(Zctuple* t, int32_t index, const char* value);
ZARVIK_API Zerror ZLISetH(Zctuple* t, int32_t index, Zphandle value);
ZARVIK_API Zerror ZLIDestroyTuple(Zctuple* t);

ZARVIK_END_C

#endif
