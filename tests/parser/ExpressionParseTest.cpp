#include "ParserTestUtil.h"

#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeDictAccess.h"
#include "codemodel/exprtree/ZenParseTreeOp.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"
#include "operatordb/ZenExprFuncMngr.h"
#include "operatordb/ZenExprOpDescr.h"

#include <thread>

namespace {

const ZenIntOperationDescr *OperationOf(const ZenParseTree *tree) {
  auto *op = dynamic_cast<const ZenParseTreeOp *>(tree);
  return op ? op->GetOperation() : nullptr;
}

std::string OperationName(const ZenParseTree *tree) {
  const ZenIntOperationDescr *op = OperationOf(tree);
  return op ? op->name : "";
}

std::string Nested(int depth) {
  return std::string(static_cast<size_t>(depth), '(') + "7" +
         std::string(static_cast<size_t>(depth), ')');
}

TEST(ExpressionParse, TreesRenderCanonically) {
  struct Case {
    const char *text;
    const char *rendered;
  } cases[] = {
      {"a+b", "a + b"},
      {"a or b and c", "a or b and c"},
      {"(a - b) - c", "(a - b) - c"},
      {"x := 1", "x"},
  };
  for (const Case &c : cases) {
    ParsedExpr p(c.text);
    EXPECT_EQ(p.Text(), c.rendered) << c.text;
  }
}

TEST(ExpressionParse, PrecedenceAndAssociativity) {
  // The operation at the root and its right operand's operation.
  struct Case {
    const char *text;
    const char *root;
    const char *right;
    const char *left;
  } cases[] = {
      {"a or b and c", "or", "and", ""},
      {"a + b * c $ d", "add", "mult", ""},
      {"a == b < c", "equal", "less", ""},
      {"a [<] b + c", "less_elem", "add", ""},
      {"a = b = c", "equal", "", "equal"},
      {"a - b - c", "sub", "", "sub"},
      {"not a and b", "and", "", "not"},
      {"-a * b", "mult", "", "neg"},
  };
  for (const Case &c : cases) {
    ParsedExpr p(c.text);
    ASSERT_TRUE(p.tree) << c.text;
    EXPECT_EQ(OperationName(p.tree.get()), c.root) << c.text;
    EXPECT_EQ(OperationName(p.tree->GetOperand(1)), c.right) << c.text;
    EXPECT_EQ(OperationName(p.tree->GetOperand(0)), c.left) << c.text;
    EXPECT_EQ(p.count, 0) << c.text;
  }
}

TEST(ExpressionParse, PrefixOperatorsApplyToTheSelection) {
  ParsedExpr neg("-a[1]");
  ASSERT_TRUE(neg.tree);
  EXPECT_EQ(OperationName(neg.tree.get()), "neg");
  EXPECT_EQ(OperationName(neg.tree->GetOperand(0)), "select");
  ParsedExpr notSel("not a[i]");
  ASSERT_TRUE(notSel.tree);
  EXPECT_EQ(OperationName(notSel.tree.get()), "not");
  EXPECT_EQ(OperationName(notSel.tree->GetOperand(0)), "select");
}

TEST(ExpressionParse, NegativeLiteralsAreConstants) {
  for (const char *text : {"-9223372036854775808", "-0x8000000000000000",
                           "-01000000000000000000000"}) {
    ParsedExpr p(text);
    auto *c = dynamic_cast<ZenParseTreeConst *>(p.tree.get());
    ASSERT_TRUE(c) << text;
    EXPECT_EQ(c->GetText(false), "-9223372036854775808") << text;
    EXPECT_EQ(p.count, 0) << text;
  }
  struct Case {
    const char *text;
    int rangeStart;
  } cases[] = {{"-5", 0}, {"- 5", 0}, {"-(5)", 0}, {" -5", 1}};
  for (const Case &c : cases) {
    ParsedExpr p(c.text);
    ASSERT_TRUE(dynamic_cast<ZenParseTreeConst *>(p.tree.get())) << c.text;
    EXPECT_EQ(p.tree->GetRange().startByte, c.rangeStart) << c.text;
  }
  ParsedExpr paren("-(5)");
  EXPECT_EQ(paren.tree->GetOpenRange(), At(1, 2));
  ParsedExpr var("-x");
  EXPECT_EQ(OperationName(var.tree.get()), "neg");
}

TEST(ExpressionParse, NegatedStringIsReported) {
  ParsedExpr p("-'a'");
  EXPECT_FALSE(p.tree);
  ASSERT_EQ(p.errors.errors.size(), 1u);
  EXPECT_EQ(ErrorRange(*p.errors.errors.front()), At(0, 4));
  EXPECT_EQ(p.errors.errors.front()->level, 1);
}

TEST(ExpressionParse, Int64MinMagnitudeAloneIsAnError) {
  for (const char *text : {"9223372036854775808", "(9223372036854775808)",
                           "5 - 9223372036854775808"}) {
    ParsedExpr p(text);
    EXPECT_GE(p.count, 1) << text;
  }
}

TEST(ExpressionParse, NestedBracketsRecordTheirRanges) {
  ParsedExpr p("((a))");
  ASSERT_TRUE(p.tree);
  EXPECT_EQ(p.tree->GetOpenRange(), At(0, 2));
  EXPECT_EQ(p.tree->GetCloseRange(), At(3, 5));
  EXPECT_EQ(p.tree->GetRange(), At(0, 5));
}

TEST(ExpressionParse, TuplesAndSequences) {
  ParsedExpr empty("[]");
  ASSERT_TRUE(empty.tree);
  EXPECT_EQ(empty.tree->GetRange(), At(0, 2));
  ParsedExpr one("[x]");
  ASSERT_TRUE(one.tree);
  EXPECT_EQ(one.tree->GetNodeKind(), ZenParseTree::KindVariable);
  EXPECT_TRUE(one.tree->IsInTupleBrackets());
  EXPECT_EQ(one.tree->GetOpenRange(), At(0, 1));
  EXPECT_EQ(one.tree->GetCloseRange(), At(2, 3));
  ParsedExpr folded("[1,2,3]");
  ASSERT_TRUE(dynamic_cast<ZenParseTreeConst *>(folded.tree.get()));
  EXPECT_EQ(folded.Text(), "[1, 2, 3]");

  struct Case {
    const char *text;
    const char *operation;
    int operands;
  } cases[] = {{"[a:b]", "gen_sequ1", 2},   {"[a:s:b]", "gen_sequence", 3},
               {"t[i:j]", "select_range", 3}, {"s{i:j}", "substr", 3},
               {"s{i}", "str_bit_select", 2}, {"t[1,2]", "select", 2}};
  for (const Case &c : cases) {
    ParsedExpr p(c.text);
    ASSERT_TRUE(p.tree) << c.text;
    EXPECT_EQ(OperationName(p.tree.get()), c.operation) << c.text;
    EXPECT_EQ(p.tree->GetOperandCount(), c.operands) << c.text;
    EXPECT_EQ(p.count, 0) << c.text;
  }
}

TEST(ExpressionParse, AdjacentStringsJoin) {
  ParsedExpr p("'ab'  'cd'");
  ASSERT_TRUE(dynamic_cast<ZenParseTreeConst *>(p.tree.get()));
  EXPECT_EQ(p.Text(), "'abcd'");
  EXPECT_EQ(p.tree->GetRange(), At(0, 10));
}

TEST(ExpressionParse, ComparisonSpellingsShareTheOperation) {
  ParsedExpr single("a = b");
  ParsedExpr twice("a == b");
  ASSERT_TRUE(single.tree && twice.tree);
  EXPECT_EQ(OperationOf(single.tree.get()), OperationOf(twice.tree.get()));
  EXPECT_EQ(single.tree->GetNodeText(), "=");
  EXPECT_EQ(twice.tree->GetNodeText(), "==");
}

TEST(ExpressionParse, VectorsMethodsAndMembers) {
  ParsedExpr at("v.at(i)");
  EXPECT_TRUE(dynamic_cast<ZenParseTreeVectorVarElement *>(at.tree.get()));
  for (const char *text : {"v.At(i)", "v.insert(i, x)"}) {
    ParsedExpr p(text);
    EXPECT_TRUE(dynamic_cast<ZenParseTreeVectorMethod *>(p.tree.get())) << text;
  }
  ParsedExpr vec("{1, 2}");
  auto *vector = dynamic_cast<ZenParseTreeVector *>(vec.tree.get());
  ASSERT_TRUE(vector);
  EXPECT_EQ(vector->GetElementCount(), 2);
  EXPECT_EQ(vec.tree->GetRange(), At(0, 6));
  ParsedExpr emptyVec("{}");
  EXPECT_TRUE(dynamic_cast<ZenParseTreeVector *>(emptyVec.tree.get()));

  ParsedExpr key("d.key");
  auto *stat = dynamic_cast<ZenParseTreeStaticMapAccess *>(key.tree.get());
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->GetDotOffset(), 1);
  ParsedExpr orKey("d.or");
  EXPECT_TRUE(dynamic_cast<ZenParseTreeStaticMapAccess *>(orKey.tree.get()));
  EXPECT_EQ(orKey.count, 0);
  ParsedExpr dyn("d.[k]");
  EXPECT_TRUE(dynamic_cast<ZenParseTreeDynamicMapAccess *>(dyn.tree.get()));
}

TEST(ExpressionParse, FunctionCalls) {
  ParsedExpr ok("sin(x)");
  ASSERT_TRUE(ok.tree);
  EXPECT_EQ(OperationName(ok.tree.get()), "sin");
  EXPECT_EQ(ok.count, 0);
  ParsedExpr tooMany("sin(x, y)");
  EXPECT_EQ(Codes(tooMany.errors), std::vector<int64_t>{21106});
  ParsedExpr unknown("nosuchfunc(x)");
  EXPECT_FALSE(unknown.tree);
  EXPECT_EQ(Errors(unknown.errors),
            (std::vector<ErrorInfo>{{21138, At(0, 10), 1}}));
}

TEST(ExpressionParse, ErrorProductions) {
  struct Case {
    const char *text;
    std::vector<ErrorInfo> errors;
    bool hasTree;
  } cases[] = {
      {"", {{21102, At(0, 0), 2}}, false},
      {"   ", {{21102, At(0, 0), 2}}, false},
      {"a)", {{21134, At(1, 2), 1}}, true},
      {"a]", {{21136, At(1, 2), 1}}, true},
      {"a}", {{21135, At(1, 2), 1}}, true},
      {"* b", {{21120, At(0, 1), 1}}, true},
      {"a +", {{21120, At(2, 3), 1}}, true},
      {"a + * b", {{21120, At(4, 5), 1}}, true},
      {"[,]", {{21120, At(1, 2), 1}}, true},
      {"[1,]", {{21120, At(2, 3), 1}}, true},
      {"[,1]", {{21120, At(1, 2), 1}}, true},
      {"'abc", {{21139, At(0, 4), 1}}, true},
      {"?", {{21140, At(0, 1), 1}}, false},
      {"(a", {{21131, At(0, 2), 1}}, true},
      {"d.", {{21143, At(0, 2), 1}}, true},
      {"max(1,,2)", {{21141, At(6, 7), 1}, {21106, At(0, 9), 1}}, true},
      {"{1,,2}", {{21141, At(3, 4), 1}}, true},
  };
  for (const Case &c : cases) {
    ParsedExpr p(c.text);
    EXPECT_EQ(Errors(p.errors), c.errors) << c.text;
    EXPECT_EQ(p.tree != nullptr, c.hasTree) << c.text;
    EXPECT_EQ(p.count, static_cast<int>(c.errors.size())) << c.text;
  }
}

TEST(ExpressionParse, MissingOperandsKeepTheirPlace) {
  ParsedExpr p("a + * b");
  ASSERT_TRUE(p.tree);
  EXPECT_EQ(OperationName(p.tree.get()), "add");
  ZenParseTree *mult = p.tree->GetOperand(1);
  EXPECT_EQ(OperationName(mult), "mult");
  EXPECT_EQ(mult->GetOperand(0), nullptr);
}

TEST(ExpressionParse, ErrorListHandOver) {
  ZenParseTreeErrorList list(true);
  ZenParseTree *tree = nullptr;
  ZenParseExpressionText("a)", tree, &list);
  delete tree;
  ZenParseExpressionText("b)", tree, &list);
  delete tree;
  ASSERT_EQ(list.errors.size(), 2u);
  EXPECT_EQ(ZenParseExpressionText("", tree, &list), 3);
  EXPECT_EQ(tree, nullptr);
  EXPECT_EQ(Codes(list), (std::vector<int64_t>{21134, 21134, 21102}));

  // Without a list the errors of the previous call go first.
  EXPECT_EQ(ZenParseExpressionText("a)", tree, nullptr), 1);
  delete tree;
  EXPECT_EQ(ZenParseExpressionText("a]", tree, nullptr), 1);
  delete tree;
}

TEST(ExpressionParse, NestingLimit) {
  ParsedExpr deep(Nested(195));
  ASSERT_TRUE(deep.tree);
  EXPECT_EQ(deep.count, 0);
  ParsedExpr tooDeep(Nested(196));
  EXPECT_FALSE(tooDeep.tree);
  // Too deep is a syntax error of the whole text, never a valid parameter.
  const int length = 196 * 2 + 1;
  EXPECT_EQ(Errors(tooDeep.errors),
            (std::vector<ErrorInfo>{{21104, At(0, length), 1}}));
  ParsedExpr after("1 + 2");
  ASSERT_TRUE(after.tree);
  EXPECT_EQ(after.Text(), "1 + 2");
  EXPECT_TRUE(after.tree->HasValue());
  EXPECT_EQ(after.count, 0);
}

TEST(ExpressionParse, CommentStaysWithItsParse) {
  ParsedExpr withComment("a // note");
  EXPECT_EQ(withComment.count, 0);
  ParsedLine line("f(x)");
  ASSERT_TRUE(line.line);
  EXPECT_EQ(line.line->GetComment(), "");
}

TEST(ExpressionParse, ParallelParsesMatchSerialOnes) {
  const std::vector<std::string> texts = {"a + b * 2", "sin(x) + y[i]",
                                          "[1,2,3]", "{1, 2}", "d.key", "a +"};
  std::vector<std::string> serial;
  for (const std::string &t : texts)
    serial.push_back(ParsedExpr(t).Text());
  std::vector<std::thread> threads;
  std::vector<int> mismatches(4, 0);
  for (int k = 0; k < 4; ++k) {
    threads.emplace_back([&, k] {
      for (int round = 0; round < 50; ++round)
        for (size_t i = 0; i < texts.size(); ++i)
          if (ParsedExpr(texts[i]).Text() != serial[i])
            ++mismatches[static_cast<size_t>(k)];
    });
  }
  for (std::thread &t : threads)
    t.join();
  EXPECT_EQ(mismatches, std::vector<int>(4, 0));
}

} // namespace
