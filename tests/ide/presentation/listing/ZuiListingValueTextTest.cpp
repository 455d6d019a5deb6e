// Tuple values in listing tool tips: the list bounded to ten elements, the
// element kinds counted over the whole tuple, strings quoted or bare by
// mode.

#include "listing/ZuiListingValueText.h"

#include "utilities/ZenTuple.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

ZenTuple Integers(int count) {
  ZenTuple tuple(static_cast<Zlong>(count), static_cast<Zlong>(0));
  for (int i = 0; i < count; ++i)
    tuple.SetElemL(i, i + 1);
  return tuple;
}

TEST(ListingValueText, TuplesShowTheirValuesKindsAndSemantics) {
  struct Case {
    const char *what;
    std::function<ZenTuple()> make;
    int mode;
    bool quoted;
    const char *expected;
  };
  const Case cases[] = {
      {"empty", [] { return ZenTuple(); }, -1, false, "T &brvbar; Empty tuple\nsemantics: S"},
      {"three integers", [] { return Integers(3); }, -1, false,
       "T &brvbar; [1, 2, 3]\n3 integer values, semantics: S"},
      {"twelve integers", [] { return Integers(12); }, -1, false,
       "T &brvbar; [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ...]\n12 integer values, semantics: S"},
      {"mixed",
       [] {
         ZenTuple tuple = Integers(3);
         tuple.SetElemD(1, 2.5);
         tuple.SetElemS(2, "x");
         return tuple;
       },
       -1, false,
       "T &brvbar; [1, 2.5, 'x']\n3 values: 1 integer(s),\n\t\t1 real(s),\n\t\t1 string(s)\n"
       "semantics: S"},
      {"one string bare", [] { return ZenTuple(1, "a<b"); }, 0, false,
       "T &brvbar; a&lt;b\nsemantics: S"},
      {"one string quoted", [] { return ZenTuple(1, "a<b"); }, -1, false,
       "T &brvbar; 'a&lt;b'\nsemantics: S"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TupleToolTip(c.make(), "T", "S", c.mode, c.quoted).toStdString(), c.expected)
        << c.what;
}

TEST(ListingValueText, LongStringsAreCutAtTheByteBound) {
  const std::string text(2000, 'a');
  const QString tip = TupleToolTip(ZenTuple(1, text.c_str()), "T", "S", 0, false);
  EXPECT_TRUE(tip.startsWith("T &brvbar; " + QString(1024, 'a') + "...\n")) << tip.left(40).toStdString();
}

} // namespace
