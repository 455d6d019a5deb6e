//===- ZenParseTreeVector.cpp - Vector constructors and elements ----------===//

#include "codemodel/exprtree/ZenParseTreeVector.h"

#include "codemodel/exprtree/ZenParseTreeParamList.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/ZenException.h"
#include "operatordb/ZenExprFuncMngr.h"
#include "parser/ZenParseState.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <new>
#include <stdexcept>

namespace {
constexpr int CodeUnresolved = 20011;
constexpr int CodeWrongValueCount = 21062;
constexpr int CodeWrongValueType = 21063;
constexpr int CodeSyntaxError = 21104;
constexpr int CodeVectorExpected = 21116;
constexpr int CodeVectorInsteadOfValue = 21118;
constexpr int CodeLvalueExpected = 21121;
constexpr int CodeWrongParamCount = 21207;
constexpr int CodeInternalWrongType = 21900;
constexpr int CodeIndexOutOfRange = 21902;

[[noreturn]] void Throw(int code, const char *message = nullptr) {
  if (message)
    throw ZenException(__FILE__, __LINE__, code, std::string(message));
  throw ZenException(__FILE__, __LINE__, code, 0);
}

bool KindsCompatible(int32_t a, int32_t b) {
  if (a == 0 || b == 0 || a == b)
    return true;
  return (a == 1 && (b == 2 || b == 3)) || (b == 1 && (a == 2 || a == 3));
}
} // namespace

namespace ZenVectorNodes {

int32_t KindOf(const ZenValueContainer &value) {
  ZenValueContainer::ScopedLock guard(value);
  return value.GetDataObject().kind;
}

int64_t CheckedIndex(const ZenValueContainer &value, int nonControlCode) {
  int32_t kind;
  bool control;
  {
    ZenValueContainer::ScopedLock guard(value);
    kind = value.GetDataObject().kind;
    control = value.GetDataObject().IsControl();
  }
  if (!control)
    Throw(nonControlCode);
  int status = ZenValueContainer::CheckKind(ZenVarType(1, 0), kind);
  if (status != 2)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
  ZenTuple tuple(value.GetTuple());
  if (tuple.Length() != 1)
    Throw(CodeWrongValueCount);
  if (tuple.At(0).GetType() != Z_TYPE_INT)
    Throw(CodeWrongValueType);
  return tuple.At(0).GetL();
}

void EvaluateArgument(ZenParseTree *tree, uint64_t callIndex,
                      ZenValueContainer &out, int extCode) {
  try {
    tree->EvaluateLocked(callIndex, out, nullptr);
  } catch (ZbException &e) {
    e.SetExtCode(extCode, 1);
    throw;
  }
}

void Grow(ZenValueContainer &vector, int64_t n) {
  const size_t before = vector.GetVector().size();
  // An index beyond what memory can hold fails instead of ending the
  // process; the vector keeps its length.
  try {
    vector.EnsureVectorLength(n);
  } catch (const std::bad_alloc &) {
    Throw(CodeIndexOutOfRange);
  } catch (const std::length_error &) {
    Throw(CodeIndexOutOfRange);
  }
  // Elements never written are undefined values, so that they can be told
  // apart from written ones.
  ZenValueContainer::ElementVector &elements = vector.GetVectorForWrite();
  for (size_t k = before; k < elements.size(); ++k)
    elements[k] = ZenValueContainer();
}

ZenTextRange ArgumentPositionRange(const ZenParseTree *node,
                                   const ZenParseTree *operand,
                                   const ZenTextRange &nameRange,
                                   const ZenParseTreeParamList *arguments,
                                   int column, int coordinate) {
  if (operand) {
    const ZenTextRange &r = operand->GetRange();
    if (r.IsSet() && r.Start(coordinate) <= column && column < r.End(coordinate))
      return r;
  }
  if (nameRange.IsSet() && nameRange.Start(coordinate) <= column &&
      column <= nameRange.End(coordinate))
    return nameRange;
  const ZenTextRange &whole = node->GetRange();
  if (arguments && arguments->GetOpenRange().IsSet() &&
      column >= arguments->GetOpenRange().End(coordinate)) {
    ZenTextPoint from = arguments->GetOpenRange().EndPoint();
    for (int i = 1; i < arguments->GetCount(); ++i) {
      ZenTextRange separator = arguments->GetEntryRange(i);
      if (!separator.IsSet())
        return ZenTextRange(from, whole.EndPoint());
      if (separator.Start(coordinate) >= column)
        return ZenTextRange(from, separator.StartPoint());
      from = separator.EndPoint();
    }
    const ZenTextRange &close = arguments->GetCloseRange();
    if (close.IsSet()) {
      if (column > close.Start(coordinate))
        return whole;
      return ZenTextRange(from, close.StartPoint());
    }
    return ZenTextRange(from, whole.EndPoint());
  }
  return whole;
}

int ArgumentIndexAt(const ZenParseTreeParamList *arguments, int position,
                    int coordinate) {
  if (!arguments || !arguments->GetOpenRange().IsSet() ||
      position < arguments->GetOpenRange().End(coordinate))
    return -1;
  const ZenTextRange &close = arguments->GetCloseRange();
  if (close.IsSet() && position > close.Start(coordinate))
    return -1;
  for (int i = 1; i < arguments->GetCount(); ++i)
    if (arguments->GetEntryRange(i).Start(coordinate) >= position)
      return i - 1;
  return arguments->GetCount() > 0 ? arguments->GetCount() - 1 : 0;
}

ZenParseTree *SubTreeAt(ZenParseTree *node, ZenParseTree *operand,
                        const ZenParseTreeParamList *arguments, int column,
                        bool checkRange, int coordinate) {
  const ZenTextRange &r = node->GetRange();
  if (checkRange && ((r.Start(coordinate) >= 0 && column < r.Start(coordinate)) ||
                     (r.End(coordinate) >= 0 && column >= r.End(coordinate))))
    return nullptr;
  if (operand) {
    const ZenTextRange &o = operand->GetRange();
    if (column < o.Start(coordinate))
      return node;
    if (column <= o.End(coordinate)) {
      ZenParseTree *found = operand->SubTreeAtColumn(column, checkRange, coordinate);
      return found ? found : node;
    }
  }
  if (arguments)
    if (ZenParseTree *found =
            arguments->SubTreeAtColumn(column, true, checkRange, coordinate))
      return found;
  return node;
}

} // namespace ZenVectorNodes

// Vector constructor --------------------------------------------------------

ZenParseTreeVector::ZenParseTreeVector(const ZenTextRange &r)
    : ZenParseTree("{ }", r, TypeUnknown), elements(nullptr) {
  hasValue = true;
  value.Assign(ZenValueContainer(ZenVarType(0, ZenVarType::DimAnyVector)));
}

ZenParseTreeVector::ZenParseTreeVector(ZenParseTreeParamList *list)
    : ZenParseTree("{ }",
                   ZenTextRange(list->GetOpenRange().StartPoint(),
                                list->GetCloseRange().EndPoint()),
                   TypeUnknown),
      elements(list) {
  ZenVarType type(0, -1);
  bool allStored = true;
  MergeElementTypes(type, false, false, &allStored);
  hasValue = allStored;
  if (hasValue && GetElementCount() > 0) {
    if (type.kind == -1)
      ZenRecordSyntaxError(CodeInternalWrongType, nullptr, range, 2, "");
    else if (type.kind >= 1 && type.kind <= 5 && type.dimension > 0)
      BuildStoredValue(type);
  }
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = elements->GetTree(i))
      e->SetParent(this);
}

ZenParseTreeVector::~ZenParseTreeVector() { delete elements; }

int ZenParseTreeVector::GetElementCount() const {
  return elements ? elements->GetCount() : 0;
}

ZenParseTree *ZenParseTreeVector::GetElement(int i) const {
  return elements ? elements->GetTree(i) : nullptr;
}

void ZenParseTreeVector::BuildStoredValue(const ZenVarType &type) {
  ZenLocalValueContainer built(type);
  ZenValueContainer::ElementVector &slots = built.GetVectorForWrite(type);
  slots.resize(static_cast<size_t>(GetElementCount()));
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = GetElement(i))
      slots[static_cast<size_t>(i)].Assign(e->GetStoredValue());
  value.Assign(built);
}

void ZenParseTreeVector::MergeElementTypes(ZenVarType &type,
                                           bool useVariableTypes, bool flag,
                                           bool *allStored) const {
  if (type.kind == -1)
    return;
  if (type.dimension == 0) {
    type = ZenVarType(-1, -1);
    return;
  }
  if (allStored)
    *allStored = true;
  if (elements) {
    type = ZenLowerVectorType(type);
    for (int i = 0; i < elements->GetCount(); ++i) {
      ZenParseTree *e = elements->GetTree(i);
      if (!e)
        continue;
      if (allStored && !e->HasValue())
        *allStored = false;
      e->NarrowType(type, useVariableTypes, flag);
      if (type.kind == -1)
        break;
    }
    if (type.kind == -1)
      type = ZenVarType(-1, -1);
    else
      type = ZenRaiseVectorType(type);
    return;
  }
  ZenVarType stored = value.GetTypeDescr();
  int32_t k = stored.kind, d = stored.dimension, e = type.dimension;
  bool conflict = !KindsCompatible(type.kind, k);
  if (e != -1 && d != -1 && d != e &&
      ((e == -97 && d < 1) || (e != -97 && (d != -97 || e < 1))))
    conflict = true;
  if (conflict) {
    type = ZenVarType(-1, -1);
    return;
  }
  if (type.kind == 0) {
    type.kind = k;
    type.dimension = d;
  }
  if (type.dimension == -1 || (type.dimension == -97 && d > 0))
    type.dimension = d;
}

ZenParseTree *ZenParseTreeVector::Clone() const {
  ZenParseTreeVector *copy = new ZenParseTreeVector(range);
  copy->CopyBaseFrom(*this);
  if (elements) {
    copy->elements = elements->Clone();
    for (int i = 0; i < copy->GetElementCount(); ++i)
      if (ZenParseTree *e = copy->elements->GetTree(i))
        e->SetParent(copy);
  }
  return copy;
}

int ZenParseTreeVector::GetVectorDimension() const {
  if (hasValue)
    return value.GetTypeDescr().dimension;
  ZenParseTree *first = GetElement(0);
  if (!first)
    return -1;
  int d = first->GetVectorDimension();
  return d < 0 ? -1 : d + 1;
}

bool ZenParseTreeVector::CollectModifyingCalls(std::list<ZenParseTree *> &out) {
  bool any = false;
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = GetElement(i))
      any = e->CollectModifyingCalls(out) || any;
  return any;
}

void ZenParseTreeVector::ReleaseOperands() {
  delete elements;
  elements = nullptr;
}

int ZenParseTreeVector::CountVariableName(const char *name) const {
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = GetElement(i))
      if (e->CountVariableName(name) != 0)
        return 1;
  return 0;
}

int ZenParseTreeVector::RenameVariableInText(std::string &lineText,
                                             int &searchPos,
                                             const std::string &oldName,
                                             const std::string &newName,
                                             bool caseSensitive,
                                             bool wholeName) {
  int sum = 0;
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = GetElement(i))
      sum += e->RenameVariableInText(lineText, searchPos, oldName, newName,
                                     caseSensitive, wholeName);
  return sum;
}

int ZenParseTreeVector::RebindVariable(ZenVariable *old, ZenVariable *repl) {
  int sum = 0;
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = GetElement(i))
      if (!e->HasValue())
        sum += e->RebindVariable(old, repl);
  return sum;
}

int ZenParseTreeVector::CollectVarNodes(std::list<ZenParseTree *> &out,
                                        ZenVariable *var) {
  int sum = 0;
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = GetElement(i))
      if (!e->HasValue())
        sum += e->CollectVarNodes(out, var);
  return sum;
}

int ZenParseTreeVector::CollectModifiedVariables(std::list<ZenVariable *> &out) {
  int sum = 0;
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = GetElement(i))
      if (!e->HasValue())
        sum += e->CollectModifiedVariables(out);
  return sum;
}

int ZenParseTreeVector::CollectReservedNames(std::set<std::string> &out) const {
  int sum = 0;
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = GetElement(i))
      sum += e->CollectReservedNames(out);
  return sum;
}

bool ZenParseTreeVector::RequiresCurrentFormat() const {
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = GetElement(i))
      if (e->RequiresCurrentFormat())
        return true;
  return false;
}

bool ZenParseTreeVector::ResolveVariables(ZenProcedure *procedure,
                                          ZenProcLine *line, ZenVarType type,
                                          bool, bool create) {
  if (!procedure || !line || type.dimension == 0)
    return false;
  ZenVarType elementType = ZenLowerVectorType(type);
  for (int i = 0; i < GetElementCount(); ++i) {
    ZenParseTree *e = GetElement(i);
    if (e && !e->HasValue() &&
        !e->ResolveVariables(procedure, line, elementType, false, create))
      return false;
  }
  return true;
}

int ZenParseTreeVector::DeduceVariableType(ZenVariable *var, ZenVarType offered,
                                           ZenVarType &deduced, bool asOutput,
                                           bool strict) {
  if (offered.dimension == 0)
    return 0;
  ZenVarType elementType = ZenLowerVectorType(offered);
  for (int i = 0; i < GetElementCount(); ++i) {
    if (ZenParseTree *e = GetElement(i))
      e->DeduceVariableType(var, elementType, deduced, asOutput, strict);
    if (deduced == ZenVarType(-1, -1))
      break;
  }
  return 0;
}

ZenTypeCheckResult ZenParseTreeVector::CheckType(bool asOutput, ZenVarType &type,
                                                 bool strict) {
  int s = strict ? 1 : 0;
  if (asOutput)
    return ZenTypeCheckResult(this, CodeLvalueExpected);
  if (inTupleBrackets)
    return ZenTypeCheckResult(this, CodeVectorInsteadOfValue);
  if (type.dimension == 0)
    return ZenTypeCheckResult(this, CodeVectorInsteadOfValue + s);
  if (GetElementCount() > 0) {
    ZenVarType elementType = ZenLowerVectorType(type);
    for (int i = 0; i < GetElementCount(); ++i)
      if (ZenParseTree *e = GetElement(i)) {
        ZenTypeCheckResult r = e->CheckType(false, elementType, strict);
        if (r.IsError())
          return r;
      }
    ZenVarType vectorType = ZenRaiseVectorType(elementType);
    if (vectorType != type) {
      type = vectorType;
      ZenVarType again = ZenLowerVectorType(type);
      for (int i = 0; i < GetElementCount(); ++i)
        if (ZenParseTree *e = GetElement(i))
          e->CheckType(false, again, strict);
    }
  } else if (hasValue && type.dimension >= 1 && type.kind != 0 &&
             value.GetTypeDescr().dimension == ZenVarType::DimAnyVector) {
    value.Assign(ZenValueContainer(type));
  }
  if (strict && hasValue && type.kind >= 1 && type.kind <= 5 &&
      type.dimension >= 1 && GetElementCount() > 0)
    BuildStoredValue(type);
  return ZenTypeCheckResult();
}

std::string ZenParseTreeVector::GetText(bool compact) const {
  std::string out = "{";
  bool first = true;
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = GetElement(i)) {
      if (!first)
        out += ", ";
      out += e->GetText(compact);
      first = false;
    }
  return out + "}";
}

void ZenParseTreeVector::NarrowType(ZenVarType &type, bool useVariableTypes,
                                    bool flag) const {
  if (type == ZenVarType(-1, -1))
    return;
  MergeElementTypes(type, useVariableTypes, flag, nullptr);
}

void ZenParseTreeVector::ResetDeducedTypes() {
  for (int i = 0; i < GetElementCount(); ++i)
    if (ZenParseTree *e = GetElement(i))
      e->ResetDeducedTypes();
  if (GetElementCount() == 0)
    value.Assign(ZenValueContainer(ZenVarType(0, ZenVarType::DimAnyVector)));
}

ZenParseTree *ZenParseTreeVector::SubTreeAtColumn(int column, bool checkRange,
                                                  int coordinate) {
  if (IsOutsideRange(column, checkRange, coordinate))
    return nullptr;
  if (elements)
    if (ZenParseTree *found =
            elements->SubTreeAtColumn(column, true, checkRange, coordinate))
      return found;
  return this;
}

int ZenParseTreeVector::Evaluate(uint64_t callIndex, ZenValueContainer &out,
                                 int *semTypeOut) {
  if (semTypeOut)
    *semTypeOut = -1;
  if (hasValue) {
    out.Assign(value);
    return 0;
  }
  if (!elements) {
    out.SetUndefined();
    return 0;
  }
  ZenVarType type(0, -1);
  MergeElementTypes(type, true, false, nullptr);
  if (type.kind == -1)
    Throw(CodeInternalWrongType);
  std::vector<ZenLocalValueContainer> values;
  values.reserve(static_cast<size_t>(GetElementCount()));
  for (int i = 0; i < GetElementCount(); ++i) {
    values.emplace_back(ZenVarType(0, -1));
    if (ZenParseTree *e = GetElement(i))
      e->EvaluateLocked(callIndex, values.back(), nullptr);
  }
  if (type.kind == 0) {
    if (values.empty())
      Throw(CodeInternalWrongType);
    type = ZenRaiseVectorType(values.front().GetTypeDescr());
  }
  ZenLocalValueContainer result(type);
  ZenValueContainer::ElementVector &slots = result.GetVectorForWrite(type);
  slots.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    int status = ZenValueContainer::CheckKind(type, ZenVectorNodes::KindOf(values[i]));
    if (status != 2)
      ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
    slots[i].Assign(values[i]);
  }
  out.Assign(result);
  return 0;
}

// Element access -------------------------------------------------------------

ZenParseTreeVectorVarElement::ZenParseTreeVectorVarElement(
    ZenParseTree *vectorTree, ZenParseTreeParamList *args,
    const ZenTextRange &r, const ZenTextRange &nameR)
    : ZenParseTree(".at()", r, TypeUnknown),
      method(ZenExprFuncMngr::Instance()->FindMethod("at")), vector(vectorTree),
      index(nullptr), arguments(args), nameRange(nameR) {
  int count = arguments ? arguments->GetCount() : 0;
  if (count != 1)
    ZenRecordSyntaxError(CodeWrongParamCount, nullptr,
                         arguments ? arguments->GetRange() : range, 2, "");
  if (arguments && count > 0)
    index = arguments->GetTree(0);
  if (vector)
    vector->SetParent(this);
  for (int i = 0; i < count; ++i)
    if (ZenParseTree *a = arguments->GetTree(i))
      a->SetParent(this);
}

ZenParseTreeVectorVarElement::~ZenParseTreeVectorVarElement() {
  delete vector;
  delete arguments;
}

ZenParseTree *ZenParseTreeVectorVarElement::Clone() const {
  ZenParseTreeVectorVarElement *copy = new ZenParseTreeVectorVarElement(
      vector ? vector->Clone() : nullptr,
      arguments ? arguments->Clone() : nullptr, range, nameRange);
  copy->CopyBaseFrom(*this);
  return copy;
}

void ZenParseTreeVectorVarElement::ReleaseOperands() {
  delete vector;
  delete arguments;
  vector = nullptr;
  arguments = nullptr;
  index = nullptr;
}

ZenVariable *ZenParseTreeVectorVarElement::GetVariable() const {
  return vector ? vector->GetVariable() : nullptr;
}

int ZenParseTreeVectorVarElement::GetVectorDimension() const {
  int d = vector ? vector->GetVectorDimension() : 0;
  return d <= 0 ? -1 : d - 1;
}

bool ZenParseTreeVectorVarElement::CollectModifyingCalls(
    std::list<ZenParseTree *> &out) {
  bool a = vector && vector->CollectModifyingCalls(out);
  bool b = index && index->CollectModifyingCalls(out);
  return a || b;
}

int ZenParseTreeVectorVarElement::CountVariableName(const char *name) const {
  if (vector && vector->CountVariableName(name))
    return 1;
  for (int i = 0; arguments && i < arguments->GetCount(); ++i)
    if (ZenParseTree *a = arguments->GetTree(i))
      if (a->CountVariableName(name))
        return 1;
  return 0;
}

int ZenParseTreeVectorVarElement::RenameVariableInText(
    std::string &lineText, int &searchPos, const std::string &oldName,
    const std::string &newName, bool caseSensitive, bool wholeName) {
  int sum = 0;
  if (vector)
    sum += vector->RenameVariableInText(lineText, searchPos, oldName, newName,
                                        caseSensitive, wholeName);
  size_t p = lineText.find('(', static_cast<size_t>(searchPos));
  if (p != std::string::npos)
    searchPos = static_cast<int>(p);
  if (index)
    sum += index->RenameVariableInText(lineText, searchPos, oldName, newName,
                                       caseSensitive, wholeName);
  p = lineText.find(')', static_cast<size_t>(searchPos));
  if (p != std::string::npos)
    searchPos = static_cast<int>(p);
  return sum;
}

#define ZEN_OPERAND_AND_INDEX(call)                                            \
  int sum = 0;                                                                 \
  if (vector)                                                                  \
    sum += vector->call;                                                       \
  if (index)                                                                   \
    sum += index->call;                                                        \
  return sum

int ZenParseTreeVectorVarElement::RebindVariable(ZenVariable *old,
                                                 ZenVariable *repl) {
  ZEN_OPERAND_AND_INDEX(RebindVariable(old, repl));
}
int ZenParseTreeVectorVarElement::CollectVarNodes(std::list<ZenParseTree *> &out,
                                                  ZenVariable *var) {
  ZEN_OPERAND_AND_INDEX(CollectVarNodes(out, var));
}
int ZenParseTreeVectorVarElement::CollectModifiedVariables(
    std::list<ZenVariable *> &out) {
  ZEN_OPERAND_AND_INDEX(CollectModifiedVariables(out));
}
int ZenParseTreeVectorVarElement::CollectReservedNames(
    std::set<std::string> &out) const {
  ZEN_OPERAND_AND_INDEX(CollectReservedNames(out));
}
#undef ZEN_OPERAND_AND_INDEX

const char *ZenParseTreeVectorVarElement::GetVariableText() const {
  return vector ? vector->GetVariableText() : nullptr;
}

bool ZenParseTreeVectorVarElement::UsesVariable(ZenVariable *var) const {
  return (vector && vector->UsesVariable(var)) || (index && index->UsesVariable(var));
}

bool ZenParseTreeVectorVarElement::RequiresCurrentFormat() const {
  return (vector && vector->RequiresCurrentFormat()) ||
         (index && index->RequiresCurrentFormat());
}

void ZenParseTreeVectorVarElement::ResetDeducedTypes() {
  if (vector)
    vector->ResetDeducedTypes();
  if (index)
    index->ResetDeducedTypes();
}

bool ZenParseTreeVectorVarElement::ResolveVariables(ZenProcedure *procedure,
                                                    ZenProcLine *line,
                                                    ZenVarType type, bool flag,
                                                    bool create) {
  if (!procedure || !line || !vector || !index)
    return false;
  return vector->ResolveVariables(procedure, line, ZenRaiseVectorType(type),
                                  flag, create) &&
         index->ResolveVariables(procedure, line, ZenVarType(1, 0), false, create);
}

int ZenParseTreeVectorVarElement::DeduceVariableType(ZenVariable *var,
                                                     ZenVarType offered,
                                                     ZenVarType &deduced,
                                                     bool asOutput, bool strict) {
  if (!vector || !index)
    return 0;
  vector->DeduceVariableType(var, ZenRaiseVectorType(offered), deduced,
                             asOutput, strict);
  if (deduced != ZenVarType(-1, -1))
    index->DeduceVariableType(var, ZenVarType(1, 0), deduced, false, strict);
  return 0;
}

ZenTypeCheckResult ZenParseTreeVectorVarElement::CheckType(bool asOutput,
                                                           ZenVarType &type,
                                                           bool strict) {
  int s = strict ? 1 : 0;
  if (!vector || !index)
    return ZenTypeCheckResult(this, CodeSyntaxError);
  ZenVarType vectorType = ZenRaiseVectorType(type);
  ZenTypeCheckResult r = vector->CheckType(asOutput, vectorType, strict);
  if (r.IsError())
    return r;
  int d = vectorType.dimension;
  if (d == 0)
    return ZenTypeCheckResult(vector, CodeVectorExpected + s);
  if (type.dimension == ZenVarType::DimAnyVector && d == 1)
    return ZenTypeCheckResult(this, CodeVectorExpected + s);
  if ((type.dimension == ZenVarType::DimAnyVector || type.dimension == -1) && d > 0)
    type.dimension = d - 1;
  ZenVarType indexType(1, 0);
  return index->CheckType(false, indexType, strict);
}

std::string ZenParseTreeVectorVarElement::GetText(bool compact) const {
  return (vector ? vector->GetText(compact) : std::string()) + ".at(" +
         (index ? index->GetText(compact) : std::string()) + ")";
}

int64_t ZenParseTreeVectorVarElement::EvaluateIndex(uint64_t callIndex) {
  ZenLocalValueContainer indexValue(ZenVarType(0, -1));
  if (!index)
    Throw(CodeIndexOutOfRange);
  index->EvaluateLocked(callIndex, indexValue, nullptr);
  int64_t i = ZenVectorNodes::CheckedIndex(indexValue, CodeIndexOutOfRange);
  if (i < 0)
    Throw(CodeIndexOutOfRange);
  return i;
}

int ZenParseTreeVectorVarElement::Evaluate(uint64_t callIndex,
                                           ZenValueContainer &out,
                                           int *semTypeOut) {
  if (!vector)
    Throw(CodeUnresolved, "left side of .at() expression is invalid");
  ZenLocalValueContainer vectorValue(ZenVarType(0, -1));
  vector->EvaluateLocked(callIndex, vectorValue, nullptr);
  ZenLocalValueContainer indexValue(ZenVarType(0, -1));
  if (!index)
    Throw(CodeIndexOutOfRange);
  ZenVectorNodes::EvaluateArgument(index, callIndex, indexValue, 1301);
  int64_t i = ZenVectorNodes::CheckedIndex(indexValue, CodeIndexOutOfRange);
  ZenValueContainer::ScopedLock guard(vectorValue);
  const ZenValueContainer::ElementVector &slots =
      vectorValue.GetDataObject().dimension > 0 ? vectorValue.GetVectorUnlocked()
                                                : ZenValueContainer::SharedEmptyVector;
  if (i < 0 || static_cast<uint64_t>(i) >= slots.size())
    Throw(CodeIndexOutOfRange);
  const ZenValueContainer &element = slots[static_cast<size_t>(i)];
  out.Assign(element);
  if (semTypeOut)
    *semTypeOut = GetValueSemType(element);
  return 0;
}

void ZenParseTreeVectorVarElement::LockTarget(uint64_t callIndex,
                                              bool conformType,
                                              ZenValueLock *lock,
                                              bool keepContent,
                                              int *semTypeOut) {
  GetVariableValue(callIndex, true);
  int64_t i = EvaluateIndex(callIndex);
  ZenValueLock vectorLock;
  vector->LockTarget(callIndex, true, &vectorLock, true, semTypeOut);
  ZenValueContainer &target = vectorLock.GetContainer();
  if (static_cast<uint64_t>(i) >= target.GetVector().size())
    ZenVectorNodes::Grow(target, i + 1);
  ZenVarType vectorType = target.GetTypeDescr();
  ZenValueContainer &element = target.GetVectorForWrite()[static_cast<size_t>(i)];
  if (conformType)
    element.EnsureType(ZenLowerVectorType(vectorType));
  if (lock) {
    lock->Set(&element);
    if (keepContent)
      element.MakeUnique();
    else
      element.MakeUniqueEmpty();
  }
}

void ZenParseTreeVectorVarElement::LockElementTarget(uint64_t callIndex,
                                                     const ZenTuple &indexPath,
                                                     ZenValueLock *lock,
                                                     bool keepContent,
                                                     int *semTypeOut) {
  if (!vector)
    Throw(CodeUnresolved, "unresolved vector variable in expression");
  vector->LockElementTarget(callIndex, indexPath, lock, keepContent, semTypeOut);
}

int ZenParseTreeVectorVarElement::GetIndexPath(uint64_t callIndex,
                                               ZenTuple &path) {
  if (!vector)
    Throw(CodeUnresolved, "unresolved vector variable in expression");
  vector->GetIndexPath(callIndex, path);
  path.Append(ZenTuple(1, static_cast<Zlong>(EvaluateIndex(callIndex))));
  return 0;
}

void ZenParseTreeVectorVarElement::CopyValueBetweenCalls(uint64_t srcCallIndex,
                                                         uint64_t dstCallIndex,
                                                         bool notify) {
  ZenVariableInst *target = GetVariableValue(dstCallIndex, true);
  ZenTuple path;
  GetIndexPath(srcCallIndex, path);
  ZenLocalValueContainer element(ZenVarType(0, -1));
  int semType = -1;
  Evaluate(srcCallIndex, element, &semType);
  target->SetVectorElement(path, element, semType, notify);
}

ZenVariableInst *ZenParseTreeVectorVarElement::GetVariableValue(
    uint64_t callIndex, bool mustExist) const {
  if (vector)
    return vector->GetVariableValue(callIndex, mustExist);
  if (mustExist)
    Throw(CodeUnresolved, "no vector in vector.at() expression");
  return nullptr;
}

void ZenParseTreeVectorVarElement::NarrowType(ZenVarType &type,
                                              bool useVariableTypes,
                                              bool flag) const {
  if (type.kind == -1 || !vector)
    return;
  ZenVarType raised = ZenRaiseVectorType(type);
  vector->NarrowType(raised, useVariableTypes, flag);
  if (raised.dimension == 0)
    type = ZenVarType(-1, -1);
  else
    type = ZenLowerVectorType(raised);
}

ZenParseTree *ZenParseTreeVectorVarElement::SubTreeAtColumn(int column,
                                                            bool checkRange,
                                                            int coordinate) {
  return ZenVectorNodes::SubTreeAt(this, vector, arguments, column, checkRange,
                                   coordinate);
}

ZenTextRange ZenParseTreeVectorVarElement::GetPositionRange(int column,
                                                            int coordinate) const {
  return ZenVectorNodes::ArgumentPositionRange(this, vector, nameRange,
                                               arguments, column, coordinate);
}

int ZenParseTreeVectorVarElement::GetArgumentIndexAt(int position,
                                                     int coordinate) const {
  return ZenVectorNodes::ArgumentIndexAt(arguments, position, coordinate);
}
