// Arithmetic: add, sub, mult, div, mod, neg, abs, cumul. Integer arithmetic
// is done in uint64 so that overflow wraps around instead of being undefined.
#include "tuple_ops/numeric_kernels.h"

#include <zarvik/ztuple_ops.h>

#include <cmath>
#include <limits>

namespace zarvik::tupleops {
namespace {

constexpr Zlong kMinInt = std::numeric_limits<Zlong>::min();

inline Zlong Wrap(uint64_t u) { return static_cast<Zlong>(u); }

struct AddOp {
  static constexpr int kIntOut = Z_TYPE_INT;
  static constexpr bool kReals = true;
  static bool Int(Zlong a, Zlong b, Zlong* r) {
    *r = Wrap(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
    return true;
  }
  static double Real(double a, double b) { return a + b; }
  // A string with a string or a number concatenates.
  static Zerror Other(const Zcpar& a, const Zcpar& b, Builder& out) {
    const bool as = a.type == Z_TYPE_STRING, bs = b.type == Z_TYPE_STRING;
    if (!(as || IsNum(a))) return WrongType(0);
    if (!(bs || IsNum(b))) return WrongType(1);
    std::string s;
    if (as)
      s = StrOf(a);
    else
      AppendNumberText(a, &s);
    if (bs)
      s += StrOf(b);
    else
      AppendNumberText(b, &s);
    out.Str(std::move(s));
    return kOk;
  }
};

struct SubOp {
  static constexpr int kIntOut = Z_TYPE_INT;
  static constexpr bool kReals = true;
  static bool Int(Zlong a, Zlong b, Zlong* r) {
    *r = Wrap(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
    return true;
  }
  static double Real(double a, double b) { return a - b; }
  static constexpr auto Other = NotNumbers;
};

struct MultOp {
  static constexpr int kIntOut = Z_TYPE_INT;
  static constexpr bool kReals = true;
  static bool Int(Zlong a, Zlong b, Zlong* r) {
    *r = Wrap(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
    return true;
  }
  static double Real(double a, double b) { return a * b; }
  static constexpr auto Other = NotNumbers;
};

struct DivOp {
  static constexpr int kIntOut = Z_TYPE_INT;
  static constexpr bool kReals = true;
  static bool Int(Zlong a, Zlong b, Zlong* r) {
    if (b == 0) return false;
    // The one overflowing quotient wraps like the other operations.
    *r = b == -1 ? Wrap(0 - static_cast<uint64_t>(a)) : a / b;
    return true;
  }
  static double Real(double a, double b) { return a / b; }
  static constexpr auto Other = NotNumbers;
};

struct ModOp {
  static constexpr int kIntOut = Z_TYPE_INT;
  static constexpr bool kReals = false;
  static bool Int(Zlong a, Zlong b, Zlong* r) {
    if (b == 0) return false;
    *r = b == -1 ? 0 : a % b;
    return true;
  }
  static double Real(double a, double b) { return std::fmod(a, b); }
  static constexpr auto Other = NotNumbers;
};

struct NegOp {
  static constexpr int kIntOut = Z_TYPE_INT, kRealOut = Z_TYPE_REAL;
  static constexpr bool kReals = true;
  static bool FromInt(Zlong x, Zpar* r) {
    r->l = Wrap(0 - static_cast<uint64_t>(x));
    return true;
  }
  static bool FromReal(double x, Zpar* r) {
    r->d = -x;
    return true;
  }
};

struct AbsOp {
  static constexpr int kIntOut = Z_TYPE_INT, kRealOut = Z_TYPE_REAL;
  static constexpr bool kReals = true;
  static bool FromInt(Zlong x, Zpar* r) {
    r->l = x < 0 ? Wrap(0 - static_cast<uint64_t>(x)) : x;
    return true;
  }
  static bool FromReal(double x, Zpar* r) {
    r->d = std::fabs(x);
    return true;
  }
};

Zerror Add(Ctx& c) { return Binary<AddOp>(c); }
Zerror Sub(Ctx& c) { return Binary<SubOp>(c); }
Zerror Mult(Ctx& c) { return Binary<MultOp>(c); }
Zerror Div(Ctx& c) { return Binary<DivOp>(c); }
Zerror Mod(Ctx& c) { return Binary<ModOp>(c); }
Zerror Neg(Ctx& c) { return Unary<NegOp>(c); }
Zerror Abs(Ctx& c) { return Unary<AbsOp>(c); }

// Running sums: integers while only integers were seen, reals from the first
// real on.
Zerror Cumul(Ctx& c) {
  Operand a(c.in[0]);
  Builder out;
  out.Reserve(static_cast<size_t>(a.n));
  bool real = false;
  Zlong li = 0;
  double ld = 0;
  for (Zlong i = 0; i < a.n; ++i) {
    Zcpar e = a.At(i);
    if (e.type == Z_TYPE_INT && !real) {
      li = Wrap(static_cast<uint64_t>(li) + static_cast<uint64_t>(e.par.l));
      out.Int(li);
    } else if (IsNum(e)) {
      if (!real) ld = static_cast<double>(li);
      real = true;
      ld += AsReal(e);
      out.Real(ld);
    } else {
      return WrongType(0);
    }
  }
  return out.Finish(c);
}

const bool g_registered = RegisterTupleOps(
    "Arithmetic",
    {
        ZT_OP(add, Add, "Add two tuples element by element; strings are concatenated.", "S1:number,S2:number",
              "Sum:number"),
        ZT_OP(sub, Sub, "Subtract two tuples element by element.", "D1:number,D2:number", "Diff:number"),
        ZT_OP(mult, Mult, "Multiply two tuples element by element.", "P1:number,P2:number", "Prod:number"),
        ZT_OP(div, Div, "Divide two tuples element by element.", "Q1:number,Q2:number", "Quot:number"),
        ZT_OP(mod, Mod, "Remainder of the integer division of two tuples.", "T1:integer,T2:integer",
              "Mod:integer"),
        ZT_OP(neg, Neg, "Negate a tuple.", "T:number", "Neg:number"),
        ZT_OP(abs, Abs, "Absolute value of a tuple.", "T:number", "Abs:number"),
        ZT_OP(cumul, Cumul, "Cumulative sums of a tuple.", "Tuple:number", "Cumul:number"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP2(add, Add)
ZT_WRAP2(sub, Sub)
ZT_WRAP2(mult, Mult)
ZT_WRAP2(div, Div)
ZT_WRAP2(mod, Mod)
ZT_WRAP1(neg, Neg)
ZT_WRAP1(abs, Abs)
ZT_WRAP1(cumul, Cumul)
