//===- ZenParseTreeDictInit.cpp - Dictionary initialisers -----------------===//

#include "codemodel/exprtree/ZenParseTreeDictInit.h"

#include "codemodel/exprtree/ZenExprLibraryOps.h"
#include "codemodel/exprtree/ZenLineParseResult.h"
#include "infra/ZenException.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/ZbTranslate.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/library/ZenZarvikErrors.h"
#include "utilities/ZenZobject.h"

namespace {
constexpr int CodeBadEntry = 21061;
constexpr int CodeBadElement = 20011;
constexpr int CodeSyntaxError = 21104;
constexpr int CodeWrongType = 21108;
constexpr int CodeVectorInsteadOfValue = 21118;
constexpr int CodeInternalWrongType = 21900;

[[noreturn]] void ThrowBadEntry(int code) {
  throw ZenException(__FILE__, __LINE__, code,
                     ZbTranslate("Invalid dict initializer expression element"));
}

ZenVarType TypeOf(const ZenValueContainer &value) {
  ZenValueContainer::ScopedLock guard(value);
  return value.GetDataObject().GetType();
}

int DictSemTypeId() {
  static const int id = CtrlSemTypeId("dict");
  return id;
}
} // namespace

ZenDictInitKey::~ZenDictInitKey() { delete GetTree(); }

ZenDictInitKey *ZenDictInitKey::Clone() const {
  if (IsText())
    return new ZenDictInitKey(GetTextKey());
  ZenParseTree *tree = GetTree();
  return new ZenDictInitKey(tree ? tree->Clone() : nullptr);
}

ZenDictInitEntry::ZenDictInitEntry(const ZenDictInitKey *k, const ZenParseTree *v)
    : key(k ? k->Clone() : nullptr), value(v ? v->Clone() : nullptr) {}

ZenDictInitEntry::ZenDictInitEntry(ZenDictInitKey *k, ZenParseTree *v, bool)
    : key(k), value(v) {}

ZenDictInitEntry::~ZenDictInitEntry() {
  delete key;
  delete value;
}

std::string ZenDictInitEntry::GetText(bool compact) const {
  if (!key || !value)
    ThrowBadEntry(CodeBadElement);
  std::string out;
  if (key->IsText())
    out = key->GetTextKey();
  else if (ZenParseTree *tree = key->GetTree())
    out = "[" + tree->GetText(compact) + "]";
  return out + ": " + value->GetText(compact);
}

ZenParseTreeDictInit::ZenParseTreeDictInit(std::vector<ZenDictInitEntry *> *list,
                                           const ZenTextRange &r)
    : ZenParseTree(nullptr, r, TypeUnknown) {
  if (list)
    entries = *list;
  SetParents();
}

ZenParseTreeDictInit::~ZenParseTreeDictInit() { ReleaseOperands(); }

void ZenParseTreeDictInit::ReleaseOperands() {
  for (ZenDictInitEntry *entry : entries)
    delete entry;
  entries.clear();
}

void ZenParseTreeDictInit::SetParents() {
  ForEachTree([this](ZenParseTree *tree) { tree->SetParent(this); });
}

template <class F> void ZenParseTreeDictInit::ForEachTree(F f) const {
  for (ZenDictInitEntry *entry : entries) {
    if (!entry)
      continue;
    if (entry->key && !entry->key->IsText() && entry->key->GetTree())
      f(entry->key->GetTree());
    if (entry->value)
      f(entry->value);
  }
}

ZenParseTree *ZenParseTreeDictInit::Clone() const {
  auto *copy = new ZenParseTreeDictInit(nullptr, range);
  copy->CopyBaseFrom(*this);
  for (ZenDictInitEntry *entry : entries)
    if (entry)
      copy->entries.push_back(new ZenDictInitEntry(entry->key, entry->value));
  copy->SetParents();
  return copy;
}

int ZenParseTreeDictInit::CountVariableName(const char *name) const {
  int sum = 0;
  ForEachTree([&](ZenParseTree *t) { sum += t->CountVariableName(name); });
  return sum;
}

int ZenParseTreeDictInit::RenameVariableInText(std::string &lineText,
                                               int &searchPos,
                                               const std::string &oldName,
                                               const std::string &newName,
                                               bool caseSensitive,
                                               bool wholeName) {
  int sum = 0;
  ForEachTree([&](ZenParseTree *t) {
    sum += t->RenameVariableInText(lineText, searchPos, oldName, newName,
                                   caseSensitive, wholeName);
  });
  return sum;
}

int ZenParseTreeDictInit::RebindVariable(ZenVariable *old, ZenVariable *repl) {
  int sum = 0;
  ForEachTree([&](ZenParseTree *t) { sum += t->RebindVariable(old, repl); });
  return sum;
}

int ZenParseTreeDictInit::CollectVarNodes(std::list<ZenParseTree *> &out,
                                          ZenVariable *var) {
  int sum = 0;
  ForEachTree([&](ZenParseTree *t) { sum += t->CollectVarNodes(out, var); });
  return sum;
}

int ZenParseTreeDictInit::CollectReservedNames(std::set<std::string> &out) const {
  int sum = 0;
  ForEachTree([&](ZenParseTree *t) { sum += t->CollectReservedNames(out); });
  return sum;
}

bool ZenParseTreeDictInit::UsesVariable(ZenVariable *var) const {
  bool used = false;
  ForEachTree([&](ZenParseTree *t) { used = used || t->UsesVariable(var); });
  return used;
}

bool ZenParseTreeDictInit::ResolveVariables(ZenProcedure *procedure,
                                            ZenProcLine *line, ZenVarType type,
                                            bool flag, bool create) {
  if (type.kind < 0 || type.kind > 3 || ZenIsVectorDim(type.dimension))
    return false;
  for (ZenDictInitEntry *entry : entries) {
    if (!entry)
      continue;
    if (!entry->key || !entry->value)
      return false;
    if (!entry->key->IsText()) {
      ZenParseTree *tree = entry->key->GetTree();
      if (!tree ||
          !tree->ResolveVariables(procedure, line, ZenVarType(1, 0), flag, create))
        return false;
    }
    if (!entry->value->ResolveVariables(procedure, line, ZenVarType(0, 0), flag,
                                        create))
      return false;
  }
  return true;
}

int ZenParseTreeDictInit::DeduceVariableType(ZenVariable *var, ZenVarType,
                                             ZenVarType &deduced, bool asOutput,
                                             bool strict) {
  for (ZenDictInitEntry *entry : entries) {
    if (!entry)
      continue;
    if (entry->key && !entry->key->IsText() && entry->key->GetTree())
      entry->key->GetTree()->DeduceVariableType(var, ZenVarType(1, 0), deduced,
                                                asOutput, strict);
    if (entry->value)
      entry->value->DeduceVariableType(var, ZenVarType(0, 0), deduced, asOutput,
                                       strict);
  }
  return 0;
}

ZenTypeCheckResult ZenParseTreeDictInit::CheckType(bool asOutput,
                                                   ZenVarType &type,
                                                   bool strict) {
  const int s = strict ? 1 : 0;
  if (type.kind == 0)
    type = ZenVarType(1, 0);
  else if (type.kind >= 1 && type.kind <= 3) {
    if (ZenIsVectorDim(type.dimension))
      return ZenTypeCheckResult(this, CodeVectorInsteadOfValue + s);
  } else {
    return ZenTypeCheckResult(this, CodeWrongType + s);
  }
  for (ZenDictInitEntry *entry : entries) {
    if (!entry)
      continue;
    if (!entry->key || !entry->value)
      return ZenTypeCheckResult(entry->value, CodeSyntaxError);
    if (!entry->key->IsText() && entry->key->GetTree()) {
      ZenVarType keyType(1, 0);
      ZenTypeCheckResult r =
          entry->key->GetTree()->CheckType(asOutput, keyType, strict);
      if (r.IsError())
        return r;
    }
    ZenVarType valueType(0, 0);
    ZenTypeCheckResult r = entry->value->CheckType(asOutput, valueType, strict);
    if (r.IsError())
      return r;
  }
  return ZenTypeCheckResult();
}

std::string ZenParseTreeDictInit::GetText(bool compact) const {
  std::string out = "dict{";
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!entries[i])
      ThrowBadEntry(CodeBadElement);
    if (i > 0)
      out += ", ";
    out += entries[i]->GetText(compact);
  }
  return out + "}";
}

ZenParseTree *ZenParseTreeDictInit::SubTreeAtColumn(int column, bool checkRange,
                                                    int coordinate) {
  for (ZenDictInitEntry *entry : entries) {
    if (!entry)
      continue;
    ZenParseTree *candidates[2] = {
        entry->value,
        entry->key && !entry->key->IsText() ? entry->key->GetTree() : nullptr};
    for (ZenParseTree *tree : candidates) {
      if (!tree)
        continue;
      const ZenTextRange &r = tree->GetRange();
      if (r.Start(coordinate) <= column && column <= r.End(coordinate))
        return tree->SubTreeAtColumn(column, checkRange, coordinate);
    }
  }
  return ZenParseTree::SubTreeAtColumn(column, checkRange, coordinate);
}

int ZenParseTreeDictInit::Evaluate(uint64_t callIndex, ZenValueContainer &out,
                                   int *semTypeOut) {
  ZenTuple dictionary;
  ZenExprLibrary::CreateDict(dictionary);
  for (ZenDictInitEntry *entry : entries) {
    if (!entry || !entry->key)
      ThrowBadEntry(CodeBadEntry);
    ZenTuple key;
    if (entry->key->IsText()) {
      key = ZenTuple(entry->key->GetTextKey());
    } else {
      ZenParseTree *tree = entry->key->GetTree();
      if (!tree)
        ThrowBadEntry(CodeBadEntry);
      ZenLocalValueContainer keyValue(ZenVarType(0, -1));
      tree->EvaluateLocked(callIndex, keyValue, nullptr);
      ZenVarType keyType = TypeOf(keyValue);
      int status = ZenValueContainer::CheckKind(ZenVarType(1, 0), keyType.kind);
      if (status != 2)
        ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
      // A vector has no tuple of its own: it would become an empty key.
      if (keyType.dimension > 0)
        throw ZenException(__FILE__, __LINE__, CodeInternalWrongType, 0);
      key = keyValue.GetTuple();
    }
    if (!entry->value)
      ThrowBadEntry(CodeBadEntry);
    ZenLocalValueContainer value(ZenVarType(0, -1));
    entry->value->EvaluateLocked(callIndex, value, nullptr);
    ZenVarType valueType = TypeOf(value);
    // A vector value would be stored as an empty tuple or object.
    if (valueType.dimension > 0)
      throw ZenException(__FILE__, __LINE__, CodeInternalWrongType, 0);
    if (valueType.kind >= 1 && valueType.kind <= 3)
      ZenExprLibrary::SetDictTuple(dictionary, key, ZenTuple(value.GetTuple()));
    else
      ZenExprLibrary::SetDictObject(value.GetIconic(), dictionary, key);
  }
  if (semTypeOut)
    *semTypeOut = DictSemTypeId();
  ZenLocalValueContainer result(ZenVarType(1, 0));
  result.SetTuple(dictionary);
  out.Assign(result);
  return 0;
}

bool IsNotDictAccess(const ZenParseTree *tree) {
  return tree && tree->GetNodeKind() != ZenParseTree::KindDictAccess;
}

bool ContainsDictAccessParam(const ZenParseTreeOperator *result) {
  if (!result || !result->GetParameters())
    return false;
  for (int i = 0; i < result->GetParamCount(); ++i) {
    ZenParseTree *tree = result->GetParam(i);
    if (tree && tree->GetNodeKind() == ZenParseTree::KindDictAccess)
      return true;
  }
  return false;
}
