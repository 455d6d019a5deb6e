//===- ZenJitRtTuple.cpp - Tuples and object keys of compiled code --------===//
//
// A run-time tuple of one element keeps it inline (the record's own value
// and type); several elements are mixed pairs. Everything the library or the
// engine hands over is read through ZctGetCPar, which understands every
// shape, and brought into this form.
//
//===----------------------------------------------------------------------===//

#include "jit/runtime/ZenJitRuntime.h"

#include "jit/runtime/ZenJitEngineContext.h"
#include "jit/runtime/ZenJitTuplePool.h"

#include <zarvik/zerror.h>
#include <zarvik/zobject.h>
#include <zarvik/ztuple.h>

namespace {

Zerror FillOne(const Zctuple *source, Zctuple *target) {
  const Zcpar element = ZctGetCPar(source, 0);
  switch (element.type) {
  case Z_TYPE_INT:
  case Z_TYPE_REAL:
    target->type = element.type;
    target->length = 1;
    target->val = element.par;
    return Z_MSG_TRUE;
  case Z_TYPE_STRING:
    target->length = 1;
    return ZLISetS(target, 0, element.par.s);
  case Z_TYPE_HANDLE:
    target->length = 1;
    return ZLISetH(target, 0, element.par.h);
  default:
    // An undefined single element cannot be carried in the run-time form.
    // Reported as the source's wrong type rather than thrown: no exception
    // may leave a run-time function.
    return 1202;
  }
}

} // namespace

Zerror ZenJitRtAllocate(ZenJitEngineContext *ctx, int32_t count, Zctuple **slot) {
  if (ZenJitTuplePool *pool = ctx ? ctx->GetTuplePool() : nullptr) {
    if (Zctuple *record = pool->Pop()) {
      Zerror err = ZctCreateElem(nullptr, record, count, Z_ALLOC_TUPLE, Z_TYPE_MIXED);
      if (err != Z_MSG_TRUE) {
        // The record is still a valid empty one; keep it from leaking.
        ZLIDestroyTuple(record);
        return err;
      }
      record->length = count;
      record->type = Z_TYPE_MIXED;
      *slot = record;
      return Z_MSG_TRUE;
    }
  }
  Zerror err = ZLICreateTuple(slot);
  if (err != Z_MSG_TRUE)
    return err;
  return ZLICreateElements(*slot, count);
}

Zerror ZenJitRtFillCopy(const Zctuple *source, Zctuple *target) {
  const Zlong n = source->length;
  if (n == 1)
    return FillOne(source, target);
  if (target->capacity < n)
    return 1401;
  target->length = n;
  if (n == 0)
    return Z_MSG_TRUE;
  switch (source->type) {
  case Z_TYPE_INT:
  case Z_TYPE_REAL:
  case Z_TYPE_STRING:
  case Z_TYPE_HANDLE:
  case Z_TYPE_MIXED:
    break;
  default:
    return 1202;
  }
  Zcpar *pairs = static_cast<Zcpar *>(target->elem);
  for (Zlong i = 0; i < n; ++i) {
    const Zcpar element = ZctGetCPar(source, i);
    const int32_t index = static_cast<int32_t>(i);
    Zerror err = Z_MSG_TRUE;
    if (element.type == Z_TYPE_STRING)
      err = ZLISetS(target, index, element.par.s);
    else if (element.type == Z_TYPE_HANDLE)
      err = ZLISetH(target, index, element.par.h);
    else
      pairs[i] = element;
    if (err != Z_MSG_TRUE)
      return err;
  }
  return Z_MSG_TRUE;
}

namespace {

Zerror CopyInto(ZenJitEngineContext *ctx, const Zctuple *source, Zctuple **slot) {
  if (!source)
    return 1301;
  int32_t n = 0;
  Zerror err = ZLIGetTupleLength(const_cast<Zctuple *>(source), &n);
  if (err != Z_MSG_TRUE)
    return err;
  err = ZenJitRtAllocate(ctx, n, slot);
  if (err != Z_MSG_TRUE)
    return err;
  return ZenJitRtFillCopy(source, *slot);
}

} // namespace

Zerror ZenJitRtTupleFromEngine(ZenJitEngineContext *ctx, const Zctuple &source,
                               Zctuple **slot) {
  Zctuple *made = nullptr;
  Zerror err = CopyInto(ctx, &source, &made);
  if (err == Z_MSG_TRUE)
    *slot = made;
  else if (made)
    ZenJitRtTupFree(ctx, made);
  return err;
}

Zerror ZenJitRtTupAlloc(ZenJitEngineContext *ctx, int32_t count, Zctuple **slot) {
  return ZenJitRtAllocate(ctx, count, slot);
}

Zerror ZenJitRtCopyTuple(ZenJitEngineContext *ctx, Zctuple *source, Zctuple **slot) {
  return CopyInto(ctx, source, slot);
}

Zerror CopyTupleUnpooled(Zctuple *source, Zctuple **slot) {
  return CopyInto(nullptr, source, slot);
}

Zerror ZenJitRtAttachTuple(Zctuple *tuple, Zctuple **slot) {
  if (tuple)
    *slot = tuple;
  return Z_MSG_TRUE;
}

Zerror ZenJitRtTupleAttachPtr(Zctuple **slot, Zctuple *tuple) {
  if (!tuple)
    return 1301;
  *slot = tuple;
  return Z_MSG_TRUE;
}

Zerror ZenJitRtTupFree(ZenJitEngineContext *ctx, Zctuple *tuple) {
  if (!tuple)
    return Z_MSG_TRUE;
  if (ctx && ctx->GetTuplePool() && ctx->GetTuplePool()->Push(tuple))
    return Z_MSG_TRUE;
  Zerror err = ZLIDestroyTuple(tuple);
  return err != Z_MSG_TRUE ? err : Z_MSG_TRUE;
}

Zerror ZenJitRtObjFree(Zkey key) {
  if (key == 0 || key == -1)
    return Z_MSG_TRUE;
  Zerror err = clear_obj(key);
  return err != Z_MSG_TRUE ? err : Z_MSG_TRUE;
}

Zerror ZenJitRtObjCopy(Zkey key, Zkey *slot) {
  if (!key)
    return 4051;
  return copy_obj(key, slot, 1, -1);
}

Zerror ZenJitRtCopyObjectOutput(Zkey key, Zkey *slot) {
  if (!key)
    return Z_MSG_TRUE;
  return copy_obj(key, slot, 1, -1);
}

void ZenJitRtIgnore(...) {}
