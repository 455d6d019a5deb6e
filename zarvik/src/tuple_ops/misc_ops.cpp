// Generated tuples and constants: gen_sequence, gen_const, rand, constant.
#include "tuple_ops/tuple_op_kit.h"

#include <zarvik/ztuple_ops.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace zarvik::tupleops {
namespace {

// Longest tuple these operators make; beyond it the request is taken as
// a memory failure without trying.
constexpr Zlong kMaxGenerated = Zlong{1} << 32;

// Exactly one number in input i.
Zerror OneNumber(const Ctx& c, int i, Zcpar* e) {
  Operand t(c.in[i]);
  if (t.n != 1) return WrongCount(i);
  *e = t.At(0);
  return IsNum(*e) ? kOk : WrongType(i);
}

Zerror GenSequence(Ctx& c) {
  Zcpar start, end, step;
  if (Zerror err = OneNumber(c, 0, &start); err != kOk) return err;
  if (Zerror err = OneNumber(c, 1, &end); err != kOk) return err;
  if (Zerror err = OneNumber(c, 2, &step); err != kOk) return err;
  if (start.type == Z_TYPE_INT && end.type == Z_TYPE_INT && step.type == Z_TYPE_INT) {
    if (step.par.l == 0) return WrongValue(2);
    const __int128 diff = static_cast<__int128>(end.par.l) - start.par.l;
    if ((diff > 0 && step.par.l < 0) || (diff < 0 && step.par.l > 0)) return kOk;
    const __int128 count = diff / step.par.l + 1;
    if (count > kMaxGenerated) return Z_ERR_NO_MEMORY;
    Zpar* o = nullptr;
    if (Zerror err = OutArray(c, Z_TYPE_INT, static_cast<Zlong>(count), &o); err != kOk) return err;
    for (Zlong k = 0; k < static_cast<Zlong>(count); ++k)
      o[k].l = static_cast<Zlong>(start.par.l + static_cast<__int128>(k) * step.par.l);
    return kOk;
  }
  const double s = AsReal(start), e = AsReal(end), d = AsReal(step);
  if (!std::isfinite(s)) return WrongValue(0);
  if (!std::isfinite(e)) return WrongValue(1);
  if (!std::isfinite(d) || d == 0) return WrongValue(2);
  // The tolerance keeps an end that the steps reach only up to rounding.
  const double q = (e - s) / d + 1e-10;
  if (q < 0) return kOk;
  if (q >= static_cast<double>(kMaxGenerated)) return Z_ERR_NO_MEMORY;
  const Zlong count = static_cast<Zlong>(std::floor(q)) + 1;
  Zpar* o = nullptr;
  if (Zerror err = OutArray(c, Z_TYPE_REAL, count, &o); err != kOk) return err;
  for (Zlong k = 0; k < count; ++k) o[k].d = s + static_cast<double>(k) * d;
  return kOk;
}

Zerror GenConst(Ctx& c) {
  Zlong n = 0;
  if (Zerror err = OneIndex(c, 0, &n); err != kOk) return err;
  if (n < 0) return WrongValue(0);
  if (n > kMaxGenerated) return Z_ERR_NO_MEMORY;
  Operand v(c.in[1]);
  if (v.n != 1) return WrongCount(1);
  const Zcpar e = v.At(0);
  if (e.type == Z_TYPE_INT || e.type == Z_TYPE_REAL) {
    if (n == 0) return kOk;
    Zpar* o = nullptr;
    if (Zerror err = OutArray(c, e.type, n, &o); err != kOk) return err;
    std::fill(o, o + n, e.par);
    return kOk;
  }
  Builder out;
  out.Reserve(static_cast<size_t>(n));
  for (Zlong i = 0; i < n; ++i) out.Elem(e);
  return out.Finish(c);
}

// Uniform reals in [0, 1) from a generator of the calling thread.
Zerror Rand(Ctx& c) {
  Zlong n = 0;
  if (Zerror err = OneIndex(c, 0, &n); err != kOk) return err;
  if (n < 0) return WrongValue(0);
  if (n > kMaxGenerated) return Z_ERR_NO_MEMORY;
  if (n == 0) return kOk;
  thread_local std::mt19937_64 engine{std::random_device{}()};
  Zpar* o = nullptr;
  if (Zerror err = OutArray(c, Z_TYPE_REAL, n, &o); err != kOk) return err;
  for (Zlong i = 0; i < n; ++i) o[i].d = static_cast<double>(engine() >> 11) * 0x1.0p-53;
  return kOk;
}

struct NamedConstant {
  const char* name;
  bool is_int;
  Zlong l;
  double d;
};

const NamedConstant kConstants[] = {
    {"Z_INT_MIN", true, std::numeric_limits<Zlong>::min(), 0},
    {"Z_INT_MAX", true, std::numeric_limits<Zlong>::max(), 0},
    {"Z_INT32_MIN", true, INT32_MIN, 0},
    {"Z_INT32_MAX", true, INT32_MAX, 0},
    {"Z_INT64_MIN", true, std::numeric_limits<int64_t>::min(), 0},
    {"Z_INT64_MAX", true, std::numeric_limits<int64_t>::max(), 0},
    {"Z_FLOAT32_MIN", false, 0, -static_cast<double>(FLT_MAX)},
    {"Z_FLOAT32_MAX", false, 0, FLT_MAX},
    {"Z_FLOAT32_MIN_POSITIVE", false, 0, FLT_MIN},
    {"Z_FLOAT32_EPSILON", false, 0, FLT_EPSILON},
    {"Z_FLOAT64_MIN", false, 0, -DBL_MAX},
    {"Z_FLOAT64_MAX", false, 0, DBL_MAX},
    {"Z_FLOAT64_MIN_POSITIVE", false, 0, DBL_MIN},
    {"Z_FLOAT64_EPSILON", false, 0, DBL_EPSILON},
    {"Z_FLOAT_INFINITY", false, 0, std::numeric_limits<double>::infinity()},
    {"Z_FLOAT_NEG_INFINITY", false, 0, -std::numeric_limits<double>::infinity()},
    {"Z_FLOAT_NAN", false, 0, std::numeric_limits<double>::quiet_NaN()},
};

Zerror Constant(Ctx& c) {
  return Each(c, [](const Zcpar& e, Builder& out) {
    if (e.type != Z_TYPE_STRING) return WrongType(0);
    for (const NamedConstant& k : kConstants) {
      if (std::strcmp(k.name, StrOf(e)) != 0) continue;
      if (k.is_int)
        out.Int(k.l);
      else
        out.Real(k.d);
      return kOk;
    }
    return WrongValue(0);
  });
}

const bool g_registered = RegisterTupleOps(
    "Generation",
    {
        ZT_OP(gen_sequence, GenSequence, "Generate a sequence of equidistant values.",
              "Start:number,End:number,Step:number", "Sequence:number"),
        ZT_OP(gen_const, GenConst, "Generate a tuple of one repeated value.", "Length:integer,Const:any",
              "Newtuple:any"),
        ZT_OP(rand, Rand, "Random numbers uniformly distributed in [0, 1).", "Length:integer", "Rand:real"),
        ZT_OP(constant, Constant, "Values of named constants.", "Name:string", "Value:number"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP3(gen_sequence, GenSequence)
ZT_WRAP2(gen_const, GenConst)
ZT_WRAP1(rand, Rand)
ZT_WRAP1(constant, Constant)
