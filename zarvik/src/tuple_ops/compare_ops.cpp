// Comparisons and logic: whole-tuple equality and ordering, element-wise
// comparisons, and not/and/or/xor over integers.
#include "tuple_ops/numeric_kernels.h"

#include <zarvik/ztuple_ops.h>

#include <algorithm>
#include <cstring>

namespace zarvik::tupleops {
namespace {

bool TuplesEqual(const Operand& a, const Operand& b) {
  if (a.n != b.n) return false;
  for (Zlong i = 0; i < a.n; ++i)
    if (!ElemEqual(a.At(i), b.At(i))) return false;
  return true;
}

Zerror Equal(Ctx& c) { return OutInt(c, TuplesEqual(Operand(c.in[0]), Operand(c.in[1])) ? 1 : 0); }
Zerror NotEqual(Ctx& c) { return OutInt(c, TuplesEqual(Operand(c.in[0]), Operand(c.in[1])) ? 0 : 1); }

// Orders two elements that can be ordered: -1, 0, 1, 2 (a NaN), or the
// wrong type of the input whose element cannot take part.
Zerror OrderPair(const Zcpar& x, const Zcpar& y, int* cmp) {
  if (IsNum(x) && IsNum(y)) {
    *cmp = CompareNum(x, y);
  } else if (x.type == Z_TYPE_STRING && y.type == Z_TYPE_STRING) {
    int s = std::strcmp(StrOf(x), StrOf(y));
    *cmp = s < 0 ? -1 : s > 0 ? 1 : 0;
  } else {
    return WrongType(IsNum(x) || x.type == Z_TYPE_STRING ? 1 : 0);
  }
  return kOk;
}

// Lexicographic order of whole tuples; a proper prefix is smaller.
Zerror CompareTuples(Ctx& c, int* cmp) {
  Operand a(c.in[0]), b(c.in[1]);
  for (Zlong i = 0; i < std::min(a.n, b.n); ++i) {
    Zcpar x = a.At(i), y = b.At(i);
    if (x.type == Z_TYPE_UNDEF && y.type == Z_TYPE_UNDEF) continue;
    if (Zerror err = OrderPair(x, y, cmp); err != kOk) return err;
    if (*cmp != 0) return kOk;
  }
  *cmp = a.n < b.n ? -1 : a.n > b.n ? 1 : 0;
  return kOk;
}

template <bool kLess, bool kEqual, bool kGreater>
Zerror WholeCompare(Ctx& c) {
  int cmp = 0;
  if (Zerror err = CompareTuples(c, &cmp); err != kOk) return err;
  bool r = (cmp == -1 && kLess) || (cmp == 0 && kEqual) || (cmp == 1 && kGreater);
  return OutInt(c, r ? 1 : 0);
}

// Element-wise comparison into an integer array.
template <class Test>
Zerror ElemCompare(Ctx& c, Test test) {
  Operand a(c.in[0]), b(c.in[1]);
  Zlong n = 0;
  if (Zerror err = Broadcast(a.n, b.n, &n); err != kOk || n == 0) return err;
  Zpar* o = nullptr;
  if (Zerror err = OutArray(c, Z_TYPE_INT, n, &o); err != kOk) return err;
  const bool sa = a.n > 1, sb = b.n > 1;
  for (Zlong i = 0; i < n; ++i) {
    Zlong r = 0;
    if (Zerror err = test(a.At(sa ? i : 0), b.At(sb ? i : 0), &r); err != kOk) return err;
    o[i].l = r;
  }
  return kOk;
}

template <bool kLess, bool kEqual, bool kGreater>
Zerror ElemOrder(Ctx& c) {
  return ElemCompare(c, [](const Zcpar& x, const Zcpar& y, Zlong* r) {
    int cmp = 0;
    if (Zerror err = OrderPair(x, y, &cmp); err != kOk) return err;
    *r = (cmp == -1 && kLess) || (cmp == 0 && kEqual) || (cmp == 1 && kGreater);
    return kOk;
  });
}

Zerror EqualElem(Ctx& c) {
  return ElemCompare(c, [](const Zcpar& x, const Zcpar& y, Zlong* r) {
    *r = ElemEqual(x, y);
    return kOk;
  });
}
Zerror NotEqualElem(Ctx& c) {
  return ElemCompare(c, [](const Zcpar& x, const Zcpar& y, Zlong* r) {
    *r = !ElemEqual(x, y);
    return kOk;
  });
}

// Logic over integers (non-zero is true).
template <class F>
Zerror Logic2(Ctx& c, F f) {
  return ElemCompare(c, [f](const Zcpar& x, const Zcpar& y, Zlong* r) {
    if (x.type != Z_TYPE_INT) return WrongType(0);
    if (y.type != Z_TYPE_INT) return WrongType(1);
    *r = f(x.par.l != 0, y.par.l != 0) ? 1 : 0;
    return kOk;
  });
}

Zerror And(Ctx& c) { return Logic2(c, [](bool x, bool y) { return x && y; }); }
Zerror Or(Ctx& c) { return Logic2(c, [](bool x, bool y) { return x || y; }); }
Zerror Xor(Ctx& c) { return Logic2(c, [](bool x, bool y) { return x != y; }); }

struct NotOp {
  static constexpr int kIntOut = Z_TYPE_INT, kRealOut = Z_TYPE_INT;
  static constexpr bool kReals = false;
  static bool FromInt(Zlong x, Zpar* r) {
    r->l = x == 0 ? 1 : 0;
    return true;
  }
  static bool FromReal(double, Zpar*) { return false; }
};
Zerror Not(Ctx& c) { return Unary<NotOp>(c); }

Zerror Greater(Ctx& c) { return WholeCompare<false, false, true>(c); }
Zerror Less(Ctx& c) { return WholeCompare<true, false, false>(c); }
Zerror GreaterEqual(Ctx& c) { return WholeCompare<false, true, true>(c); }
Zerror LessEqual(Ctx& c) { return WholeCompare<true, true, false>(c); }
Zerror GreaterElem(Ctx& c) { return ElemOrder<false, false, true>(c); }
Zerror LessElem(Ctx& c) { return ElemOrder<true, false, false>(c); }
Zerror GreaterEqualElem(Ctx& c) { return ElemOrder<false, true, true>(c); }
Zerror LessEqualElem(Ctx& c) { return ElemOrder<true, true, false>(c); }

const bool g_registered = RegisterTupleOps(
    "Comparison and Logic",
    {
        ZT_OP(equal, Equal, "Test whether two tuples are equal.", "T1:any,T2:any", "Equal:integer"),
        ZT_OP(not_equal, NotEqual, "Test whether two tuples are not equal.", "T1:any,T2:any", "Nequal:integer"),
        ZT_OP(greater, Greater, "Test whether a tuple is greater than another.", "T1:any,T2:any", "Greater:integer"),
        ZT_OP(less, Less, "Test whether a tuple is less than another.", "T1:any,T2:any", "Less:integer"),
        ZT_OP(greater_equal, GreaterEqual, "Test whether a tuple is greater than or equal to another.",
              "T1:any,T2:any", "Greatereq:integer"),
        ZT_OP(less_equal, LessEqual, "Test whether a tuple is less than or equal to another.", "T1:any,T2:any",
              "Lesseq:integer"),
        ZT_OP(equal_elem, EqualElem, "Test element by element whether two tuples are equal.", "T1:any,T2:any",
              "Equal:integer"),
        ZT_OP(not_equal_elem, NotEqualElem, "Test element by element whether two tuples are not equal.",
              "T1:any,T2:any", "Nequal:integer"),
        ZT_OP(greater_elem, GreaterElem, "Test element by element whether a tuple is greater than another.",
              "T1:any,T2:any", "Greater:integer"),
        ZT_OP(less_elem, LessElem, "Test element by element whether a tuple is less than another.",
              "T1:any,T2:any", "Less:integer"),
        ZT_OP(greater_equal_elem, GreaterEqualElem,
              "Test element by element whether a tuple is greater than or equal to another.", "T1:any,T2:any",
              "Greatereq:integer"),
        ZT_OP(less_equal_elem, LessEqualElem,
              "Test element by element whether a tuple is less than or equal to another.", "T1:any,T2:any",
              "Lesseq:integer"),
        ZT_OP(not, Not, "Logical negation of a tuple.", "T:integer", "Not:integer"),
        ZT_OP(and, And, "Logical AND of two tuples.", "T1:integer,T2:integer", "And:integer"),
        ZT_OP(or, Or, "Logical OR of two tuples.", "T1:integer,T2:integer", "Or:integer"),
        ZT_OP(xor, Xor, "Logical exclusive OR of two tuples.", "T1:integer,T2:integer", "Xor:integer"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP2(equal, Equal)
ZT_WRAP2(not_equal, NotEqual)
ZT_WRAP2(greater, Greater)
ZT_WRAP2(less, Less)
ZT_WRAP2(greater_equal, GreaterEqual)
ZT_WRAP2(less_equal, LessEqual)
ZT_WRAP2(equal_elem, EqualElem)
ZT_WRAP2(not_equal_elem, NotEqualElem)
ZT_WRAP2(greater_elem, GreaterElem)
ZT_WRAP2(less_elem, LessElem)
ZT_WRAP2(greater_equal_elem, GreaterEqualElem)
ZT_WRAP2(less_equal_elem, LessEqualElem)
ZT_WRAP1(not, Not)
ZT_WRAP2(and, And)
ZT_WRAP2(or, Or)
ZT_WRAP2(xor, Xor)
