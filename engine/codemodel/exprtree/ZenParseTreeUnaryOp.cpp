//===- ZenParseTreeUnaryOp.cpp - One-operand operation nodes --------------===//

#include "codemodel/exprtree/ZenParseTreeUnaryOp.h"

#include "operatordb/ZenExprFuncMngr.h"

#include <cctype>

namespace {
constexpr int CodeSyntaxError = 21104;
constexpr int CodeIconicExpected = 21110;
constexpr int CodeVectorExpected = 21116;
constexpr int CodeLvalueExpected = 21121;

bool NeverFolded(const std::string &name) {
  return name == "rand" || name == "environment" || name == "chr" ||
         name == "chrt";
}
} // namespace

std::string ZenParenthesizeInfix(const ZenParseTree *operand,
                                 const std::string &operandText) {
  if (!operand || !operand->IsInfixOperation())
    return operandText;
  auto valid = [](const ZenTextRange &r) { return r.startByte >= 0 && r.endByte >= 0; };
  std::string out;
  if (valid(operand->GetOpenRange()))
    out += "(";
  out += operandText;
  if (valid(operand->GetCloseRange()))
    out += ")";
  return out;
}

ZenParseTreeUnaryOp::ZenParseTreeUnaryOp(const ZenUnaryOperationDescr *op,
                                         ZenParseTree *child,
                                         const ZenTextRange &r,
                                         const ZenTextRange &nameR,
                                         const char *nodeText)
    : ZenParseTreeOp(nodeText ? nodeText : (op ? op->name.c_str() : ""), r,
                     nameR, 2, op),
      operand(child) {
  if (operand && operation)
    UpdateValueType();
  if (operand)
    operand->SetParent(this);
  if (operand && operand->HasValue() && !operand->DependsOnRuntime() && op &&
      !NeverFolded(op->name)) {
    Fold([&](ZenValueContainer &result) {
      ZenLocalValueContainer input(operand->GetStoredValue());
      return op->Evaluate(input, result);
    });
  }
}

ZenParseTreeUnaryOp::~ZenParseTreeUnaryOp() { delete operand; }

const ZenUnaryOperationDescr *ZenParseTreeUnaryOp::Unary() const {
  return static_cast<const ZenUnaryOperationDescr *>(operation);
}

ZenParseTree *ZenParseTreeUnaryOp::Clone() const {
  ZenParseTreeUnaryOp *copy = new ZenParseTreeUnaryOp(
      Unary(), nullptr, range, nameRange, text.c_str());
  copy->CopyOpFrom(*this);
  if (operand) {
    copy->operand = operand->Clone();
    copy->operand->SetParent(copy);
  }
  return copy;
}

ZenParseTree *ZenParseTreeUnaryOp::GetOperand(int index) const {
  return index == 0 ? operand : nullptr;
}

void ZenParseTreeUnaryOp::ReleaseOperands() {
  delete operand;
  operand = nullptr;
  operation = nullptr;
}

int ZenParseTreeUnaryOp::RenameVariableInText(std::string &lineText,
                                              int &searchPos,
                                              const std::string &oldName,
                                              const std::string &newName,
                                              bool caseSensitive,
                                              bool wholeName) {
  SkipText(lineText, searchPos, text);
  return operand ? operand->RenameVariableInText(lineText, searchPos, oldName,
                                                 newName, caseSensitive,
                                                 wholeName)
                 : 0;
}

bool ZenParseTreeUnaryOp::ResolveVariables(ZenProcedure *procedure,
                                           ZenProcLine *line, ZenVarType type,
                                           bool flag, bool create) {
  if (!procedure || !line || !operand || type.kind == ZenVarType::KindIconic ||
      ZenIsVectorDim(type.dimension))
    return false;
  return operand->ResolveVariables(procedure, line, ZenVarType(1, 0), flag,
                                   create);
}

int ZenParseTreeUnaryOp::DeduceVariableType(ZenVariable *var,
                                            ZenVarType offered,
                                            ZenVarType &deduced, bool,
                                            bool strict) {
  return operand ? operand->DeduceVariableType(var, offered, deduced, false,
                                               strict)
                 : 0;
}

ZenTypeCheckResult ZenParseTreeUnaryOp::CheckType(bool asOutput,
                                                  ZenVarType &type,
                                                  bool strict) {
  if (!operand)
    return ZenTypeCheckResult(this, CodeSyntaxError);
  ZenTypeCheckResult error;
  if (!CheckControlResult(asOutput, type, error))
    return error;
  ZenVarType operandType(1, 0);
  return operand->CheckType(false, operandType, strict);
}

std::string ZenParseTreeUnaryOp::GetText(bool compact) const {
  std::string operandText = operand ? operand->GetText(compact) : std::string();
  const ZenExprFuncMngr *catalogue = ZenExprFuncMngr::Instance();
  if (operation && operation == catalogue->opLength)
    return "|" + operandText + "|";
  if (operation && operation->hasSymbol) {
    std::string spelling = Spelling();
    if (!spelling.empty()) {
      unsigned char last = static_cast<unsigned char>(spelling.back());
      if (std::isalnum(last) || last == '_')
        spelling += " ";
    }
    return spelling + ZenParenthesizeInfix(operand, operandText);
  }
  return text + "(" + operandText + ")";
}

ZenParseTree *ZenParseTreeUnaryOp::SubTreeAtColumn(int column, bool checkRange,
                                                   int coordinate) {
  if (IsOutsideRange(column, checkRange, coordinate))
    return nullptr;
  int lower = tokenRanges[0].End(coordinate);
  if (lower == -1)
    lower = openRange.End(coordinate);
  int upper = tokenRanges[1].Start(coordinate);
  if (upper == -1)
    upper = closeRange.Start(coordinate);
  if (operand && InRegion(column, lower, upper, checkRange)) {
    ZenParseTree *found = operand->SubTreeAtColumn(column, checkRange, coordinate);
    return found ? found : this;
  }
  return this;
}

int ZenParseTreeUnaryOp::Evaluate(uint64_t callIndex, ZenValueContainer &out,
                                  int *semTypeOut) {
  if (!operand || !operation)
    ThrowEmptyArgument();
  ZenLocalValueContainer input(ZenVarType(0, -1));
  int semType = -1;
  int status = operand->EvaluateLocked(callIndex, input,
                                       semTypeOut ? &semType : nullptr);
  if (status != 0)
    return status;
  int code = Unary()->Evaluate(input, out);
  if (code != 0)
    ThrowOperationFailed(code);
  if (semTypeOut)
    *semTypeOut = -1;
  return 0;
}

bool ZenParseTreeUnaryOp::EvaluateScalar(uint64_t callIndex, ZenScalar &out,
                                         int *semTypeOut) {
  if (hasValue)
    return ZenParseTree::EvaluateScalar(callIndex, out, semTypeOut);
  if (!operand || !operation || operation != ZenExprFuncMngr::Instance()->opNeg)
    return false;
  ZenScalar x;
  if (!operand->EvaluateScalar(callIndex, x, nullptr))
    return false;
  // Integers wrap around as in the library.
  out = x.integer ? ZenScalar::Integer(static_cast<Zlong>(0 - static_cast<uint64_t>(x.i)))
                  : ZenScalar::Real(-x.d);
  if (semTypeOut)
    *semTypeOut = -1;
  return true;
}

void ZenParseTreeUnaryOp::UpdateValueType() {
  if (!operand || !operation)
    return;
  int t = operand->GetValueType();
  if (t >= 0 && t <= 4)
    t = Unary()->resultTypes[static_cast<size_t>(t)];
  StoreValueType(t);
}
