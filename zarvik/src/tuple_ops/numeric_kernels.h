// Element-wise numeric operators: one template for one input and one for
// two, with tight loops over uniform integer and real tuples (no per-element
// type dispatch there) and a general path for mixed tuples.
//
// A unary operation type provides
//   kIntOut, kRealOut        result types for an integer / a real element
//   kReals                   whether reals are accepted at all
//   FromInt(Zlong, Zpar*)    false: the element's wrong value
//   FromReal(double, Zpar*)
// A binary operation type provides
//   kIntOut                  Z_TYPE_INT: two integers give Int(), else Real()
//   kReals                   whether reals are accepted at all
//   Int(Zlong, Zlong, Zlong*) -> bool   false: the second input's wrong value
//   Real(double, double) -> double
//   Other(a, b, Builder&) -> Zerror     any pair that is not two numbers
#ifndef ZARVIK_SRC_TUPLE_OPS_NUMERIC_KERNELS_H
#define ZARVIK_SRC_TUPLE_OPS_NUMERIC_KERNELS_H

#include "tuple_ops/tuple_op_kit.h"

namespace zarvik::tupleops {

// Visits the n result positions with the element indices of both inputs;
// one loop per stride combination so each can be vectorised.
template <class F>
inline void ForPairs(Zlong n, bool step_a, bool step_b, F f) {
  if (step_a && step_b) {
    for (Zlong i = 0; i < n; ++i) f(i, i, i);
  } else if (step_a) {
    for (Zlong i = 0; i < n; ++i) f(i, i, 0);
  } else if (step_b) {
    for (Zlong i = 0; i < n; ++i) f(i, 0, i);
  } else {
    for (Zlong i = 0; i < n; ++i) f(i, 0, 0);
  }
}

// The default for pairs that are not two numbers: the non-number is wrong.
inline Zerror NotNumbers(const Zcpar& a, const Zcpar& /*b*/, Builder& /*out*/) { return WrongType(IsNum(a) ? 1 : 0); }

template <class Op>
Zerror Unary(Ctx& ctx) {
  Operand a(ctx.in[0]);
  const Zlong n = a.n;
  if (n == 0) return kOk;
  if (a.Uniform(Z_TYPE_INT) || (Op::kReals && a.Uniform(Z_TYPE_REAL))) {
    const bool is_int = a.type == Z_TYPE_INT;
    Zpar* o = nullptr;
    Zerror err = OutArray(ctx, is_int ? Op::kIntOut : Op::kRealOut, n, &o);
    if (err != kOk) return err;
    bool ok = true;
    const Zpar* v = a.vals;
    if (is_int) {
      for (Zlong i = 0; i < n; ++i) ok &= Op::FromInt(v[i].l, &o[i]);
    } else {
      for (Zlong i = 0; i < n; ++i) ok &= Op::FromReal(v[i].d, &o[i]);
    }
    return ok ? kOk : WrongValue(0);
  }
  Builder out;
  out.Reserve(static_cast<size_t>(n));
  for (Zlong i = 0; i < n; ++i) {
    Zcpar e = a.At(i);
    Zcpar r{};
    if (e.type == Z_TYPE_INT) {
      if (!Op::FromInt(e.par.l, &r.par)) return WrongValue(0);
      r.type = Op::kIntOut;
    } else if (Op::kReals && e.type == Z_TYPE_REAL) {
      if (!Op::FromReal(e.par.d, &r.par)) return WrongValue(0);
      r.type = Op::kRealOut;
    } else {
      return WrongType(0);
    }
    out.Elem(r);
  }
  return out.Finish(ctx);
}

template <class Op>
Zerror Binary(Ctx& ctx) {
  Operand a(ctx.in[0]), b(ctx.in[1]);
  Zlong n = 0;
  if (Zerror err = Broadcast(a.n, b.n, &n); err != kOk || n == 0) return err;
  const bool sa = a.n > 1, sb = b.n > 1;
  const bool ai = a.Uniform(Z_TYPE_INT), bi = b.Uniform(Z_TYPE_INT);
  const bool ar = a.Uniform(Z_TYPE_REAL), br = b.Uniform(Z_TYPE_REAL);
  const Zpar* va = a.vals;
  const Zpar* vb = b.vals;
  Zpar* o = nullptr;
  if (ai && bi) {
    Zerror err = OutArray(ctx, Op::kIntOut, n, &o);
    if (err != kOk) return err;
    if constexpr (Op::kIntOut == Z_TYPE_INT) {
      bool ok = true;
      ForPairs(n, sa, sb, [&](Zlong i, Zlong j, Zlong k) { ok &= Op::Int(va[j].l, vb[k].l, &o[i].l); });
      return ok ? kOk : WrongValue(1);
    } else {
      ForPairs(n, sa, sb, [&](Zlong i, Zlong j, Zlong k) {
        o[i].d = Op::Real(static_cast<double>(va[j].l), static_cast<double>(vb[k].l));
      });
      return kOk;
    }
  }
  if ((ar || ai) && (br || bi)) {
    if (!Op::kReals) return WrongType(ar ? 0 : 1);
    Zerror err = OutArray(ctx, Z_TYPE_REAL, n, &o);
    if (err != kOk) return err;
    if (ar && br) {
      ForPairs(n, sa, sb, [&](Zlong i, Zlong j, Zlong k) { o[i].d = Op::Real(va[j].d, vb[k].d); });
    } else if (ar) {
      ForPairs(n, sa, sb,
               [&](Zlong i, Zlong j, Zlong k) { o[i].d = Op::Real(va[j].d, static_cast<double>(vb[k].l)); });
    } else {
      ForPairs(n, sa, sb,
               [&](Zlong i, Zlong j, Zlong k) { o[i].d = Op::Real(static_cast<double>(va[j].l), vb[k].d); });
    }
    return kOk;
  }
  Builder out;
  out.Reserve(static_cast<size_t>(n));
  for (Zlong i = 0; i < n; ++i) {
    Zcpar x = a.At(sa ? i : 0), y = b.At(sb ? i : 0);
    if (x.type == Z_TYPE_INT && y.type == Z_TYPE_INT) {
      if constexpr (Op::kIntOut == Z_TYPE_INT) {
        Zlong r = 0;
        if (!Op::Int(x.par.l, y.par.l, &r)) return WrongValue(1);
        out.Int(r);
      } else {
        out.Real(Op::Real(static_cast<double>(x.par.l), static_cast<double>(y.par.l)));
      }
    } else if (IsNum(x) && IsNum(y)) {
      if (!Op::kReals) return WrongType(x.type == Z_TYPE_REAL ? 0 : 1);
      out.Real(Op::Real(AsReal(x), AsReal(y)));
    } else if (Zerror err = Op::Other(x, y, out); err != kOk) {
      return err;
    }
  }
  return out.Finish(ctx);
}

}  // namespace zarvik::tupleops

#endif
