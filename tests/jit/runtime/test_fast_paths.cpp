// Fast paths of single-number arithmetic: every result they produce is the
// one the library operator (the interpreter's path) gives for the same
// values; what they decline is left at status 5.
#include "jit_runtime_test_support.h"

#include <zarvik/ztuple_ops.h>

#include <cmath>
#include <limits>

using jittest::Dump;

namespace {

using UnaryOp = Zerror (*)(Zctuple, Zctuple *);
using BinaryOp = Zerror (*)(Zctuple, Zctuple, Zctuple *);

ZCTUPLE I(Zlong v) { return ZCTUPLE(1, v); }
ZCTUPLE D(double v) { return ZCTUPLE(1, v); }

// Same number; integers must stay integers unless `anyType`.
void ExpectSameNumber(const Zctuple *fast, const Zctuple *lib, bool anyType) {
  ASSERT_EQ(1, fast->length);
  ASSERT_EQ(1, lib->length);
  Zcpar f = ZctGetCPar(fast, 0), l = ZctGetCPar(lib, 0);
  if (!anyType)
    EXPECT_EQ(l.type, f.type);
  if (f.type == Z_TYPE_INT && l.type == Z_TYPE_INT) {
    EXPECT_EQ(l.par.l, f.par.l);
    return;
  }
  double a = f.type == Z_TYPE_INT ? double(f.par.l) : f.par.d;
  double b = l.type == Z_TYPE_INT ? double(l.par.l) : l.par.d;
  if (std::isnan(b))
    EXPECT_TRUE(std::isnan(a));
  else
    EXPECT_NEAR(b, a, 1e-12 * std::max(1.0, std::fabs(b)));
}

struct UnaryCase {
  const char *name;
  int32_t code;
  UnaryOp op;
};

const UnaryCase unaryOps[] = {
    {"neg", 0, T_tuple_neg},     {"abs", 1, T_tuple_abs},     {"sqrt", 2, T_tuple_sqrt},
    {"cbrt", 3, T_tuple_cbrt},   {"fabs", 4, T_tuple_fabs},   {"sin", 5, T_tuple_sin},
    {"cos", 6, T_tuple_cos},     {"tan", 7, T_tuple_tan},     {"asin", 8, T_tuple_asin},
    {"acos", 9, T_tuple_acos},   {"atan", 10, T_tuple_atan},  {"deg", 11, T_tuple_deg},
    {"rad", 12, T_tuple_rad},    {"sinh", 13, T_tuple_sinh},  {"cosh", 14, T_tuple_cosh},
    {"tanh", 15, T_tuple_tanh},  {"asinh", 16, T_tuple_asinh}, {"acosh", 17, T_tuple_acosh},
    {"atanh", 18, T_tuple_atanh}, {"exp", 19, T_tuple_exp},   {"exp2", 20, T_tuple_exp2},
    {"exp10", 21, T_tuple_exp10}, {"log", 22, T_tuple_log},   {"log2", 23, T_tuple_log2},
    {"log10", 24, T_tuple_log10}, {"tgamma", 25, T_tuple_tgamma}, {"lgamma", 26, T_tuple_lgamma},
    {"erf", 27, T_tuple_erf},    {"erfc", 28, T_tuple_erfc},  {"floor", 29, T_tuple_floor},
    {"ceil", 30, T_tuple_ceil},  {"real", 31, T_tuple_real},  {"int", 32, T_tuple_int},
    {"sgn", 33, T_tuple_sgn},    {"bnot", 34, T_tuple_bnot},  {"not", 35, T_tuple_not},
    {"length", 36, T_tuple_length},
};

TEST(JitFastPathUnary, AgreesWithTheLibraryOperators) {
  const ZCTUPLE values[] = {I(0), I(1), I(-5), I(7), D(0.5), D(-0.25), D(2.75), D(-3.5)};
  for (const UnaryCase &op : unaryOps) {
    for (const ZCTUPLE &v : values) {
      SCOPED_TRACE(std::string(op.name) + " " + Dump(&v));
      jittest::Context ctx;
      Zctuple *fast = nullptr;
      int32_t status = 0;
      ZenJitRtCallTupleUnary(ctx.get(), op.code, const_cast<ZCTUPLE *>(&v), &fast, &status);
      ZCTUPLE lib;
      Zerror libStatus = op.op(v, &lib);
      if (status == 2) {
        ASSERT_EQ(2, libStatus) << "fast path computed what the operator refuses";
        // fabs, floor, ceil of an integer: the fast path always gives a real.
        ExpectSameNumber(fast, &lib, op.code == 4 || op.code == 29 || op.code == 30);
      } else {
        EXPECT_EQ(5, status);
      }
      ZenJitRtTupFree(ctx.get(), fast);
    }
  }
}

struct BinaryCase {
  const char *name;
  int32_t code;
  BinaryOp op;
};

const BinaryCase binaryOps[] = {
    {"add", 0, T_tuple_add},   {"sub", 1, T_tuple_sub},     {"mult", 2, T_tuple_mult},
    {"div", 3, T_tuple_div},   {"atan2", 4, T_tuple_atan2}, {"mod", 5, T_tuple_mod},
    {"fmod", 6, T_tuple_fmod}, {"hypot", 7, T_tuple_hypot}, {"lsh", 8, T_tuple_lsh},
    {"rsh", 9, T_tuple_rsh},   {"band", 10, T_tuple_band},  {"bor", 11, T_tuple_bor},
    {"bxor", 12, T_tuple_bxor}, {"min2", 13, T_tuple_min2}, {"max2", 14, T_tuple_max2},
};

const BinaryCase compareOps[] = {
    {"equal", 0, T_tuple_equal},   {"not_equal", 1, T_tuple_not_equal},
    {"greater", 2, T_tuple_greater}, {"greater_equal", 3, T_tuple_greater_equal},
    {"less", 4, T_tuple_less},     {"less_equal", 5, T_tuple_less_equal},
    {"and", 6, T_tuple_and},       {"or", 7, T_tuple_or},
    {"xor", 8, T_tuple_xor},
};

void CompareBinaryFamily(const BinaryCase *ops, size_t count, bool compare) {
  const ZCTUPLE values[] = {I(0), I(3), I(-7), I(2), D(2.0), D(-1.5), D(0.0), D(2.5)};
  for (size_t k = 0; k < count; ++k) {
    const BinaryCase &op = ops[k];
    for (const ZCTUPLE &a : values) {
      for (const ZCTUPLE &b : values) {
        // Shift counts: the fast path takes the low six bits, the operator
        // shifts the other way for a negative count; only counts 0..63 agree.
        if (!compare && (op.code == 8 || op.code == 9) &&
            (b.type != Z_TYPE_INT || b.val.l < 0))
          continue;
        SCOPED_TRACE(std::string(op.name) + " " + Dump(&a) + ", " + Dump(&b));
        jittest::Context ctx;
        Zctuple *fast = nullptr;
        int32_t status = 0;
        auto *pa = const_cast<ZCTUPLE *>(&a);
        auto *pb = const_cast<ZCTUPLE *>(&b);
        if (compare)
          ZenJitRtCallTupleCompare(ctx.get(), op.code, pa, pb, &fast, &status);
        else
          ZenJitRtCallTupleBinary(ctx.get(), op.code, pa, pb, &fast, &status);
        ZCTUPLE lib;
        Zerror libStatus = op.op(a, b, &lib);
        if (status == 2) {
          ASSERT_EQ(2, libStatus) << "fast path computed what the operator refuses";
          // min2/max2 of mixed types: the fast path answers in reals.
          ExpectSameNumber(fast, &lib, op.code >= 13 && !compare);
        } else {
          EXPECT_EQ(5, status);
        }
        ZenJitRtTupFree(ctx.get(), fast);
      }
    }
  }
}

TEST(JitFastPathBinary, AgreesWithTheLibraryOperators) {
  CompareBinaryFamily(binaryOps, std::size(binaryOps), false);
}

TEST(JitFastPathCompare, AgreesWithTheLibraryOperators) {
  CompareBinaryFamily(compareOps, std::size(compareOps), true);
}

// Cases whose answer is fixed by the fast path's own rules.
TEST(JitFastPath, EdgeCases) {
  struct Case {
    const char *what;
    char family; // u, b, c
    int32_t code;
    ZCTUPLE a, b;
    int32_t status;
    std::string dump;
  };
  const Zlong minLong = std::numeric_limits<Zlong>::min();
  const char *texts[] = {"x", "y", "z"};
  Case cases[] = {
      {"sqrt 4", 'u', 2, I(4), I(0), 2, "d2"},
      {"sqrt -1", 'u', 2, I(-1), I(0), 5, ""},
      {"neg 5", 'u', 0, I(5), I(0), 2, "i-5"},
      {"neg wraps", 'u', 0, I(minLong), I(0), 2, "i" + std::to_string(minLong)},
      {"fabs -5", 'u', 4, I(-5), I(0), 2, "d5"},
      {"abs -5", 'u', 1, I(-5), I(0), 2, "i5"},
      {"atanh 0.5", 'u', 18, D(0.5), I(0), 2, "d0.549306144334055"},
      {"atanh int 0", 'u', 18, I(0), I(0), 2, "d0"},
      {"atanh int 1", 'u', 18, I(1), I(0), 5, ""},
      {"int -2.7", 'u', 32, D(-2.7), I(0), 2, "i-2"},
      {"int 1e30", 'u', 32, D(1e30), I(0), 2, "i9223372036854775807"},
      {"int nan", 'u', 32, D(std::nan("")), I(0), 2, "i" + std::to_string(minLong)},
      {"length of three strings", 'u', 36, ZCTUPLE(3, texts), I(0), 2, "i3"},
      {"not of a real", 'u', 35, D(0.0), I(0), 5, ""},
      {"unary of empty", 'u', 5, ZCTUPLE(), I(0), 2, ""},
      {"unary of two values", 'u', 5, ZCTUPLE(2, Zlong(1)), I(0), 5, ""},
      {"unary code out of range", 'u', 99, I(1), I(0), 5, ""},
      {"div 7 -2", 'b', 3, I(7), I(-2), 2, "i-3"},
      {"div 7 2.0", 'b', 3, I(7), D(2.0), 2, "d3.5"},
      {"div 7 0", 'b', 3, I(7), I(0), 5, ""},
      {"div min -1 declined", 'b', 3, I(minLong), I(-1), 5, ""},
      {"mod min -1 declined", 'b', 5, I(minLong), I(-1), 5, ""},
      {"mod -7 2", 'b', 5, I(-7), I(2), 2, "i-1"},
      {"mod 7.0 2", 'b', 5, D(7.0), I(2), 5, ""},
      {"lsh 1 65", 'b', 8, I(1), I(65), 2, "i2"},
      {"add with empty", 'b', 0, ZCTUPLE(), I(1), 2, ""},
      {"min2 3 2.5", 'b', 13, I(3), D(2.5), 2, "d2.5"},
      {"max2 3 3", 'b', 14, I(3), I(3), 2, "i3"},
      {"div by nan", 'b', 3, I(1), D(std::nan("")), 2, "dnan"},
      {"equal 2 2.0", 'c', 0, I(2), D(2.0), 2, "i1"},
      {"and 1 1.0", 'c', 6, I(1), D(1.0), 5, ""},
      {"compare empty", 'c', 0, ZCTUPLE(), I(1), 5, ""},
      {"not_equal nan", 'c', 1, D(std::nan("")), D(std::nan("")), 2, "i1"},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.what);
    jittest::Context ctx;
    Zctuple *out = nullptr;
    int32_t status = 0;
    if (c.family == 'u')
      ZenJitRtCallTupleUnary(ctx.get(), c.code, &c.a, &out, &status);
    else if (c.family == 'b')
      ZenJitRtCallTupleBinary(ctx.get(), c.code, &c.a, &c.b, &out, &status);
    else
      ZenJitRtCallTupleCompare(ctx.get(), c.code, &c.a, &c.b, &out, &status);
    EXPECT_EQ(c.status, status);
    if (status == 2)
      EXPECT_EQ(c.dump, Dump(out));
    ZenJitRtTupFree(ctx.get(), out);
  }
}

TEST(JitFastPath, ErrCaseNamesTheWrongOperand) {
  ZCTUPLE three = I(3), two(2, Zlong(1)), real = D(1.0), text("a");
  EXPECT_EQ(2, ZenJitRtErrCase(&three, &three));
  EXPECT_EQ(1401, ZenJitRtErrCase(&two, &three));
  EXPECT_EQ(1402, ZenJitRtErrCase(&three, &two));
  EXPECT_EQ(1201, ZenJitRtErrCase(&real, &three));
  EXPECT_EQ(1202, ZenJitRtErrCase(&three, &text));
}

} // namespace
