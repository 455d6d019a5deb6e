// Aggregates of one tuple: min, max, sum, mean, deviation.
#include "tuple_ops/tuple_op_kit.h"

#include <zarvik/ztuple_ops.h>

#include <cmath>
#include <cstring>

namespace zarvik::tupleops {
namespace {

bool IsNan(const Zcpar& e) { return e.type == Z_TYPE_REAL && std::isnan(e.par.d); }

// The smallest (or largest) element, unchanged; a NaN among numbers wins.
template <bool kMax>
Zerror Extreme(Ctx& c) {
  Operand a(c.in[0]);
  if (a.n == 0) return WrongCount(0);
  Zcpar best = a.At(0);
  const bool strings = best.type == Z_TYPE_STRING;
  if (!strings && !IsNum(best)) return WrongType(0);
  for (Zlong i = 1; i < a.n && !IsNan(best); ++i) {
    Zcpar e = a.At(i);
    if (strings) {
      if (e.type != Z_TYPE_STRING) return WrongType(0);
      int cmp = std::strcmp(StrOf(e), StrOf(best));
      if (kMax ? cmp > 0 : cmp < 0) best = e;
      continue;
    }
    if (!IsNum(e)) return WrongType(0);
    int cmp = CompareNum(e, best);
    if (cmp == 2 || (kMax ? cmp > 0 : cmp < 0)) best = e;
  }
  // A NaN ends the search early; the rest must still be numbers.
  for (Zlong i = 0; i < a.n && !strings; ++i)
    if (!IsNum(a.At(i))) return WrongType(0);
  Builder out;
  out.Elem(best);
  return out.Finish(c);
}

Zerror Min(Ctx& c) { return Extreme<false>(c); }
Zerror Max(Ctx& c) { return Extreme<true>(c); }

// Sum with the rules of add: integers wrap, a real makes the sum real, a
// string makes it the concatenation of the texts.
Zerror Sum(Ctx& c) {
  Operand a(c.in[0]);
  if (a.n == 0) return OutInt(c, 0);
  if (a.Uniform(Z_TYPE_INT)) {
    uint64_t s = 0;
    for (Zlong i = 0; i < a.n; ++i) s += static_cast<uint64_t>(a.vals[i].l);
    return OutInt(c, static_cast<Zlong>(s));
  }
  if (a.Uniform(Z_TYPE_REAL)) {
    double s = 0;
    for (Zlong i = 0; i < a.n; ++i) s += a.vals[i].d;
    return OutReal(c, s);
  }
  int kind = Z_TYPE_INT;  // of the running sum
  uint64_t li = 0;
  double ld = 0;
  std::string text;
  for (Zlong i = 0; i < a.n; ++i) {
    Zcpar e = a.At(i);
    if (e.type != Z_TYPE_INT && e.type != Z_TYPE_REAL && e.type != Z_TYPE_STRING) return WrongType(0);
    if (kind != Z_TYPE_STRING && e.type == Z_TYPE_STRING) {
      Zcpar so_far{};
      so_far.type = kind;
      if (kind == Z_TYPE_INT)
        so_far.par.l = static_cast<Zlong>(li);
      else
        so_far.par.d = ld;
      if (i > 0) AppendNumberText(so_far, &text);
      kind = Z_TYPE_STRING;
    }
    if (kind == Z_TYPE_STRING) {
      if (e.type == Z_TYPE_STRING)
        text += StrOf(e);
      else
        AppendNumberText(e, &text);
    } else if (kind == Z_TYPE_INT && e.type == Z_TYPE_INT) {
      li += static_cast<uint64_t>(e.par.l);
    } else {
      if (kind == Z_TYPE_INT) ld = static_cast<double>(static_cast<Zlong>(li));
      kind = Z_TYPE_REAL;
      ld += AsReal(e);
    }
  }
  if (kind == Z_TYPE_STRING) return OutString(c, text);
  if (kind == Z_TYPE_REAL) return OutReal(c, ld);
  return OutInt(c, static_cast<Zlong>(li));
}

Zerror Numbers(const Operand& a, std::vector<double>* v) {
  if (a.n == 0) return WrongCount(0);
  v->resize(static_cast<size_t>(a.n));
  for (Zlong i = 0; i < a.n; ++i) {
    Zcpar e = a.At(i);
    if (!IsNum(e)) return WrongType(0);
    (*v)[i] = AsReal(e);
  }
  return kOk;
}

double MeanOf(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return s / static_cast<double>(v.size());
}

Zerror Mean(Ctx& c) {
  std::vector<double> v;
  if (Zerror err = Numbers(Operand(c.in[0]), &v); err != kOk) return err;
  return OutReal(c, MeanOf(v));
}

// Sample standard deviation (divisor n - 1); 0 for one element.
Zerror Deviation(Ctx& c) {
  std::vector<double> v;
  if (Zerror err = Numbers(Operand(c.in[0]), &v); err != kOk) return err;
  if (v.size() == 1) return OutReal(c, 0.0);
  const double m = MeanOf(v);
  double sq = 0;
  for (double x : v) sq += (x - m) * (x - m);
  return OutReal(c, std::sqrt(sq / static_cast<double>(v.size() - 1)));
}

const bool g_registered = RegisterTupleOps(
    "Statistics",
    {
        ZT_OP(min, Min, "Smallest element of a tuple.", "Tuple:any", "Min:any"),
        ZT_OP(max, Max, "Largest element of a tuple.", "Tuple:any", "Max:any"),
        ZT_OP(sum, Sum, "Sum of the elements of a tuple.", "Tuple:any", "Sum:any"),
        ZT_OP(mean, Mean, "Mean value of the elements of a tuple.", "Tuple:number", "Mean:real"),
        ZT_OP(deviation, Deviation, "Standard deviation of the elements of a tuple.", "Tuple:number",
              "Deviation:real"),
    });

}  // namespace
}  // namespace zarvik::tupleops

using namespace zarvik::tupleops;
ZT_WRAP1(min, Min)
ZT_WRAP1(max, Max)
ZT_WRAP1(sum, Sum)
ZT_WRAP1(mean, Mean)
ZT_WRAP1(deviation, Deviation)
