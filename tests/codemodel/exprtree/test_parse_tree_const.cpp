//===- test_parse_tree_const.cpp - Literal nodes --------------------------===//

#include "ParseTreeTestUtil.h"

#include "codemodel/exprtree/ZenParseTreeBinaryOp.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeFactory.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "operatordb/ZenExprFuncMngr.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

ZenLocalValueContainer Eval(ZenParseTree &node) {
  ZenLocalValueContainer out;
  node.EvaluateLocked(0, out, nullptr);
  return out;
}

TEST(ParseTreeConst, IntegersInEveryBase) {
  struct Case {
    const char *text;
    int64_t value;
  } cases[] = {{"0x1F", 31},
               {"017", 15},
               {"42", 42},
               {"9223372036854775807", std::numeric_limits<int64_t>::max()}};
  for (const Case &c : cases) {
    ErrorCollector errors;
    ZenParseTreeConst node(c.text, Span(0, 5), 1);
    ZenLocalValueContainer v = Eval(node);
    EXPECT_EQ(v.GetTuple().At(0).GetL(), c.value) << c.text;
    EXPECT_EQ(errors.Count(), 0u) << c.text;
    EXPECT_FALSE(node.DependsOnRuntime());
    EXPECT_EQ(node.GetText(false), c.text);
  }
}

TEST(ParseTreeConst, OutOfRangeLiteralsAreRecordedAndKeepAValue) {
  ErrorCollector errors;
  ZenParseTreeConst big("99999999999999999999", Span(3, 23), 1);
  ZenParseTreeConst huge("1e999", Span(30, 35), 2);
  EXPECT_EQ(Eval(big).GetTuple().At(0).GetL(), -1);
  EXPECT_TRUE(std::isnan(Eval(huge).GetTuple().At(0).GetD()));
  ASSERT_EQ(errors.Count(), 2u);
  EXPECT_EQ(errors.At(0).message, "Integer constant out of range");
  EXPECT_EQ(errors.At(0).code, -1);
  EXPECT_EQ(errors.At(0).level, 1);
  EXPECT_EQ(errors.At(0).begin[0], 3);
  EXPECT_EQ(errors.At(0).end[0], 23);
  EXPECT_EQ(errors.At(1).message, "Real constant out of range");
}

TEST(ParseTreeConst, RealsIgnoreTheProcessLocale) {
  const char *saved = std::setlocale(LC_NUMERIC, nullptr);
  std::string restore = saved ? saved : "C";
  bool comma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr ||
               std::setlocale(LC_NUMERIC, "fr_FR.UTF-8") != nullptr;
  ZenParseTreeConst node("2.5", Span(0, 3), 2);
  std::setlocale(LC_NUMERIC, restore.c_str());
  EXPECT_DOUBLE_EQ(Eval(node).GetTuple().At(0).GetD(), 2.5);
  if (!comma)
    GTEST_LOG_(INFO) << "no comma-decimal locale installed";
}

TEST(ParseTreeConst, StringEscapes) {
  struct Case {
    const char *literal;
    const char *value;
  } cases[] = {{"'a\\x41b'", "aAb"},
               {"'it\\'s'", "it's"},
               {"'a\\qb'", "a\\qb"},
               {"'tab\\there'", "tab\there"},
               {"'\\101\\60'", "A0"},
               {"''", ""}};
  for (const Case &c : cases) {
    ZenParseTreeConst node(c.literal, Span(0, 8), 3);
    EXPECT_STREQ(Eval(node).GetTuple().At(0).GetS(), c.value) << c.literal;
    EXPECT_FALSE(node.DependsOnRuntime()) << c.literal;
  }
}

TEST(ParseTreeConst, NonAsciiStringsDependOnTheRunTimeAndTaintAMergedTuple) {
  ZenParseTreeConst text("'\xc3\xa9'", Span(0, 4), 3);
  EXPECT_TRUE(text.DependsOnRuntime());

  auto *first = new ZenParseTreeConst("1", Span(1, 2), 1);
  auto *second = new ZenParseTreeConst("'\xc3\xa9'", Span(4, 8), 3);
  std::unique_ptr<ZenParseTree> merged(ZenExprFuncMngr::Instance()->opConcat->CreateBinaryNode(first, second, Span(0, 1),
      Span(2, 3), Span(8, 9), ","));
  EXPECT_EQ(merged.get(), first);
  EXPECT_TRUE(merged->DependsOnRuntime());
}

TEST(ParseTreeConst, LineContinuationInsideAStringIsReported) {
  ErrorCollector errors;
  ZenParseTreeConst node("'ab\\  \ncd'", Span(0, 10), 3);
  ASSERT_EQ(errors.Count(), 1u);
  EXPECT_EQ(errors.At(0).message,
            "Line continuation is not supported in string literals");
  EXPECT_TRUE(node.HasValue());
}

TEST(ParseTreeConst, NamedConstants) {
  ZenParseTreeConst max("Z_INT_MAX", Span(0, 9), 5);
  EXPECT_TRUE(max.IsNamed());
  EXPECT_EQ(Eval(max).GetTuple().At(0).GetL(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(max.GetText(true), "Z_INT_MAX");

  ZenParseTreeConst null("ZNULL", Span(0, 5), 5);
  ZenLocalValueContainer v = Eval(null);
  EXPECT_EQ(v.GetTuple().Length(), 1);
  EXPECT_EQ(v.GetTuple().Type(), Z_TYPE_HANDLE);

  EXPECT_EQ(CodeOf([] { ZenParseTreeConst bad("Z_NO_SUCH_NAME", Span(0, 3), 5); }),
            21012);
}

TEST(ParseTreeConst, CatalogueIntegerConstantKeepsNameAndNumber) {
  int64_t expected = 0;
  ASSERT_TRUE(ZenExprFuncMngr::Instance()->FindIntConstant("Z_MSG_TRUE", &expected));
  ZenParseTreeConst node("Z_MSG_TRUE", Span(0, 10), 1);
  EXPECT_FALSE(node.IsNamed());
  EXPECT_EQ(Eval(node).GetTuple().At(0).GetL(), expected);
  EXPECT_EQ(node.GetText(false), "Z_MSG_TRUE");
  EXPECT_EQ(node.GetText(true), std::to_string(expected));
}

TEST(ParseTreeConst, NegationMovesTheStart) {
  ZenParseTreeConst five("5", Span(1, 2), 1);
  int minus[2] = {0, 0};
  five.Negate(minus);
  EXPECT_EQ(Eval(five).GetTuple().At(0).GetL(), -5);
  EXPECT_EQ(five.GetText(false), "-5");
  EXPECT_EQ(five.GetText(true), "-5");
  EXPECT_EQ(five.GetRange().startByte, 0);

  ZenParseTreeConst word("'w'", Span(1, 4), 3);
  EXPECT_NE(CodeOf([&] { word.Negate(minus); }), 0);
  EXPECT_EQ(word.GetText(false), "'w'");
}

TEST(ParseTreeConst, TupleOfLiteralsIsOneConstant) {
  // [1, 2, 3]: "[" at 0, elements at 1, 4, 7, commas at 2 and 5, "]" at 8.
  const ZenExprFuncMngr *catalogue = ZenExprFuncMngr::Instance();
  ZenParseTree *tree = catalogue->opConcat->CreateBinaryNode(new ZenParseTreeConst("1", Span(1, 2), 1),
      new ZenParseTreeConst("2", Span(4, 5), 1), Span(0, 1), Span(2, 3),
      Span(8, 9), ",");
  tree = catalogue->opConcat->CreateBinaryNode(tree,
                             new ZenParseTreeConst("3", Span(7, 8), 1),
                             Span(0, 1), Span(5, 6), Span(8, 9), ",");
  std::unique_ptr<ZenParseTree> owner(tree);
  ASSERT_EQ(tree->GetNodeKind(), ZenParseTree::KindConstant);
  EXPECT_EQ(TupleText(Eval(*tree)), "[1,2,3]");
  EXPECT_EQ(tree->GetText(false), "[1, 2, 3]");
  EXPECT_EQ(tree->GetText(true), "1,2,3");
  EXPECT_EQ(tree->GetPositionRange(4, 0), Span(4, 5));
  EXPECT_EQ(tree->GetPositionRange(8, 1), Span(7, 8));

  std::unique_ptr<ZenParseTree> copy(tree->Clone());
  EXPECT_EQ(copy->GetText(false), "[1, 2, 3]");
  EXPECT_EQ(TupleText(Eval(*copy)), "[1,2,3]");
}

TEST(ParseTreeConst, VariableOrNamedConstantKeepsAConcatenation) {
  const ZenExprFuncMngr *catalogue = ZenExprFuncMngr::Instance();
  // [v, 1, 2]: the literals merge into the right operand.
  ZenParseTree *tree = catalogue->opConcat->CreateBinaryNode(new ZenParseTreeVar("v", Span(1, 2)),
      new ZenParseTreeConst("1", Span(4, 5), 1), Span(0, 1), Span(2, 3),
      Span(8, 9), ",");
  tree = catalogue->opConcat->CreateBinaryNode(tree,
                             new ZenParseTreeConst("2", Span(7, 8), 1),
                             Span(0, 1), Span(5, 6), Span(8, 9), ",");
  std::unique_ptr<ZenParseTree> owner(tree);
  ASSERT_EQ(tree->GetNodeKind(), ZenParseTree::KindOperation);
  EXPECT_EQ(tree->GetOperand(1)->GetText(false), "1, 2");
  EXPECT_EQ(tree->GetText(false), "[v,1, 2]");

  std::unique_ptr<ZenParseTree> named(catalogue->opConcat->CreateBinaryNode(new ZenParseTreeConst("1", Span(1, 2), 1),
      new ZenParseTreeConst("Z_INT_MAX", Span(4, 13), 5), Span(0, 1),
      Span(2, 3), Span(13, 14), ","));
  EXPECT_EQ(named->GetNodeKind(), ZenParseTree::KindOperation);
  EXPECT_TRUE(named->HasValue()); // folded, but not merged
}

TEST(ParseTreeConst, TypeChecks) {
  ZenParseTreeConst one("1", Span(0, 1), 1);
  ZenVarType open(0, -1);
  EXPECT_EQ(one.CheckType(true, open, false).code, 21121);
  ZenTypeCheckResult ok = one.CheckType(false, open, false);
  EXPECT_FALSE(ok.IsError());
  EXPECT_EQ(open, ZenVarType(1, 0));
  ZenVarType vector(1, 1);
  EXPECT_EQ(one.CheckType(false, vector, false).code, 21116);
  EXPECT_EQ(one.CheckType(false, vector, true).code, 21117);
  ZenVarType iconic(4, 0);
  EXPECT_EQ(one.CheckType(false, iconic, false).code, 21110);
}

TEST(ParseTreeConst, RenameSkipsNamesInsideStrings) {
  ZenParseTreeConst literal("'img'", Span(5, 10), 3);
  std::string line = "f(a, 'img', img)";
  int pos = 4;
  EXPECT_EQ(literal.RenameVariableInText(line, pos, "img", "image", true, true), 0);
  EXPECT_EQ(line, "f(a, 'img', img)");
  EXPECT_EQ(pos, 10);
}

TEST(ParseTreeConst, EmptyTupleAndBooleans) {
  ZenParseTreeConst empty(Span(0, 2));
  EXPECT_EQ(empty.GetText(false), "[]");
  EXPECT_EQ(Eval(empty).GetTuple().Length(), 0);
  ZenParseTreeConst yes(true, Span(0, 4));
  EXPECT_EQ(yes.GetValueType(), 1);
  EXPECT_EQ(Eval(yes).GetTuple().At(0).GetL(), 1);
  std::string line = "x := [] + 1";
  int pos = 5;
  empty.RenameVariableInText(line, pos, "a", "b", true, true);
  EXPECT_EQ(pos, 7);
}

} // namespace
