//===- ZenJitRtFastPath.cpp - Single-number arithmetic of compiled code ---===//
//
// The inner loop of compiled arithmetic: operands that are one integer or
// real are computed here; anything else (and any value outside an
// operation's domain) is declined with status 5 so the library operator
// decides, with its proper error. No locks, no exceptions, no strings, and
// domain checks come before the allocation of the result. Integer
// arithmetic wraps around (done in unsigned to stay defined).
//
//===----------------------------------------------------------------------===//

#include "jit/runtime/ZenJitRuntime.h"

#include "jit/runtime/ZenJitRtElement.h"

#include <zarvik/zproc.h>

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

constexpr double Pi = 3.141592653589793;
constexpr Zlong MinLong = std::numeric_limits<Zlong>::min();
constexpr Zlong MaxLong = std::numeric_limits<Zlong>::max();

Zlong Wrap(uint64_t v) { return static_cast<Zlong>(v); }
uint64_t U(Zlong v) { return static_cast<uint64_t>(v); }

bool IsWhole(double x) { return std::isfinite(x) && std::floor(x) == x; }

// Result of one number: stored into a fresh one-element tuple.
struct Result {
  bool isInt = false;
  Zlong l = 0;
  double d = 0.0;
  static Result Int(Zlong v) { return Result{true, v, 0.0}; }
  static Result Real(double v) { return Result{false, 0, v}; }
};

void Store(ZenJitEngineContext *ctx, const Result &r, Zctuple **slot,
           int32_t *status) {
  if (ZenJitRtAllocate(ctx, 1, slot) != Z_MSG_TRUE)
    return;
  if (r.isInt)
    ZenJitRtSetFirstL(*slot, r.l);
  else
    ZenJitRtSetFirstD(*slot, r.d);
  *status = Z_MSG_TRUE;
}

void StoreEmpty(ZenJitEngineContext *ctx, Zctuple **slot, int32_t *status) {
  if (ZenJitRtAllocate(ctx, 0, slot) == Z_MSG_TRUE)
    *status = Z_MSG_TRUE;
}

Zlong RealToInt(double x) {
  if (std::isnan(x) || x < -9223372036854775808.0)
    return MinLong;
  if (x > 9223372036854774784.0)
    return MaxLong;
  return static_cast<Zlong>(x);
}

// Unary operation on one number; false: not handled.
bool Unary(int32_t code, const Zcpar &p, Result &r) {
  const bool isInt = p.type == Z_TYPE_INT;
  const Zlong i = p.par.l;
  const double x = ZenJitRtAsReal(p);
  switch (code) {
  case 0: r = isInt ? Result::Int(Wrap(0 - U(i))) : Result::Real(-x); return true;
  case 1: r = isInt ? Result::Int(i < 0 ? Wrap(0 - U(i)) : i) : Result::Real(std::fabs(x)); return true;
  case 2: if (x < 0) return false; r = Result::Real(std::sqrt(x)); return true;
  case 3: r = Result::Real(std::cbrt(x)); return true;
  case 4: r = Result::Real(std::fabs(x)); return true;
  case 5: r = Result::Real(std::sin(x)); return true;
  case 6: r = Result::Real(std::cos(x)); return true;
  case 7: r = Result::Real(std::tan(x)); return true;
  case 8:
  case 9:
    if (!(x >= -1.0 && x <= 1.0)) return false;
    r = Result::Real(code == 8 ? std::asin(x) : std::acos(x));
    return true;
  case 10: r = Result::Real(std::atan(x)); return true;
  case 11: r = Result::Real(x * 180.0 / Pi); return true;
  case 12: r = Result::Real(x * Pi / 180.0); return true;
  case 13: r = Result::Real(std::sinh(x)); return true;
  case 14: r = Result::Real(std::cosh(x)); return true;
  case 15: r = Result::Real(std::tanh(x)); return true;
  case 16: r = Result::Real(std::asinh(x)); return true;
  case 17: if (x < 1.0) return false; r = Result::Real(std::acosh(x)); return true;
  case 18:
    if (isInt ? i != 0 : (x <= -1.0 || x >= 1.0)) return false;
    r = Result::Real(std::atanh(x));
    return true;
  case 19: r = Result::Real(std::exp(x)); return true;
  case 20: r = Result::Real(std::exp2(x)); return true;
  case 21: r = Result::Real(std::pow(10.0, x)); return true;
  case 22:
  case 23:
  case 24:
    if (isInt ? i < 1 : x <= 0.0) return false;
    r = Result::Real(code == 22 ? std::log(x) : code == 23 ? std::log2(x) : std::log10(x));
    return true;
  case 25:
  case 26:
    if (isInt ? i < 1 : (x <= 0.0 && IsWhole(x))) return false;
    r = Result::Real(code == 25 ? std::tgamma(x) : std::lgamma(x));
    return true;
  case 27: r = Result::Real(std::erf(x)); return true;
  case 28: r = Result::Real(std::erfc(x)); return true;
  case 29: r = Result::Real(std::floor(x)); return true;
  case 30: r = Result::Real(std::ceil(x)); return true;
  case 31: r = Result::Real(x); return true;
  case 32: r = Result::Int(isInt ? i : RealToInt(x)); return true;
  case 33:
    if (isInt) r = Result::Int(i > 0 ? 1 : i < 0 ? -1 : 0);
    else r = Result::Int(x == 0.0 ? 0 : x > 0.0 ? 1 : -1);
    return true;
  case 34: if (!isInt) return false; r = Result::Int(~i); return true;
  default: return false;
  }
}

bool Binary(int32_t code, const Zcpar &a, const Zcpar &b, Result &r) {
  const bool ints = a.type == Z_TYPE_INT && b.type == Z_TYPE_INT;
  const Zlong i = a.par.l, j = b.par.l;
  const double x = ZenJitRtAsReal(a), y = ZenJitRtAsReal(b);
  switch (code) {
  case 0: r = ints ? Result::Int(Wrap(U(i) + U(j))) : Result::Real(x + y); return true;
  case 1: r = ints ? Result::Int(Wrap(U(i) - U(j))) : Result::Real(x - y); return true;
  case 2: r = ints ? Result::Int(Wrap(U(i) * U(j))) : Result::Real(x * y); return true;
  case 3:
    if (b.type == Z_TYPE_INT ? j == 0 : y == 0.0) return false;
    if (ints) {
      // The quotient of the smallest integer by -1 does not fit: the
      // library decides.
      if (i == MinLong && j == -1) return false;
      r = Result::Int(i / j);
    } else {
      r = Result::Real(x / y);
    }
    return true;
  case 4: r = Result::Real(Zatan2(x, y)); return true;
  case 5:
    if (!ints || j == 0 || (i == MinLong && j == -1)) return false;
    r = Result::Int(i % j);
    return true;
  case 6: if (b.type == Z_TYPE_INT ? j == 0 : y == 0.0) return false; r = Result::Real(std::fmod(x, y)); return true;
  case 7: r = Result::Real(std::hypot(x, y)); return true;
  case 8: if (!ints) return false; r = Result::Int(Wrap(U(i) << (j & 63))); return true;
  case 9: if (!ints) return false; r = Result::Int(i >> (j & 63)); return true;
  case 10: if (!ints) return false; r = Result::Int(i & j); return true;
  case 11: if (!ints) return false; r = Result::Int(i | j); return true;
  case 12: if (!ints) return false; r = Result::Int(i ^ j); return true;
  case 13:
    if (ints) r = Result::Int(j < i ? j : i);
    else r = Result::Real(y < x ? y : x);
    return true;
  case 14:
    if (ints) r = Result::Int(i > j ? i : j);
    else r = Result::Real(x > y ? x : y);
    return true;
  default: return false;
  }
}

bool Compare(int32_t code, const Zcpar &a, const Zcpar &b) {
  const bool ints = a.type == Z_TYPE_INT && b.type == Z_TYPE_INT;
  const Zlong i = a.par.l, j = b.par.l;
  const double x = ZenJitRtAsReal(a), y = ZenJitRtAsReal(b);
  switch (code) {
  case 0: return ints ? i == j : x == y;
  case 1: return ints ? i != j : !(x == y);
  case 2: return ints ? i > j : x > y;
  case 3: return ints ? i >= j : x >= y;
  case 4: return ints ? i < j : x < y;
  case 5: return ints ? i <= j : x <= y;
  case 6: return i != 0 && j != 0;
  case 7: return i != 0 || j != 0;
  default: return (i != 0) != (j != 0);
  }
}

bool IsSingleNumber(const Zctuple *t, Zcpar &value) {
  if (t->length != 1)
    return false;
  value = ZenJitRtFirst(t);
  return ZenJitRtIsNumber(value.type);
}

} // namespace

void ZenJitRtCallTupleUnary(ZenJitEngineContext *ctx, int32_t code, Zctuple *operand,
                            Zctuple **slot, int32_t *status) {
  *status = ZenJitRtNotHandled;
  if (!operand || !slot)
    return;
  if (code == 36) {
    Store(ctx, Result::Int(operand->length), slot, status);
    return;
  }
  if (code == 35) {
    if (operand->length != 1)
      return;
    const Zcpar p = ZenJitRtFirst(operand);
    if (p.type == Z_TYPE_INT)
      Store(ctx, Result::Int(p.par.l == 0 ? 1 : 0), slot, status);
    return;
  }
  if (operand->length == 0) {
    StoreEmpty(ctx, slot, status);
    return;
  }
  Zcpar p;
  if (!IsSingleNumber(operand, p))
    return;
  if (static_cast<uint32_t>(code) > 35) {
    std::printf("JIT internal error @ IF__CallTupleUnary(): %d\n", code);
    return;
  }
  Result r;
  if (Unary(code, p, r))
    Store(ctx, r, slot, status);
}

void ZenJitRtCallTupleBinary(ZenJitEngineContext *ctx, int32_t code, Zctuple *a,
                             Zctuple *b, Zctuple **slot, int32_t *status) {
  *status = ZenJitRtNotHandled;
  if (!a || !b || !slot)
    return;
  if (a->length == 0 || b->length == 0) {
    StoreEmpty(ctx, slot, status);
    return;
  }
  Zcpar x, y;
  if (!IsSingleNumber(a, x) || !IsSingleNumber(b, y))
    return;
  if (static_cast<uint32_t>(code) > 14) {
    std::printf("JIT internal error @ IF__CallTupleBinary(): %d\n", code);
    return;
  }
  Result r;
  if (Binary(code, x, y, r))
    Store(ctx, r, slot, status);
}

void ZenJitRtCallTupleCompare(ZenJitEngineContext *ctx, int32_t code, Zctuple *a,
                              Zctuple *b, Zctuple **slot, int32_t *status) {
  *status = ZenJitRtNotHandled;
  if (!a || !b || !slot)
    return;
  Zcpar x, y;
  if (!IsSingleNumber(a, x) || !IsSingleNumber(b, y))
    return;
  if (static_cast<uint32_t>(code) > 8) {
    std::printf("JIT internal error @ IF__CallTupleCompare(): %d\n", code);
    return;
  }
  if (code >= 6 && (x.type != Z_TYPE_INT || y.type != Z_TYPE_INT))
    return;
  Store(ctx, Result::Int(Compare(code, x, y) ? 1 : 0), slot, status);
}

int ZenJitRtErrCase(Zctuple *switchValue, Zctuple *caseValue) {
  if (switchValue->length != 1)
    return 1401;
  if (caseValue->length != 1)
    return 1402;
  if (ZenJitRtFirst(switchValue).type != Z_TYPE_INT)
    return 1201;
  if (ZenJitRtFirst(caseValue).type != Z_TYPE_INT)
    return 1202;
  return Z_MSG_TRUE;
}
