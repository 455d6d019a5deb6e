// Static result types, operand types and signature texts of expression
// operations.
#include "expr_test_util.h"

#include <gtest/gtest.h>

using namespace expr_test;

namespace {

ZenBinaryOperationDescr *Binary(const char *name) {
  return dynamic_cast<ZenBinaryOperationDescr *>(Mngr().FindFunction(name));
}
ZenUnaryOperationDescr *Unary(const char *name) {
  return dynamic_cast<ZenUnaryOperationDescr *>(Mngr().FindFunction(name));
}
ZenTernaryOperationDescr *Ternary(const char *name) {
  return dynamic_cast<ZenTernaryOperationDescr *>(Mngr().FindFunction(name));
}

} // namespace

TEST(ExprResultTypes, Unary) {
  struct Case {
    const char *name;
    int32_t operand, result;
  } cases[] = {
      {"sin", 0, 0},    {"sin", 1, 2},     {"sin", 3, 18},   {"sin", 10, 10},
      {"mean", 0, 2},   {"median", 0, 16}, {"median", 2, 2}, {"not", 0, 1},
      {"not", 2, 18},   {"length", 4, 1},  {"strlen", 3, 1}, {"number", 3, 16},
      {"constant", 3, 0}, {"sort_index", 4, 18}, {"min", 0, 17},
  };
  for (const Case &c : cases) {
    ZenUnaryOperationDescr *d = Unary(c.name);
    ASSERT_NE(d, nullptr) << c.name;
    EXPECT_EQ(d->ResultTypeFor(c.operand), c.result) << c.name << " " << c.operand;
  }
}

TEST(ExprResultTypes, Binary) {
  struct Case {
    const char *name;
    int32_t a, b, result;
  } cases[] = {
      {"add", 2, 10, 10},  {"add", 10, 1, 10}, {"add", 1, 2, 2},    {"add", 3, 1, 3},
      {"add", 4, 1, 18},   {"sub", 3, 1, 18},  {"mod", 3, 3, 1},    {"select", 0, 1, 17},
      {"select", 1, 1, 18}, {"subset", 0, 2, 17}, {"concat", 4, 3, 0}, {"min2", 1, 2, 16},
      {"greater", 3, 3, 1}, {"difference", 2, 4, 2}, {"gen_sequ1", 1, 2, 2},
      {"gen_sequ1", 0, 0, 18},
  };
  for (const Case &c : cases) {
    ZenBinaryOperationDescr *d = Binary(c.name);
    ASSERT_NE(d, nullptr) << c.name;
    EXPECT_EQ(d->DeduceResultType(c.a, c.b), c.result) << c.name << " " << c.a << "," << c.b;
  }
  ZenBinaryOperationDescr *dict = Binary("__get_dict_object");
  EXPECT_EQ(dict->DeduceResultType(4, 3), ZenExprIconic);
  EXPECT_EQ(dict->DeduceResultType(0, 0), ZenExprIconic);
  EXPECT_EQ(dict->DeduceResultType(4, 1), ZenExprInvalid);
  EXPECT_EQ(dict->DeduceResultType(10, 3), ZenExprInvalid);
  EXPECT_EQ(dict->DeduceResultType(4, 10), ZenExprInvalid);
  for (const char *name : {"equal", "not_equal"})
    for (int32_t a : {0, 3, 10})
      EXPECT_EQ(Binary(name)->DeduceResultType(a, 4), ZenExprInteger);
}

TEST(ExprResultTypes, TernaryRowByFirstValidityBySecondTypeByThird) {
  struct Case {
    const char *name;
    int32_t a, b, c, result;
  } cases[] = {
      {"substr", 1, 0, 0, 18}, {"substr", 1, 2, 1, 18}, {"substr", 3, 1, 2, 3},
      {"substr", 3, 3, 1, 18}, {"select_range", 2, 1, 1, 2},
      {"select_range", 1, 3, 0, 18}, {"insert", 2, 1, 3, 18},
      {"insert", 2, 3, 1, 18}, {"insert", 4, 1, 1, 0}, {"substr", 3, 10, 18, 10},
      {"gen_sequence", 1, 1, 2, 2}, {"gen_sequence", 0, 1, 1, 18},
  };
  for (const Case &c : cases) {
    ZenTernaryOperationDescr *d = Ternary(c.name);
    ASSERT_NE(d, nullptr) << c.name;
    EXPECT_EQ(d->ResultTypeFor(c.a, c.b, c.c), c.result)
        << c.name << " " << c.a << "," << c.b << "," << c.c;
  }
}

TEST(ExprOperandTypes, ArityAndOperandTypes) {
  EXPECT_EQ(Mngr().FindFunction("sin")->GetArity(), 1);
  EXPECT_EQ(Mngr().FindFunction("add")->GetArity(), 2);
  EXPECT_EQ(Mngr().FindFunction("__get_dict_object")->GetArity(), 2);
  EXPECT_EQ(Mngr().FindFunction("substr")->GetArity(), 3);
  EXPECT_EQ(Mngr().FindFunction("gen_sequence")->GetArity(), 3);
  EXPECT_EQ(Mngr().FindFunction("gen_sequ1")->GetArity(), 2);
  EXPECT_EQ(Mngr().FindFunction("add")->GetOperandType(1), ZenVarType(1, 0));
  EXPECT_EQ(Mngr().FindFunction("equal")->GetOperandType(0), ZenVarType(0, -1));
  EXPECT_EQ(Mngr().FindFunction("not_equal")->GetOperandType(1), ZenVarType(0, -1));
  EXPECT_FALSE(Mngr().FindFunction("add")->IsMethod());
}

TEST(ExprSignatures, Notations) {
  auto sig = [](const char *name) { return Mngr().FindFunction(name)->GetSignature(); };
  auto names = [](const char *name) { return Mngr().FindFunction(name)->GetParamNameList(); };
  auto params = [](const char *name) { return Mngr().FindFunction(name)->paramNames; };

  ASSERT_FALSE(params("not").empty());
  EXPECT_EQ(sig("not"), "not " + params("not"));
  EXPECT_EQ(sig("neg"), "-" + params("neg"));
  EXPECT_EQ(sig("length"), "|" + params("length") + "|");
  std::vector<std::string> add = names("add");
  ASSERT_EQ(add.size(), 2u);
  EXPECT_EQ(sig("add"), add[0] + " + " + add[1]);
  EXPECT_EQ(sig("or"), names("or")[0] + " or " + names("or")[1]);
  std::vector<std::string> select = names("select");
  EXPECT_EQ(sig("select"), select.front() + "[" + select.back() + "]");
  std::vector<std::string> range = names("select_range");
  ASSERT_EQ(range.size(), 3u);
  EXPECT_EQ(sig("select_range"), range[0] + "[" + range[1] + ":" + range[2] + "]");
  std::vector<std::string> seq = names("gen_sequence");
  ASSERT_EQ(seq.size(), 3u);
  EXPECT_EQ(sig("gen_sequence"), "[" + seq[0] + ":" + seq[1] + ":" + seq[2] + "]");
  EXPECT_EQ(sig("gen_sequ1"), "[" + seq[0] + ":" + seq[1] + "] (" + seq[2] + "=1)");
  EXPECT_EQ(sig("sin"), "sin(" + params("sin") + ")");
  EXPECT_EQ(sig("equal"), "equal()");
  EXPECT_FALSE(Mngr().FindFunction("sin")->shortDescription.empty());
  EXPECT_TRUE(Mngr().FindFunction("equal")->shortDescription.empty());
}

TEST(ExprSignatures, UnknownLibraryOperatorGivesCallForm) {
  ZenUnaryOperationDescr fn("nosuch", "no_such_operator", true, nullptr, nullptr,
                            ZenExprUnaryTypes{}, nullptr);
  EXPECT_TRUE(fn.shortDescription.empty());
  EXPECT_TRUE(fn.paramNames.empty());
  EXPECT_EQ(fn.GetSignature(), "nosuch()");
  // Notations that need parameter names fall back instead of failing.
  ZenGenSequenceOperationDescr seq("seq", "no_such_operator", false, nullptr, nullptr,
                                   ZenExprBinaryTypes{}, "[ : : ]");
  EXPECT_EQ(seq.GetSignature(), "seq()");
  ZenTernaryOperationDescr range("select_range", "no_such_operator", false, nullptr,
                                 nullptr, ZenExprBinaryTypes{}, "[ : ]");
  EXPECT_EQ(range.GetSignature(), "select_range()");
  ZenBinaryTupleOperationDescr seq1("gen_sequ1", "no_such_operator", false, nullptr,
                                    nullptr, ZenExprBinaryTypes{}, "[b:e]");
  EXPECT_EQ(seq1.GetSignature(), "gen_sequ1()");
}
