//===- ZenJitRtElement.h - First element of a run-time tuple ----*- C++ -*-===//
//
// The loop helpers and fast paths read and write single numbers straight in
// the record. A one-element record normally keeps its value inline; records
// with an element array (mixed pairs or plain 8-byte values) are read by
// their shape so that every tuple the library makes is understood.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_JIT_RUNTIME_ZENJITRTELEMENT_H
#define ZENGINE_JIT_RUNTIME_ZENJITRTELEMENT_H

#include <zarvik/ztuple.h>

inline Zcpar ZenJitRtFirst(const Zctuple *t) {
  if (t->capacity <= 0 || t->elem == t)
    return Zcpar{t->val, t->type, 0};
  if (t->type == Z_TYPE_MIXED)
    return static_cast<const Zcpar *>(t->elem)[0];
  return Zcpar{static_cast<const Zpar *>(t->elem)[0], t->type, 0};
}

inline bool ZenJitRtIsNumber(int32_t type) {
  return type == Z_TYPE_INT || type == Z_TYPE_REAL;
}

inline double ZenJitRtAsReal(const Zcpar &p) {
  return p.type == Z_TYPE_INT ? static_cast<double>(p.par.l) : p.par.d;
}

/// Stores an integer as element 0 of a one-element tuple.
inline void ZenJitRtSetFirstL(Zctuple *t, Zlong value) {
  if (t->capacity <= 0 || t->elem == t) {
    t->val.l = value;
    t->type = Z_TYPE_INT;
  } else {
    ZLISetL(t, 0, value);
  }
}

/// Stores a real as element 0 of a one-element tuple.
inline void ZenJitRtSetFirstD(Zctuple *t, double value) {
  if (t->capacity <= 0 || t->elem == t) {
    t->val.d = value;
    t->type = Z_TYPE_REAL;
  } else {
    ZLISetD(t, 0, value);
  }
}

#endif
