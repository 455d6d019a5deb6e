// Tuple storage inside the library: reading elements in any shape, owning
// strings and handle references, and the one splice routine through which
// every change of a tuple's length or element types goes.
//
// Shapes the library produces:
//   length 0 or 1, uniform   inline (capacity 0, elem = the tuple itself)
//   length >= 2, one type    Zpar[capacity], type 1, 2, 4 or 16
//   otherwise                Zcpar[capacity], type 8
// An inline tuple of type 8 or 0 with length 1 holds one undefined element.
// Only explicit conversion to mixed leaves a one-element tuple in an array.
#ifndef ZARVIK_SRC_TUPLE_INTERNAL_H
#define ZARVIK_SRC_TUPLE_INTERNAL_H

#include <zarvik/zerror.h>
#include <zarvik/ztuple.h>

namespace zarvik::tuple {

inline bool IsUniformType(int type) {
  return type == Z_TYPE_INT || type == Z_TYPE_REAL || type == Z_TYPE_STRING || type == Z_TYPE_HANDLE;
}
inline int ElemTypeOf(int type) { return IsUniformType(type) ? type : Z_TYPE_UNDEF; }

// A record whose capacity word marks "not produced" holds nothing.
inline Zlong Length(const Zctuple* t) { return t->capacity < 0 ? 0 : t->length; }
inline bool HasArray(const Zctuple* t) { return t->capacity > 0; }
inline bool IsMixedArray(const Zctuple* t) { return t->capacity > 0 && t->type == Z_TYPE_MIXED; }

// Element i (< length). Reads the inline value while the capacity is 0, so a
// record copied by value stays readable.
inline Zcpar ElemAt(const Zctuple* t, Zlong i) {
  if (t->capacity <= 0) return Zcpar{t->val, ElemTypeOf(t->type), 0};
  if (t->type == Z_TYPE_MIXED) {
    Zcpar rec = static_cast<const Zcpar*>(t->elem)[i];
    rec.type = ElemTypeOf(rec.type);
    rec.pad_ = 0;
    return rec;
  }
  return Zcpar{static_cast<const Zpar*>(t->elem)[i], ElemTypeOf(t->type), 0};
}

// Strings and handle references owned by elements.
Zerror DupString(Zproc_handle ph, const char* text, char** out);
void FreeString(Zproc_handle ph, char* text);
// Gives `e` its own string copy or handle reference.
Zerror Acquire(Zproc_handle ph, Zcpar* e);
void Release(Zproc_handle ph, const Zcpar& e);

// Elements to put into a tuple: `lead_undef` undefined elements followed by
// either values of one type (`par`, `par_type`) or typed records (`cpar`).
struct Source {
  Zlong lead_undef = 0;
  const Zpar* par = nullptr;
  int par_type = Z_TYPE_UNDEF;
  const Zcpar* cpar = nullptr;
  Zlong values = 0;

  Zlong Count() const { return lead_undef + values; }
  Zcpar At(Zlong k) const {
    if (k < lead_undef) return cpar_default;
    k -= lead_undef;
    if (par) return Zcpar{par[k], par_type, 0};
    Zcpar rec = cpar[k];
    rec.type = ElemTypeOf(rec.type);
    rec.pad_ = 0;
    return rec;
  }
  // Type that a tuple made only of these elements takes.
  int UniformType() const {
    if (lead_undef == 0 && par && IsUniformType(par_type)) return par_type;
    return Z_TYPE_MIXED;
  }
  // Whether copying the elements takes strings or references.
  bool Owns() const { return cpar != nullptr || par_type == Z_TYPE_STRING || par_type == Z_TYPE_HANDLE; }
  // Whether the values lie inside [begin, end).
  bool Overlaps(const void* begin, const void* end) const;

  static Source Values(const Zpar* values, int type, Zlong count) {
    Source s;
    s.par = values;
    s.par_type = type;
    s.values = count;
    return s;
  }
  static Source Records(const Zcpar* records, Zlong count) {
    Source s;
    s.cpar = records;
    s.values = count;
    return s;
  }
  static Source Undefined(Zlong count) {
    Source s;
    s.lead_undef = count;
    return s;
  }
  // One typed value: a uniform value where possible.
  static Source One(const Zcpar* value) {
    return IsUniformType(value->type) ? Values(&value->par, value->type, 1) : Records(value, 1);
  }
  // The elements of a tuple (borrowed; never reads elem while inline).
  static Source Of(const Zctuple* t);
};

// Replaces elements [pos, pos + del) of `t` by the elements of `src`
// (strings copied, handles referenced). The caller checks the range. On
// failure the tuple is left exactly as it was.
Zerror Splice(Zproc_handle ph, Zctuple* t, Zlong pos, Zlong del, const Source& src);

// Releases everything `t` owns and resets it to the empty tuple.
void Clear(Zproc_handle ph, Zctuple* t);
inline void ResetRecord(Zctuple* t) {
  t->val.l = 0;
  t->type = Z_TYPE_UNDEF;
  t->pad0_ = 0;
  t->length = 0;
  t->capacity = 0;
  t->storage = 0;
  t->pad1_ = 0;
  t->elem = t;
}

// A number stored into an array of its own type where there is room: the
// most frequent write by far (filling and appending). False: not that case.
inline bool SetInPlace(Zctuple* t, Zlong index, const Zcpar& value) {
  if ((value.type != Z_TYPE_INT && value.type != Z_TYPE_REAL) || value.type != t->type || index < 0 ||
      index > t->length || index >= t->capacity)
    return false;
  static_cast<Zpar*>(t->elem)[index] = value.par;
  if (index == t->length) t->length = index + 1;
  t->storage = 1;
  return true;
}

// Stores one element at `index`: replaces it below the length, appends at
// the length, and beyond it grows with undefined elements in between.
Zerror SetAt(Zproc_handle ph, Zctuple* t, Zlong index, const Zcpar& value);

}  // namespace zarvik::tuple

#endif
