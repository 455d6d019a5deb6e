// Display texts of values: tuples, handles, iconic and undefined values and
// nested vectors.

#include "value_test_util.h"

#include <gtest/gtest.h>

using namespace value_test;

namespace {

std::string Show(const ZenValueContainer &c, const ZenValueTextFormat &format = {}) {
  std::string out;
  return c.ToString(out, format);
}

ZenValueContainer One(Zlong v) { return IntValue({v}); }

TEST(ValueText, TupleBrackets) {
  ZenValueTextFormat brackets;
  brackets.alwaysBrackets = true;
  EXPECT_EQ(Show(One(5)), "5");
  EXPECT_EQ(Show(One(5), brackets), "[5]");
  EXPECT_EQ(Show(IntValue({1, 2})), "[1, 2]");
  EXPECT_EQ(Show(IntValue({})), "[]");
  ZenValueContainer text(ZenVarType(2, 0));
  text.SetTuple(ZenTuple("abc"));
  EXPECT_EQ(Show(text), "'abc'");
}

TEST(ValueText, TupleLimitShowsDots) {
  ZenValueContainer value = IntValue({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  ZenValueTextFormat format;
  format.maxTupleElements = 10;
  EXPECT_EQ(Show(value, format), "[1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ...]");
}

TEST(ValueText, UndefinedIconicAndEmptyHandle) {
  EXPECT_EQ(Show(ZenValueContainer()), "?");
  EXPECT_EQ(Show(ZenValueContainer(ZenVarType(4, 0))), "?");
  ZenValueContainer handle(ZenVarType(3, 0));
  EXPECT_EQ(Show(handle), "-1");
  EXPECT_EQ(handle.GetDataObject().Length(), 0);
  EXPECT_FALSE(handle.GetDataObject().IsDefinedAs(ZenVarType(3, 0)));
}

TEST(ValueText, Vectors) {
  ZenValueTextFormat tight;
  tight.vectorOpen = "{";
  tight.vectorClose = "}";
  EXPECT_EQ(Show(ZenValueContainer(ZenVarType(2, 1))), "{  }");
  EXPECT_EQ(Show(ZenValueContainer(ZenVarType(2, 1)), tight), "{}");

  ZenValueContainer three = TupleVector({Ints({1}), Ints({2}), Ints({3})});
  EXPECT_EQ(Show(three), "{ [1], [2], [3] }");
  ZenValueTextFormat limited;
  limited.maxVectorElements = 2;
  EXPECT_EQ(Show(three, limited), "{ [1], [2], ... }");

  ZenValueContainer nested =
      VectorOf(ZenVarType(2, 2), {TupleVector({Ints({1})}), TupleVector({Ints({2})})});
  EXPECT_EQ(Show(nested), "{ { [1] }, { [2] } }");

  ZenValueContainer mixed = VectorOf(
      ZenVarType(0, 1),
      {ZenValueContainer(ZenVarType(4, 0)), ZenValueContainer(), IntValue({})});
  EXPECT_EQ(Show(mixed), "{ ?, ?, [] }");
}

TEST(ValueText, VectorIndentPerLevel) {
  ZenValueTextFormat lines;
  lines.vectorSeparator = ",\n";
  lines.indent = "\t\t";
  lines.indentLevel = 1;
  ZenValueContainer flat = TupleVector({Ints({1}), Ints({2})});
  EXPECT_EQ(Show(flat, lines), "{ [1],\n\t\t[2] }");
  ZenValueContainer nested =
      VectorOf(ZenVarType(2, 2), {TupleVector({Ints({1}), Ints({2})}), TupleVector({})});
  EXPECT_EQ(Show(nested, lines), "{ { [1],\n\t\t\t\t[2] },\n\t\t{  } }");
}

} // namespace
