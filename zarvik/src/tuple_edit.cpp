// Changing a tuple's length: resize, remove, and insertion of ranges.
#include "tuple_internal.h"

using namespace zarvik::tuple;

namespace {

// Checks shared by the range insertions; values may be null only for 0.
Zerror CheckInsert(const Zctuple* t, const void* values, Zlong count, Zlong position) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (count < 0) return Z_ERR_WRONG_VALUE_BASE + 4;
  if (count > 0 && !values) return Z_ERR_WRONG_VALUE_BASE + 3;
  if (position < 0 || position > Length(t)) return Z_ERR_INDEX_RANGE;
  return Z_MSG_TRUE;
}

Zerror InsertValues(Zproc_handle ph, Zctuple* t, const Zpar* values, int type, Zlong count, Zlong position) {
  if (Zerror err = CheckInsert(t, values, count, position); err != Z_MSG_TRUE) return err;
  if (count == 0) return Z_MSG_TRUE;
  return Splice(ph, t, position, 0, Source::Values(values, type, count));
}

}  // namespace

extern "C" {

Zerror ZctResizeElem(Zproc_handle ph, Zctuple* t, Zlong length, int /*alloc_class*/) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (length < 0) return Z_ERR_WRONG_VALUE_BASE + 3;
  const Zlong len = Length(t);
  if (length == len) return Z_MSG_TRUE;
  if (length < len) return Splice(ph, t, length, len - length, Source());
  return Splice(ph, t, len, 0, Source::Undefined(length - len));
}

Zerror ZctRemove(Zproc_handle ph, Zctuple* t, Zlong index, Zlong count) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (count < 0) return Z_ERR_WRONG_VALUE_BASE + 4;
  const Zlong len = Length(t);
  if (index < 0 || index > len || count > len - index) return Z_ERR_INDEX_RANGE;
  if (count == 0) return Z_MSG_TRUE;
  return Splice(ph, t, index, count, Source());
}

Zerror ZctInsertRange(Zproc_handle ph, Zctuple* t, const Zctuple* other, Zlong position, int /*alloc_class*/) {
  if (!other) return Z_ERR_WRONG_VALUE_BASE + 3;
  if (Zerror err = CheckInsert(t, other, 0, position); err != Z_MSG_TRUE) return err;
  if (Length(other) == 0) return Z_MSG_TRUE;
  if (other != t) return Splice(ph, t, position, 0, Source::Of(other));
  // Inserting a tuple into itself: take a copy first.
  Zctuple copy;
  ResetRecord(&copy);
  Zerror err = Splice(ph, &copy, 0, 0, Source::Of(other));
  if (err == Z_MSG_TRUE) err = Splice(ph, t, position, 0, Source::Of(&copy));
  Clear(ph, &copy);
  return err;
}

Zerror ZctInsertRangeL(Zproc_handle ph, Zctuple* t, const Zlong* values, Zlong count, Zlong position,
                       int /*alloc_class*/) {
  return InsertValues(ph, t, reinterpret_cast<const Zpar*>(values), Z_TYPE_INT, count, position);
}

Zerror ZctInsertRangeD(Zproc_handle ph, Zctuple* t, const double* values, Zlong count, Zlong position,
                       int /*alloc_class*/) {
  return InsertValues(ph, t, reinterpret_cast<const Zpar*>(values), Z_TYPE_REAL, count, position);
}

Zerror ZctInsertRangeS(Zproc_handle ph, Zctuple* t, char* const* values, Zlong count, Zlong position,
                       int /*alloc_class*/) {
  return InsertValues(ph, t, reinterpret_cast<const Zpar*>(values), Z_TYPE_STRING, count, position);
}

Zerror ZctInsertRangeH(Zproc_handle ph, Zctuple* t, const Zphandle* values, Zlong count, Zlong position,
                       int /*alloc_class*/) {
  return InsertValues(ph, t, reinterpret_cast<const Zpar*>(values), Z_TYPE_HANDLE, count, position);
}

Zerror ZctInsertRangeCPar(Zproc_handle ph, Zctuple* t, const Zcpar* values, Zlong count, Zlong position,
                          int /*alloc_class*/) {
  if (Zerror err = CheckInsert(t, values, count, position); err != Z_MSG_TRUE) return err;
  if (count == 0) return Z_MSG_TRUE;
  return Splice(ph, t, position, 0, Source::Records(values, count));
}

Zerror ZctInsertUndef(Zproc_handle ph, Zctuple* t, Zlong count, Zlong position, int /*alloc_class*/) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (count < 0) return Z_ERR_WRONG_VALUE_BASE + 3;
  if (position < 0 || position > Length(t)) return Z_ERR_INDEX_RANGE;
  if (count == 0) return Z_MSG_TRUE;
  return Splice(ph, t, position, 0, Source::Undefined(count));
}

}  // extern "C"
