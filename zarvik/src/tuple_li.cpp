// Tuple functions for compiled code: heap records and 32-bit indices.
#include "tuple_internal.h"

#include <zarvik/zmemory.h>

#include <limits>

using namespace zarvik::tuple;

namespace {

Zerror SetLi(Zctuple* t, int32_t index, Zpar value, int type) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 1;
  return SetAt(nullptr, t, index, Zcpar{value, type, 0});
}

}  // namespace

extern "C" {

Zerror ZLICreateTuple(Zctuple** t) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 1;
  void* block = nullptr;
  if (Zerror err = ZXAlloc(sizeof(Zctuple), &block); err != Z_MSG_TRUE) return err;
  auto* rec = static_cast<Zctuple*>(block);
  ResetRecord(rec);
  *t = rec;
  return Z_MSG_TRUE;
}

Zerror ZLICreateElements(Zctuple* t, int32_t count) {
  return ZctCreateElem(nullptr, t, count, Z_ALLOC_TUPLE, Z_TYPE_MIXED);
}

Zerror ZLIGetTupleLength(Zctuple* t, int32_t* length) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 1;
  if (!length) return Z_ERR_WRONG_VALUE_BASE + 2;
  Zlong n = Length(t);
  if (n > std::numeric_limits<int32_t>::max()) return Z_ERR_INDEX_RANGE;
  *length = static_cast<int32_t>(n);
  return Z_MSG_TRUE;
}

Zerror ZLISetL(Zctuple* t, int32_t index, Zlong value) {
  Zpar p;
  p.l = value;
  return SetLi(t, index, p, Z_TYPE_INT);
}

Zerror ZLISetD(Zctuple* t, int32_t index, double value) {
  Zpar p;
  p.d = value;
  return SetLi(t, index, p, Z_TYPE_REAL);
}

Zerror ZLISetS(Zctuple* t, int32_t index, const char* value) {
  Zpar p;
  p.s = const_cast<char*>(value);
  return SetLi(t, index, p, Z_TYPE_STRING);
}

Zerror ZLISetH(Zctuple* t, int32_t index, Zphandle value) {
  Zpar p;
  p.h = value;
  return SetLi(t, index, p, Z_TYPE_HANDLE);
}

Zerror ZLIDestroyTuple(Zctuple* t) {
  if (!t) return Z_MSG_TRUE;
  Clear(nullptr, t);
  return ZXFree(t);
}

}  // extern "C"
