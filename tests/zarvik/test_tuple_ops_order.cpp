// Sorting, selecting, sets, aggregates and generated tuples.
#include "tuple_ops_test_util.h"

#include <cfloat>
#include <cmath>
#include <set>
#include <thread>

using namespace ztops;

namespace {

std::string I(Zlong v) { return "[" + std::to_string(v) + "]"; }
std::string R(double v) { return "[" + RealText(v) + "]"; }

TEST(TupleOpsOrder, SortOrdersNumbersThenStrings) {
  CheckTable({
      {"mixed", Op(T_tuple_sort, {3, 1.5, "b", 2, "a", kNan, -kInf}), "[-inf, 1.5, 2, 3, nan, 'a', 'b']"},
      {"ints", Op(T_tuple_sort, {3, kMin, kMax, 0}), "[" + std::to_string(kMin) + ", 0, 3, " + std::to_string(kMax) + "]"},
      {"reals with nan", Op(T_tuple_sort, {2.5, kNan, -1.0}), "[-1.0, 2.5, nan]"},
      {"stable for equal numbers", Op(T_tuple_sort, {1.0, 1, 0}), "[0, 1.0, 1]"},
      {"bytes order", Op(T_tuple_sort, {"b", "B", "a"}), "['B', 'a', 'b']"},
      {"sort_index", Op(T_tuple_sort_index, {3, 1, 2, 1}), "[1, 3, 2, 0]"},
      {"inverse", Op(T_tuple_inverse, {1, "a", 2.5}), "[2.5, 'a', 1]"},
      {"uniq", Op(T_tuple_uniq, {1, 1, 2, 2, 1, "a", "a"}), "[1, 2, 1, 'a']"},
      {"select_rank", Op(T_tuple_select_rank, {5, 1, 4, 2}, {1}), "[2]"},
      {"select_rank range", Op(T_tuple_select_rank, {5, 1}, {2}), "E1302"},
      {"median odd", Op(T_tuple_median, {3, 1, 2}), "[2]"},
      {"median even takes upper middle", Op(T_tuple_median, {5, 1, 4, 2}), "[4]"},
      {"median keeps type", Op(T_tuple_median, {1, 2.5, 3}), "[2.5]"},
      {"median empty", Op(T_tuple_median, {}), "E1401"},
      {"median of strings", Op(T_tuple_median, {"a"}), "E1201"},
  });
}

TEST(TupleOpsOrder, Aggregates) {
  // Sample deviation of 2,4,4,4,5,5,7,9: mean 5, squares 32, n - 1 = 7.
  CheckTable({
      {"min", Op(T_tuple_min, {3, 1.5, 2}), "[1.5]"},
      {"max keeps int", Op(T_tuple_max, {1, 3, 2.5}), "[3]"},
      {"min strings", Op(T_tuple_min, {"b", "a"}), "['a']"},
      {"min nan", Op(T_tuple_min, {1, kNan, 0}), "[nan]"},
      {"min mixed kinds", Op(T_tuple_min, {1, "a"}), "E1201"},
      {"min empty", Op(T_tuple_min, {}), "E1401"},
      {"sum ints", Op(T_tuple_sum, {1, 2, 3}), "[6]"},
      {"sum wraps", Op(T_tuple_sum, {kMax, 1}), I(kMin)},
      {"sum real", Op(T_tuple_sum, {1, 2.5}), "[3.5]"},
      {"sum strings", Op(T_tuple_sum, {1, 2, "a", 3}), "['3a3']"},
      {"sum empty", Op(T_tuple_sum, {}), "[0]"},
      {"mean", Op(T_tuple_mean, {1, 2}), "[1.5]"},
      {"deviation", Op(T_tuple_deviation, {2, 4, 4, 4, 5, 5, 7, 9}), R(std::sqrt(32.0 / 7.0))},
      {"deviation of one", Op(T_tuple_deviation, {5}), "[0.0]"},
      {"deviation of strings", Op(T_tuple_deviation, {"a", "b"}), "E1201"},
  });
}

TEST(TupleOpsOrder, SetsFollowTheirOrderRules) {
  CheckTable({
      {"union sorted unique", Op(T_tuple_union, {3, 1, 2}, {2, 5, 1}), "[1, 2, 3, 5]"},
      {"union 1 and 1.0", Op(T_tuple_union, {1}, {1.0}), "[1]"},
      {"union mixed", Op(T_tuple_union, {"b", 2}, {"a", 1}), "[1, 2, 'a', 'b']"},
      {"intersection", Op(T_tuple_intersection, {3, 1, 2, 2}, {2, 3, 7}), "[2, 3]"},
      {"intersection empty", Op(T_tuple_intersection, {1}, {}), "[]"},
      {"difference keeps order", Op(T_tuple_difference, {3, 1, 2, 1}, {2}), "[3, 1, 1]"},
      {"symmdiff", Op(T_tuple_symmdiff, {3, 1, 2}, {4, 3}), "[1, 2, 4]"},
      {"nan is one member", Op(T_tuple_union, {kNan}, {kNan}), "[nan]"},
  });
}

TEST(TupleOpsOrder, SelectingElements) {
  CheckTable({
      {"select", Op(T_tuple_select, {10, 20, 30}, {2, 0}), "[30, 10]"},
      {"select real index", Op(T_tuple_select, {10, 20}, {1.0}), "[20]"},
      {"select out of range", Op(T_tuple_select, {10}, {1}), "E1302"},
      {"select fraction", Op(T_tuple_select, {10}, {0.5}), "E1202"},
      {"select_range", Op(T_tuple_select_range, {1, 2, 3, 4}, {1}, {2}), "[2, 3]"},
      {"select_range empty", Op(T_tuple_select_range, {1, 2}, {2}, {1}), "[]"},
      {"select_range past end", Op(T_tuple_select_range, {1, 2}, {1}, {2}), "E1303"},
      {"select_range bad left", Op(T_tuple_select_range, {1, 2}, {-1}, {0}), "E1302"},
      {"select_range two values", Op(T_tuple_select_range, {1, 2}, {0, 1}, {1}), "E1402"},
      {"select_mask", Op(T_tuple_select_mask, {1, "b", 3}, {1, 0, 7}), "[1, 3]"},
      {"select_mask count", Op(T_tuple_select_mask, {1, 2}, {1}), "E1402"},
      {"first_n", Op(T_tuple_first_n, {1, 2, 3}, {1}), "[1, 2]"},
      {"first_n clipped", Op(T_tuple_first_n, {1, 2}, {5}), "[1, 2]"},
      {"last_n", Op(T_tuple_last_n, {1, 2, 3}, {1}), "[2, 3]"},
      {"last_n past end", Op(T_tuple_last_n, {1, 2, 3}, {3}), "[]"},
      {"remove ignores range", Op(T_tuple_remove, {1, 2, 3}, {0, 5, 0}), "[2, 3]"},
      {"find runs", Op(T_tuple_find, {1, 2, 1, 2}, {1, 2}), "[0, 2]"},
      {"find absent", Op(T_tuple_find, {1, 2}, {3}), "[-1]"},
      {"find numeric equality", Op(T_tuple_find, {1.0, "1"}, {1}), "[0]"},
      {"find_first", Op(T_tuple_find_first, {1, 2, 1}, {1}), "[0]"},
      {"find_last", Op(T_tuple_find_last, {1, 2, 1}, {1}), "[2]"},
      {"find_last absent", Op(T_tuple_find_last, {1}, {5}), "[-1]"},
      {"concat", Op(T_tuple_concat, {1}, {"a", 2.5}), "[1, 'a', 2.5]"},
      {"concat empty", Op(T_tuple_concat, {}, {}), "[]"},
      {"insert", Op(T_tuple_insert, {1, 2}, {1}, {"a", "b"}), "[1, 'a', 'b', 2]"},
      {"insert at end", Op(T_tuple_insert, {1}, {1}, {2}), "[1, 2]"},
      {"insert out of range", Op(T_tuple_insert, {1}, {3}, {0}), "E1302"},
      {"replace one for all", Op(T_tuple_replace, {1, 2, 3}, {0, 2}, {9}), "[9, 2, 9]"},
      {"replace grows", Op(T_tuple_replace, {1}, {2}, {"x"}), "[1, *, 'x']"},
      {"replace counts", Op(T_tuple_replace, {1, 2}, {1, 0}, {7, 8, 9}), "E1403"},
      {"replace negative", Op(T_tuple_replace, {1, 2}, {-1}, {7}), "E1302"},
  });
}

TEST(TupleOpsOrder, GeneratedTuples) {
  CheckTable({
      {"sequence", Op(T_tuple_gen_sequence, {1}, {5}, {2}), "[1, 3, 5]"},
      {"down", Op(T_tuple_gen_sequence, {5}, {1}, {-2}), "[5, 3, 1]"},
      {"wrong direction", Op(T_tuple_gen_sequence, {1}, {5}, {-1}), "[]"},
      {"one element", Op(T_tuple_gen_sequence, {1}, {1}, {1}), "[1]"},
      {"at the integer limit", Op(T_tuple_gen_sequence, {kMax - 2}, {kMax}, {2}),
       "[" + std::to_string(kMax - 2) + ", " + std::to_string(kMax) + "]"},
      {"whole range in one step", Op(T_tuple_gen_sequence, {kMin}, {kMax}, {kMax}),
       "[" + std::to_string(kMin) + ", -1, " + std::to_string(kMax - 1) + "]"},
      {"real steps", Op(T_tuple_gen_sequence, {0}, {1}, {0.25}), "[0.0, 0.25, 0.5, 0.75, 1.0]"},
      {"tenths reach the end", Op(T_tuple_gen_sequence, {0}, {0.3}, {0.1}),
       "[0.0, 0.1, 0.2, " + RealText(3 * 0.1) + "]"},
      {"step zero", Op(T_tuple_gen_sequence, {1}, {5}, {0}), "E1303"},
      {"nan end", Op(T_tuple_gen_sequence, {1}, {kNan}, {1}), "E1302"},
      {"string start", Op(T_tuple_gen_sequence, {"a"}, {5}, {1}), "E1201"},
      {"too long", Op(T_tuple_gen_sequence, {0}, {kMax}, {1}), "E" + std::to_string(Z_ERR_NO_MEMORY)},
      {"gen_const", Op(T_tuple_gen_const, {3}, {"x"}), "['x', 'x', 'x']"},
      {"gen_const zero", Op(T_tuple_gen_const, {0}, {1}), "[]"},
      {"gen_const negative", Op(T_tuple_gen_const, {-1}, {1}), "E1301"},
      {"gen_const two values", Op(T_tuple_gen_const, {2}, {1, 2}), "E1402"},
      {"rand negative", Op(T_tuple_rand, {-1}), "E1301"},
  });
}

TEST(TupleOpsOrder, ConstantsHaveTheirLimits) {
  CheckTable({
      {"int min", Op(T_tuple_constant, {"Z_INT_MIN"}), I(kMin)},
      {"int max", Op(T_tuple_constant, {"Z_INT_MAX"}), I(kMax)},
      {"int32", Op(T_tuple_constant, {"Z_INT32_MIN", "Z_INT32_MAX"}), "[-2147483648, 2147483647]"},
      {"int64", Op(T_tuple_constant, {"Z_INT64_MIN", "Z_INT64_MAX"}),
       "[" + std::to_string(kMin) + ", " + std::to_string(kMax) + "]"},
      {"float32", Op(T_tuple_constant, {"Z_FLOAT32_MIN", "Z_FLOAT32_MAX", "Z_FLOAT32_MIN_POSITIVE", "Z_FLOAT32_EPSILON"}),
       "[" + RealText(-FLT_MAX) + ", " + RealText(FLT_MAX) + ", " + RealText(FLT_MIN) + ", " +
           RealText(FLT_EPSILON) + "]"},
      {"float64", Op(T_tuple_constant, {"Z_FLOAT64_MIN", "Z_FLOAT64_MAX", "Z_FLOAT64_MIN_POSITIVE", "Z_FLOAT64_EPSILON"}),
       "[" + RealText(-DBL_MAX) + ", " + RealText(DBL_MAX) + ", " + RealText(DBL_MIN) + ", " +
           RealText(DBL_EPSILON) + "]"},
      {"special", Op(T_tuple_constant, {"Z_FLOAT_INFINITY", "Z_FLOAT_NEG_INFINITY", "Z_FLOAT_NAN"}),
       "[inf, -inf, nan]"},
      {"ZNULL is not a library constant", Op(T_tuple_constant, {"ZNULL"}), "E1301"},
      {"unknown", Op(T_tuple_constant, {"Z_PI"}), "E1301"},
      {"not a name", Op(T_tuple_constant, {1}), "E1201"},
  });
}

TEST(TupleOpsOrder, RandIsUniformAndPerThread) {
  Tup r;
  ASSERT_EQ(T_tuple_rand(Tup{10000}.get(), r.out()), Z_MSG_TRUE);
  ASSERT_EQ(r.get().length, 10000);
  double sum = 0;
  std::set<double> distinct;
  for (Zlong i = 0; i < 10000; ++i) {
    double x = ZctGetD(&r.get(), i, 0);
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    sum += x;
    distinct.insert(x);
  }
  EXPECT_NEAR(sum / 10000, 0.5, 0.05);
  EXPECT_GT(distinct.size(), 9990u);
  // Several threads at once (the sanitizer builds check for races).
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([] {
      for (int k = 0; k < 100; ++k) {
        Tup out;
        EXPECT_EQ(T_tuple_rand(Tup{10}.get(), out.out()), Z_MSG_TRUE);
      }
    });
  for (auto& t : threads) t.join();
}

}  // namespace
