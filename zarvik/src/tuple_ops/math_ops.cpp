// Mathematical functions: the real-valued functions of one argument, the
// conversions real/int/round/sgn, and atan2, pow, ldexp, fmod, hypot, min2,
// max2.
#include "tuple_ops/numeric_kernels.h"

#include <zarvik/ztuple_ops.h>

#include <cmath>
#include <cstring>

namespace zarvik::tupleops {
namespace {

constexpr double kPi = 3.14159265358979323846;

// A function of one real: integers are converted first.
template <double (*F)(double)>
struct RealFn {
  static constexpr int kIntOut = Z_TYPE_REAL, kRealOut = Z_TYPE_REAL;
  static constexpr bool kReals = true;
  static bool FromInt(Zlong x, Zpar* r) {
    r->d = F(static_cast<double>(x));
    return true;
  }
  static bool FromReal(double x, Zpar* r) {
    r->d = F(x);
    return true;
  }
};

double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double Asin(double x) { return std::asin(x); }
double Acos(double x) { return std::acos(x); }
double Atan(double x) { return std::atan(x); }
double Sinh(double x) { return std::sinh(x); }
double Cosh(double x) { return std::cosh(x); }
double Tanh(double x) { return std::tanh(x); }
double Asinh(double x) { return std::asinh(x); }
double Acosh(double x) { return std::acosh(x); }
double Atanh(double x) { return std::atanh(x); }
double Exp(double x) { return std::exp(x); }
double Exp2(double x) { return std::exp2(x); }
double Exp10(double x) { return std::pow(10.0, x); }
double Log(double x) { return std::log(x); }
double Log2(double x) { return std::log2(x); }
double Log10(double x) { return std::log10(x); }
double Tgamma(double x) { return std::tgamma(x); }
// lgamma writes the global signgam; the reentrant form keeps threads apart.
double Lgamma(double x) {
  int sign = 0;
  return lgamma_r(x, &sign);
}
double Erf(double x) { return std::erf(x); }
double Erfc(double x) { return std::erfc(x); }
double Sqrt(double x) { return std::sqrt(x); }
double Cbrt(double x) { return std::cbrt(x); }
double Deg(double x) { return x * (180.0 / kPi); }
double Rad(double x) { return x * (kPi / 180.0); }
double Same(double x) { return x; }
double Fabs(double x) { return std::fabs(x); }
double Ceil(double x) { return std::ceil(x); }
double Floor(double x) { return std::floor(x); }

// A real that is integral, finite and inside the integer range.
bool FitsInt(double t, Zlong* r) {
  if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) return false;
  *r = static_cast<Zlong>(t);
  return true;
}

struct IntOp {
  static constexpr int kIntOut = Z_TYPE_INT, kRealOut = Z_TYPE_INT;
  static constexpr bool kReals = true;
  static bool FromInt(Zlong x, Zpar* r) {
    r->l = x;
    return true;
  }
  static bool FromReal(double x, Zpar* r) { return FitsInt(std::trunc(x), &r->l); }
};

struct RoundOp : IntOp {
  static bool FromReal(double x, Zpar* r) { return FitsInt(std::round(x), &r->l); }
};

struct SgnOp {
  static constexpr int kIntOut = Z_TYPE_INT, kRealOut = Z_TYPE_INT;
  static constexpr bool kReals = true;
  static bool FromInt(Zlong x, Zpar* r) {
    r->l = (x > 0) - (x < 0);
    return true;
  }
  static bool FromReal(double x, Zpar* r) {
    r->l = (x > 0) - (x < 0);
    return true;
  }
};

template <double (*F)(double, double)>
struct RealFn2 {
  static constexpr int kIntOut = Z_TYPE_REAL;
  static constexpr bool kReals = true;
  static double Real(double a, double b) { return F(a, b); }
  static constexpr auto Other = NotNumbers;
};

double Atan2(double a, double b) { return std::atan2(a, b); }
double Hypot(double a, double b) { return std::hypot(a, b); }
double Fmod(double a, double b) { return std::fmod(a, b); }
// The exponent counts by its integral part.
double Ldexp(double a, double b) {
  double e = std::trunc(b);
  if (std::isnan(e)) return std::nan("");
  e = std::fmax(-100000.0, std::fmin(100000.0, e));
  return std::ldexp(a, static_cast<int>(e));
}

struct PowOp {
  static constexpr int kIntOut = Z_TYPE_INT;
  static constexpr bool kReals = true;
  static bool Int(Zlong base, Zlong exp, Zlong* r) {
    if (exp < 0) {
      // 1 / base^|exp| truncated toward zero.
      if (base == 0) return false;
      if (base == 1) *r = 1;
      else if (base == -1) *r = (exp % 2 == 0) ? 1 : -1;
      else *r = 0;
      return true;
    }
    uint64_t result = 1, b = static_cast<uint64_t>(base);
    for (uint64_t e = static_cast<uint64_t>(exp); e; e >>= 1) {
      if (e & 1) result *= b;
      b *= b;
    }
    *r = static_cast<Zlong>(result);
    return true;
  }
  static double Real(double a, double b) { return std::pow(a, b); }
  static constexpr auto Other = NotNumbers;
};

// min2/max2 return one of the two elements unchanged; a NaN wins.
template <bool kMax>
Zerror MinMax2(Ctx& c) {
  Operand a(c.in[0]), b(c.in[1]);
  Zlong n = 0;
  if (Zerror err = Broadcast(a.n, b.n, &n); err != kOk) return err;
  Builder out;
  out.Reserve(static_cast<size_t>(n));
  for (Zlong i = 0; i < n; ++i) {
    Zcpar x = a.At(a.n > 1 ? i : 0), y = b.At(b.n > 1 ? i : 0);
    int cmp;
    if (IsNum(x) && IsNum(y)) {
      cmp = CompareNum(x, y);
      if (cmp == 2) {
        out.Elem(x.type == Z_TYPE_REAL && std::isnan(x.par.d) ? x : y);
        continue;
      }
    } else if (x.type == Z_TYPE_STRING && y.type == Z_TYPE_STRING) {
      cmp = std::strcmp(StrOf(x), StrOf(y));
    } else {
      return WrongType(IsNum(x) || x.type == Z_TYPE_STRING ? 1 : 0);
    }
    bool take_y = kMax ? cmp < 0 : cmp > 0;
    out.Elem(take_y ? y : x);
  }
  return out.Finish(c);
}

#define ZT_REAL_FN(name, F) \
  Zerror name(Ctx& c) { return Unary<RealFn<F>>(c); }
ZT_REAL_FN(SinOp, Sin)
ZT_REAL_FN(CosOp, Cos)
ZT_REAL_FN(TanOp, Tan)
ZT_REAL_FN(AsinOp, Asin)
ZT_REAL_FN(AcosOp, Acos)
ZT_REAL_FN(AtanOp, Atan)
ZT_REAL_FN(SinhOp, Sinh)
ZT_REAL_FN(CoshOp, Cosh)
ZT_REAL_FN(TanhOp, Tanh)
ZT_REAL_FN(AsinhOp, Asinh)
ZT_REAL_FN(AcoshOp, Acosh)
ZT_REAL_FN(AtanhOp, Atanh)
ZT_REAL_FN(ExpOp, Exp)
ZT_REAL_FN(Exp2Op, Exp2)
ZT_REAL_FN(Exp10Op, Exp10)
ZT_REAL_FN(LogOp, Log)
ZT_REAL_FN(Log2Op, Log2)
ZT_REAL_FN(Log10Op, Log10)
ZT_REAL_FN(TgammaOp, Tgamma)
ZT_REAL_FN(LgammaOp, Lgamma)
ZT_REAL_FN(ErfOp, Erf)
ZT_REAL_FN(ErfcOp, Erfc)
ZT_REAL_FN(SqrtOp, Sqrt)
ZT_REAL_FN(CbrtOp, Cbrt)
ZT_REAL_FN(DegOp, Deg)
ZT_REAL_FN(RadOp, Rad)
ZT_REAL_FN(RealOp, Same)
ZT_REAL_FN(FabsOp, Fabs)
ZT_REAL_FN(CeilOp, Ceil)
ZT_REAL_FN(FloorOp, Floor)
#undef ZT_REAL_FN

Zerror IntFn(Ctx& c) { return Unary<IntOp>(c); }
Zerror RoundFn(Ctx& c) { return Unary<RoundOp>(c); }
Zerror SgnFn(Ctx& c) { return Unary<SgnOp>(c); }
Zerror Atan2Op(Ctx& c) { return Binary<RealFn2<Atan2>>(c); }
Zerror HypotOp(Ctx& c) { return Binary<RealFn2<Hypot>>(c); }
Zerror FmodOp(Ctx& c) { return Binary<RealFn2<Fmod>>(c); }
Zerror LdexpOp(Ctx& c) { return Binary<RealFn2<Ldexp>>(c); }
Zerror PowFn(Ctx& c) { return Binary<PowOp>(c); }
Zerror Min2(Ctx& c) { return MinMax2<false>(c); }
Zerror Max2(Ctx& c) { return MinMax2<true>(c); }

const bool g_registered = RegisterTupleOps(
    "Arithmetic",
    {
        ZT_OP(sin, SinOp, "Sine of a tuple.", "T:number", "Sin:real"),
        ZT_OP(cos, CosOp, "Cosine of a tuple.", "T:number", "Cos:real"),
        ZT_OP(tan, TanOp, "Tangent of a tuple.", "T:number", "Tan:real"),
        ZT_OP(asin, AsinOp, "Arc sine of a tuple.", "T:number", "ASin:real"),
        ZT_OP(acos, AcosOp, "Arc cosine of a tuple.", "T:number", "ACos:real"),
        ZT_OP(atan, AtanOp, "Arc tangent of a tuple.", "T:number", "ATan:real"),
        ZT_OP(sinh, SinhOp, "Hyperbolic sine of a tuple.", "T:number", "Sinh:real"),
        ZT_OP(cosh, CoshOp, "Hyperbolic cosine of a tuple.", "T:number", "Cosh:real"),
        ZT_OP(tanh, TanhOp, "Hyperbolic tangent of a tuple.", "T:number", "Tanh:real"),
        ZT_OP(asinh, AsinhOp, "Inverse hyperbolic sine of a tuple.", "T:number", "ASinh:real"),
        ZT_OP(acosh, AcoshOp, "Inverse hyperbolic cosine of a tuple.", "T:number", "ACosh:real"),
        ZT_OP(atanh, AtanhOp, "Inverse hyperbolic tangent of a tuple.", "T:number", "ATanh:real"),
        ZT_OP(exp, ExpOp, "Exponential function of a tuple.", "T:number", "Exp:real"),
        ZT_OP(exp2, Exp2Op, "Base-2 exponential function of a tuple.", "T:number", "Exp:real"),
        ZT_OP(exp10, Exp10Op, "Base-10 exponential function of a tuple.", "T:number", "Exp:real"),
        ZT_OP(log, LogOp, "Natural logarithm of a tuple.", "T:number", "Log:real"),
        ZT_OP(log2, Log2Op, "Base-2 logarithm of a tuple.", "T:number", "Log:real"),
        ZT_OP(log10, Log10Op, "Base-10 logarithm of a tuple.", "T:number", "Log:real"),
        ZT_OP(tgamma, TgammaOp, "Gamma function of a tuple.", "T:number", "Gamma:real"),
        ZT_OP(lgamma, LgammaOp, "Logarithm of the absolute value of the gamma function of a tuple.", "T:number",
              "LogGamma:real"),
        ZT_OP(erf, ErfOp, "Error function of a tuple.", "T:number", "Erf:real"),
        ZT_OP(erfc, ErfcOp, "Complementary error function of a tuple.", "T:number", "Erfc:real"),
        ZT_OP(sqrt, SqrtOp, "Square root of a tuple.", "T:number", "Sqrt:real"),
        ZT_OP(cbrt, CbrtOp, "Cube root of a tuple.", "T:number", "Cbrt:real"),
        ZT_OP(deg, DegOp, "Convert radians to degrees.", "Rad:angle", "Deg:angle"),
        ZT_OP(rad, RadOp, "Convert degrees to radians.", "Deg:angle", "Rad:angle"),
        ZT_OP(real, RealOp, "Convert a tuple to real numbers.", "T:number", "Real:real"),
        ZT_OP(int, IntFn, "Convert a tuple to integers, dropping the fraction.", "T:number", "Int:integer"),
        ZT_OP(round, RoundFn, "Round a tuple to the nearest integers.", "T:number", "Round:integer"),
        ZT_OP(fabs, FabsOp, "Absolute value of a tuple as real numbers.", "T:number", "Abs:real"),
        ZT_OP(ceil, CeilOp, "Smallest integral values not below a tuple.", "T:number", "Ceil:real"),
        ZT_OP(floor, FloorOp, "Largest integral values not above a tuple.", "T:number", "Floor:real"),
        ZT_OP(sgn, SgnFn, "Sign of a tuple (-1, 0 or 1).", "T:number", "Sgn:integer"),
        ZT_OP(atan2, Atan2Op, "Arc tangent of Y/X over all four quadrants.", "Y:number,X:number", "ATan:real"),
        ZT_OP(pow, PowFn, "Power of two tuples.", "T1:number,T2:number", "Pow:number"),
        ZT_OP(ldexp, LdexpOp, "Multiply a tuple by a power of two.", "T1:number,T2:number", "Ldexp:real"),
        ZT_OP(fmod, FmodOp, "Remainder of the real division of two tuples.", "T1:number,T2:number", "Fmod:real"),
        ZT_OP(hypot, HypotOp, "Length of the hypotenuse of two tuples.", "T1:number,T2:number", "Hypot:real"),
        ZT_OP(min2, Min2, "Smaller of two values, element by element.", "T1:number,T2:number", "Min:number"),
        ZT_OP(max2, Max2, "Larger of two values, element by element.", "T1:number,T2:number", "Max:number"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP1(sin, SinOp)
ZT_WRAP1(cos, CosOp)
ZT_WRAP1(tan, TanOp)
ZT_WRAP1(asin, AsinOp)
ZT_WRAP1(acos, AcosOp)
ZT_WRAP1(atan, AtanOp)
ZT_WRAP1(sinh, SinhOp)
ZT_WRAP1(cosh, CoshOp)
ZT_WRAP1(tanh, TanhOp)
ZT_WRAP1(asinh, AsinhOp)
ZT_WRAP1(acosh, AcoshOp)
ZT_WRAP1(atanh, AtanhOp)
ZT_WRAP1(exp, ExpOp)
ZT_WRAP1(exp2, Exp2Op)
ZT_WRAP1(exp10, Exp10Op)
ZT_WRAP1(log, LogOp)
ZT_WRAP1(log2, Log2Op)
ZT_WRAP1(log10, Log10Op)
ZT_WRAP1(tgamma, TgammaOp)
ZT_WRAP1(lgamma, LgammaOp)
ZT_WRAP1(erf, ErfOp)
ZT_WRAP1(erfc, ErfcOp)
ZT_WRAP1(sqrt, SqrtOp)
ZT_WRAP1(cbrt, CbrtOp)
ZT_WRAP1(deg, DegOp)
ZT_WRAP1(rad, RadOp)
ZT_WRAP1(real, RealOp)
ZT_WRAP1(int, IntFn)
ZT_WRAP1(round, RoundFn)
ZT_WRAP1(fabs, FabsOp)
ZT_WRAP1(ceil, CeilOp)
ZT_WRAP1(floor, FloorOp)
ZT_WRAP1(sgn, SgnFn)
ZT_WRAP2(atan2, Atan2Op)
ZT_WRAP2(pow, PowFn)
ZT_WRAP2(ldexp, LdexpOp)
ZT_WRAP2(fmod, FmodOp)
ZT_WRAP2(hypot, HypotOp)
ZT_WRAP2(min2, Min2)
ZT_WRAP2(max2, Max2)
