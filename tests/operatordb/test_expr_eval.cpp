// Evaluating expression operations on value containers.
#include "expr_test_util.h"

#include "utilities/library/ZenZarvik.h"
#include "utilities/ZenZobject.h"

#include <zarvik/zdict_ops.h>
#include <zarvik/zimage_ops.h>
#include <zarvik/zobject.h>
#include <zarvik/ztuple_ops.h>

#include <gtest/gtest.h>

using namespace expr_test;

namespace {

int g_libraryCalls = 0;
std::string g_lastArgs;

Zerror CountingBinary(Zctuple a, Zctuple b, Zctuple *out) {
  ++g_libraryCalls;
  return T_tuple_add(a, b, out);
}

Zerror RecordingTernary(Zctuple a, Zctuple b, Zctuple c, Zctuple *out) {
  ++g_libraryCalls;
  g_lastArgs = static_cast<ZenTuple &>(a).ToString() + static_cast<ZenTuple &>(b).ToString() +
               static_cast<ZenTuple &>(c).ToString();
  return T_tuple_gen_sequence(a, b, c, out);
}

ZenBinaryOperationDescr &Binary(const char *name) {
  return *dynamic_cast<ZenBinaryOperationDescr *>(Mngr().FindFunction(name));
}
ZenUnaryOperationDescr &Unary(const char *name) {
  return *dynamic_cast<ZenUnaryOperationDescr *>(Mngr().FindFunction(name));
}
ZenTernaryOperationDescr &Ternary(const char *name) {
  return *dynamic_cast<ZenTernaryOperationDescr *>(Mngr().FindFunction(name));
}

Zkey MakeContour() {
  ZenTuple rows(2, 0.0), cols(2, 0.0);
  rows.SetD(1, 10.0);
  Zkey key = Z_NO_OBJECT;
  T_gen_contour_polygon_xld(&key, rows, cols);
  return key;
}

ZenLocalValueContainer IconicValue() {
  ZenLocalValueContainer c(ZenVarType(4, 0));
  c.SetIconic(MakeContour());
  return c;
}

} // namespace

TEST(ExprEval, UnaryFamily) {
  struct Case {
    const char *name;
    ZenLocalValueContainer operand;
    const char *expected;
  } cases[] = {
      {"neg", IntValue({1, -2}), "[-1,2]"},
      {"not", IntValue({0, 3}), "[1,0]"},
      {"length", IntValue({4, 5, 6}), "[3]"},
      {"abs", IntValue({-4}), "[4]"},
      {"strlen", StringValue("abc"), "[3]"},
      {"sum", IntValue({1, 2, 3}), "[6]"},
      {"real", IntValue({2}), "[2.0]"},
  };
  for (Case &c : cases) {
    ZenLocalValueContainer result;
    ASSERT_EQ(Unary(c.name).Evaluate(c.operand, result), 0) << c.name;
    EXPECT_EQ(Text(result), c.expected) << c.name;
  }
}

TEST(ExprEval, BinaryFamilies) {
  struct Case {
    const char *name;
    ZenLocalValueContainer a, b;
    const char *expected;
  } cases[] = {
      {"add", IntValue({1, 2}), IntValue({10}), "[11,12]"},
      {"add", StringValue("a"), IntValue({1}), "['a1']"},
      {"sub", IntValue({5}), IntValue({7}), "[-2]"},
      {"mult", RealValue(1.5), IntValue({2}), "[3.0]"},
      {"div", IntValue({7}), IntValue({2}), "[3]"},
      {"mod", IntValue({7}), IntValue({4}), "[3]"},
      {"concat", IntValue({1}), IntValue({2, 3}), "[1,2,3]"},
      {"select", IntValue({5, 6, 7}), IntValue({2}), "[7]"},
      {"and", IntValue({1}), IntValue({0}), "[0]"},
      {"bor", IntValue({4}), IntValue({1}), "[5]"},
      {"less", IntValue({1}), IntValue({2}), "[1]"},
      {"equal_elem", IntValue({1, 2}), IntValue({2}), "[0,1]"},
      {"firstn", IntValue({1, 2, 3}), IntValue({1}), "[1,2]"},
      {"regexp_test_op", StringValue("abc"), StringValue("b"), "[1]"},
      {"gen_sequ1", IntValue({1}), IntValue({5}), "[1,2,3,4,5]"},
  };
  for (Case &c : cases) {
    ZenLocalValueContainer result;
    ASSERT_EQ(Binary(c.name).Evaluate(c.a, c.b, result), 0) << c.name;
    EXPECT_EQ(Text(result), c.expected) << c.name;
  }
}

TEST(ExprEval, TernaryAndSequenceOrder) {
  ZenLocalValueContainer result;
  ASSERT_EQ(Ternary("select_range").Evaluate(IntValue({5, 6, 7, 8}), IntValue({1}),
                                              IntValue({2}), result), 0);
  EXPECT_EQ(Text(result), "[6,7]");
  ASSERT_EQ(Ternary("substr").Evaluate(StringValue("hello"), IntValue({1}), IntValue({3}),
                                       result), 0);
  EXPECT_EQ(Text(result), "['ell']");
  ASSERT_EQ(Ternary("insert").Evaluate(IntValue({1, 3}), IntValue({1}), IntValue({2}),
                                       result), 0);
  EXPECT_EQ(Text(result), "[1,2,3]");

  // [0 : 2 : 10] is start, step, end; the library takes start, end, step.
  ASSERT_EQ(Ternary("gen_sequence").Evaluate(IntValue({0}), IntValue({2}), IntValue({10}),
                                             result), 0);
  EXPECT_EQ(Text(result), "[0,2,4,6,8,10]");
  ZenGenSequenceOperationDescr swapped("seq", "gen_sequence", false, nullptr,
                                       RecordingTernary, ZenExprBinaryTypes{}, "[ : : ]");
  ZenTernaryOperationDescr plain("seq", "gen_sequence", false, nullptr, RecordingTernary,
                                 ZenExprBinaryTypes{}, nullptr);
  swapped.Evaluate(IntValue({0}), IntValue({2}), IntValue({10}), result);
  EXPECT_EQ(g_lastArgs, "[0][10][2]");
  plain.Evaluate(IntValue({0}), IntValue({2}), IntValue({10}), result);
  EXPECT_EQ(g_lastArgs, "[0][2][10]");
}

TEST(ExprEval, WholeValueEquality) {
  ZenBinaryOperationDescr &eq = *Mngr().opEqual;
  ZenBinaryOperationDescr &ne = *Mngr().opNotEqual;
  ZenLocalValueContainer result;
  ZenLocalValueContainer undefined;
  EXPECT_EQ(eq.Evaluate(undefined, undefined, result), 0);
  EXPECT_EQ(Text(result), "[0]");
  EXPECT_EQ(ne.Evaluate(undefined, undefined, result), 0);
  EXPECT_EQ(Text(result), "[1]");
  EXPECT_EQ(eq.Evaluate(IntValue({1, 2}), IntValue({1, 2}), result), 0);
  EXPECT_EQ(Text(result), "[1]");
  EXPECT_EQ(eq.Evaluate(IntValue({1, 2}), IntValue({1}), result), 0);
  EXPECT_EQ(Text(result), "[0]");
  ZenLocalValueContainer iconic = IconicValue();
  EXPECT_EQ(eq.Evaluate(iconic, IntValue({1}), result), 0);
  EXPECT_EQ(Text(result), "[0]");
  EXPECT_EQ(eq.Evaluate(iconic, iconic, result), 0);
  EXPECT_EQ(Text(result), "[1]");
  EXPECT_EQ(ne.Evaluate(iconic, IntValue({1}), result), 0);
  EXPECT_EQ(Text(result), "[1]");
}

TEST(ExprEval, WrongKindRaises21900BeforeTheLibrary) {
  ZenBinaryTupleOperationDescr counting("cnt", "add", false, nullptr, CountingBinary,
                                        ZenExprBinaryTypes{}, nullptr);
  ZenLocalValueContainer result = IntValue({42});
  g_libraryCalls = 0;
  ZenLocalValueContainer iconic = IconicValue();
  ZenLocalValueContainer undefined;
  ZenLocalValueContainer vector(ZenVarType(2, 1));
  for (ZenLocalValueContainer *bad : {&iconic, &undefined, &vector}) {
    EXPECT_EQ(CodeOf([&] { counting.Evaluate(IntValue({1}), *bad, result); }), 21900);
    EXPECT_EQ(CodeOf([&] { counting.Evaluate(*bad, IntValue({1}), result); }), 21900);
  }
  EXPECT_EQ(g_libraryCalls, 0);
  EXPECT_EQ(Text(result), "[42]");
  EXPECT_EQ(CodeOf([&] {
              Ternary("select_range").Evaluate(IntValue({1}), IntValue({0}), iconic, result);
            }),
            21900);
  EXPECT_EQ(CodeOf([&] {
              Ternary("gen_sequence").Evaluate(undefined, IntValue({1}), IntValue({2}), result);
            }),
            21900);
  EXPECT_EQ(counting.Evaluate(IntValue({1}), IntValue({2}), result), 0);
  EXPECT_EQ(g_libraryCalls, 1);
}

TEST(ExprEval, UnaryReadsThroughTheContainer) {
  ZenUnaryOperationDescr &length = *Mngr().opLength;
  ZenLocalValueContainer result;
  ZenLocalValueContainer iconic = IconicValue();
  EXPECT_EQ(CodeOf([&] { length.Evaluate(iconic, result); }), 21012);
  EXPECT_EQ(ExtCodeOf([&] { length.Evaluate(iconic, result); }), 2460);
  ZenLocalValueContainer undefined;
  EXPECT_EQ(ExtCodeOf([&] { length.Evaluate(undefined, result); }), 2460);
  // A vector of control values and a plain container read as empty tuples.
  ZenLocalValueContainer vector(ZenVarType(2, 1));
  ASSERT_EQ(length.Evaluate(vector, result), 0);
  EXPECT_EQ(Text(result), "[0]");
  ZenValueContainer plainIconic(ZenVarType(4, 0));
  plainIconic.SetIconic(MakeContour());
  ASSERT_EQ(length.Evaluate(plainIconic, result), 0);
  EXPECT_EQ(Text(result), "[0]");
}

TEST(ExprEval, LibraryErrorLeavesResult) {
  ZenLocalValueContainer result = IntValue({9});
  int status = Binary("div").Evaluate(IntValue({1}), IntValue({0}), result);
  EXPECT_NE(status, 0);
  EXPECT_NE(status, 2);
  EXPECT_EQ(Text(result), "[9]");
  EXPECT_NE(Unary("min").Evaluate(IntValue({}), result), 0);
  EXPECT_EQ(Text(result), "[9]");
}

TEST(ExprEval, DictionaryAccess) {
  // The library's start-up resets its object store; run it before any
  // object exists.
  ASSERT_NE(ZenZarvik::Instance(), nullptr);
  ZenTuple dict;
  ASSERT_EQ(T_create_dict(&dict), 2);
  ZenTuple key(1, "shape"), numbers(1, "n");
  ASSERT_EQ(T_set_dict_object(MakeContour(), dict, key), 2);
  ASSERT_EQ(T_set_dict_tuple(dict, numbers, IntValue({3, 4}).ZenValueContainer::GetTuple()),
            2);
  ZenLocalValueContainer dictValue(ZenVarType(2, 0));
  dictValue.SetTuple(dict);

  ZenLocalValueContainer object;
  ASSERT_EQ(Binary("__get_dict_object").Evaluate(dictValue, StringValue("shape"), object), 0);
  EXPECT_EQ(object.GetTypeDescr().kind, ZenVarType::KindIconic);
  EXPECT_TRUE(object.GetIconic().HasKey());

  ZenLocalValueContainer tuple;
  ASSERT_EQ(Binary("__get_dict_tuple").Evaluate(dictValue, StringValue("n"), tuple), 0);
  EXPECT_EQ(Text(tuple), "[3,4]");

  ZenLocalValueContainer untouched = IntValue({1});
  EXPECT_NE(Binary("__get_dict_object").Evaluate(dictValue, StringValue("missing"),
                                                 untouched), 0);
  EXPECT_EQ(Text(untouched), "[1]");
}
