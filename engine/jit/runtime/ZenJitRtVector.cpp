//===- ZenJitRtVector.cpp - Vectors of compiled code ----------------------===//
//
// A vector of compiled code is a heap value container of the engine, so it
// passes to globals and parameters without conversion and shares element
// data copy-on-write. Every element access happens under the container's
// own lock after unsharing it, reads included, so other holders of shared
// data never see a change. Exceptions of the containers become statuses.
//
//===----------------------------------------------------------------------===//

#include "jit/runtime/ZenJitRuntime.h"

#include "jit/runtime/ZenJitRtGuard.h"
#include "jit/runtime/ZenJitRtElement.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenValueContainer.h"
#include "utilities/ZenZobject.h"

#include <zarvik/zerror.h>
#include <zarvik/zobject.h>

#include <mutex>

namespace {

using Vector = ZenValueContainer;
using Elements = ZenValueContainer::ElementVector;
using Lock = std::lock_guard<std::recursive_mutex>;

template <typename F> Zerror Guarded(F &&body) { return ZenJitRtGuarded(21900, body); }

// Index check; `sign` tests for a negative index.
Zerror CheckIndex(const Zctuple *index, int64_t &value, bool sign = true) {
  if (!index)
    return 1301;
  if (index->length != 1)
    return 1402;
  if (ZenJitRtFirst(index).type != Z_TYPE_INT)
    return 1201;
  value = F_get_i(index, 0);
  if (sign && value < 0)
    return 1301;
  return Z_MSG_TRUE;
}

// Write preparation: valid, long enough for `length`, unshared. The caller
// holds the lock.
Elements &PrepareWrite(Vector *v, int64_t length) {
  v->assigned = true;
  if (length > 0)
    v->EnsureVectorLength(length);
  v->MakeUnique();
  return v->GetVectorForWrite();
}

// Runs `use` on element `index` of a vector prepared for writing (long
// enough, unshared, valid), under the vector's lock.
template <typename Use> Zerror WithWritableElement(Vector *v, int64_t index, Use use) {
  return Guarded([&] {
    Lock lock(v->GetLock());
    Elements &elements = PrepareWrite(v, index + 1);
    use(elements[static_cast<size_t>(index)]);
    return Z_MSG_TRUE;
  });
}

void StoreVector(ZenValueContainer &element, const Vector *x) { element.Assign(*x); }
void StoreTuple(ZenValueContainer &element, const Zctuple *x) {
  element.SetTuple(ZenTuple(*x));
}
void StoreObject(ZenValueContainer &element, Zkey x) { element.CopyIconic(x); }

template <typename X, typename Store>
Zerror SetElem(Vector *v, int32_t index, X x, Store store) {
  return WithWritableElement(v, index, [&](ZenValueContainer &e) { store(e, x); });
}

template <typename X, typename Store>
Zerror SetAt(Vector *v, Zctuple *index, X x, Store store) {
  if (!index)
    return 1301;
  if (!x)
    return Z_MSG_TRUE;
  int64_t i = 0;
  if (Zerror err = CheckIndex(index, i); err != Z_MSG_TRUE)
    return err;
  return WithWritableElement(v, i, [&](ZenValueContainer &e) { store(e, x); });
}

// Read preparation: checks and the element under the held lock.
template <typename Read> Zerror ReadAt(Vector *v, Zctuple *index, Read read) {
  int64_t i = 0;
  if (Zerror err = CheckIndex(index, i); err != Z_MSG_TRUE)
    return err;
  if (!v->assigned)
    return 1301;
  return Guarded([&] {
    Lock lock(v->GetLock());
    v->MakeUnique();
    Elements &elements = v->GetVectorForWrite();
    if (static_cast<uint64_t>(i) >= elements.size())
      return Zerror(1301);
    return read(elements[static_cast<size_t>(i)]);
  });
}

template <typename Make>
Zerror InsertAt(Vector *v, Zctuple *index, Make make) {
  int64_t i = 0;
  if (Zerror err = CheckIndex(index, i); err != Z_MSG_TRUE)
    return err;
  return Guarded([&] {
    Lock lock(v->GetLock());
    v->assigned = true;
    v->MakeUnique();
    Elements &elements = v->GetVectorForWrite();
    ZenValueContainer element(v->GetTypeDescr().ElementType());
    make(element);
    const size_t at = static_cast<size_t>(i);
    while (elements.size() < at)
      elements.emplace_back(element, true);
    if (at < elements.size())
      elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(at), element);
    else
      elements.push_back(element);
    return Z_MSG_TRUE;
  });
}

} // namespace

Zerror ZenJitRtVectorCreate(int32_t dimension, int32_t kind, Vector **slot) {
  return Guarded([&] {
    *slot = new ZenValueContainer(ZenVarType(kind, dimension));
    return Z_MSG_TRUE;
  });
}

Zerror ZenJitRtVectorSetInvalid(Vector *v) {
  if (v)
    v->assigned = false;
  return Z_MSG_TRUE;
}

int ZenJitRtVectorIsValid(Vector *v) { return v && v->assigned ? 1 : 0; }

Zerror ZenJitRtVectorDestroy(Vector *v) {
  delete v;
  return Z_MSG_TRUE;
}

Zerror ZenJitRtVectorSetVecElem(Vector *v, int32_t index, Vector *x) {
  return SetElem(v, index, x, StoreVector);
}
Zerror ZenJitRtVectorSetTupElem(Vector *v, int32_t index, Zctuple *x) {
  return SetElem(v, index, x, StoreTuple);
}
Zerror ZenJitRtVectorSetObjElem(Vector *v, int32_t index, Zkey x) {
  return SetElem(v, index, x, StoreObject);
}

Zerror ZenJitRtVectorVecAt(Vector *v, Zctuple *index, Vector **slot) {
  return ReadAt(v, index, [&](ZenValueContainer &element) {
    *slot = new ZenValueContainer(element);
    return Z_MSG_TRUE;
  });
}

Zerror ZenJitRtVectorVecAtLval(Vector *v, Zctuple *index, Vector **slot) {
  int64_t i = 0;
  if (Zerror err = CheckIndex(index, i); err != Z_MSG_TRUE)
    return err;
  return WithWritableElement(v, i, [slot](ZenValueContainer &e) { *slot = &e; });
}

Zerror ZenJitRtVectorTupAt(ZenJitEngineContext *ctx, Vector *v, Zctuple *index,
                           Zctuple **slot) {
  *slot = nullptr;
  return ReadAt(v, index, [&](ZenValueContainer &element) {
    ZenTuple value;
    element.GetTuple(value);
    return ZenJitRtTupleFromEngine(ctx, value, slot);
  });
}

Zerror ZenJitRtVectorObjAt(Vector *v, Zctuple *index, Zkey *slot) {
  return ReadAt(v, index, [&](ZenValueContainer &element) {
    ZenZobject value;
    element.GetIconic(value);
    Zkey copy = 0;
    Zerror err = copy_obj(value.GetKey(), &copy, 1, -1);
    if (err == Z_MSG_TRUE)
      *slot = copy;
    return err;
  });
}

Zerror ZenJitRtVectorSetVecAt(Vector *v, Zctuple *index, Vector *x) {
  return SetAt(v, index, x, StoreVector);
}
Zerror ZenJitRtVectorSetTupAt(Vector *v, Zctuple *index, Zctuple *x) {
  return SetAt(v, index, x, StoreTuple);
}
Zerror ZenJitRtVectorSetObjAt(Vector *v, Zctuple *index, Zkey x) {
  return SetAt(v, index, x, StoreObject);
}

Zerror ZenJitRtVectorLength(ZenJitEngineContext *ctx, Vector *v, Zctuple **slot) {
  if (!v->assigned)
    return 1301;
  return Guarded([&] {
    int64_t n = 0;
    {
      Lock lock(v->GetLock());
      v->MakeUnique();
      n = static_cast<int64_t>(v->GetVectorForWrite().size());
    }
    Zerror err = ZenJitRtAllocate(ctx, 1, slot);
    return err == Z_MSG_TRUE ? ZLISetL(*slot, 0, n) : err;
  });
}

Zerror ZenJitRtVectorVecInsert(Vector *v, Zctuple *index, Vector *x) {
  if (!index)
    return 1301;
  if (!x)
    return 1302;
  return InsertAt(v, index, [x](ZenValueContainer &e) { e.Assign(*x); });
}

Zerror ZenJitRtVectorTupInsert(Vector *v, Zctuple *index, Zctuple *x) {
  if (!index)
    return 1301;
  if (!x)
    return 1302;
  return InsertAt(v, index, [x](ZenValueContainer &e) { StoreTuple(e, x); });
}

Zerror ZenJitRtVectorObjInsert(Vector *v, Zctuple *index, Zkey x, int8_t allowEmpty) {
  if (!index)
    return 1301;
  if (!x && !allowEmpty)
    return Z_ERR_MISSING_OBJECT;
  return InsertAt(v, index, [x](ZenValueContainer &e) {
    if (x)
      StoreObject(e, x);
    else
      e.Clear(true);
  });
}

Zerror ZenJitRtVectorRemove(Vector *v, Zctuple *index) {
  int64_t i = 0;
  if (Zerror err = CheckIndex(index, i, false); err != Z_MSG_TRUE)
    return err;
  return Guarded([&] {
    Lock lock(v->GetLock());
    Elements &elements = PrepareWrite(v, 0);
    if (static_cast<uint64_t>(i) < elements.size())
      elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(i));
    return Z_MSG_TRUE;
  });
}

Zerror ZenJitRtVectorClear(Vector *v) {
  return Guarded([&] {
    Lock lock(v->GetLock());
    PrepareWrite(v, 0).clear();
    return Z_MSG_TRUE;
  });
}

Zerror ZenJitRtVectorConcat(Vector *a, Vector *b, Vector **slot) {
  if (!a->assigned || !b->assigned)
    return 1301;
  return Guarded([&] {
    auto *joined = new ZenLocalValueContainer();
    try {
      Elements &out = joined->GetVectorForWrite(a->GetTypeDescr());
      // Copies first: a vector joined with itself is read twice.
      const Elements first = a->GetVector();
      const Elements second = b->GetVector();
      out.reserve(first.size() + second.size());
      for (const ZenValueContainer &e : first)
        out.push_back(e);
      for (const ZenValueContainer &e : second)
        out.push_back(e);
    } catch (...) {
      delete joined;
      throw;
    }
    *slot = joined;
    return Z_MSG_TRUE;
  });
}

Zerror ZenJitRtVectorCompare(ZenJitEngineContext *ctx, Vector *a, Vector *b,
                             int32_t equality, Zctuple **slot) {
  if (!a->assigned || !b->assigned)
    return 1301;
  return Guarded([&] {
    const bool equal = a->IsEqual(*b);
    Zerror err = ZenJitRtAllocate(ctx, 1, slot);
    if (err != Z_MSG_TRUE)
      return err;
    return ZLISetL(*slot, 0, (equality != 0) == equal ? 1 : 0);
  });
}

Zerror ZenJitRtVectorToTuple(ZenJitEngineContext *ctx, Vector *v, Zctuple **slot) {
  if (!v->assigned)
    return 1301;
  return Guarded([&] {
    ZenValueContainer flat;
    v->ConvertVectorToTuple(flat);
    int kind = ZenValueContainer::CheckKind(ZenVarType(ZenVarType::KindControl, 0),
                                            flat.GetTypeDescr().kind);
    if (kind != Z_MSG_TRUE)
      return Zerror(kind);
    ZenTuple value;
    flat.GetTuple(value);
    return ZenJitRtTupleFromEngine(ctx, value, slot);
  });
}

Zerror ZenJitRtTupleToVector(Zctuple *tuple, Zctuple *count, Vector **slot) {
  if (!tuple)
    return 1301;
  if (!count)
    return 1302;
  const int64_t chunk = ZenJitRtFirst(count).par.l;
  if (chunk < 1)
    return 1302; // reported, not thrown out of compiled code
  return Guarded([&] {
    ZenValueContainer source(ZenVarType(ZenVarType::KindControl, 0));
    source.SetTuple(ZenTuple(*tuple));
    ZenValueContainer result;
    source.ConvertToVector(chunk, result);
    *slot = new ZenValueContainer(result);
    return Z_MSG_TRUE;
  });
}

Zerror ZenJitRtCopyVector(Vector *v, Vector **slot) {
  if (!v || !v->assigned)
    return 1301;
  return Guarded([&] {
    auto *copy = new ZenValueContainer(v->GetTypeDescr());
    copy->Assign(*v);
    *slot = copy;
    return Z_MSG_TRUE;
  });
}

Zerror ZenJitRtCopyVectorOutput(Vector *v, Vector **slot) {
  if (!v || !v->assigned)
    return Z_MSG_TRUE;
  return Guarded([&] {
    if (*slot) {
      (*slot)->Assign(*v);
      return Z_MSG_TRUE;
    }
    auto *copy = new ZenValueContainer(v->GetTypeDescr());
    copy->Assign(*v);
    *slot = copy;
    return Z_MSG_TRUE;
  });
}
