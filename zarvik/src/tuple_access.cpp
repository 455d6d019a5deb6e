// Reading and writing single elements, and replacing elements at indices.
#include "tuple_internal.h"

#include <cmath>
#include <vector>

using namespace zarvik::tuple;

namespace {

Zcpar Typed(Zpar par, int type) { return Zcpar{par, type, 0}; }

// Plain setters replace an element or append one at the length.
Zerror SetPlain(Zctuple* t, const Zcpar& value, Zlong index) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 1;
  if (SetInPlace(t, index, value)) return Z_MSG_TRUE;
  if (index < 0 || index > Length(t)) return Z_ERR_INDEX_RANGE;
  return SetAt(nullptr, t, index, value);
}

// Makes `t` a tuple of exactly this one element.
Zerror InitOne(Zctuple* t, const Zcpar& value) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 1;
  return Splice(nullptr, t, 0, Length(t), Source::One(&value));
}

Zcpar ElemOrDefault(const Zctuple* t, Zlong index) {
  if (!t || index < 0 || index >= Length(t)) return cpar_default;
  return ElemAt(t, index);
}

Zlong AsLong(const Zcpar& e) {
  if (e.type == Z_TYPE_INT) return e.par.l;
  // Reals are truncated; values outside the integer range give the default.
  if (e.type == Z_TYPE_REAL && std::isfinite(e.par.d) && std::fabs(e.par.d) < 9.2e18)
    return static_cast<Zlong>(e.par.d);
  return l_default;
}

double AsDouble(const Zcpar& e) {
  if (e.type == Z_TYPE_REAL) return e.par.d;
  if (e.type == Z_TYPE_INT) return static_cast<double>(e.par.l);
  return d_default;
}

const char* AsString(const Zcpar& e) {
  if (e.type == Z_TYPE_STRING && e.par.s) return e.par.s;
  return s_default;
}

// An index element as a position: integers, or reals with an integral value.
bool AsIndex(const Zcpar& e, Zlong* index) {
  if (e.type == Z_TYPE_INT) {
    *index = e.par.l;
    return true;
  }
  if (e.type == Z_TYPE_REAL && std::isfinite(e.par.d) && std::trunc(e.par.d) == e.par.d &&
      std::fabs(e.par.d) < 9.2e18) {
    *index = static_cast<Zlong>(e.par.d);
    return true;
  }
  return false;
}

}  // namespace

extern "C" {

Zerror F_set_s(Zctuple* t, const char* value, Zlong index) {
  Zpar p;
  p.s = const_cast<char*>(value);
  return SetPlain(t, Typed(p, Z_TYPE_STRING), index);
}

Zerror F_set_i(Zctuple* t, Zlong value, Zlong index) {
  Zpar p;
  p.l = value;
  return SetPlain(t, Typed(p, Z_TYPE_INT), index);
}

Zerror F_set_d(Zctuple* t, double value, Zlong index) {
  Zpar p;
  p.d = value;
  return SetPlain(t, Typed(p, Z_TYPE_REAL), index);
}

Zerror F_set_h(Zctuple* t, Zphandle value, Zlong index) {
  Zpar p;
  p.h = value;
  return SetPlain(t, Typed(p, Z_TYPE_HANDLE), index);
}

Zlong F_get_i(const Zctuple* t, Zlong index) { return AsLong(ElemOrDefault(t, index)); }
double F_get_d(const Zctuple* t, Zlong index) { return AsDouble(ElemOrDefault(t, index)); }
const char* F_get_s(const Zctuple* t, Zlong index) { return AsString(ElemOrDefault(t, index)); }

Zerror F_init_i(Zctuple* t, Zlong value) {
  Zpar p;
  p.l = value;
  return InitOne(t, Typed(p, Z_TYPE_INT));
}

Zerror F_init_d(Zctuple* t, double value) {
  Zpar p;
  p.d = value;
  return InitOne(t, Typed(p, Z_TYPE_REAL));
}

Zerror F_init_s(Zctuple* t, const char* value) {
  Zpar p;
  p.s = const_cast<char*>(value);
  return InitOne(t, Typed(p, Z_TYPE_STRING));
}

Zerror F_init_h(Zctuple* t, Zphandle value) {
  Zpar p;
  p.h = value;
  return InitOne(t, Typed(p, Z_TYPE_HANDLE));
}

int F_get_type(const Zctuple* t, Zlong index) { return ElemOrDefault(t, index).type; }

Zerror ZctSetCPar(Zproc_handle ph, Zctuple* t, Zlong index, const Zcpar* value, int /*alloc_class*/) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (!value) return Z_ERR_WRONG_VALUE_BASE + 4;
  if (SetInPlace(t, index, *value)) return Z_MSG_TRUE;
  Zcpar v = *value;
  v.type = ElemTypeOf(v.type);
  return SetAt(ph, t, index, v);
}

Zerror ZctSetUndef(Zproc_handle ph, Zctuple* t, Zlong index, int /*alloc_class*/) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 2;
  return SetAt(ph, t, index, cpar_default);
}

Zlong ZctGetL(const Zctuple* t, Zlong index, int /*flags*/) { return AsLong(ElemOrDefault(t, index)); }
double ZctGetD(const Zctuple* t, Zlong index, int /*flags*/) { return AsDouble(ElemOrDefault(t, index)); }
const char* ZctGetS(const Zctuple* t, Zlong index, int /*flags*/) { return AsString(ElemOrDefault(t, index)); }

Zphandle ZctGetH(const Zctuple* t, Zlong index, int /*flags*/) {
  Zcpar e = ElemOrDefault(t, index);
  return e.type == Z_TYPE_HANDLE ? e.par.h : h_default;
}

Zcpar ZctGetCPar(const Zctuple* t, Zlong index) { return ElemOrDefault(t, index); }

Zerror ZReplaceElements(Zproc_handle ph, Zctuple* t, const Zctuple* indices, const Zctuple* values) {
  if (!t) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (!indices) return Z_ERR_WRONG_VALUE_BASE + 3;
  if (!values) return Z_ERR_WRONG_VALUE_BASE + 4;
  const Zlong ni = Length(indices), nv = Length(values);
  if (ni == 0) return Z_MSG_TRUE;
  if (nv != 1 && nv != ni) return Z_ERR_WRONG_COUNT_BASE + 3;
  std::vector<Zlong> at;
  try {
    at.resize(static_cast<size_t>(ni));
  } catch (const std::bad_alloc&) {
    return Z_ERR_NO_MEMORY;
  }
  for (Zlong k = 0; k < ni; ++k) {
    if (!AsIndex(ElemAt(indices, k), &at[k])) return Z_ERR_WRONG_TYPE_BASE + 2;
    if (at[k] < 0) return Z_ERR_INDEX_RANGE;
  }
  if (ni == 1) return SetAt(ph, t, at[0], ElemAt(values, 0));

  // Several writes: work on a copy so that a failure leaves `t` as it was.
  Zctuple work;
  ResetRecord(&work);
  Zerror err = Splice(ph, &work, 0, 0, Source::Of(t));
  if (err == Z_MSG_TRUE && Length(t) == 0) work.type = t->type;
  for (Zlong k = 0; k < ni && err == Z_MSG_TRUE; ++k)
    err = SetAt(ph, &work, at[k], ElemAt(values, nv == 1 ? 0 : k));
  if (err != Z_MSG_TRUE) {
    Clear(ph, &work);
    return err;
  }
  Clear(ph, t);
  *t = work;
  if (t->capacity == 0) t->elem = t;
  return Z_MSG_TRUE;
}

}  // extern "C"
