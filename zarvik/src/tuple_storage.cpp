// Tuple storage: element ownership, the splice routine, creation, release
// and conversion of the slot array.
#include "tuple_internal.h"

#include <zarvik/zhandle.h>
#include <zarvik/zmemory.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {
char g_empty_string[1] = {'\0'};
}  // namespace

extern "C" {
const Zlong l_default = 0;
const double d_default = 0.0;
char* const s_default = g_empty_string;
const Zphandle h_default = nullptr;
const Zcpar cpar_default = {{0}, Z_TYPE_UNDEF, 0};
}

namespace zarvik::tuple {
namespace {

size_t SlotSize(bool mixed) { return mixed ? sizeof(Zcpar) : sizeof(Zpar); }

void* AllocArray(Zproc_handle ph, Zlong count, bool mixed, Zerror* err) {
  if (count <= 0 || static_cast<uint64_t>(count) > PTRDIFF_MAX / SlotSize(mixed)) {
    *err = Z_ERR_NO_MEMORY;
    return nullptr;
  }
  void* arr = nullptr;
  *err = ZXAllocGeneral(ph, Z_ALLOC_TUPLE, static_cast<size_t>(count) * SlotSize(mixed), &arr, __FILE__, __LINE__);
  return *err == Z_MSG_TRUE ? arr : nullptr;
}

void FreeBlock(Zproc_handle ph, void* block) {
  if (ZTraceMemory)
    ZXFreeGeneralMemCheck(ph, block, __FILE__, __LINE__);
  else
    ZXFreeGeneral(ph, block);
}

inline void Put(void* arr, bool mixed, Zlong i, const Zcpar& e) {
  if (mixed)
    static_cast<Zcpar*>(arr)[i] = Zcpar{e.par, e.type, 0};
  else
    static_cast<Zpar*>(arr)[i] = e.par;
}

inline Zcpar Get(const void* arr, bool mixed, int type, Zlong i) {
  if (mixed) return static_cast<const Zcpar*>(arr)[i];
  return Zcpar{static_cast<const Zpar*>(arr)[i], type, 0};
}

// Moves elements [from, to) of `t` into `arr` starting at `dst`; ownership
// moves with them.
void MoveOut(const Zctuple* t, Zlong from, Zlong to, void* arr, bool mixed, Zlong dst) {
  if (from >= to) return;
  if (HasArray(t) && IsMixedArray(t) == mixed) {
    size_t ss = SlotSize(mixed);
    std::memcpy(static_cast<char*>(arr) + dst * ss, static_cast<const char*>(t->elem) + from * ss, (to - from) * ss);
    return;
  }
  for (Zlong i = from; i < to; ++i) Put(arr, mixed, dst + i - from, ElemAt(t, i));
}

void ReleaseRange(Zproc_handle ph, const Zctuple* t, Zlong from, Zlong to) {
  if (t->type != Z_TYPE_MIXED && t->type != Z_TYPE_STRING && t->type != Z_TYPE_HANDLE) return;  // numbers own nothing
  for (Zlong i = from; i < to; ++i) Release(ph, ElemAt(t, i));
}

Zlong GrownCapacity(const Zctuple* t, Zlong needed) {
  return HasArray(t) ? std::max(needed, 2 * t->capacity) : needed;
}

// Type of the elements of `t` kept by a splice, or -1 when none are kept.
int KeptType(const Zctuple* t, Zlong kept) {
  if (kept == 0) return -1;
  return IsUniformType(t->type) ? t->type : Z_TYPE_MIXED;
}

}  // namespace

Zerror DupString(Zproc_handle ph, const char* text, char** out) {
  if (!text || text == s_default) {
    *out = s_default;
    return Z_MSG_TRUE;
  }
  size_t size = std::strlen(text) + 1;
  void* copy = nullptr;
  Zerror err = ZXAllocGeneral(ph, Z_ALLOC_TUPLE, size, &copy, __FILE__, __LINE__);
  if (err != Z_MSG_TRUE) return err;
  std::memcpy(copy, text, size);
  *out = static_cast<char*>(copy);
  return Z_MSG_TRUE;
}

void FreeString(Zproc_handle ph, char* text) {
  if (text && text != s_default) FreeBlock(ph, text);
}

Zerror Acquire(Zproc_handle ph, Zcpar* e) {
  if (e->type == Z_TYPE_STRING) return DupString(ph, e->par.s, &e->par.s);
  if (e->type == Z_TYPE_HANDLE) e->par.h = ZHandleCopy(e->par.h);
  return Z_MSG_TRUE;
}

void Release(Zproc_handle ph, const Zcpar& e) {
  if (e.type == Z_TYPE_STRING)
    FreeString(ph, e.par.s);
  else if (e.type == Z_TYPE_HANDLE)
    ZHandleClear(ph, e.par.h);
}

bool Source::Overlaps(const void* begin, const void* end) const {
  const void* first = par ? static_cast<const void*>(par) : static_cast<const void*>(cpar);
  if (!first || values == 0) return false;
  auto lo = reinterpret_cast<uintptr_t>(first);
  auto hi = lo + static_cast<uintptr_t>(values) * (par ? sizeof(Zpar) : sizeof(Zcpar));
  return lo < reinterpret_cast<uintptr_t>(end) && reinterpret_cast<uintptr_t>(begin) < hi;
}

Source Source::Of(const Zctuple* t) {
  Zlong n = Length(t);
  if (n == 0) return Source();
  if (t->capacity <= 0) {
    if (!IsUniformType(t->type)) return Undefined(1);
    return Values(&t->val, t->type, 1);
  }
  if (t->type == Z_TYPE_MIXED) return Records(static_cast<const Zcpar*>(t->elem), n);
  return Values(static_cast<const Zpar*>(t->elem), t->type, n);
}

Zerror Splice(Zproc_handle ph, Zctuple* t, Zlong pos, Zlong del, const Source& src) {
  const Zlong len = Length(t), n = src.Count(), kept = len - del, new_len = kept + n;

  // A result of at most one element is held inline.
  if (new_len <= 1) {
    Zcpar one = cpar_default;
    if (n == 1) {
      one = src.At(0);
      if (Zerror err = Acquire(ph, &one); err != Z_MSG_TRUE) return err;
    } else if (kept == 1) {
      one = ElemAt(t, pos == 0 ? del : 0);
    }
    ReleaseRange(ph, t, pos, pos + del);
    if (HasArray(t)) FreeBlock(ph, t->elem);
    int old_type = t->type;
    t->val = one.par;
    if (new_len == 1)
      t->type = one.type;
    else
      t->type = IsUniformType(old_type) || old_type == Z_TYPE_MIXED ? old_type : Z_TYPE_UNDEF;
    t->length = new_len;
    t->capacity = 0;
    t->elem = t;
    t->storage = 1;
    return Z_MSG_TRUE;
  }

  int kept_type = KeptType(t, kept), src_type = n == 0 ? -1 : src.UniformType();
  int target = kept_type == -1 ? src_type : src_type == -1 ? kept_type
                                          : (kept_type == src_type ? kept_type : Z_TYPE_MIXED);
  const bool mixed = target == Z_TYPE_MIXED;
  const size_t ss = SlotSize(mixed);
  const bool fast_copy = !mixed && src.par && src.lead_undef == 0 && !src.Owns();

  if (HasArray(t) && IsMixedArray(t) == mixed && t->capacity >= new_len) {
    // In place. New elements that take copies, or that lie in this tuple's
    // own storage, are copied out first so a failure changes nothing.
    char* base = static_cast<char*>(t->elem);
    Zcpar local;
    Zcpar* owned = nullptr;
    if (n > 0 && (src.Owns() || src.Overlaps(base, base + t->capacity * ss))) {
      if (n == 1) {
        owned = &local;
      } else {
        void* block = nullptr;
        if (Zerror err = ZXAlloc(static_cast<size_t>(n) * sizeof(Zcpar), &block); err != Z_MSG_TRUE) return err;
        owned = static_cast<Zcpar*>(block);
      }
      for (Zlong k = 0; k < n; ++k) {
        owned[k] = src.At(k);
        if (Zerror err = Acquire(ph, &owned[k]); err != Z_MSG_TRUE) {
          for (Zlong j = 0; j < k; ++j) Release(ph, owned[j]);
          if (owned != &local) ZXFree(owned);
          return err;
        }
      }
    }
    ReleaseRange(ph, t, pos, pos + del);
    if (n != del && len > pos + del)
      std::memmove(base + (pos + n) * ss, base + (pos + del) * ss, (len - pos - del) * ss);
    if (owned) {
      for (Zlong k = 0; k < n; ++k) Put(base, mixed, pos + k, owned[k]);
      if (owned != &local) ZXFree(owned);
    } else if (fast_copy) {
      std::memcpy(base + pos * ss, src.par, n * ss);
    } else {
      for (Zlong k = 0; k < n; ++k) Put(base, mixed, pos + k, src.At(k));
    }
    t->type = target;
    t->length = new_len;
    t->storage = 1;
    return Z_MSG_TRUE;
  }

  // New storage: filled while the old one is intact, swapped in at the end.
  const Zlong cap = new_len > len ? GrownCapacity(t, new_len) : new_len;
  Zerror err;
  void* arr = AllocArray(ph, cap, mixed, &err);
  if (!arr) return err;
  if (fast_copy) {
    std::memcpy(static_cast<char*>(arr) + pos * ss, src.par, n * ss);
  } else {
    const bool owns = src.Owns();
    for (Zlong k = 0; k < n; ++k) {
      Zcpar e = src.At(k);
      if (owns && (err = Acquire(ph, &e)) != Z_MSG_TRUE) {
        for (Zlong j = 0; j < k; ++j) Release(ph, Get(arr, mixed, target, pos + j));
        FreeBlock(ph, arr);
        return err;
      }
      Put(arr, mixed, pos + k, e);
    }
  }
  MoveOut(t, 0, pos, arr, mixed, 0);
  MoveOut(t, pos + del, len, arr, mixed, pos + n);
  ReleaseRange(ph, t, pos, pos + del);
  if (HasArray(t)) FreeBlock(ph, t->elem);
  t->val.l = 0;
  t->elem = arr;
  t->capacity = cap;
  t->type = target;
  t->length = new_len;
  t->storage = 1;
  return Z_MSG_TRUE;
}

void Clear(Zproc_handle ph, Zctuple* t) {
  if (t->capacity >= 0) {
    ReleaseRange(ph, t, 0, t->length);
    if (HasArray(t)) FreeBlock(ph, t->elem);
  }
  ResetRecord(t);
}

Zerror SetAt(Zproc_handle ph, Zctuple* t, Zlong index, const Zcpar& value) {
  const Zlong len = Length(t);
  if (index < 0) return Z_ERR_INDEX_RANGE;
  // Writing there would need a length of index + 1, which no tuple can have.
  if (index == std::numeric_limits<Zlong>::max()) return Z_ERR_NO_MEMORY;
  if (SetInPlace(t, index, value)) return Z_MSG_TRUE;
  // A string into a string array with room: no reshaping needed.
  if (value.type == Z_TYPE_STRING && t->type == Z_TYPE_STRING && index <= len && index < t->capacity) {
    char* copy = nullptr;
    if (Zerror err = DupString(ph, value.par.s, &copy); err != Z_MSG_TRUE) return err;
    Zpar* slot = static_cast<Zpar*>(t->elem) + index;
    if (index < len) FreeString(ph, slot->s);
    slot->s = copy;
    if (index == len) t->length = len + 1;
    t->storage = 1;
    return Z_MSG_TRUE;
  }
  Source one = Source::One(&value);
  if (index < len) return Splice(ph, t, index, 1, one);
  one.lead_undef = index - len;
  return Splice(ph, t, len, 0, one);
}

}  // namespace zarvik::tuple

using namespace zarvik::tuple;

namespace {

Zpar DefaultOf(int type) {
  Zpar p;
  switch (type) {
    case Z_TYPE_REAL: p.d = d_default; break;
    case Z_TYPE_STRING: p.s = s_default; break;
    case Z_TYPE_HANDLE: p.h = h_default; break;
    default: p.l = l_default; break;
  }
  return p;
}

}  // namespace

extern "C" {

Zerror ZctCreateElem(Zproc_handle ph, Zctuple* t, Zlong count, int /*alloc_class*/, int type) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 1;
  if (count < 0) return Z_ERR_WRONG_VALUE_BASE + 2;
  int tuple_type = IsUniformType(type) || type == Z_TYPE_MIXED ? type : Z_TYPE_UNDEF;
  if (count <= 1) {
    Clear(ph, t);
    t->val = DefaultOf(tuple_type);
    t->type = tuple_type;
    t->length = count;
    t->storage = 1;
    return Z_MSG_TRUE;
  }
  const bool mixed = !IsUniformType(tuple_type);
  Zerror err;
  void* arr = AllocArray(ph, count, mixed, &err);
  if (!arr) return err;
  if (tuple_type == Z_TYPE_STRING)
    std::fill_n(static_cast<Zpar*>(arr), count, DefaultOf(tuple_type));
  else  // every other default is all zero bits
    std::memset(arr, 0, static_cast<size_t>(count) * SlotSize(mixed));
  Clear(ph, t);
  t->elem = arr;
  t->capacity = count;
  t->length = count;
  t->type = mixed ? Z_TYPE_MIXED : tuple_type;
  t->storage = 1;
  return Z_MSG_TRUE;
}

Zerror F_create_tuple_type(Zctuple* t, Zlong count, int type) {
  return ZctCreateElem(nullptr, t, count, Z_ALLOC_TUPLE, type);
}

Zerror F_create_tuple(Zctuple* t, Zlong count) {
  return ZctCreateElem(nullptr, t, count, Z_ALLOC_TUPLE, count == 0 ? Z_TYPE_UNDEF : Z_TYPE_MIXED);
}

Zerror F_destroy_tuple(Zctuple* t) {
  if (t) Clear(nullptr, t);
  return Z_MSG_TRUE;
}

Zerror ZctConvert2Mixed(Zproc_handle ph, Zctuple* t, int /*alloc_class*/) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (IsMixedArray(t)) return Z_MSG_TRUE;
  const Zlong len = Length(t);
  if (len == 0) {
    if (t->capacity < 0) ResetRecord(t);
    t->type = Z_TYPE_MIXED;
    t->storage = 1;
    return Z_MSG_TRUE;
  }
  const Zlong cap = std::max(len, t->capacity);
  Zerror err;
  void* arr = AllocArray(ph, cap, true, &err);
  if (!arr) return err;
  MoveOut(t, 0, len, arr, true, 0);
  if (HasArray(t)) FreeBlock(ph, t->elem);
  t->val.l = 0;
  t->elem = arr;
  t->capacity = cap;
  t->type = Z_TYPE_MIXED;
  t->storage = 1;
  return Z_MSG_TRUE;
}

Zerror ZctReallocElem(Zproc_handle ph, Zctuple* t, Zlong new_length, int type, int /*alloc_class*/) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (new_length < 0) return Z_ERR_WRONG_VALUE_BASE + 3;
  if (t->capacity < 0) ResetRecord(t);
  const Zlong len = t->length;
  new_length = std::max(new_length, len);
  const int want = IsUniformType(type) ? type : Z_TYPE_MIXED;
  int target;
  if (len == 0)
    target = want;
  else
    target = IsUniformType(t->type) && t->type == want ? want : Z_TYPE_MIXED;
  const bool mixed = target == Z_TYPE_MIXED;

  // Enough room in the right shape already, or a single slot that the
  // record itself provides.
  bool room = HasArray(t) ? (IsMixedArray(t) == mixed && t->capacity >= new_length)
                          : (new_length <= 1 && (len == 0 || !mixed));
  if (room) {
    t->type = target;
    t->storage = 1;
    return Z_MSG_TRUE;
  }
  const Zlong cap = std::max<Zlong>(GrownCapacity(t, new_length), 1);
  Zerror err;
  void* arr = AllocArray(ph, cap, mixed, &err);
  if (!arr) return err;
  MoveOut(t, 0, len, arr, mixed, 0);
  if (HasArray(t)) FreeBlock(ph, t->elem);
  t->val.l = 0;
  t->elem = arr;
  t->capacity = cap;
  t->type = target;
  t->storage = 1;
  return Z_MSG_TRUE;
}

}  // extern "C"
