//===- ZenTupleIndexedWrite.h - Tuple[Index] := Value -----------*- C++ -*-===//
//
// The indexed assignment of the language on a plain tuple, shared by tuple
// and handle values: negative indices are skipped, a single value serves
// every index, the tuple grows to the largest index + 1.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_UTILITIES_ZENTUPLEINDEXEDWRITE_H
#define ZENGINE_UTILITIES_ZENTUPLEINDEXEDWRITE_H

#include "utilities/ZenTuple.h"

/// The largest of `indices` read as integers; -1 when there is none.
Zlong ZenMaxTupleIndex(const Zctuple &indices);

/// The value written at position `k` of the indices: the only value when
/// `values` has one element, else value k.
inline Zlong ZenValuePosition(const Zctuple &values, Zlong k) {
  return values.length == 1 ? 0 : k;
}

/// Writes element ZenValuePosition(values, k) at every non-negative
/// indices[k], in order (a repeated index keeps the last value). New
/// elements between the old end and an index are undefined. All or nothing:
/// when the library refuses a value, ZenException 21012 "FF_set_cpar
/// err=%d" is raised and `target` is unchanged. The caller guarantees that
/// `values` has one element or at least as many as `indices`.
void ZenWriteTupleElements(Zctuple &target, const Zctuple &indices,
                           const Zctuple &values);

#endif
