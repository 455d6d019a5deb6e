//===- ZenParseTreeBinaryOp.cpp - Two- and three-operand nodes ------------===//

#include "codemodel/exprtree/ZenParseTreeBinaryOp.h"

#include "codemodel/exprtree/ZenParseTreeUnaryOp.h"
#include "operatordb/ZenExprFuncMngr.h"

namespace {
constexpr int CodeSyntaxError = 21104;
constexpr int CodeIconicExpected = 21110;
constexpr int CodeControlExpected = 21112;
constexpr int CodeVectorExpected = 21116;
constexpr int CodeLvalueExpected = 21121;

bool IsControlKind(int32_t kind) { return kind >= 1 && kind <= 3; }

const ZenExprFuncMngr &Catalogue() { return *ZenExprFuncMngr::Instance(); }
} // namespace

// Binary ------------------------------------------------------------------

ZenParseTreeBinaryOp::ZenParseTreeBinaryOp(const ZenBinaryOperationDescr *op,
                                           ZenParseTree *l, ZenParseTree *r,
                                           const ZenTextRange &nodeRange,
                                           const ZenTextRange &nameR,
                                           bool form, const char *nodeText)
    : ZenParseTreeOp(nodeText ? nodeText : (op ? op->name.c_str() : ""),
                     nodeRange, nameR, 3, op),
      left(l), right(r), operatorForm(form) {
  if (left)
    left->SetParent(this);
  if (right)
    right->SetParent(this);
  if (left && right && left->HasValue() && right->HasValue() &&
      !left->DependsOnRuntime() && !right->DependsOnRuntime() && op &&
      op != Catalogue().opGenSequ1 && op->name != "gen_tuple_const") {
    Fold([&](ZenValueContainer &result) {
      ZenLocalValueContainer a(left->GetStoredValue());
      ZenLocalValueContainer b(right->GetStoredValue());
      return op->Evaluate(a, b, result);
    });
  }
  if (left && right && operation)
    UpdateValueType();
}

ZenParseTreeBinaryOp::~ZenParseTreeBinaryOp() {
  delete left;
  delete right;
}

const ZenBinaryOperationDescr *ZenParseTreeBinaryOp::Binary() const {
  return static_cast<const ZenBinaryOperationDescr *>(operation);
}

ZenParseTree *ZenParseTreeBinaryOp::Clone() const {
  ZenParseTreeBinaryOp *copy = new ZenParseTreeBinaryOp(
      Binary(), nullptr, nullptr, range, nameRange, operatorForm, text.c_str());
  copy->CopyOpFrom(*this);
  if (left) {
    copy->left = left->Clone();
    copy->left->SetParent(copy);
  }
  if (right) {
    copy->right = right->Clone();
    copy->right->SetParent(copy);
  }
  return copy;
}

ZenParseTree *ZenParseTreeBinaryOp::GetOperand(int index) const {
  return index == 0 ? left : index == 1 ? right : nullptr;
}

void ZenParseTreeBinaryOp::ReleaseOperands() {
  delete left;
  delete right;
  left = right = nullptr;
  operation = nullptr;
}

void ZenParseTreeBinaryOp::AppendToStoredValue(const ZenTuple &tuple) {
  if (!hasValue)
    return;
  ZenTuple joined(value.GetTuple());
  joined.Append(tuple);
  value.TakeTuple(joined);
}

int ZenParseTreeBinaryOp::RenameVariableInText(std::string &lineText,
                                               int &searchPos,
                                               const std::string &oldName,
                                               const std::string &newName,
                                               bool caseSensitive,
                                               bool wholeName) {
  int sum = 0;
  auto rename = [&](ZenParseTree *operand) {
    if (operand)
      sum += operand->RenameVariableInText(lineText, searchPos, oldName,
                                           newName, caseSensitive, wholeName);
  };
  if (operatorForm) {
    rename(left);
    SkipText(lineText, searchPos, text);
    rename(right);
  } else {
    SkipText(lineText, searchPos, text);
    rename(left);
    rename(right);
  }
  return sum;
}

bool ZenParseTreeBinaryOp::ResolveVariables(ZenProcedure *procedure,
                                            ZenProcLine *line, ZenVarType type,
                                            bool flag, bool create) {
  if (!procedure || !line || !left || !right || ZenIsVectorDim(type.dimension))
    return false;
  if (IsControlKind(type.kind) && valueType == TypeIconic)
    return false;
  if (type.kind == ZenVarType::KindIconic && valueType != TypeIconic)
    return false;
  const std::string opName = operation ? operation->name : std::string();
  if (opName == "equal" || opName == "not_equal") {
    type = ZenVarType(0, -1);
    flag = false;
  } else if (opName == "__get_dict_object") {
    type = ZenVarType(1, 0);
  }
  return left->ResolveVariables(procedure, line, type, flag, create) &&
         right->ResolveVariables(procedure, line, type, flag, create);
}

int ZenParseTreeBinaryOp::DeduceVariableType(ZenVariable *var,
                                             ZenVarType offered,
                                             ZenVarType &deduced, bool,
                                             bool strict) {
  if (!left || !right)
    return 0;
  const std::string opName = operation ? operation->name : std::string();
  if (opName == "equal" || opName == "not_equal") {
    ZenVarType t(0, -1);
    left->NarrowType(t, strict, false);
    if (t.kind == 0 || t.dimension == -1)
      right->NarrowType(t, strict, false);
    if (t.kind == 2 || t.kind == 3)
      t.kind = 1;
    offered = t;
  } else if (opName == "__get_dict_object") {
    offered = ZenVarType(1, 0);
  }
  left->DeduceVariableType(var, offered, deduced, false, strict);
  if (deduced.kind != -1)
    right->DeduceVariableType(var, offered, deduced, false, strict);
  return 0;
}

bool ZenParseTreeBinaryOp::IsInfixOperation() const {
  if (!operatorForm)
    return false;
  const ZenExprFuncMngr &c = Catalogue();
  return operation != c.opConcat && operation != c.opSelect &&
         operation != c.opStrBitSelect;
}

void ZenParseTreeBinaryOp::NarrowType(ZenVarType &type, bool useVariableTypes,
                                      bool flag) const {
  if (valueType != TypeIconic) {
    ZenParseTree::NarrowType(type, useVariableTypes, flag);
    return;
  }
  if (type.kind == -1)
    return;
  if ((type.kind == 0 || type.kind == 4) &&
      (type.dimension == -1 || type.dimension == 0)) {
    type.kind = 4;
    type.dimension = 0;
  } else {
    type.kind = -1;
  }
}

bool ZenParseTreeBinaryOp::RequiresCurrentFormat() const {
  if (operation && left && right &&
      !IsControlKind(operation->GetOperandType(-1).kind)) {
    ZenVarType t(0, -1);
    left->NarrowType(t, true, false);
    right->NarrowType(t, true, false);
    if (t.kind == ZenVarType::KindIconic)
      return true;
  }
  return ZenParseTreeOp::RequiresCurrentFormat();
}

ZenTypeCheckResult ZenParseTreeBinaryOp::CheckType(bool asOutput,
                                                   ZenVarType &type,
                                                   bool strict) {
  if (!left || !right)
    return ZenTypeCheckResult(this, CodeSyntaxError);
  if (asOutput)
    return ZenTypeCheckResult(this, CodeLvalueExpected);
  if (IsControlKind(type.kind) && valueType == TypeIconic)
    return ZenTypeCheckResult(this, CodeControlExpected);
  if (type.kind == ZenVarType::KindIconic && valueType != TypeIconic)
    return ZenTypeCheckResult(this, CodeIconicExpected);
  if (type.kind == 0)
    type.kind = valueType == TypeIconic ? 4 : 1;
  if (ZenIsVectorDim(type.dimension))
    return ZenTypeCheckResult(this, CodeVectorExpected);
  if (type.dimension == -1)
    type.dimension = 0;
  ZenVarType shared = operation && IsControlKind(operation->GetOperandType(-1).kind)
                          ? ZenVarType(1, 0)
                          : ZenVarType(0, -1);
  ZenTypeCheckResult result = left->CheckType(false, shared, strict);
  if (result.IsError())
    return result;
  return right->CheckType(false, shared, strict);
}

std::string ZenParseTreeBinaryOp::GetText(bool compact) const {
  std::string l = left ? left->GetText(compact) : std::string();
  std::string r = right ? right->GetText(compact) : std::string();
  const ZenExprFuncMngr &c = Catalogue();
  if (operation && operation == c.opConcat) {
    if (parent && parent->UsesOperation(c.opConcat))
      return l + "," + r;
    return "[" + l + "," + r + "]";
  }
  if (operation && operation == c.opGenSequ1)
    return "[" + l + ":" + r + "]";
  if (operatorForm) {
    l = ZenParenthesizeInfix(left, l);
    if (operation && operation == c.opSelect)
      return l + "[" + r + "]";
    if (operation && operation == c.opStrBitSelect)
      return l + "{" + r + "}";
    r = ZenParenthesizeInfix(right, r);
    if (operation && operation == c.opString)
      return l + "$" + r;
    return l + " " + Spelling() + " " + r;
  }
  return text + "(" + l + "," + r + ")";
}

ZenParseTree *ZenParseTreeBinaryOp::SubTreeAtColumn(int column, bool checkRange,
                                                    int coordinate) {
  if (IsOutsideRange(column, checkRange, coordinate))
    return nullptr;
  int lower0 = tokenRanges[0].End(coordinate);
  if (lower0 == -1)
    lower0 = openRange.End(coordinate);
  int upper0 = tokenRanges[1].Start(coordinate);
  int lower1 = tokenRanges[1].End(coordinate);
  int upper1 = tokenRanges[2].Start(coordinate);
  if (upper1 == -1)
    upper1 = closeRange.Start(coordinate);
  if (lower0 != -1 && column < lower0)
    return this;
  ZenParseTree *found = nullptr;
  if (upper0 == -1 || (checkRange ? column < upper0 : column <= upper0)) {
    if (!left)
      return this;
    found = left->SubTreeAtColumn(column, checkRange, coordinate);
  } else if (right && InRegion(column, lower1, upper1, checkRange)) {
    found = right->SubTreeAtColumn(column, checkRange, coordinate);
  }
  return found ? found : this;
}

int ZenParseTreeBinaryOp::Evaluate(uint64_t callIndex, ZenValueContainer &out,
                                   int *semTypeOut) {
  if (!left || !right || !operation)
    ThrowEmptyArgument();
  ZenLocalValueContainer a(ZenVarType(0, -1));
  ZenLocalValueContainer b(ZenVarType(0, -1));
  int semA = -1, semB = -1;
  int status = left->EvaluateLocked(callIndex, a, semTypeOut ? &semA : nullptr);
  if (status != 0)
    return status;
  status = right->EvaluateLocked(callIndex, b, semTypeOut ? &semB : nullptr);
  if (status != 0)
    return status;
  int code = Binary()->Evaluate(a, b, out);
  if (code != 0)
    ThrowOperationFailed(code);
  if (semTypeOut)
    *semTypeOut = GetValueSemType(out);
  return 0;
}

bool ZenParseTreeBinaryOp::EvaluateScalar(uint64_t callIndex, ZenScalar &out,
                                          int *semTypeOut) {
  if (hasValue)
    return ZenParseTree::EvaluateScalar(callIndex, out, semTypeOut);
  const ZenExprFuncMngr &c = Catalogue();
  if (!left || !right || !operation ||
      (operation != c.opAdd && operation != c.opSub && operation != c.opMult))
    return false;
  ZenScalar a, b;
  if (!left->EvaluateScalar(callIndex, a, nullptr) ||
      !right->EvaluateScalar(callIndex, b, nullptr))
    return false;
  if (a.integer && b.integer) {
    // As the library computes: integers wrap around on overflow.
    uint64_t x = static_cast<uint64_t>(a.i), y = static_cast<uint64_t>(b.i);
    uint64_t r = operation == c.opAdd ? x + y : operation == c.opSub ? x - y : x * y;
    out = ZenScalar::Integer(static_cast<Zlong>(r));
  } else {
    double x = a.AsReal(), y = b.AsReal();
    out = ZenScalar::Real(operation == c.opAdd   ? x + y
                          : operation == c.opSub ? x - y
                                                 : x * y);
  }
  if (semTypeOut)
    *semTypeOut = GetScalarSemType(out);
  return true;
}

void ZenParseTreeBinaryOp::UpdateValueType() {
  if (!left || !right || !operation)
    return;
  StoreValueType(Binary()->DeduceResultType(left->GetValueType(),
                                            right->GetValueType()));
}

// Ternary -----------------------------------------------------------------

ZenParseTreeTernaryOp::ZenParseTreeTernaryOp(
    const ZenTernaryOperationDescr *op, ZenParseTree *a, ZenParseTree *b,
    ZenParseTree *c, const ZenTextRange &nodeRange, const ZenTextRange &nameR,
    const char *s0, const char *s1, const char *s2, const char *s3)
    : ZenParseTreeOp(op ? op->name.c_str() : "", nodeRange, nameR, 4, op),
      operands{{a, b, c}},
      separators{{s0 ? s0 : "", s1 ? s1 : "", s2 ? s2 : "", s3 ? s3 : ""}} {
  if (operation && a && b && c)
    UpdateValueType();
  bool allConstant = true;
  for (ZenParseTree *operand : operands) {
    if (operand)
      operand->SetParent(this);
    allConstant = allConstant && operand && operand->HasValue() &&
                  !operand->DependsOnRuntime();
  }
  if (allConstant && op && op != Catalogue().opGenSequence) {
    Fold([&](ZenValueContainer &result) {
      ZenLocalValueContainer x(a->GetStoredValue());
      ZenLocalValueContainer y(b->GetStoredValue());
      ZenLocalValueContainer z(c->GetStoredValue());
      return op->Evaluate(x, y, z, result);
    });
  }
}

ZenParseTreeTernaryOp::~ZenParseTreeTernaryOp() {
  for (ZenParseTree *operand : operands)
    delete operand;
}

const ZenTernaryOperationDescr *ZenParseTreeTernaryOp::Ternary() const {
  return static_cast<const ZenTernaryOperationDescr *>(operation);
}

ZenParseTree *ZenParseTreeTernaryOp::Clone() const {
  ZenParseTreeTernaryOp *copy = new ZenParseTreeTernaryOp(
      Ternary(), nullptr, nullptr, nullptr, range, nameRange,
      separators[0].c_str(), separators[1].c_str(), separators[2].c_str(),
      separators[3].c_str());
  copy->CopyOpFrom(*this);
  for (size_t i = 0; i < operands.size(); ++i)
    if (operands[i]) {
      copy->operands[i] = operands[i]->Clone();
      copy->operands[i]->SetParent(copy);
    }
  return copy;
}

ZenParseTree *ZenParseTreeTernaryOp::GetOperand(int index) const {
  return index >= 0 && index < 3 ? operands[static_cast<size_t>(index)] : nullptr;
}

void ZenParseTreeTernaryOp::ReleaseOperands() {
  for (ZenParseTree *&operand : operands) {
    delete operand;
    operand = nullptr;
  }
  operation = nullptr;
}

int ZenParseTreeTernaryOp::RenameVariableInText(std::string &lineText,
                                                int &searchPos,
                                                const std::string &oldName,
                                                const std::string &newName,
                                                bool caseSensitive,
                                                bool wholeName) {
  int sum = 0;
  for (size_t i = 0; i < operands.size(); ++i) {
    SkipText(lineText, searchPos, separators[i]);
    if (operands[i])
      sum += operands[i]->RenameVariableInText(lineText, searchPos, oldName,
                                               newName, caseSensitive, wholeName);
  }
  SkipText(lineText, searchPos, separators[3]);
  return sum;
}

bool ZenParseTreeTernaryOp::ResolveVariables(ZenProcedure *procedure,
                                             ZenProcLine *line, ZenVarType type,
                                             bool flag, bool create) {
  if (!procedure || !line || type.kind == ZenVarType::KindIconic ||
      ZenIsVectorDim(type.dimension))
    return false;
  for (ZenParseTree *operand : operands)
    if (!operand)
      return false;
  for (ZenParseTree *operand : operands)
    if (!operand->ResolveVariables(procedure, line, type, flag, create))
      return false;
  return true;
}

int ZenParseTreeTernaryOp::DeduceVariableType(ZenVariable *var,
                                              ZenVarType offered,
                                              ZenVarType &deduced, bool,
                                              bool strict) {
  for (ZenParseTree *operand : operands)
    if (!operand)
      return 0;
  for (ZenParseTree *operand : operands) {
    operand->DeduceVariableType(var, offered, deduced, false, strict);
    if (deduced.kind == -1)
      break;
  }
  return 0;
}

ZenTypeCheckResult ZenParseTreeTernaryOp::CheckType(bool asOutput,
                                                    ZenVarType &type,
                                                    bool strict) {
  for (ZenParseTree *operand : operands)
    if (!operand)
      return ZenTypeCheckResult(this, CodeSyntaxError);
  ZenTypeCheckResult error;
  if (!CheckControlResult(asOutput, type, error))
    return error;
  for (ZenParseTree *operand : operands) {
    ZenVarType fresh(1, 0);
    ZenTypeCheckResult result = operand->CheckType(false, fresh, strict);
    if (result.IsError())
      return result;
  }
  return ZenTypeCheckResult();
}

std::string ZenParseTreeTernaryOp::GetText(bool compact) const {
  std::string t[3];
  for (size_t i = 0; i < 3; ++i)
    t[i] = operands[i] ? operands[i]->GetText(compact) : std::string();
  bool p = operands[0] && operands[0]->IsInfixOperation();
  std::string first = p ? "(" + t[0] + ")" : t[0];
  const ZenExprFuncMngr &c = Catalogue();
  if (operation && operation == c.opSelectRange)
    return first + "[" + t[1] + ":" + t[2] + "]";
  if (operation && operation == c.opSubstr)
    return first + "{" + t[1] + ":" + t[2] + "}";
  if (operation && operation == c.opGenSequence)
    return "[" + t[0] + ":" + t[1] + ":" + t[2] + "]";
  return text + "(" + t[0] + "," + t[1] + "," + t[2] + ")";
}

ZenParseTree *ZenParseTreeTernaryOp::SubTreeAtColumn(int column,
                                                     bool checkRange,
                                                     int coordinate) {
  if (IsOutsideRange(column, checkRange, coordinate))
    return nullptr;
  int previousUpper = -2; // no region tested yet
  for (size_t i = 0; i < 3; ++i) {
    int lower = tokenRanges[i].End(coordinate);
    if (i == 0 && lower == -1)
      lower = openRange.End(coordinate);
    int upper = tokenRanges[i + 1].Start(coordinate);
    if (i == 2 && upper == -1)
      upper = closeRange.Start(coordinate);
    if (i > 0 && !(previousUpper != -1 && column > previousUpper))
      break;
    if (InRegion(column, lower, upper, checkRange)) {
      if (!operands[i])
        return this;
      ZenParseTree *found =
          operands[i]->SubTreeAtColumn(column, checkRange, coordinate);
      return found ? found : this;
    }
    previousUpper = upper;
  }
  return this;
}

int ZenParseTreeTernaryOp::Evaluate(uint64_t callIndex, ZenValueContainer &out,
                                    int *semTypeOut) {
  if (!operation || !operands[0] || !operands[1] || !operands[2])
    ThrowEmptyArgument();
  ZenLocalValueContainer v[3] = {ZenLocalValueContainer(ZenVarType(0, -1)),
                                 ZenLocalValueContainer(ZenVarType(0, -1)),
                                 ZenLocalValueContainer(ZenVarType(0, -1))};
  for (size_t i = 0; i < 3; ++i) {
    int sem = -1;
    int status = operands[i]->EvaluateLocked(callIndex, v[i],
                                             semTypeOut ? &sem : nullptr);
    if (status != 0)
      return status;
  }
  int code = Ternary()->Evaluate(v[0], v[1], v[2], out);
  if (code != 0)
    ThrowOperationFailed(code);
  if (semTypeOut)
    *semTypeOut = -1;
  return 0;
}

void ZenParseTreeTernaryOp::UpdateValueType() {
  if (!operation || !operands[0] || !operands[1] || !operands[2])
    return;
  StoreValueType(Ternary()->ResultTypeFor(operands[0]->GetValueType(),
                                          operands[1]->GetValueType(),
                                          operands[2]->GetValueType()));
}
