//===- test_parse_tree_ops.cpp - Operation nodes and factories ------------===//

#include "ParseTreeTestUtil.h"

#include "codemodel/exprtree/ZenParseTreeBinaryOp.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeFactory.h"
#include "codemodel/exprtree/ZenParseTreeFunc.h"
#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/exprtree/ZenParseTreeUnaryOp.h"
#include "codemodel/exprtree/ZenParseTreeVar.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "operatordb/ZenExprFuncMngr.h"

#include <memory>

namespace {

const ZenExprFuncMngr &Cat() { return *ZenExprFuncMngr::Instance(); }

ZenParseTree *Int(const char *text, int at) {
  return new ZenParseTreeConst(text, Span(at, at + static_cast<int>(strlen(text))), 1);
}
ZenParseTree *Var(const char *name, int at) {
  return new ZenParseTreeVar(name, Span(at, at + static_cast<int>(strlen(name))));
}
/// An infix node between the operands' ranges.
ZenParseTree *Infix(const ZenIntOperationDescr *op, ZenParseTree *l,
                    ZenParseTree *r, const char *text = nullptr) {
  ZenTextRange lr = l->GetRange(), rr = r->GetRange();
  return op->CreateBinaryNode(l, r, ZenTextRange(lr.StartPoint(), lr.StartPoint()),
                             Span(lr.endByte + 1, rr.startByte - 1),
                             ZenTextRange(rr.EndPoint(), rr.EndPoint()), text);
}
/// Marks the node as written in parentheses.
ZenParseTree *Paren(ZenParseTree *node) {
  ZenTextRange r = node->GetRange();
  node->AddOpeningDelimiter(Span(r.startByte - 1, r.startByte));
  node->AddClosingDelimiter(Span(r.endByte, r.endByte + 1));
  return node;
}
ZenLocalValueContainer Eval(ZenParseTree &node, uint64_t call = 0) {
  ZenLocalValueContainer out;
  node.EvaluateLocked(call, out, nullptr);
  return out;
}
ZenParseTreeParamList *Args(std::initializer_list<ZenParseTree *> trees, int open,
                            int close) {
  auto *list = new ZenParseTreeParamList();
  int i = 0;
  for (ZenParseTree *t : trees) {
    ZenTextRange comma = i == 0 ? ZenTextRange() : Span(t->GetRange().startByte - 2,
                                                       t->GetRange().startByte - 1);
    list->Append(t, comma);
    ++i;
  }
  list->SetOpenRange(Span(open, open + 1));
  list->SetCloseRange(Span(close, close + 1));
  return list;
}

TEST(ParseTreeOps, ConstantOperandsFoldAtConstruction) {
  std::unique_ptr<ZenParseTree> product(Infix(Cat().opMult, Int("2", 0), Int("3", 4)));
  EXPECT_TRUE(product->HasValue());
  EXPECT_FALSE(product->DependsOnRuntime());
  EXPECT_EQ(Eval(*product).GetTuple().At(0).GetL(), 6);
  EXPECT_EQ(product->GetText(false), "2 * 3");
  EXPECT_EQ(product->GetValueType(), 1);

  std::unique_ptr<ZenParseTree> sum(
      Infix(Cat().opAdd, product->Clone(), new ZenParseTreeConst("0.5", Span(8, 11), 2)));
  EXPECT_DOUBLE_EQ(Eval(*sum).GetTuple().At(0).GetD(), 6.5);
}

TEST(ParseTreeOps, SequencesAndRunTimeFunctionsNeverFold) {
  std::unique_ptr<ZenParseTree> range(
      Cat().opGenSequ1->CreateBinaryNode(Int("1", 1), Int("5", 3), Span(0, 1),
                          Span(2, 3), Span(4, 5), nullptr));
  EXPECT_FALSE(range->HasValue());
  EXPECT_EQ(range->GetText(false), "[1:5]");
  EXPECT_EQ(TupleText(Eval(*range)), "[1,2,3,4,5]");

  std::unique_ptr<ZenParseTree> stepped(Cat().opGenSequence->CreateTernaryNode(Int("1", 1), Int("2", 3), Int("9", 5), Span(0, 1),
      Span(2, 3), Span(4, 5), Span(6, 7), "[", ":", ":", "]"));
  EXPECT_FALSE(stepped->HasValue());
  EXPECT_EQ(stepped->GetText(false), "[1:2:9]");
  EXPECT_EQ(TupleText(Eval(*stepped)), "[1,3,5,7,9]");

  const ZenIntOperationDescr *genConst = Cat().FindFunction("gen_tuple_const");
  ASSERT_NE(genConst, nullptr);
  std::unique_ptr<ZenParseTree> call(genConst->CreateCallNode(Args({Int("3", 16), Int("0", 19)}, 15, 20), Span(0, 21), Span(0, 15)));
  EXPECT_FALSE(call->HasValue());
  EXPECT_EQ(call->GetText(false), "gen_tuple_const(3,0)");
  EXPECT_EQ(TupleText(Eval(*call)), "[0,0,0]");

  const ZenIntOperationDescr *rand = Cat().FindFunction("rand");
  ASSERT_NE(rand, nullptr);
  std::unique_ptr<ZenParseTree> random(
      rand->CreateCallNode(Args({Int("5", 5)}, 4, 6), Span(0, 7), Span(0, 4)));
  EXPECT_FALSE(random->HasValue());
}

TEST(ParseTreeOps, FailedFoldIsOneSyntaxErrorAndTheNodeStays) {
  ErrorCollector errors;
  std::unique_ptr<ZenParseTree> division(Infix(Cat().opDiv, Int("1", 0), Int("0", 4)));
  ASSERT_EQ(errors.Count(), 1u);
  const ZenParseTreeError &e = errors.At(0);
  EXPECT_EQ(e.code, 22001);
  EXPECT_EQ(e.level, 2);
  EXPECT_EQ(e.function, Cat().opDiv);
  EXPECT_EQ(e.begin[0], 0);
  EXPECT_EQ(e.end[0], 5);
  EXPECT_FALSE(division->HasValue());
  EXPECT_EQ(CodeOf([&] { Eval(*division); }), 22000);
}

TEST(ParseTreeOps, RenderingFollowsTheSource) {
  struct Case {
    std::function<ZenParseTree *()> make;
    const char *text;
  } cases[] = {
      {[] { return Cat().opNeg->CreateUnaryNode(Paren(Infix(Cat().opAdd, Var("a", 2), Var("b", 6))), Span(0, 1), ZenTextRange(), "-"); },
       "-(a + b)"},
      {[] { return Cat().opNeg->CreateUnaryNode(Paren(Var("x", 2)), Span(0, 1), ZenTextRange(), "-"); },
       "-x"},
      {[] { return Cat().opNeg->CreateUnaryNode(Cat().opNeg->CreateUnaryNode(Var("x", 2), Span(1, 2), ZenTextRange(), "-"), Span(0, 1), ZenTextRange(), "-"); },
       "--x"},
      {[] { return Cat().opNot->CreateUnaryNode(Paren(Var("a", 4)), Span(0, 3), ZenTextRange(), "not"); },
       "not a"},
      {[] { return Cat().opLength->CreateUnaryNode(Var("x", 1), Span(0, 1), Span(2, 3), nullptr); },
       "|x|"},
      {[] { return Infix(Cat().opEqual, Var("a", 0), Var("b", 4), "="); }, "a == b"},
      {[] { return Infix(Cat().opNotEqual, Var("a", 0), Var("b", 4), "#"); }, "a != b"},
      {[] { return Infix(Cat().opMult, Paren(Infix(Cat().opAdd, Var("a", 1), Var("b", 5))), Var("c", 10)); },
       "(a + b) * c"},
      {[] { return Infix(Cat().opMult, Var("a", 0), Paren(Var("b", 5))); }, "a * b"},
      {[] { return Infix(Cat().opSelect, Paren(Infix(Cat().opAdd, Var("a", 1), Var("b", 5))), Int("0", 8)); },
       "(a + b)[0]"},
      {[] { return Infix(Cat().opString, Var("a", 0), Var("b", 2)); }, "a$b"},
      {[] { return Cat().opSubstr->CreateTernaryNode(Var("s", 0), Int("1", 2), Int("2", 4), Span(1, 2), Span(1, 2), Span(3, 4), Span(5, 6), "", "{", ":", "}"); },
       "s{1:2}"},
      {[] { return Cat().opSelectRange->CreateTernaryNode(Infix(Cat().opAdd, Var("a", 1), Var("b", 5)), Int("1", 8), Int("2", 10), Span(7, 8), Span(7, 8), Span(9, 10), Span(11, 12), "", "[", ":", "]"); },
       "(a + b)[1:2]"},
  };
  for (const Case &c : cases) {
    std::unique_ptr<ZenParseTree> tree(c.make());
    EXPECT_EQ(tree->GetText(false), c.text);
    std::unique_ptr<ZenParseTree> copy(tree->Clone());
    EXPECT_EQ(copy->GetText(false), c.text);
  }
}

TEST(ParseTreeOps, TupleOfVariablesRendersAsWrittenAlsoWhenCloned) {
  ZenParseTree *tree = Cat().opConcat->CreateBinaryNode(Var("a", 1), Var("b", 3),
                                           Span(0, 1), Span(2, 3), Span(6, 7), ",");
  tree = Cat().opConcat->CreateBinaryNode(tree, Var("c", 5), Span(0, 1),
                             Span(4, 5), Span(6, 7), ",");
  std::unique_ptr<ZenParseTree> owner(tree);
  EXPECT_EQ(tree->GetText(false), "[a,b,c]");
  std::unique_ptr<ZenParseTree> copy(tree->Clone());
  EXPECT_EQ(copy->GetText(false), "[a,b,c]");
  EXPECT_EQ(copy->GetOperand(0)->GetParent(), copy.get());
}

TEST(ParseTreeOps, CallFactoryChecksArgumentCounts) {
  const ZenIntOperationDescr *sin = Cat().FindFunction("sin");
  ASSERT_NE(sin, nullptr);
  {
    // sin(x): a unary node in function form, tokens are the parentheses.
    std::unique_ptr<ZenParseTree> call(
        sin->CreateCallNode(Args({Var("x", 4)}, 3, 5), Span(0, 6), Span(0, 3)));
    auto *op = dynamic_cast<ZenParseTreeUnaryOp *>(call.get());
    ASSERT_NE(op, nullptr);
    EXPECT_EQ(op->GetTokenRanges()[0], Span(3, 4));
    EXPECT_EQ(op->GetTokenRanges()[1], Span(5, 6));
    EXPECT_EQ(call->GetText(false), "sin(x)");
    EXPECT_EQ(call->SubTreeAtColumn(4, true, 0), call->GetOperand(0));
  }
  {
    ErrorCollector errors;
    // A missing ")" recorded first is replaced by the count error.
    new ZenParseTreeError(&errors.list, 21131, nullptr, (const int32_t[4]){7, 7, 8, 8}, 1, "");
    std::unique_ptr<ZenParseTree> call(sin->CreateCallNode(Args({Int("1", 4), Int("2", 7)}, 3, 8), Span(0, 9), Span(0, 3)));
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.At(0).code, 21106);
    EXPECT_EQ(errors.At(0).message,
              "Syntax error in function sin: expected 1 argument(s) instead of 2");
    EXPECT_EQ(errors.At(0).function, sin);
    EXPECT_EQ(errors.At(0).end[0], 9);
    EXPECT_TRUE(dynamic_cast<ZenParseTreeFunc *>(call.get()) != nullptr);
    EXPECT_EQ(call->GetText(false), "sin(1,2)");
    EXPECT_EQ(call->GetOperandCount(), 1);
    EXPECT_EQ(call->GetOperand(5), nullptr);
    EXPECT_EQ(CodeOf([&] { Eval(*call); }), 21103);
  }
  {
    ErrorCollector errors;
    std::unique_ptr<ZenParseTree> call(sin->CreateCallNode(nullptr, Span(0, 3), Span(0, 3)));
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.At(0).code, 21206);
    EXPECT_EQ(call->GetText(false), "sin()");
  }
}

TEST(ParseTreeOps, ErrorsFromBeforeTheParseAreNeverWithdrawn) {
  const ZenIntOperationDescr *sin = Cat().FindFunction("sin");
  ZenParseTreeErrorList callerList(true);
  const int32_t where[4] = {0, 0, 1, 1};
  new ZenParseTreeError(&callerList, 21131, nullptr, where, 1, "");
  {
    ZenParseErrorScope scope(&callerList);
    std::unique_ptr<ZenParseTree> call(sin->CreateCallNode(Args({Int("1", 4), Int("2", 7)}, 3, 8), Span(0, 9), Span(0, 3)));
  }
  ASSERT_EQ(callerList.errors.size(), 2u);
  EXPECT_EQ(callerList.errors.front()->code, 21131);
  EXPECT_EQ(callerList.errors.back()->code, 21106);
}

TEST(ParseTreeOps, ParamListColumnSearch) {
  // f(a, b): "(" at 1, a at 2, "," at 3, b at 5, ")" at 6.
  std::unique_ptr<ZenParseTreeParamList> list(Args({Var("a", 2), Var("b", 5)}, 1, 6));
  EXPECT_EQ(list->SubTreeAtColumn(3, false, false, 0), nullptr);
  EXPECT_EQ(list->SubTreeAtColumn(5, false, false, 0), list->GetTree(1));
  EXPECT_EQ(list->SubTreeAtColumn(2, true, true, 1), list->GetTree(0));
  EXPECT_EQ(list->GetRange(), Span(1, 7));
  EXPECT_EQ(CodeOf([&] { list->GetParamStart(2); }), 20040);
  EXPECT_EQ(list->TakeTree(7), nullptr);
}

TEST(ParseTreeOps, PositionRangesOfAnOperation) {
  std::unique_ptr<ZenParseTree> sum(Paren(Infix(Cat().opAdd, Var("a", 1), Var("b", 5))));
  // "(a + b)": before the brackets the whole; up to the operator's start
  // the region of the left operand.
  EXPECT_EQ(sum->GetPositionRange(0, 0), Span(0, 7));
  EXPECT_EQ(sum->GetPositionRange(3, 0), Span(1, 3));
  EXPECT_EQ(sum->SubTreeAtColumn(5, true, 0), sum->GetOperand(1));
  EXPECT_EQ(sum->SubTreeAtColumn(1, true, 0), sum->GetOperand(0));
}

TEST(ParseTreeOps, TypeChecks) {
  std::unique_ptr<ZenParseTree> neg(
      Cat().opNeg->CreateUnaryNode(nullptr, Span(0, 1), ZenTextRange(), "-"));
  ZenVarType t(0, -1);
  EXPECT_EQ(neg->CheckType(false, t, false).code, 21104);
  EXPECT_EQ(neg->GetText(false), "-");
  EXPECT_EQ(CodeOf([&] { Eval(*neg); }), 21103);

  std::unique_ptr<ZenParseTree> sum(Infix(Cat().opAdd, Int("1", 0), Var("x", 4)));
  ZenVarType out(0, -1);
  EXPECT_EQ(sum->CheckType(true, out, false).code, 21121);
  EXPECT_FALSE(sum->CheckType(false, out, false).IsError());
  EXPECT_EQ(out, ZenVarType(1, 0));
  ZenVarType vector(1, 1);
  EXPECT_EQ(sum->CheckType(false, vector, false).code, 21116);
  EXPECT_EQ(CodeOf([&] { sum->StoreTuple(0, ZenTuple(1, Zlong(1))); }), 21122);
}

TEST(ParseTreeOps, EvaluatesWithVariablesOfACall) {
  ZenVariable a("a", nullptr);
  ZenVariableInst *inst0 = a.AddInst();
  ZenVariableInst *inst1 = a.AddInst();
  inst0->SetValue(ZenTuple(1, Zlong(10)));
  inst1->SetValue(ZenTuple(1, Zlong(20)));

  std::unique_ptr<ZenParseTree> sum(Infix(Cat().opAdd, Var("a", 0), Int("1", 4)));
  EXPECT_EQ(sum->RebindVariable(nullptr, &a), 1);
  EXPECT_TRUE(sum->UsesVariable(&a));
  EXPECT_EQ(Eval(*sum, 0).GetTuple().At(0).GetL(), 11);
  EXPECT_EQ(Eval(*sum, 1).GetTuple().At(0).GetL(), 21);
  int semType = 99;
  ZenLocalValueContainer out;
  sum->Evaluate(1, out, &semType);
  EXPECT_GE(semType, 0);

  std::unique_ptr<ZenParseTree> copy(sum->Clone());
  EXPECT_FALSE(copy->UsesVariable(nullptr));
  std::string message;
  EXPECT_EQ(CodeOf([&] { Eval(*copy); }, &message), 20011);
  EXPECT_EQ(message, "unresolved variable 'a' in expression");
}

} // namespace
