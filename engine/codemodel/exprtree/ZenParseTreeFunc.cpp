//===- ZenParseTreeFunc.cpp - Calls with an argument list -----------------===//

#include "codemodel/exprtree/ZenParseTreeFunc.h"

#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "infra/ZenException.h"
#include "operatordb/ZenExprOpDescr.h"
#include "utilities/ZbTranslate.h"

#include <algorithm>

namespace {
constexpr int CodeSyntaxError = 21104;
constexpr int CodeIconicExpected = 21110;
constexpr int CodeVectorExpected = 21116;
constexpr int CodeLvalueExpected = 21121;
} // namespace

ZenParseTreeFunc::ZenParseTreeFunc(const ZenIntOperationDescr *op,
                                   ZenParseTreeParamList *list,
                                   const ZenTextRange &r,
                                   const ZenTextRange &nameR)
    : ZenParseTreeOp(op ? op->name.c_str() : "", r, nameR,
                     op ? static_cast<size_t>(op->GetArity() + 1) : 1, op),
      params(list), argumentCount(op ? op->GetArity() : -1) {
  if (operation && params && params->GetCount() == argumentCount)
    UpdateValueType();
  if (params) {
    for (int i = 0; i < params->GetCount(); ++i)
      if (ZenParseTree *arg = params->GetTree(i))
        arg->SetParent(this);
    tokenRanges.front() = params->GetOpenRange();
    tokenRanges.back() = params->GetCloseRange();
    int m = std::min(params->GetCount(), argumentCount);
    for (int i = 1; i < m && static_cast<size_t>(i) + 1 < tokenRanges.size(); ++i)
      tokenRanges[static_cast<size_t>(i)] = params->GetEntryRange(i);
  }
}

ZenParseTreeFunc::~ZenParseTreeFunc() { delete params; }

ZenParseTree *ZenParseTreeFunc::Clone() const {
  ZenParseTreeFunc *copy = new ZenParseTreeFunc(operation, nullptr, range, nameRange);
  copy->CopyOpFrom(*this);
  copy->argumentCount = argumentCount;
  if (params) {
    copy->params = params->Clone();
    for (int i = 0; i < copy->params->GetCount(); ++i)
      if (ZenParseTree *arg = copy->params->GetTree(i))
        arg->SetParent(copy);
  }
  return copy;
}

int ZenParseTreeFunc::ArgumentsWritten() const {
  return params ? params->GetCount() : 0;
}

ZenParseTree *ZenParseTreeFunc::GetOperand(int index) const {
  return params ? params->GetTree(index) : nullptr;
}

void ZenParseTreeFunc::ReleaseOperands() {
  delete params;
  params = nullptr;
  operation = nullptr;
}

#define ZEN_FOR_ARGS(body)                                                     \
  for (int i = 0; i < ArgumentsWritten(); ++i)                                 \
    if (ZenParseTree *arg = params->GetTree(i)) {                              \
      body;                                                                    \
    }

int ZenParseTreeFunc::DeduceVariableType(ZenVariable *var, ZenVarType offered,
                                         ZenVarType &deduced, bool,
                                         bool strict) {
  ZEN_FOR_ARGS(arg->DeduceVariableType(var, offered, deduced, false, strict);
               if (deduced.kind == -1) return 0);
  return 0;
}
#undef ZEN_FOR_ARGS

int ZenParseTreeFunc::RenameVariableInText(std::string &lineText, int &searchPos,
                                           const std::string &oldName,
                                           const std::string &newName,
                                           bool caseSensitive, bool wholeName) {
  if (!params)
    return 0;
  SkipText(lineText, searchPos, text);
  int sum = 0;
  for (int i = 0; i < params->GetCount(); ++i)
    if (ZenParseTree *arg = params->GetTree(i))
      sum += arg->RenameVariableInText(lineText, searchPos, oldName, newName,
                                       caseSensitive, wholeName);
  return sum;
}

bool ZenParseTreeFunc::ResolveVariables(ZenProcedure *procedure,
                                        ZenProcLine *line, ZenVarType type,
                                        bool flag, bool create) {
  if (!procedure || !line || !params || type.kind == ZenVarType::KindIconic ||
      ZenIsVectorDim(type.dimension))
    return false;
  for (int i = 0; i < params->GetCount(); ++i) {
    ZenParseTree *arg = params->GetTree(i);
    if (!arg || !arg->ResolveVariables(procedure, line, type, flag, create))
      return false;
  }
  return true;
}

ZenTypeCheckResult ZenParseTreeFunc::CheckType(bool asOutput, ZenVarType &type,
                                               bool strict) {
  if (params)
    for (int i = 0; i < params->GetCount(); ++i)
      if (!params->GetTree(i))
        return ZenTypeCheckResult(this, CodeSyntaxError);
  ZenTypeCheckResult error;
  if (!CheckControlResult(asOutput, type, error))
    return error;
  if (params)
    for (int i = 0; i < params->GetCount(); ++i) {
      ZenVarType fresh(1, 0);
      ZenTypeCheckResult result = params->GetTree(i)->CheckType(false, fresh, strict);
      if (result.IsError())
        return result;
    }
  return ZenTypeCheckResult();
}

std::string ZenParseTreeFunc::GetText(bool compact) const {
  std::string out = text + "(";
  for (int i = 0; i < ArgumentsWritten(); ++i) {
    if (i > 0)
      out += ",";
    if (ZenParseTree *arg = params->GetTree(i))
      out += arg->GetText(compact);
  }
  return out + ")";
}

ZenParseTree *ZenParseTreeFunc::SubTreeAtColumn(int column, bool checkRange,
                                                int coordinate) {
  if (IsOutsideRange(column, checkRange, coordinate))
    return nullptr;
  if (params)
    if (ZenParseTree *found =
            params->SubTreeAtColumn(column, true, checkRange, coordinate))
      return found;
  return this;
}

int ZenParseTreeFunc::Evaluate(uint64_t callIndex, ZenValueContainer &out,
                               int *semTypeOut) {
  if (!operation || !params || params->GetCount() != argumentCount ||
      argumentCount < 1 || argumentCount > 3)
    ThrowEmptyArgument();
  ZenLocalValueContainer v[3] = {ZenLocalValueContainer(ZenVarType(0, -1)),
                                 ZenLocalValueContainer(ZenVarType(0, -1)),
                                 ZenLocalValueContainer(ZenVarType(0, -1))};
  for (int i = 0; i < argumentCount; ++i) {
    ZenParseTree *arg = GetOperand(i);
    if (!arg)
      ThrowEmptyArgument();
    int sem = -1;
    int status = arg->EvaluateLocked(callIndex, v[i], semTypeOut ? &sem : nullptr);
    if (status != 0)
      return status;
  }
  int code = 0;
  auto *unary = dynamic_cast<const ZenUnaryOperationDescr *>(operation);
  auto *binary = dynamic_cast<const ZenBinaryOperationDescr *>(operation);
  auto *ternary = dynamic_cast<const ZenTernaryOperationDescr *>(operation);
  if (argumentCount == 1 && unary)
    code = unary->Evaluate(v[0], out);
  else if (argumentCount == 2 && binary)
    code = binary->Evaluate(v[0], v[1], out);
  else if (argumentCount == 3 && ternary)
    code = ternary->Evaluate(v[0], v[1], v[2], out);
  else
    throw ZenException(__FILE__, __LINE__, 20011,
                       ZbTranslate("Wrong function description"));
  if (code != 0)
    ThrowOperationFailed(code);
  if (semTypeOut)
    *semTypeOut = -1;
  return 0;
}

void ZenParseTreeFunc::UpdateValueType() {
  if (!operation || !params || params->GetCount() != argumentCount)
    return;
  int t = valueType;
  ZenParseTree *a = params->GetTree(0);
  ZenParseTree *b = params->GetTree(1);
  ZenParseTree *c = params->GetTree(2);
  if (argumentCount == 1) {
    auto *unary = dynamic_cast<const ZenUnaryOperationDescr *>(operation);
    if (!a || !unary)
      return;
    t = unary->ResultTypeFor(a->GetValueType());
  } else if (argumentCount == 2) {
    auto *binary = dynamic_cast<const ZenBinaryOperationDescr *>(operation);
    if (!a || !b || !binary)
      return;
    t = binary->DeduceResultType(a->GetValueType(), b->GetValueType());
  } else if (argumentCount == 3) {
    auto *ternary = dynamic_cast<const ZenTernaryOperationDescr *>(operation);
    if (!a || !b || !c || !ternary)
      return;
    t = ternary->ResultTypeFor(a->GetValueType(), b->GetValueType(),
                               c->GetValueType());
  }
  StoreValueType(t);
}
