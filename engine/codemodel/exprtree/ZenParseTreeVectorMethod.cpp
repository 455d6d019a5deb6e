//===- ZenParseTreeVectorMethod.cpp - Calls of vector methods -------------===//

#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"

#include "codemodel/exprtree/ZenParseTreeFactory.h"
#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/exprtree/ZenParseTreeVector.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/ZenException.h"
#include "operatordb/ZenExprFuncMngr.h"
#include "parser/ZenParseState.h"
#include "utilities/values/ZenDataObject.h"

namespace {
constexpr int CodeUnresolved = 20011;
constexpr int CodeTooFewArguments = 21105;
constexpr int CodeTooManyArguments = 21106;
constexpr int CodeSyntaxError = 21104;
constexpr int CodeIconicExpected = 21110;
constexpr int CodeControlExpected = 21112;
constexpr int CodeWrongDimension = 21114;
constexpr int CodeVectorExpected = 21116;
constexpr int CodeVectorInsteadOfValue = 21118;
constexpr int CodeLvalueExpected = 21121;
constexpr int CodeVariableExpected = 21122;
constexpr int CodeRightParenthesis = 21131;
constexpr int CodeMethodExpected = 21143;
constexpr int CodeInternalWrongType = 21900;
constexpr int CodeIndexOutOfRange = 21902;

[[noreturn]] void Throw(int code, const char *message = nullptr) {
  if (message)
    throw ZenException(__FILE__, __LINE__, code, std::string(message));
  throw ZenException(__FILE__, __LINE__, code, 0);
}

bool KindsFit(int32_t a, int32_t b) {
  return a == b || (a == 1 && (b == 2 || b == 3)) || (b == 1 && (a == 2 || a == 3));
}

ZenVarType ControlKind(ZenVarType t) {
  if (t.kind == 2 || t.kind == 3)
    t.kind = 1;
  return t;
}

/// {0, -1} narrowed by a tree, with tuples and handles read as control.
ZenVarType TypeOf(const ZenParseTree *tree, bool useVariableTypes) {
  ZenVarType t(0, -1);
  tree->NarrowType(t, useVariableTypes, false);
  return ControlKind(t);
}
} // namespace

ZenParseTreeVectorMethod::ZenParseTreeVectorMethod(
    ZenParseTree *vectorTree, const char *methodName,
    ZenParseTreeParamList *args, const ZenTextRange &r,
    const ZenTextRange &nameR)
    : ZenParseTree(("." + std::string(methodName ? methodName : "") + "()").c_str(),
                   r, TypeUnknown),
      method(ZenExprFuncMngr::Instance()->FindMethod(methodName ? methodName : "")),
      vector(vectorTree), arguments(args), nameRange(nameR) {
  const std::string name = methodName ? methodName : "";
  int given = arguments ? arguments->GetCount() : -1;
  if (method && given >= 0 && given != method->paramCount) {
    std::string message = ZenArgumentCountMessage(
        "Syntax error in function %s: expected %n argument(s) instead of %d",
        method->paramCount, name, given);
    ZenWithdrawFirstError(CodeRightParenthesis);
    ZenRecordSyntaxError(method->paramCount <= given ? CodeTooManyArguments
                                                     : CodeTooFewArguments,
                         method, arguments->GetRange(), 1, message);
  }
  if (!method && !name.empty())
    ZenRecordSyntaxError(CodeMethodExpected, nullptr, nameRange, 2, "");
  if (vector)
    vector->SetParent(this);
  for (int i = 0; i < ArgumentCount(); ++i)
    if (ZenParseTree *a = arguments->GetTree(i))
      a->SetParent(this);
}

ZenParseTreeVectorMethod::~ZenParseTreeVectorMethod() {
  delete vector;
  delete arguments;
}

ZenParseTree *ZenParseTreeVectorMethod::Clone() const {
  ZenParseTreeVectorMethod *copy = new ZenParseTreeVectorMethod(
      vector ? vector->Clone() : nullptr, nullptr,
      arguments ? arguments->Clone() : nullptr, range, nameRange);
  copy->CopyBaseFrom(*this);
  copy->method = method;
  return copy;
}

int ZenParseTreeVectorMethod::ArgumentCount() const {
  return arguments ? arguments->GetCount() : 0;
}

ZenParseTree *ZenParseTreeVectorMethod::Argument(int index) const {
  return arguments ? arguments->GetTree(index) : nullptr;
}

bool ZenParseTreeVectorMethod::HasAllArguments() const {
  if (!method)
    return false;
  for (int i = 0; i < method->paramCount; ++i)
    if (!Argument(i))
      return false;
  return true;
}

int ZenParseTreeVectorMethod::GetMethodId() const {
  return method ? method->methodId : -1;
}

void ZenParseTreeVectorMethod::ReleaseOperands() {
  delete vector;
  delete arguments;
  vector = nullptr;
  arguments = nullptr;
  method = nullptr;
}

ZenVariable *ZenParseTreeVectorMethod::GetVariable() const {
  return vector ? vector->GetVariable() : nullptr;
}

int ZenParseTreeVectorMethod::GetVectorDimension() const {
  if (!method)
    return -1;
  int rule = method->resultType.dimension;
  if (rule >= 0)
    return rule;
  int d = vector ? vector->GetVectorDimension() : -1;
  if (d < 0)
    return d;
  switch (rule) {
  case ZenObjMethodDescr::DimReceiverPlusOne:
    return d + 1;
  case ZenObjMethodDescr::DimReceiver:
    return d;
  case ZenObjMethodDescr::DimElement:
    return d - 1;
  default:
    return -1;
  }
}

int ZenParseTreeVectorMethod::GetOperandCount() const {
  return method ? method->paramCount : 0;
}

ZenParseTree *ZenParseTreeVectorMethod::GetOperand(int index) const {
  return Argument(index);
}

bool ZenParseTreeVectorMethod::IsModifyingCall() const {
  return vector && method && method->modifiesReceiver;
}

bool ZenParseTreeVectorMethod::CollectModifyingCalls(std::list<ZenParseTree *> &out) {
  bool any = vector && vector->CollectModifyingCalls(out);
  for (int i = 0; i < ArgumentCount(); ++i)
    if (ZenParseTree *a = Argument(i))
      any = a->CollectModifyingCalls(out) || any;
  if (method && method->modifiesReceiver) {
    out.push_back(this);
    return true;
  }
  return any;
}

int ZenParseTreeVectorMethod::CountVariableName(const char *name) const {
  if (vector && vector->CountVariableName(name))
    return 1;
  for (int i = 0; i < ArgumentCount(); ++i)
    if (ZenParseTree *a = Argument(i))
      if (a->CountVariableName(name))
        return 1;
  return 0;
}

int ZenParseTreeVectorMethod::RenameVariableInText(
    std::string &lineText, int &searchPos, const std::string &oldName,
    const std::string &newName, bool caseSensitive, bool wholeName) {
  int sum = 0;
  if (vector)
    sum += vector->RenameVariableInText(lineText, searchPos, oldName, newName,
                                        caseSensitive, wholeName);
  size_t p = lineText.find('(', static_cast<size_t>(searchPos));
  if (p != std::string::npos)
    searchPos = static_cast<int>(p);
  for (int i = 0; i < ArgumentCount(); ++i)
    if (ZenParseTree *a = Argument(i))
      sum += a->RenameVariableInText(lineText, searchPos, oldName, newName,
                                     caseSensitive, wholeName);
  p = lineText.find(')', static_cast<size_t>(searchPos));
  if (p != std::string::npos)
    searchPos = static_cast<int>(p);
  return sum;
}

#define ZEN_OPERAND_AND_ARGS(call)                                             \
  int sum = vector ? vector->call : 0;                                         \
  for (int i = 0; i < ArgumentCount(); ++i)                                    \
    if (ZenParseTree *a = Argument(i))                                         \
      sum += a->call;                                                          \
  return sum

int ZenParseTreeVectorMethod::RebindVariable(ZenVariable *old, ZenVariable *repl) {
  ZEN_OPERAND_AND_ARGS(RebindVariable(old, repl));
}
int ZenParseTreeVectorMethod::CollectVarNodes(std::list<ZenParseTree *> &out,
                                              ZenVariable *var) {
  ZEN_OPERAND_AND_ARGS(CollectVarNodes(out, var));
}
int ZenParseTreeVectorMethod::CollectReservedNames(std::set<std::string> &out) const {
  ZEN_OPERAND_AND_ARGS(CollectReservedNames(out));
}
#undef ZEN_OPERAND_AND_ARGS

int ZenParseTreeVectorMethod::CollectModifiedVariables(std::list<ZenVariable *> &out) {
  int sum = 0;
  ZenVariable *written = vector ? vector->GetVariable() : nullptr;
  if (method && method->modifiesReceiver && written) {
    out.push_back(written);
    sum = 1;
  } else if (vector) {
    sum = vector->CollectModifiedVariables(out);
  }
  for (int i = 0; i < ArgumentCount(); ++i)
    if (ZenParseTree *a = Argument(i))
      sum += a->CollectModifiedVariables(out);
  return sum;
}

bool ZenParseTreeVectorMethod::UsesVariable(ZenVariable *var) const {
  if (vector && vector->UsesVariable(var))
    return true;
  for (int i = 0; i < ArgumentCount(); ++i)
    if (ZenParseTree *a = Argument(i))
      if (a->UsesVariable(var))
        return true;
  return false;
}

bool ZenParseTreeVectorMethod::RequiresCurrentFormat() const {
  if (vector && vector->RequiresCurrentFormat())
    return true;
  for (int i = 0; i < ArgumentCount(); ++i)
    if (ZenParseTree *a = Argument(i))
      if (a->RequiresCurrentFormat())
        return true;
  return false;
}

void ZenParseTreeVectorMethod::ResetDeducedTypes() {
  if (vector)
    vector->ResetDeducedTypes();
  for (int i = 0; i < ArgumentCount(); ++i)
    if (ZenParseTree *a = Argument(i))
      a->ResetDeducedTypes();
}

bool ZenParseTreeVectorMethod::ResolveVariables(ZenProcedure *procedure,
                                                ZenProcLine *line, ZenVarType,
                                                bool, bool create) {
  if (!procedure || !line || !vector || !method || !HasAllArguments())
    return false;
  const ZenVarType any(0, -1), anyVector(0, ZenVarType::DimAnyVector),
      index(1, 0);
  switch (method->methodId) {
  case ZenObjMethodDescr::MethodClear:
    return vector->ResolveVariables(procedure, line, anyVector, true, create);
  case ZenObjMethodDescr::MethodConcat: {
    ZenParseTree *other = Argument(0);
    if (other->HasValue())
      return vector->ResolveVariables(procedure, line, TypeOf(other, false),
                                      true, create);
    return vector->ResolveVariables(procedure, line, any, true, create) &&
           other->ResolveVariables(procedure, line, any, false, create);
  }
  case ZenObjMethodDescr::MethodInsert: {
    ZenParseTree *element = Argument(1);
    if (element->HasValue())
      return vector->ResolveVariables(procedure, line,
                                      ZenRaiseVectorType(TypeOf(element, false)),
                                      true, create) &&
             Argument(0)->ResolveVariables(procedure, line, index, false, create);
    return vector->ResolveVariables(procedure, line, any, true, create) &&
           Argument(0)->ResolveVariables(procedure, line, index, false, create) &&
           element->ResolveVariables(procedure, line, any, false, create);
  }
  case ZenObjMethodDescr::MethodLength:
    return vector->ResolveVariables(procedure, line, anyVector, false, create);
  case ZenObjMethodDescr::MethodRemove:
    return vector->ResolveVariables(procedure, line, anyVector, true, create) &&
           Argument(0)->ResolveVariables(procedure, line, index, false, create);
  default:
    return false;
  }
}

int ZenParseTreeVectorMethod::DeduceVariableType(ZenVariable *var,
                                                 ZenVarType offered,
                                                 ZenVarType &deduced,
                                                 bool asOutput, bool strict) {
  if (!vector || !method || !HasAllArguments())
    return 0;
  switch (method->methodId) {
  case ZenObjMethodDescr::MethodClear:
    if (offered.dimension != 0)
      vector->DeduceVariableType(var, offered, deduced, true, strict);
    break;
  case ZenObjMethodDescr::MethodConcat:
    if (offered.dimension == 0 || asOutput)
      break;
    vector->DeduceVariableType(var, offered, deduced, false, strict);
    if (deduced.kind != -1)
      Argument(0)->DeduceVariableType(var, offered, deduced, false, strict);
    break;
  case ZenObjMethodDescr::MethodLength:
    if (!asOutput)
      vector->DeduceVariableType(var, ZenVarType(0, ZenVarType::DimAnyVector),
                                 deduced, false, strict);
    break;
  case ZenObjMethodDescr::MethodRemove:
    if (offered.dimension == 0)
      break;
    vector->DeduceVariableType(var, offered, deduced, true, strict);
    if (deduced.kind != -1)
      Argument(0)->DeduceVariableType(var, ZenVarType(1, 0), deduced, false, strict);
    break;
  case ZenObjMethodDescr::MethodInsert: {
    if (offered.dimension == 0)
      break;
    ZenParseTree *element = Argument(1);
    Argument(0)->DeduceVariableType(var, ZenVarType(1, 0), deduced, false, strict);
    if (deduced.kind == -1)
      break;
    ZenVarType t = offered;
    if (t.kind == 0)
      vector->NarrowType(t, true, false);
    if (t.kind == 0) {
      ZenVarType own(0, -1);
      element->NarrowType(own, true, false);
      if (own.kind == -1)
        break;
      if (own.kind == 0) {
        t = ZenVarType(0, own.dimension);
      } else if (own.dimension >= 0) {
        t = ZenVarType(own.kind, own.dimension + 1);
      } else if (own.kind == 2 || own.kind == 3) {
        t = ZenVarType(1, ZenVarType::DimAnyVector);
      } else {
        ZenVarType asked = own.dimension == -1 || own.dimension == -97
                               ? ZenVarType(own.kind, -1)
                               : own;
        element->DeduceVariableType(var, asked, deduced, false, strict);
        break;
      }
    }
    ZenVarType elementType = ZenLowerVectorType(ControlKind(t));
    element->DeduceVariableType(var, elementType, deduced, false, strict);
    if (deduced.kind != -1)
      vector->DeduceVariableType(var, ZenRaiseVectorType(elementType), deduced,
                                 true, strict);
    break;
  }
  default:
    break;
  }
  return 0;
}

void ZenParseTreeVectorMethod::NarrowType(ZenVarType &type,
                                          bool useVariableTypes,
                                          bool flag) const {
  if (type.kind == -1 || !vector || !method)
    return;
  const int r = method->resultType.dimension;
  const int k = method->resultType.kind;
  if ((r > 0 || r == ZenVarType::DimAnyVector) && type.dimension == 0) {
    type = ZenVarType(-1, -1);
    return;
  }
  if (r == 0) {
    if (ZenIsVectorDim(type.dimension)) {
      type = ZenVarType(-1, -1);
      return;
    }
    type.dimension = 0;
  } else if (r > 0) {
    type.dimension = r;
  }
  if (k != ZenObjMethodDescr::KindOfReceiver) {
    if (type.kind != 0) {
      bool dimFits = type.dimension == r || r == -1 ||
                     (r == ZenVarType::DimAnyVector && type.dimension > 0);
      if (!KindsFit(type.kind, k) || !dimFits) {
        type = ZenVarType(-1, -1);
        return;
      }
    }
    type.kind = k;
    if (r >= 0)
      return;
  }
  if (method->methodId == ZenObjMethodDescr::MethodConcat && Argument(0)) {
    Argument(0)->NarrowType(type, useVariableTypes, flag);
  } else if (method->methodId == ZenObjMethodDescr::MethodInsert && Argument(1)) {
    ZenVarType lowered = ZenLowerVectorType(type);
    Argument(1)->NarrowType(lowered, useVariableTypes, flag);
    type = ZenRaiseVectorType(lowered);
  }
  vector->NarrowType(type, useVariableTypes, flag);
}

ZenTypeCheckResult ZenParseTreeVectorMethod::CheckType(bool asOutput,
                                                       ZenVarType &type,
                                                       bool strict) {
  const int s = strict ? 1 : 0;
  if (!vector || !method || !HasAllArguments())
    return ZenTypeCheckResult(this, CodeSyntaxError);
  if (asOutput && !method->usableAsLvalue)
    return ZenTypeCheckResult(this, CodeLvalueExpected);
  const int k = method->resultType.kind;
  const int r = method->resultType.dimension;
  const int ek = type.kind, ed = type.dimension;
  if (k == 1 && ek == 4)
    return ZenTypeCheckResult(this, CodeIconicExpected + s);
  if (k == 4 && ek >= 1 && ek <= 3)
    return ZenTypeCheckResult(this, CodeControlExpected + s);
  ZenVarType operandType = k == ZenObjMethodDescr::KindOfReceiver
                               ? ZenVarType(ek, ed)
                               : ZenVarType(0, ZenVarType::DimAnyVector);
  if (r == ZenObjMethodDescr::DimReceiverPlusOne) {
    if (ed == 0)
      return ZenTypeCheckResult(this, CodeVectorInsteadOfValue + s);
    if (ed == 1)
      return ZenTypeCheckResult(this, CodeWrongDimension + s);
    if (ed >= 1)
      operandType.dimension = ed - 1;
  } else if (r == ZenObjMethodDescr::DimReceiver) {
    if (ed == 0)
      return ZenTypeCheckResult(this, CodeVectorInsteadOfValue + s);
    if (ed >= 1)
      operandType.dimension = ed;
  } else if (r == ZenObjMethodDescr::DimElement) {
    if (ed >= 0)
      operandType.dimension = ed + 1;
  } else {
    if ((r > 0 || r == ZenVarType::DimAnyVector) && ed == 0)
      return ZenTypeCheckResult(this, CodeVectorInsteadOfValue + s);
    if (r == 0 && ZenIsVectorDim(ed))
      return ZenTypeCheckResult(this, CodeVectorExpected + s);
  }
  ZenTypeCheckResult result =
      vector->CheckType(asOutput || method->modifiesReceiver, operandType, strict);
  if (result.IsError())
    return result;
  if (operandType.dimension == 0)
    return ZenTypeCheckResult(this, CodeVectorExpected + s);
  if (k == ZenObjMethodDescr::KindOfReceiver && operandType.kind == 0) {
    ZenVarType found(0, -1);
    vector->NarrowType(found, strict, false);
    if (found.kind > 0)
      operandType = found;
  }
  switch (method->methodId) {
  case ZenObjMethodDescr::MethodConcat: {
    ZenVarType t = operandType;
    result = Argument(0)->CheckType(false, t, strict);
    break;
  }
  case ZenObjMethodDescr::MethodInsert: {
    ZenVarType index(1, 0);
    result = Argument(0)->CheckType(false, index, strict);
    if (!result.IsError()) {
      ZenVarType element = ZenLowerVectorType(operandType);
      result = Argument(1)->CheckType(false, element, strict);
    }
    break;
  }
  case ZenObjMethodDescr::MethodRemove: {
    ZenVarType index(1, 0);
    result = Argument(0)->CheckType(false, index, strict);
    break;
  }
  default:
    break;
  }
  if (result.IsError())
    return result;
  if (type.kind == 0)
    type.kind = k == ZenObjMethodDescr::KindOfReceiver ? operandType.kind : k;
  if (type.dimension < 0) {
    int od = operandType.dimension;
    if (r == ZenObjMethodDescr::DimReceiverPlusOne) {
      if (od >= 0)
        type.dimension = od + 1;
    } else if (r == ZenObjMethodDescr::DimReceiver) {
      if (od >= 0)
        type.dimension = od;
    } else if (r == ZenObjMethodDescr::DimElement) {
      if (od > 0)
        type.dimension = od - 1;
    } else {
      type.dimension = r;
    }
  }
  return ZenTypeCheckResult();
}

std::string ZenParseTreeVectorMethod::GetText(bool compact) const {
  std::string out = vector ? vector->GetText(compact) : std::string();
  out += ".";
  out += method ? method->name : std::string("undefined");
  out += "(";
  for (int i = 0; i < ArgumentCount(); ++i) {
    if (i > 0)
      out += ", ";
    if (ZenParseTree *a = Argument(i))
      out += a->GetText(compact);
  }
  return out + ")";
}

ZenVariableInst *ZenParseTreeVectorMethod::GetVariableValue(uint64_t callIndex,
                                                            bool mustExist) const {
  if (vector)
    return vector->GetVariableValue(callIndex, mustExist);
  if (mustExist)
    Throw(CodeUnresolved, "no vector in vector method expression");
  return nullptr;
}

int64_t ZenParseTreeVectorMethod::EvaluateIndexArgument(uint64_t callIndex) {
  ZenParseTree *indexTree = Argument(0);
  if (!indexTree)
    Throw(CodeInternalWrongType);
  ZenLocalValueContainer value(ZenVarType(0, -1));
  ZenVectorNodes::EvaluateArgument(indexTree, callIndex, value, 1301);
  // Indices keep 64 bits: a huge index never wraps onto a small one.
  return ZenVectorNodes::CheckedIndex(value, CodeInternalWrongType);
}

void ZenParseTreeVectorMethod::InsertElement(uint64_t callIndex,
                                             ZenValueLock *lock,
                                             int *semTypeOut) {
  int64_t i = EvaluateIndexArgument(callIndex);
  if (i < 0)
    Throw(CodeIndexOutOfRange);
  ZenLocalValueContainer element(ZenVarType(0, -1));
  ZenVectorNodes::EvaluateArgument(Argument(1), callIndex, element, 1302);
  vector->LockTarget(callIndex, true, lock, true, semTypeOut);
  ZenValueContainer &target = lock->GetContainer();
  if (target.GetTypeDescr().dimension <= 0)
    Throw(CodeInternalWrongType);
  const int64_t n = static_cast<int64_t>(target.GetVector().size());
  ZenValueContainer::ElementVector &slots = target.GetVectorForWrite();
  try {
    if (i > n)
      slots.resize(static_cast<size_t>(i), ZenValueContainer(element, true));
    slots.insert(slots.begin() + static_cast<std::ptrdiff_t>(i),
                 ZenValueContainer(element));
  } catch (const std::bad_alloc &) {
    slots.resize(static_cast<size_t>(n));
    Throw(CodeIndexOutOfRange);
  } catch (const std::length_error &) {
    slots.resize(static_cast<size_t>(n));
    Throw(CodeIndexOutOfRange);
  }
}

void ZenParseTreeVectorMethod::LockTarget(uint64_t callIndex, bool, ZenValueLock *lock,
                                          bool, int *semTypeOut) {
  if (!vector)
    Throw(CodeUnresolved, "unresolved vector variable in expression");
  if (!method)
    Throw(CodeUnresolved, "unknown vector method in expression");
  if (!method->modifiesReceiver)
    Throw(CodeVariableExpected);
  ZenValueLock local;
  ZenValueLock &held = lock ? *lock : local;
  switch (method->methodId) {
  case ZenObjMethodDescr::MethodClear:
    vector->LockTarget(callIndex, true, &held, false, semTypeOut);
    held.GetContainer().Clear(false);
    break;
  case ZenObjMethodDescr::MethodRemove: {
    int64_t i = EvaluateIndexArgument(callIndex);
    vector->LockTarget(callIndex, false, &held, true, semTypeOut);
    ZenValueContainer &target = held.GetContainer();
    if (target.GetTypeDescr().dimension < 1)
      Throw(CodeInternalWrongType);
    ZenValueContainer::ElementVector &slots = target.GetVectorForWrite();
    if (i >= 0 && static_cast<uint64_t>(i) < slots.size())
      slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  case ZenObjMethodDescr::MethodInsert:
    InsertElement(callIndex, &held, semTypeOut);
    break;
  default:
    Throw(CodeUnresolved);
  }
}

int ZenParseTreeVectorMethod::Evaluate(uint64_t callIndex, ZenValueContainer &out,
                                       int *semTypeOut) {
  if (!method)
    Throw(CodeUnresolved, "unknown vector method in expression");
  if (semTypeOut)
    *semTypeOut = -1;
  if (IsModifyingCall()) {
    ZenVariableInst *inst = GetVariableValue(callIndex, true);
    ZenValueContainer old;
    bool watched = inst->SnapshotForBreakpoint(old);
    {
      ZenValueLock lock;
      LockTarget(callIndex, true, &lock, true, semTypeOut);
      out.Assign(lock.GetContainer());
    }
    if (watched)
      inst->CheckBreakpoint(GetCallFrame(callIndex), old);
    inst->MarkChanged(1, -1, true);
    return 0;
  }
  ZenLocalValueContainer operand(ZenVarType(0, -1));
  vector->EvaluateLocked(callIndex, operand, nullptr);
  switch (method->methodId) {
  case ZenObjMethodDescr::MethodLength: {
    ZenValueContainer::ScopedLock guard(operand);
    ZenTuple length(1, static_cast<Zlong>(operand.GetDataObject().Length()));
    out.TakeTuple(length);
    return 0;
  }
  case ZenObjMethodDescr::MethodConcat: {
    ZenLocalValueContainer other(ZenVarType(0, -1));
    ZenParseTree *argument = Argument(0);
    if (!argument)
      Throw(CodeInternalWrongType);
    ZenVectorNodes::EvaluateArgument(argument, callIndex, other, 1301);
    ZenVarType type = operand.GetTypeDescr();
    {
      ZenValueContainer::ScopedLock guard(other);
      if (!other.GetDataObject().Matches(type))
        Throw(CodeInternalWrongType);
    }
    ZenLocalValueContainer result(type);
    ZenValueContainer::ElementVector &slots = result.GetVectorForWrite(type);
    const ZenValueContainer::ElementVector &first = operand.GetVector();
    const ZenValueContainer::ElementVector &second = other.GetVector();
    slots.reserve(first.size() + second.size());
    for (const ZenValueContainer &e : first)
      slots.emplace_back(e);
    for (const ZenValueContainer &e : second)
      slots.emplace_back(e);
    out.Assign(result);
    return 0;
  }
  default:
    Throw(CodeUnresolved, "unknown vector method in expression");
  }
}

ZenParseTree *ZenParseTreeVectorMethod::SubTreeAtColumn(int column,
                                                        bool checkRange,
                                                        int coordinate) {
  return ZenVectorNodes::SubTreeAt(this, vector, arguments, column, checkRange,
                                   coordinate);
}

ZenTextRange ZenParseTreeVectorMethod::GetPositionRange(int column,
                                                        int coordinate) const {
  return ZenVectorNodes::ArgumentPositionRange(this, vector, nameRange,
                                               arguments, column, coordinate);
}

int ZenParseTreeVectorMethod::GetArgumentIndexAt(int position,
                                                 int coordinate) const {
  return ZenVectorNodes::ArgumentIndexAt(arguments, position, coordinate);
}
