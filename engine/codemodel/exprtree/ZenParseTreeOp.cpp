//===- ZenParseTreeOp.cpp - Operation nodes -------------------------------===//

#include "codemodel/exprtree/ZenParseTreeOp.h"

#include "infra/ZenErrorCodeText.h"
#include "infra/ZenException.h"
#include "operatordb/ZenExprOpDescr.h"
#include "parser/ZenParseState.h"
#include "utilities/ZbTranslate.h"
#include "utilities/text/ZenNumber.h"

namespace {
constexpr int CodeIconicExpected = 21110;
constexpr int CodeVectorExpected = 21116;
constexpr int CodeLvalueExpected = 21121;
constexpr int CodeEmptyArgument = 21103;
constexpr int CodeOperationFailed = 22000;
constexpr int CodeConstantOperationFailed = 22001;
constexpr int CodeWrongValueType = 21900;
constexpr int CodeVectorInsteadOfValue = 21118;
} // namespace

ZenParseTreeOp::ZenParseTreeOp(const char *nodeText, const ZenTextRange &r,
                               const ZenTextRange &nameR, size_t tokenCount,
                               const ZenIntOperationDescr *op)
    : ZenParseTree(nodeText, r, TypeUnknown), nameRange(nameR),
      tokenRanges(tokenCount), operation(op) {}

void ZenParseTreeOp::CopyOpFrom(const ZenParseTreeOp &other) {
  CopyBaseFrom(other);
  nameRange = other.nameRange;
  tokenRanges = other.tokenRanges;
  operation = other.operation;
}

void ZenParseTreeOp::ResetDeducedTypes() {
  for (int i = 0; i < GetOperandCount(); ++i)
    if (ZenParseTree *operand = GetOperand(i))
      operand->ResetDeducedTypes();
}

void ZenParseTreeOp::ThrowOperationFailed(int code) const {
  throw ZenException(__FILE__, __LINE__, CodeOperationFailed,
                     new ZenIntOperationExcData(operation ? operation->name : "",
                                                code));
}

void ZenParseTreeOp::ThrowEmptyArgument() const {
  std::string format = ZbTranslate("Operation '%s' failed");
  throw ZenException(__FILE__, __LINE__, CodeEmptyArgument, format.c_str(),
                     text.c_str());
}

std::string ZenParseTreeOp::Spelling() const {
  if (!operation)
    return std::string();
  return operation->displayText.empty() ? operation->name : operation->displayText;
}

template <class Visit> int ZenParseTreeOp::SumOverChildren(Visit visit) const {
  int sum = 0;
  for (int i = 0; i < CountChildren(); ++i)
    if (ZenParseTree *child = GetOperand(i))
      sum += visit(child);
  return sum;
}

bool ZenParseTreeOp::CollectModifyingCalls(std::list<ZenParseTree *> &out) {
  return SumOverChildren([&](ZenParseTree *c) {
           return c->CollectModifyingCalls(out) ? 1 : 0;
         }) > 0;
}

int ZenParseTreeOp::CountVariableName(const char *name) const {
  return SumOverChildren([&](ZenParseTree *c) { return c->CountVariableName(name); });
}

int ZenParseTreeOp::RebindVariable(ZenVariable *old, ZenVariable *replacement) {
  return SumOverChildren(
      [&](ZenParseTree *c) { return c->RebindVariable(old, replacement); });
}

int ZenParseTreeOp::CollectVarNodes(std::list<ZenParseTree *> &out,
                                    ZenVariable *var) {
  return SumOverChildren([&](ZenParseTree *c) { return c->CollectVarNodes(out, var); });
}

int ZenParseTreeOp::CollectModifiedVariables(std::list<ZenVariable *> &out) {
  return SumOverChildren([&](ZenParseTree *c) { return c->CollectModifiedVariables(out); });
}

int ZenParseTreeOp::CollectReservedNames(std::set<std::string> &out) const {
  return SumOverChildren([&](ZenParseTree *c) { return c->CollectReservedNames(out); });
}

bool ZenParseTreeOp::UsesVariable(ZenVariable *var) const {
  for (int i = 0; i < CountChildren(); ++i)
    if (ZenParseTree *child = GetOperand(i); child && child->UsesVariable(var))
      return true;
  return false;
}

bool ZenParseTreeOp::RequiresCurrentFormat() const {
  for (int i = 0; i < CountChildren(); ++i)
    if (ZenParseTree *child = GetOperand(i); child && child->RequiresCurrentFormat())
      return true;
  return false;
}

int ZenParseTreeOp::FindVariablePosition(const std::string &name) const {
  for (int i = 0; i < CountChildren(); ++i)
    if (ZenParseTree *child = GetOperand(i)) {
      int position = child->FindVariablePosition(name);
      if (position >= 0)
        return position;
    }
  return -1;
}

bool ZenParseTreeOp::CheckControlResult(bool asOutput, ZenVarType &type,
                                        ZenTypeCheckResult &error) {
  if (asOutput) {
    error = ZenTypeCheckResult(this, CodeLvalueExpected);
    return false;
  }
  if (type.kind == ZenVarType::KindIconic) {
    error = ZenTypeCheckResult(this, CodeIconicExpected);
    return false;
  }
  if (type.kind == 0)
    type.kind = 1;
  if (ZenIsVectorDim(type.dimension)) {
    error = ZenTypeCheckResult(this, CodeVectorExpected);
    return false;
  }
  if (type.dimension == -1)
    type.dimension = 0;
  return true;
}

void ZenParseTreeOp::StoreValueType(int type) {
  valueType = (type == ZenExprIntOrReal || type == ZenExprIntRealOrString ||
               type == ZenExprInvalid)
                  ? 0
                  : type;
}

void ZenParseTreeOp::SkipText(const std::string &lineText, int &searchPos,
                              const std::string &sought) const {
  if (sought.empty() || searchPos < 0)
    return;
  size_t found = lineText.find(sought, static_cast<size_t>(searchPos));
  if (found != std::string::npos)
    searchPos = static_cast<int>(found + sought.size());
}

bool ZenParseTreeOp::InRegion(int column, int lower, int upper, bool checkRange) {
  if (lower != -1 && column < lower)
    return false;
  if (upper == -1)
    return true;
  return checkRange ? column < upper : column <= upper;
}

ZenTextRange ZenParseTreeOp::GetPositionRange(int column, int coordinate) const {
  auto valid = [](const ZenTextRange &r) { return r.startByte >= 0 && r.endByte >= 0; };
  if (valid(nameRange) && nameRange.Start(coordinate) <= column &&
      column <= nameRange.End(coordinate))
    return nameRange;
  if ((valid(openRange) && column < openRange.End(coordinate)) ||
      (valid(closeRange) && column > closeRange.Start(coordinate)))
    return range;
  const ZenTextRange *remembered = nullptr;
  for (size_t i = 0; i < tokenRanges.size(); ++i) {
    const ZenTextRange &token = tokenRanges[i];
    if (!valid(token))
      continue;
    if (column <= token.Start(coordinate)) {
      if (i == 0)
        return range;
      ZenTextPoint from = remembered ? remembered->EndPoint() : range.StartPoint();
      return ZenTextRange(from, token.StartPoint());
    }
    if (column < token.End(coordinate))
      return token;
    remembered = &token;
  }
  if ((!tokenRanges.empty() && valid(tokenRanges.back())) || !remembered)
    return range;
  return ZenTextRange(remembered->EndPoint(), range.EndPoint());
}

void ReportFoldingError(ZenParseTree *, const ZbException &exception,
                        const ZenIntOperationDescr *operation,
                        const ZenTextRange &range) {
  std::string message;
  int code = exception.GetCode();
  int reported = code;
  auto *data = dynamic_cast<ZenIntOperationExcData *>(exception.GetUserData());
  if (code == CodeOperationFailed && data) {
    message = ZenErrorCodeText(static_cast<int>(data->errorCode)) + " (" +
              Int64ToString(data->errorCode) + ")";
    reported = CodeConstantOperationFailed;
  } else if (code == CodeWrongValueType) {
    reported = CodeVectorInsteadOfValue;
  }
  std::string own;
  exception.GetMessage(own, false);
  if (!own.empty()) {
    if (!message.empty())
      message += " - ";
    message += own;
  }
  ZenRecordSyntaxError(reported, operation, range, 2, message);
}
