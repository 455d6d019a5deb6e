//===- ZenParseTreeFactory.cpp - Making operation nodes -------------------===//

#include "codemodel/exprtree/ZenParseTreeFactory.h"

#include "codemodel/exprtree/ZenParseTreeBinaryOp.h"
#include "codemodel/exprtree/ZenParseTreeConst.h"
#include "codemodel/exprtree/ZenParseTreeFunc.h"
#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/exprtree/ZenParseTreeUnaryOp.h"
#include "operatordb/ZenExprFuncMngr.h"
#include "parser/ZenParseState.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenNumber.h"

#include <memory>
#include <string>

namespace {
constexpr int CodeTooFewArguments = 21105;
constexpr int CodeTooManyArguments = 21106;
constexpr int CodeParenthesesExpected = 21206;
constexpr int CodeRightParenthesis = 21131;

/// Copies the known token ranges into the node (the first when its end is
/// known, later ones when their start is).
void SetKnownTokens(ZenParseTreeOp *node,
                    std::initializer_list<ZenTextRange> ranges) {
  size_t k = 0;
  for (const ZenTextRange &r : ranges) {
    bool known = k == 0 ? r.endByte >= 0 : r.startByte >= 0;
    if (known && k < node->GetTokenRanges().size())
      node->GetTokenRanges()[k] = r;
    ++k;
  }
}

ZenParseTreeConst *AsLiteral(ZenParseTree *tree) {
  auto *constant = dynamic_cast<ZenParseTreeConst *>(tree);
  return constant && !constant->IsNamed() ? constant : nullptr;
}
} // namespace

std::string ZenArgumentCountMessage(const char *text, int expected,
                                    const std::string &name, int given) {
  std::string format = ZbTranslate(text, nullptr, expected, "Zb");
  // Without a translation %n is still replaced.
  std::string n = IntToString(expected);
  for (size_t p; (p = format.find("%n")) != std::string::npos;)
    format.replace(p, 2, n);
  return given >= 0 ? FormatString(format.c_str(), name.c_str(), given)
                    : FormatString(format.c_str(), name.c_str());
}

ZenParseTree *ZenIntOperationDescr::CreateUnaryNode(ZenParseTree *operand,
                                                    const ZenTextRange &first,
                                                    const ZenTextRange &second,
                                                    const char *text) const {
  const ZenIntOperationDescr *operation = this;
  // Node constructors that throw have not taken their operands yet.
  std::unique_ptr<ZenParseTree> ownedOperand(operand);
  auto *node = new ZenParseTreeUnaryOp(
      dynamic_cast<const ZenUnaryOperationDescr *>(operation), operand,
      ZenTextRange(first.StartPoint(), second.EndPoint()), ZenTextRange(), text);
  ownedOperand.release();
  SetKnownTokens(node, {first, second});
  return node;
}

ZenParseTree *ZenIntOperationDescr::CreateBinaryNode(
    ZenParseTree *left, ZenParseTree *right, const ZenTextRange &opening,
    const ZenTextRange &op, const ZenTextRange &closing,
    const char *text) const {
  const ZenIntOperationDescr *operation = this;
  const ZenExprFuncMngr &catalogue = *ZenExprFuncMngr::Instance();
  ZenParseTreeConst *literal = AsLiteral(right);
  if (operation == catalogue.opConcat && literal) {
    ZenParseTreeConst *target = AsLiteral(left);
    auto *chain = dynamic_cast<ZenParseTreeBinaryOp *>(left);
    if (!target && chain && chain->GetOperation() == catalogue.opConcat)
      target = AsLiteral(chain->GetOperand(1));
    if (target) {
      int separator[2] = {op.startByte, op.startChar};
      std::unique_ptr<ZenParseTree> owned(right);
      std::unique_ptr<ZenParseTree> ownedLeft(left);
      target->AppendConstant(literal, separator);
      ownedLeft.release();
      if (target != left && chain) {
        chain->ExtendRangeEnd(literal->GetRange());
        chain->AppendToStoredValue(literal->GetTuple());
      }
      return left;
    }
  }
  std::unique_ptr<ZenParseTree> ownedLeft(left), ownedRight(right);
  auto *node = new ZenParseTreeBinaryOp(
      dynamic_cast<const ZenBinaryOperationDescr *>(operation), left, right,
      ZenTextRange(opening.StartPoint(), closing.EndPoint()), ZenTextRange(),
      true, text);
  ownedLeft.release();
  ownedRight.release();
  SetKnownTokens(node, {opening, op, closing});
  return node;
}

ZenParseTree *ZenIntOperationDescr::CreateTernaryNode(
    ZenParseTree *a, ZenParseTree *b, ZenParseTree *c, const ZenTextRange &r0,
    const ZenTextRange &r1, const ZenTextRange &r2, const ZenTextRange &r3,
    const char *s0, const char *s1, const char *s2, const char *s3) const {
  const ZenIntOperationDescr *operation = this;
  std::unique_ptr<ZenParseTree> ownedA(a), ownedB(b), ownedC(c);
  auto *node = new ZenParseTreeTernaryOp(
      dynamic_cast<const ZenTernaryOperationDescr *>(operation), a, b, c,
      ZenTextRange(r0.StartPoint(), r3.EndPoint()), ZenTextRange(), s0, s1, s2,
      s3);
  ownedA.release();
  ownedB.release();
  ownedC.release();
  SetKnownTokens(node, {r0, r1, r2, r3});
  return node;
}

ZenParseTree *
ZenIntOperationDescr::CreateCallNode(ZenParseTreeParamList *args,
                                     const ZenTextRange &range,
                                     const ZenTextRange &nameRange) const {
  const ZenIntOperationDescr *operation = this;
  const int n = GetArity();
  const std::string name = this->name;
  if (args && args->GetCount() == n && n >= 1 && n <= 3) {
    std::unique_ptr<ZenParseTreeParamList> list(args);
    ZenParseTreeOp *node = nullptr;
    if (n == 1) {
      std::unique_ptr<ZenParseTree> a(list->TakeTree(0));
      node = new ZenParseTreeUnaryOp(
          dynamic_cast<const ZenUnaryOperationDescr *>(operation), a.get(),
          range, nameRange, nullptr);
      a.release();
      node->GetTokenRanges()[0] = list->GetOpenRange();
      node->GetTokenRanges()[1] = list->GetCloseRange();
    } else if (n == 2) {
      std::unique_ptr<ZenParseTree> a(list->TakeTree(0)), b(list->TakeTree(1));
      node = new ZenParseTreeBinaryOp(
          dynamic_cast<const ZenBinaryOperationDescr *>(operation), a.get(),
          b.get(), range, nameRange, false, nullptr);
      a.release();
      b.release();
      node->GetTokenRanges()[0] = list->GetOpenRange();
      node->GetTokenRanges()[1] = list->GetEntryRange(1);
      node->GetTokenRanges()[2] = list->GetCloseRange();
    } else {
      std::unique_ptr<ZenParseTree> a(list->TakeTree(0)), b(list->TakeTree(1)),
          c(list->TakeTree(2));
      node = new ZenParseTreeTernaryOp(
          dynamic_cast<const ZenTernaryOperationDescr *>(operation), a.get(),
          b.get(), c.get(), range, nameRange, nullptr, nullptr, nullptr,
          nullptr);
      a.release();
      b.release();
      c.release();
      node->GetTokenRanges()[0] = list->GetOpenRange();
      node->GetTokenRanges()[1] = list->GetEntryRange(1);
      node->GetTokenRanges()[2] = list->GetEntryRange(2);
      node->GetTokenRanges()[3] = list->GetCloseRange();
    }
    return node;
  }
  std::unique_ptr<ZenParseTreeParamList> ownedArgs(args);
  if (args && args->GetCount() != n) {
    int given = args->GetCount();
    std::string message = ZenArgumentCountMessage(
        "Syntax error in function %s: expected %n argument(s) instead of %d", n,
        name, given);
    ZenWithdrawFirstError(CodeRightParenthesis);
    ZenRecordSyntaxError(given > n ? CodeTooManyArguments : CodeTooFewArguments,
                         operation, range, 1, message);
  } else if (!args) {
    std::string message = ZenArgumentCountMessage(
        "Syntax error in function %s: expected %n argument(s) in parenthesis",
        n, name, -1);
    ZenRecordSyntaxError(CodeParenthesesExpected, operation, range, 1, message);
  }
  auto *call = new ZenParseTreeFunc(operation, args, range, nameRange);
  ownedArgs.release();
  return call;
}
