// Whole-tuple copies: the destination becomes a deep copy of the source.
#include "tuple_internal.h"

using namespace zarvik::tuple;

namespace {

// Replaces all of dest by src. An empty result keeps the source's type.
Zerror CopyFrom(Zproc_handle ph, Zctuple* dest, const Source& src, Zlong count, int empty_type) {
  if (!dest) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (count < 0) return Z_ERR_WRONG_VALUE_BASE + 4;
  if (count > 0 && !src.par && !src.cpar && src.lead_undef == 0) return Z_ERR_WRONG_VALUE_BASE + 3;
  Zerror err = Splice(ph, dest, 0, Length(dest), src);
  if (err == Z_MSG_TRUE && count == 0) dest->type = empty_type;
  return err;
}

Zerror CopyValues(Zproc_handle ph, Zctuple* dest, const void* values, int type, Zlong count) {
  return CopyFrom(ph, dest, Source::Values(static_cast<const Zpar*>(values), type, count), count, type);
}

}  // namespace

extern "C" {

Zerror ZctCopyElem(Zproc_handle ph, Zctuple* dest, const Zctuple* src, int /*alloc_class*/) {
  if (!src) return Z_ERR_WRONG_VALUE_BASE + 3;
  if (dest == src) return Z_MSG_TRUE;
  Zlong n = Length(src);
  int type = IsUniformType(src->type) || src->type == Z_TYPE_MIXED ? src->type : Z_TYPE_UNDEF;
  return CopyFrom(ph, dest, Source::Of(src), n, type);
}

Zerror ZctCopyElemL(Zproc_handle ph, Zctuple* dest, const Zlong* src, Zlong count, int /*alloc_class*/) {
  return CopyValues(ph, dest, src, Z_TYPE_INT, count);
}

Zerror ZctCopyElemD(Zproc_handle ph, Zctuple* dest, const double* src, Zlong count, int /*alloc_class*/) {
  return CopyValues(ph, dest, src, Z_TYPE_REAL, count);
}

Zerror ZctCopyElemS(Zproc_handle ph, Zctuple* dest, char* const* src, Zlong count, int /*alloc_class*/) {
  return CopyValues(ph, dest, src, Z_TYPE_STRING, count);
}

Zerror ZctCopyElemH(Zproc_handle ph, Zctuple* dest, const Zphandle* src, Zlong count, int /*alloc_class*/) {
  return CopyValues(ph, dest, src, Z_TYPE_HANDLE, count);
}

Zerror ZctCopyElemCPar(Zproc_handle ph, Zctuple* dest, const Zcpar* src, Zlong count, int /*alloc_class*/) {
  return CopyFrom(ph, dest, Source::Records(src, count), count, Z_TYPE_MIXED);
}

}  // extern "C"
