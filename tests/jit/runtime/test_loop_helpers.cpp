// for, repeat and case helpers: answers and error numbers, and the in-place
// step that turns an integer loop variable real.
#include "jit_runtime_test_support.h"

#include <cmath>
#include <limits>

using jittest::Dump;

namespace {

ZCTUPLE I(Zlong v) { return ZCTUPLE(1, v); }
ZCTUPLE D(double v) { return ZCTUPLE(1, v); }

TEST(JitLoopHelpers, ForLoopEndTest) {
  struct Case {
    const char *what;
    ZCTUPLE var, end, step;
    int answer;
  };
  Case cases[] = {
      {"4 past 3 upward", I(4), I(3), I(1), -1},
      {"3 not past 3", I(3), I(3), I(1), -2},
      {"step 0 counts as downward, 5 not below 3", I(5), I(3), I(0), -2},
      {"step 0, 2 below 3", I(2), I(3), I(0), -1},
      {"string step is downward, no error", I(2), I(3), ZCTUPLE("s"), -1},
      {"real variable", D(3.5), I(3), I(1), -1},
      {"two-element step", I(1), I(3), ZCTUPLE(2, Zlong(1)), 1402},
      {"empty variable", ZCTUPLE(), I(3), I(1), 1401},
      {"string variable", ZCTUPLE("a"), I(3), I(1), 1201},
      {"string end after integer", I(1), ZCTUPLE("a"), I(1), 1203},
      {"string end after real", D(1), ZCTUPLE("a"), I(1), 1202},
  };
  for (Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.answer, ZenJitRtIsLargerStep(&c.var, &c.end, &c.step));
  }
}

TEST(JitLoopHelpers, IsLargerAndIsZero) {
  ZCTUPLE two = I(2), three = I(3), realTwo = D(2.0), text("a"), nan = D(std::nan(""));
  EXPECT_EQ(-1, ZenJitRtIsLarger(&three, &two));
  EXPECT_EQ(-2, ZenJitRtIsLarger(&two, &realTwo));
  EXPECT_EQ(-2, ZenJitRtIsLarger(&nan, &two));
  EXPECT_EQ(1203, ZenJitRtIsLarger(&two, &text));
  EXPECT_EQ(1202, ZenJitRtIsLarger(&realTwo, &text));

  ZCTUPLE zero = I(0), realZero = D(0.0), pair(2, Zlong(0));
  EXPECT_EQ(2, ZenJitRtIsZero(&zero));
  EXPECT_EQ(3, ZenJitRtIsZero(&two));
  EXPECT_EQ(1201, ZenJitRtIsZero(&realZero));
  EXPECT_EQ(1401, ZenJitRtIsZero(&pair));
}

TEST(JitLoopHelpers, StartAndStepWorkInPlace) {
  jittest::RtTuple var(I(0));
  ZCTUPLE start = I(5), half = D(0.5), text("a");
  ASSERT_EQ(2, ZenJitRtCopyForLoopStart(var.get(), &start));
  EXPECT_EQ("i5", Dump(var.get()));
  ASSERT_EQ(2, ZenJitRtAddInline(var.get(), &half));
  EXPECT_EQ("d5.5", Dump(var.get()));
  EXPECT_EQ(Z_TYPE_REAL, var.get()->type);
  EXPECT_EQ(1203, ZenJitRtAddInline(var.get(), &text));
  EXPECT_EQ(1201, ZenJitRtCopyForLoopStart(var.get(), &text));

  ZCTUPLE big = I(std::numeric_limits<Zlong>::max()), one = I(1);
  jittest::RtTuple wraps(big);
  ASSERT_EQ(2, ZenJitRtAddInline(wraps.get(), &one));
  EXPECT_EQ(std::numeric_limits<Zlong>::min(), ZctGetL(wraps.get(), 0, 0));
}

TEST(JitLoopHelpers, CaseComparesValueWords) {
  ZCTUPLE one = I(1), realOne = D(1.0), otherOne = I(1);
  EXPECT_EQ(1, ZenJitRtIsCase(&one, &otherOne));
  EXPECT_EQ(0, ZenJitRtIsCase(&one, &realOne));
}

} // namespace
