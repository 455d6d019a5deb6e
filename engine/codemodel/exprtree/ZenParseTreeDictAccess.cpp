//===- ZenParseTreeDictAccess.cpp - Reading and writing dict entries ------===//

#include "codemodel/exprtree/ZenParseTreeDictAccess.h"

#include "codemodel/exprtree/ZenExprLibraryOps.h"
#include "infra/ZenException.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/library/ZenZarvikErrors.h"
#include "utilities/ZenZobject.h"

namespace {
constexpr int CodeInvalid = 20011;
constexpr int CodeInvalidName = 21072;
constexpr int CodeSyntaxError = 21104;
constexpr int CodeVectorInsteadOfValue = 21118;
constexpr int CodeInternalWrongType = 21900;

[[noreturn]] void Fail(const char *message) {
  throw ZenException(__FILE__, __LINE__, CodeInvalid, std::string(message));
}

const ZenTuple &KeyIsTupleElem() {
  static const ZenTuple name("_key_is_tuple_elem");
  return name;
}

/// Kind and dimension of a value, read under its lock.
ZenVarType TypeOf(const ZenValueContainer &value) {
  ZenValueContainer::ScopedLock guard(value);
  return value.GetDataObject().GetType();
}

void CheckControl(const ZenValueContainer &value) {
  int status = ZenValueContainer::CheckKind(ZenVarType(1, 0), TypeOf(value).kind);
  if (status != 2)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
  // A vector has no tuple of its own: storing it would silently lose it.
  if (TypeOf(value).dimension > 0)
    throw ZenException(__FILE__, __LINE__, CodeInternalWrongType, 0);
}

bool Within(const ZenTextRange &r, int column, int coordinate) {
  return r.Start(coordinate) <= column && column <= r.End(coordinate);
}
} // namespace

// Shared part -----------------------------------------------------------------

ZenParseTreeMapAccessBase::ZenParseTreeMapAccessBase(const ZenTextRange &r)
    : ZenParseTree(nullptr, r, TypeUnknown) {}

void ZenParseTreeMapAccessBase::ControlTupleOf(ZenParseTree *tree,
                                               uint64_t callIndex,
                                               ZenTuple &out) {
  ZenLocalValueContainer value(ZenVarType(0, -1));
  tree->EvaluateLocked(callIndex, value, nullptr);
  CheckControl(value);
  out = value.GetTuple();
}

ZenVariable *ZenParseTreeMapAccessBase::GetVariable() const {
  return dict ? dict->GetVariable() : nullptr;
}

const char *ZenParseTreeMapAccessBase::GetVariableText() const {
  return dict ? dict->GetVariableText() : nullptr;
}

bool ZenParseTreeMapAccessBase::UsesVariable(ZenVariable *var) const {
  return dict && dict->UsesVariable(var);
}

void ZenParseTreeMapAccessBase::LockElementTarget(uint64_t, const ZenTuple &,
                                                  ZenValueLock *, bool, int *) {
  Fail("dict access expression can't be used here");
}

ZenVariableInst *ZenParseTreeMapAccessBase::GetVariableValue(uint64_t callIndex,
                                                             bool mustExist) const {
  if (dict)
    return dict->GetVariableValue(callIndex, mustExist);
  if (mustExist)
    Fail("no dict access expression");
  return nullptr;
}

int ZenParseTreeMapAccessBase::Evaluate(uint64_t callIndex, ZenValueContainer &out,
                                        int *semTypeOut) {
  ZenTuple dictionary, key;
  Obtain(callIndex, dictionary, key, false);
  bool readTuple = true;
  if (key.Length() == 1) {
    ZenTuple answer;
    ZenExprLibrary::GetDictParam(dictionary, KeyIsTupleElem(), key, answer);
    readTuple = answer.Length() > 0 && answer.At(0).GetType() == Z_TYPE_INT &&
                answer.At(0).GetL() == 1;
  }
  if (readTuple) {
    ZenTuple entry;
    ZenExprLibrary::GetDictTuple(dictionary, key, entry);
    ZenLocalValueContainer value(ZenVarType(1, 0));
    value.TakeTuple(entry);
    out.Assign(value);
  } else {
    ZenZobject object;
    ZenExprLibrary::GetDictObject(object, dictionary, key);
    ZenLocalValueContainer value(ZenVarType(4, 0));
    value.AssignIconic(object);
    out.Assign(value);
  }
  if (semTypeOut)
    *semTypeOut = -1;
  return 0;
}

ZenTextRange ZenParseTreeMapAccessBase::GetPositionRange(int column,
                                                         int coordinate) const {
  if (dict) {
    const ZenTextRange &r = dict->GetRange();
    if (r.IsSet() && r.Start(coordinate) <= column && column < r.End(coordinate))
      return r;
  }
  return range;
}

void ZenParseTreeMapAccessBase::NarrowCommon(ZenVarType &type,
                                             bool operandsPresent,
                                             bool flag) const {
  if (type.kind == -1 || !operandsPresent)
    return;
  if (ZenIsVectorDim(type.dimension))
    type = ZenVarType(-1, -1);
  else if (flag && type.kind == 0)
    type = ZenVarType(1, 0);
}

ZenTypeCheckResult ZenParseTreeMapAccessBase::CheckDict(bool asOutput,
                                                        const ZenVarType &type,
                                                        bool strict) {
  checkedType = ZenVarType(0, 0);
  if (!dict)
    return ZenTypeCheckResult(this, CodeSyntaxError);
  ZenVarType dictType(1, 0);
  ZenTypeCheckResult r = dict->CheckType(asOutput, dictType, strict);
  if (r.IsError())
    return r;
  if (ZenIsVectorDim(type.dimension))
    return ZenTypeCheckResult(dict, CodeVectorInsteadOfValue + (strict ? 1 : 0));
  return ZenTypeCheckResult();
}

void ZenParseTreeMapAccessBase::StoreValue(uint64_t callIndex,
                                           const ZenValueContainer &value) {
  ZenVarType type = TypeOf(value);
  bool control = type.kind >= 1 && type.kind <= 3;
  if (!control && type.kind != ZenVarType::KindIconic)
    Fail("invalid map assign type");
  // A vector has no tuple or object of its own: storing it would lose it.
  if (type.dimension > 0)
    throw ZenException(__FILE__, __LINE__, CodeInternalWrongType, 0);
  ZenTuple dictionary, key;
  Obtain(callIndex, dictionary, key, false);
  if (control)
    ZenExprLibrary::SetDictTuple(dictionary, key, ZenTuple(value.GetTuple()));
  else
    ZenExprLibrary::SetDictObject(value.GetIconic(), dictionary, key);
}

void ZenParseTreeMapAccessBase::StoreHandle(uint64_t callIndex,
                                            ZenEngineHandleBase *handle) {
  ZenLocalValueContainer value(ZenVarType(3, 0));
  value.SetHandle(handle);
  StoreTuple(callIndex, value.GetTuple());
}

void ZenParseTreeMapAccessBase::StoreTuple(uint64_t callIndex,
                                           const ZenTuple &tuple) {
  ZenTuple dictionary, key;
  Obtain(callIndex, dictionary, key, false);
  ZenExprLibrary::SetDictTuple(dictionary, key, tuple);
}

void ZenParseTreeMapAccessBase::StoreIconic(uint64_t callIndex,
                                            const ZenZobject &object) {
  ZenTuple dictionary, key;
  Obtain(callIndex, dictionary, key, false);
  ZenZobject copy(object);
  ZenExprLibrary::SetDictObject(copy, dictionary, key);
}

void ZenParseTreeMapAccessBase::StoreTupleWithHandles(
    uint64_t callIndex, ZenTuple tuple,
    const ZenEngineHandleRef::HandleList &handles) {
  ZenTuple dictionary, key;
  Obtain(callIndex, dictionary, key, false);
  if (!handles.empty())
    Fail("TODO(Dict) implement handle list attach");
  ZenExprLibrary::SetDictTuple(dictionary, key, tuple);
}

void ZenParseTreeMapAccessBase::TakeTuple(uint64_t callIndex, ZenTuple &tuple) {
  ZenTuple taken(std::move(tuple)); // released on every path
  tuple = ZenTuple();
  ZenTuple dictionary, key;
  Obtain(callIndex, dictionary, key, false);
  ZenExprLibrary::SetDictTuple(dictionary, key, taken);
}

void ZenParseTreeMapAccessBase::StoreAt(uint64_t callIndex,
                                        const ZenTuple &indices,
                                        const ZenValueContainer &values) {
  ZenTuple dictionary, key;
  Obtain(callIndex, dictionary, key, true);
  CheckControl(values);
  ZenExprLibrary::SetDictTupleAt(dictionary, key, indices,
                                 ZenTuple(values.GetTuple()));
}

// Dict.key --------------------------------------------------------------------

ZenParseTreeStaticMapAccess::ZenParseTreeStaticMapAccess(ZenParseTree *dictTree,
                                                         const char *keyText,
                                                         int offset,
                                                         const ZenTextRange &r)
    : ZenParseTreeMapAccessBase(r), key(keyText ? keyText : ""),
      dotOffset(offset) {
  dict = dictTree;
  if (dict)
    dict->SetParent(this);
}

ZenParseTreeStaticMapAccess::~ZenParseTreeStaticMapAccess() { delete dict; }

bool ZenParseTreeStaticMapAccess::HasEmptyKey() const {
  return key.Length() == 1 && key.At(0).GetType() == Z_TYPE_STRING &&
         key.At(0).GetS()[0] == '\0';
}

ZenParseTree *ZenParseTreeStaticMapAccess::Clone() const {
  auto *copy = new ZenParseTreeStaticMapAccess(dict ? dict->Clone() : nullptr,
                                               nullptr, dotOffset, range);
  copy->CopyBaseFrom(*this);
  copy->key = key;
  copy->checkedType = checkedType;
  return copy;
}

void ZenParseTreeStaticMapAccess::Obtain(uint64_t callIndex, ZenTuple &dictionary,
                                         ZenTuple &keyOut, bool) {
  if (!dict)
    Fail("invalid dict access expression");
  if (HasEmptyKey())
    Fail("invalid dict access key");
  ControlTupleOf(dict, callIndex, dictionary);
  keyOut = key;
}

bool ZenParseTreeStaticMapAccess::CollectModifyingCalls(std::list<ZenParseTree *> &out) {
  return dict && dict->CollectModifyingCalls(out);
}

void ZenParseTreeStaticMapAccess::ReleaseOperands() {
  delete dict;
  dict = nullptr;
}

int ZenParseTreeStaticMapAccess::CountVariableName(const char *name) const {
  return dict && dict->CountVariableName(name) != 0 ? 1 : 0;
}

int ZenParseTreeStaticMapAccess::RenameVariableInText(
    std::string &lineText, int &searchPos, const std::string &oldName,
    const std::string &newName, bool caseSensitive, bool wholeName) {
  return dict ? dict->RenameVariableInText(lineText, searchPos, oldName,
                                           newName, caseSensitive, wholeName)
              : 0;
}

int ZenParseTreeStaticMapAccess::RebindVariable(ZenVariable *old, ZenVariable *r) {
  return dict ? dict->RebindVariable(old, r) : 0;
}
int ZenParseTreeStaticMapAccess::CollectVarNodes(std::list<ZenParseTree *> &out,
                                                 ZenVariable *var) {
  return dict ? dict->CollectVarNodes(out, var) : 0;
}
int ZenParseTreeStaticMapAccess::CollectModifiedVariables(std::list<ZenVariable *> &out) {
  return dict ? dict->CollectModifiedVariables(out) : 0;
}
int ZenParseTreeStaticMapAccess::CollectReservedNames(std::set<std::string> &out) const {
  return dict ? dict->CollectReservedNames(out) : 0;
}

bool ZenParseTreeStaticMapAccess::ResolveVariables(ZenProcedure *procedure,
                                                   ZenProcLine *line,
                                                   ZenVarType type, bool flag,
                                                   bool create) {
  if (!procedure || !line || !dict || HasEmptyKey() || ZenIsVectorDim(type.dimension))
    return false;
  return dict->ResolveVariables(procedure, line, ZenVarType(1, 0), flag, create);
}

int ZenParseTreeStaticMapAccess::DeduceVariableType(ZenVariable *var,
                                                    ZenVarType offered,
                                                    ZenVarType &deduced,
                                                    bool asOutput, bool strict) {
  return dict ? dict->DeduceVariableType(var, offered, deduced, asOutput, strict)
              : 0;
}

ZenTypeCheckResult ZenParseTreeStaticMapAccess::CheckType(bool asOutput,
                                                          ZenVarType &type,
                                                          bool strict) {
  ZenTypeCheckResult r = CheckDict(asOutput, type, strict);
  if (r.IsError())
    return r;
  if (HasEmptyKey())
    return ZenTypeCheckResult(this, CodeInvalidName);
  checkedType = type;
  return ZenTypeCheckResult();
}

std::string ZenParseTreeStaticMapAccess::GetText(bool compact) const {
  std::string out = dict ? dict->GetText(compact) : std::string();
  out += ".";
  if (key.Length() > 0)
    out += key.At(0).GetS();
  return out;
}

void ZenParseTreeStaticMapAccess::LockTarget(uint64_t, bool, ZenValueLock *,
                                             bool, int *) {
  if (dict && !HasEmptyKey())
    Fail("unsuported dict access operation");
  Fail("invalid dict access expression");
}

int ZenParseTreeStaticMapAccess::GetIndexPath(uint64_t, ZenTuple &) {
  Fail("dict access expression can't be used here");
}

void ZenParseTreeStaticMapAccess::NarrowType(ZenVarType &type, bool,
                                             bool flag) const {
  NarrowCommon(type, dict != nullptr, flag);
}

ZenParseTree *ZenParseTreeStaticMapAccess::SubTreeAtColumn(int column,
                                                           bool checkRange,
                                                           int coordinate) {
  if (IsOutsideRange(column, checkRange, coordinate))
    return nullptr;
  if (dict && Within(dict->GetRange(), column, coordinate))
    return dict->SubTreeAtColumn(column, checkRange, coordinate);
  return this;
}

// Dict.[Expression] -----------------------------------------------------------

ZenParseTreeDynamicMapAccess::ZenParseTreeDynamicMapAccess(ZenParseTree *dictTree,
                                                           ZenParseTree *keyExpr,
                                                           const ZenTextRange &r)
    : ZenParseTreeMapAccessBase(r), keyTree(keyExpr) {
  dict = dictTree;
  if (dict)
    dict->SetParent(this);
  if (keyTree)
    keyTree->SetParent(this);
}

ZenParseTreeDynamicMapAccess::~ZenParseTreeDynamicMapAccess() {
  delete dict;
  delete keyTree;
}

ZenParseTree *ZenParseTreeDynamicMapAccess::Clone() const {
  auto *copy = new ZenParseTreeDynamicMapAccess(
      dict ? dict->Clone() : nullptr, keyTree ? keyTree->Clone() : nullptr, range);
  copy->CopyBaseFrom(*this);
  copy->checkedType = checkedType;
  return copy;
}

void ZenParseTreeDynamicMapAccess::Obtain(uint64_t callIndex,
                                          ZenTuple &dictionary, ZenTuple &keyOut,
                                          bool dictFirst) {
  auto readKey = [&] {
    if (!keyTree)
      Fail("invalid dict access key expression");
    ControlTupleOf(keyTree, callIndex, keyOut);
  };
  auto readDict = [&] {
    if (!dict)
      Fail("invalid dict access expression");
    ControlTupleOf(dict, callIndex, dictionary);
  };
  if (dictFirst) {
    readDict();
    readKey();
  } else {
    readKey();
    readDict();
  }
}

bool ZenParseTreeDynamicMapAccess::CollectModifyingCalls(std::list<ZenParseTree *> &out) {
  bool a = dict && dict->CollectModifyingCalls(out);
  bool b = keyTree && keyTree->CollectModifyingCalls(out);
  return a || b;
}

void ZenParseTreeDynamicMapAccess::ReleaseOperands() {
  delete dict;
  delete keyTree;
  dict = keyTree = nullptr;
}

int ZenParseTreeDynamicMapAccess::CountVariableName(const char *name) const {
  return (dict && dict->CountVariableName(name)) ||
                 (keyTree && keyTree->CountVariableName(name))
             ? 1
             : 0;
}

#define ZEN_DICT_AND_KEY(call)                                                 \
  int sum = 0;                                                                 \
  if (dict)                                                                    \
    sum += dict->call;                                                         \
  if (keyTree)                                                                 \
    sum += keyTree->call;                                                      \
  return sum

int ZenParseTreeDynamicMapAccess::RenameVariableInText(
    std::string &lineText, int &searchPos, const std::string &oldName,
    const std::string &newName, bool caseSensitive, bool wholeName) {
  ZEN_DICT_AND_KEY(RenameVariableInText(lineText, searchPos, oldName, newName,
                                        caseSensitive, wholeName));
}
int ZenParseTreeDynamicMapAccess::RebindVariable(ZenVariable *old, ZenVariable *r) {
  ZEN_DICT_AND_KEY(RebindVariable(old, r));
}
int ZenParseTreeDynamicMapAccess::CollectVarNodes(std::list<ZenParseTree *> &out,
                                                  ZenVariable *var) {
  ZEN_DICT_AND_KEY(CollectVarNodes(out, var));
}
int ZenParseTreeDynamicMapAccess::CollectModifiedVariables(
    std::list<ZenVariable *> &out) {
  ZEN_DICT_AND_KEY(CollectModifiedVariables(out));
}
int ZenParseTreeDynamicMapAccess::CollectReservedNames(std::set<std::string> &out) const {
  ZEN_DICT_AND_KEY(CollectReservedNames(out));
}
#undef ZEN_DICT_AND_KEY

bool ZenParseTreeDynamicMapAccess::ResolveVariables(ZenProcedure *procedure,
                                                    ZenProcLine *line,
                                                    ZenVarType type, bool flag,
                                                    bool create) {
  if (!procedure || !line || !dict || !keyTree || ZenIsVectorDim(type.dimension))
    return false;
  bool a = dict->ResolveVariables(procedure, line, ZenVarType(1, 0), flag, create);
  bool b = keyTree->ResolveVariables(procedure, line, ZenVarType(1, 0), flag, create);
  return a || b;
}

int ZenParseTreeDynamicMapAccess::DeduceVariableType(ZenVariable *var,
                                                     ZenVarType offered,
                                                     ZenVarType &deduced,
                                                     bool asOutput, bool strict) {
  if (dict && keyTree) {
    dict->DeduceVariableType(var, offered, deduced, asOutput, strict);
    keyTree->DeduceVariableType(var, offered, deduced, asOutput, strict);
  }
  return 0;
}

ZenTypeCheckResult ZenParseTreeDynamicMapAccess::CheckType(bool asOutput,
                                                           ZenVarType &type,
                                                           bool strict) {
  ZenTypeCheckResult r = CheckDict(asOutput, type, strict);
  if (r.IsError())
    return r;
  if (!keyTree)
    return ZenTypeCheckResult(this, CodeInvalidName);
  ZenVarType keyType(1, 0);
  r = keyTree->CheckType(false, keyType, strict);
  if (r.IsError())
    return r;
  checkedType = type;
  return ZenTypeCheckResult();
}

std::string ZenParseTreeDynamicMapAccess::GetText(bool compact) const {
  return (dict ? dict->GetText(compact) : std::string()) + ".[" +
         (keyTree ? keyTree->GetText(compact) : std::string()) + "]";
}

void ZenParseTreeDynamicMapAccess::LockTarget(uint64_t, bool, ZenValueLock *,
                                              bool, int *) {
  if (!dict || !keyTree)
    Fail("invalid dict access expression");
  Fail("unsuported dict access operation");
}

int ZenParseTreeDynamicMapAccess::GetIndexPath(uint64_t, ZenTuple &) {
  Fail("NOT IMPLEMENTED");
}

void ZenParseTreeDynamicMapAccess::NarrowType(ZenVarType &type, bool,
                                              bool flag) const {
  NarrowCommon(type, dict && keyTree, flag);
}

ZenParseTree *ZenParseTreeDynamicMapAccess::SubTreeAtColumn(int column,
                                                            bool checkRange,
                                                            int coordinate) {
  if (IsOutsideRange(column, checkRange, coordinate))
    return nullptr;
  if (dict) {
    const ZenTextRange &r = dict->GetRange();
    if (column < r.Start(coordinate))
      return this;
    if (column <= r.End(coordinate))
      return dict->SubTreeAtColumn(column, checkRange, coordinate);
  }
  if (keyTree && Within(keyTree->GetRange(), column, coordinate))
    return keyTree->SubTreeAtColumn(column, checkRange, coordinate);
  return this;
}

ZenTextRange ZenParseTreeDynamicMapAccess::GetPositionRange(int column,
                                                            int coordinate) const {
  for (const ZenParseTree *operand : {dict, keyTree})
    if (operand) {
      const ZenTextRange &r = operand->GetRange();
      if (r.IsSet() && r.Start(coordinate) <= column && column < r.End(coordinate))
        return r;
    }
  return range;
}
