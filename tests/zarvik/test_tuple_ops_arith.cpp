// Arithmetic, mathematical, comparison, logic and bit operators: results
// checked against values computed here with the C++ library and uint64
// arithmetic, including the edge values of integers and reals.
#include "tuple_ops_test_util.h"

#include <cmath>

using namespace ztops;

namespace {

Zlong WrapMul(Zlong a, Zlong b) { return static_cast<Zlong>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b)); }

Zlong WrapPow(Zlong base, int exp) {
  uint64_t r = 1;
  for (int i = 0; i < exp; ++i) r *= static_cast<uint64_t>(base);
  return static_cast<Zlong>(r);
}

std::string I(Zlong v) { return "[" + std::to_string(v) + "]"; }
std::string R(double v) { return "[" + RealText(v) + "]"; }

TEST(TupleOpsArith, IntegerArithmeticWrapsAndTruncates) {
  CheckTable({
      {"add", Op(T_tuple_add, {1, 2}, {10}), "[11, 12]"},
      {"add wraps", Op(T_tuple_add, {kMax}, {1}), I(kMin)},
      {"sub wraps", Op(T_tuple_sub, {kMin}, {1}), I(kMax)},
      {"mult wraps", Op(T_tuple_mult, {kMax}, {3}), I(WrapMul(kMax, 3))},
      {"div truncates", Op(T_tuple_div, {7, -7}, {2}), "[3, -3]"},
      {"div min by -1", Op(T_tuple_div, {kMin}, {-1}), I(kMin)},
      {"div by int zero", Op(T_tuple_div, {7}, {0}), "E1302"},
      {"mod signs", Op(T_tuple_mod, {7, -7, 7}, {3, 3, -3}), "[1, -1, 1]"},
      {"mod min by -1", Op(T_tuple_mod, {kMin}, {-1}), "[0]"},
      {"mod by zero", Op(T_tuple_mod, {5}, {0}), "E1302"},
      {"mod of a real", Op(T_tuple_mod, {5.0}, {2}), "E1201"},
      {"neg of min", Op(T_tuple_neg, {kMin, 5}), "[" + std::to_string(kMin) + ", -5]"},
      {"abs of min", Op(T_tuple_abs, {kMin, -3, -2.5}), "[" + std::to_string(kMin) + ", 3, 2.5]"},
      {"cumul", Op(T_tuple_cumul, {1, 2, 3}), "[1, 3, 6]"},
      {"cumul turns real", Op(T_tuple_cumul, {1, 2.5, 1}), "[1, 3.5, 4.5]"},
      {"pow int", Op(T_tuple_pow, {2, 3}, {10, 40}), "[1024, " + std::to_string(WrapPow(3, 40)) + "]"},
      {"pow negative exponent", Op(T_tuple_pow, {2, 1, -1, -1}, {-1, -5, -3, -2}), "[0, 1, -1, 1]"},
      {"pow zero to negative", Op(T_tuple_pow, {0}, {-1}), "E1302"},
  });
}

TEST(TupleOpsArith, RealsFollowIeee) {
  Tup neg_zero;
  ASSERT_EQ(T_tuple_neg(Tup{0.0}.get(), neg_zero.out()), Z_MSG_TRUE);
  EXPECT_TRUE(std::signbit(ZctGetD(&neg_zero.get(), 0, 0)));
  CheckTable({
      {"int + real", Op(T_tuple_add, {1}, {0.5}), "[1.5]"},
      {"real div by zero", Op(T_tuple_div, {1.0, -1.0, 0.0}, {0.0}), "[inf, -inf, nan]"},
      {"int by real zero", Op(T_tuple_div, {1}, {0.0}), "[inf]"},
      {"mixed div", Op(T_tuple_div, {1}, {4.0}), "[0.25]"},
      {"sqrt(-1)", Op(T_tuple_sqrt, {-1}), "[nan]"},
      {"log(0)", Op(T_tuple_log, {0}), "[-inf]"},
      {"nan propagates", Op(T_tuple_mult, {kNan}, {0}), "[nan]"},
      {"ceil of int is real", Op(T_tuple_ceil, {1}), "[1.0]"},
      {"fabs", Op(T_tuple_fabs, {-3}), "[3.0]"},
      {"real", Op(T_tuple_real, {kMax}), R(static_cast<double>(kMax))},
  });
}

TEST(TupleOpsArith, MathFunctionsMatchTheCLibrary) {
  // Arguments the compiler cannot see, so the references come from the C
  // library at run time (constant folding would round differently).
  volatile double vx = 0.7, v2 = 2.0, v27 = 27.0, v5 = 5.0;
  const double x = vx;
  CheckTable({
      {"sin", Op(T_tuple_sin, {x}), R(std::sin(x))},
      {"cos", Op(T_tuple_cos, {x}), R(std::cos(x))},
      {"tan", Op(T_tuple_tan, {x}), R(std::tan(x))},
      {"asin", Op(T_tuple_asin, {x}), R(std::asin(x))},
      {"acos", Op(T_tuple_acos, {x}), R(std::acos(x))},
      {"atan", Op(T_tuple_atan, {x}), R(std::atan(x))},
      {"sinh", Op(T_tuple_sinh, {x}), R(std::sinh(x))},
      {"cosh", Op(T_tuple_cosh, {x}), R(std::cosh(x))},
      {"tanh", Op(T_tuple_tanh, {x}), R(std::tanh(x))},
      {"asinh", Op(T_tuple_asinh, {x}), R(std::asinh(x))},
      {"acosh", Op(T_tuple_acosh, {2}), R(std::acosh(double(v2)))},
      {"atanh", Op(T_tuple_atanh, {x}), R(std::atanh(x))},
      {"exp", Op(T_tuple_exp, {1}), R(std::exp(1.0))},
      {"exp2", Op(T_tuple_exp2, {10}), "[1024.0]"},
      {"exp10", Op(T_tuple_exp10, {3}), "[1000.0]"},
      {"log2", Op(T_tuple_log2, {8}), "[3.0]"},
      {"log10", Op(T_tuple_log10, {x}), R(std::log10(x))},
      {"tgamma", Op(T_tuple_tgamma, {5}), R(std::tgamma(double(v5)))},
      {"lgamma", Op(T_tuple_lgamma, {x}), R(std::lgamma(x))},
      {"erf", Op(T_tuple_erf, {x}), R(std::erf(x))},
      {"erfc", Op(T_tuple_erfc, {x}), R(std::erfc(x))},
      {"cbrt", Op(T_tuple_cbrt, {27}), R(std::cbrt(double(v27)))},
      {"atan2", Op(T_tuple_atan2, {1}, {-1}), R(std::atan2(1.0, -1.0))},
      {"hypot", Op(T_tuple_hypot, {3}, {4}), "[5.0]"},
      {"fmod", Op(T_tuple_fmod, {7.5}, {2}), "[1.5]"},
      {"ldexp", Op(T_tuple_ldexp, {3}, {4}), "[48.0]"},
      {"pow real", Op(T_tuple_pow, {2.0}, {0.5}), R(std::sqrt(2.0))},
  });
  Tup deg, rad;
  ASSERT_EQ(T_tuple_deg(Tup{M_PI}.get(), deg.out()), Z_MSG_TRUE);
  ASSERT_EQ(T_tuple_rad(Tup{180}.get(), rad.out()), Z_MSG_TRUE);
  EXPECT_NEAR(ZctGetD(&deg.get(), 0, 0), 180.0, 1e-12);
  EXPECT_NEAR(ZctGetD(&rad.get(), 0, 0), M_PI, 1e-15);
}

TEST(TupleOpsArith, ConversionsToInteger) {
  CheckTable({
      {"int truncates", Op(T_tuple_int, {2.7, -2.7, 5}), "[2, -2, 5]"},
      {"round half away", Op(T_tuple_round, {2.5, -2.5, 0.49999999999999994}), "[3, -3, 0]"},
      {"int of nan", Op(T_tuple_int, {kNan}), "E1301"},
      {"int of 2^63", Op(T_tuple_int, {9223372036854775808.0}), "E1301"},
      {"int of -2^63", Op(T_tuple_int, {-9223372036854775808.0}), I(kMin)},
      {"round of inf", Op(T_tuple_round, {kInf}), "E1301"},
      {"sgn", Op(T_tuple_sgn, {-3, 0, 2.5, kNan}), "[-1, 0, 1, 0]"},
      {"min2 keeps type", Op(T_tuple_min2, {1, 3.0}, {2.5, 2}), "[1, 2]"},
      {"max2", Op(T_tuple_max2, {1, 3.0}, {2.5, 2}), "[2.5, 3.0]"},
      {"min2 strings", Op(T_tuple_min2, {"b"}, {"a"}), "['a']"},
      {"min2 nan wins", Op(T_tuple_min2, {1}, {kNan}), "[nan]"},
      {"min2 number and string", Op(T_tuple_min2, {1}, {"a"}), "E1202"},
  });
}

TEST(TupleOpsArith, IntegersCompareWithRealsExactly) {
  const Zlong two53 = Zlong{1} << 53;
  CheckTable({
      {"2^53+1 > 2^53 real", Op(T_tuple_greater_elem, {two53 + 1}, {9007199254740992.0}), "[1]"},
      {"2^53+1 != 2^53 real", Op(T_tuple_equal_elem, {two53 + 1}, {9007199254740992.0}), "[0]"},
      {"max < 2^63 real", Op(T_tuple_less_elem, {kMax}, {9223372036854775808.0}), "[1]"},
      {"min == -2^63 real", Op(T_tuple_equal_elem, {kMin}, {-9223372036854775808.0}), "[1]"},
      {"1 == 1.0", Op(T_tuple_equal_elem, {1, 2.0, "a"}, {1.0, 2, "a"}), "[1, 1, 1]"},
      {"2 > 1.5", Op(T_tuple_greater_elem, {2}, {1.5}), "[1]"},
      {"nan < 1", Op(T_tuple_less_elem, {kNan}, {1}), "[0]"},
      {"nan >= nan", Op(T_tuple_greater_equal_elem, {kNan}, {kNan}), "[0]"},
      {"nan != nan", Op(T_tuple_not_equal_elem, {kNan}, {kNan}), "[1]"},
      {"number vs string unequal", Op(T_tuple_equal_elem, {1}, {"1"}), "[0]"},
      {"strings by bytes", Op(T_tuple_less_equal_elem, {"a", "b"}, {"b"}), "[1, 1]"},
      {"ordering number and string", Op(T_tuple_greater_elem, {1}, {"a"}), "E1202"},
      {"ordering a handle", Op(T_tuple_less_elem, {Zphandle{nullptr}}, {1}), "E1201"},
  });
}

TEST(TupleOpsArith, WholeTupleComparisons) {
  CheckTable({
      {"equal", Op(T_tuple_equal, {1, "a"}, {1.0, "a"}), "[1]"},
      {"equal lengths differ", Op(T_tuple_equal, {1}, {1, 1}), "[0]"},
      {"equal nan", Op(T_tuple_equal, {kNan}, {kNan}), "[0]"},
      {"not_equal", Op(T_tuple_not_equal, {1}, {2}), "[1]"},
      {"prefix is less", Op(T_tuple_less, {1, 2}, {1, 2, 0}), "[1]"},
      {"longer is not less", Op(T_tuple_less, {1, 2, 0}, {1, 2}), "[0]"},
      {"first difference decides", Op(T_tuple_less, {1, 3}, {1, 2, 0}), "[0]"},
      {"greater strings", Op(T_tuple_greater, {"b"}, {"a"}), "[1]"},
      {"greater_equal same", Op(T_tuple_greater_equal, {1, 2}, {1, 2}), "[1]"},
      {"less_equal empty", Op(T_tuple_less_equal, {}, {}), "[1]"},
      {"unordered nan", Op(T_tuple_less_equal, {kNan}, {1}), "[0]"},
      {"number against string", Op(T_tuple_greater, {1}, {"a"}), "E1202"},
  });
}

TEST(TupleOpsArith, LogicAndBits) {
  CheckTable({
      {"and", Op(T_tuple_and, {1, 0, 5}, {2}), "[1, 0, 1]"},
      {"or", Op(T_tuple_or, {0, 0}, {0, 3}), "[0, 1]"},
      {"xor", Op(T_tuple_xor, {1, 1}, {0, 7}), "[1, 0]"},
      {"not", Op(T_tuple_not, {0, 5}), "[1, 0]"},
      {"and of a real", Op(T_tuple_and, {1.0}, {1}), "E1201"},
      {"band", Op(T_tuple_band, {12}, {10}), "[8]"},
      {"bor", Op(T_tuple_bor, {12}, {10}), "[14]"},
      {"bxor", Op(T_tuple_bxor, {12}, {10}), "[6]"},
      {"bnot", Op(T_tuple_bnot, {0}), "[-1]"},
      {"lsh into sign", Op(T_tuple_lsh, {1}, {63}), I(kMin)},
      {"lsh by 64", Op(T_tuple_lsh, {1}, {64}), "[0]"},
      {"lsh negative count", Op(T_tuple_lsh, {8}, {-2}), "[2]"},
      {"rsh arithmetic", Op(T_tuple_rsh, {-8}, {1}), "[-4]"},
      {"rsh by 100", Op(T_tuple_rsh, {-1, 1}, {100}), "[-1, 0]"},
      {"band of a real", Op(T_tuple_band, {1}, {1.5}), "E1202"},
  });
}

TEST(TupleOpsArith, BroadcastingCountsAndTypes) {
  CheckTable({
      {"pairs", Op(T_tuple_add, {1, 2, 3}, {10, 20, 30}), "[11, 22, 33]"},
      {"one with many", Op(T_tuple_sub, {10}, {1, 2}), "[9, 8]"},
      {"lengths 2 and 3", Op(T_tuple_add, {1, 2}, {1, 2, 3}), "E1402"},
      {"lengths 3 and 2", Op(T_tuple_mult, {1, 2, 3}, {1, 2}), "E1402"},
      {"empty with one", Op(T_tuple_add, {}, {1}), "[]"},
      {"empty with many", Op(T_tuple_div, {1, 2}, {}), "[]"},
      {"empty unary", Op(T_tuple_sin, {}), "[]"},
      {"mixed per element", Op(T_tuple_add, {1, 2.5, "a"}, {1}), "[2, 3.5, 'a1']"},
      {"string in sub", Op(T_tuple_sub, {"a"}, {1}), "E1201"},
      {"string second in mult", Op(T_tuple_mult, {2}, {"a"}), "E1202"},
      {"handle in add", Op(T_tuple_add, {1}, {Zphandle{nullptr}}), "E1202"},
      {"string in sin", Op(T_tuple_sin, {"x"}), "E1201"},
      {"string in neg", Op(T_tuple_neg, {1, "x"}), "E1201"},
  });
}

TEST(TupleOpsArith, LargeUniformTuplesTakeTheFastPath) {
  std::vector<double> a(1000), b(1000);
  for (int i = 0; i < 1000; ++i) {
    a[i] = i * 0.5;
    b[i] = 1000 - i;
  }
  Tup ta = Tup::Reals(a), tb = Tup::Reals(b), two{2}, prod, sum;
  ASSERT_EQ(T_tuple_mult(tb.get(), two.get(), prod.out()), Z_MSG_TRUE);
  ASSERT_EQ(T_tuple_add(ta.get(), prod.get(), sum.out()), Z_MSG_TRUE);
  ASSERT_EQ(sum.get().length, 1000);
  EXPECT_EQ(sum.get().type, Z_TYPE_REAL);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(ZctGetD(&sum.get(), i, 0), a[i] + b[i] * 2) << i;
}

}  // namespace
