//===- ZenParseTreeVar.cpp - Variable nodes -------------------------------===//

#include "codemodel/exprtree/ZenParseTreeVar.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "utilities/ZbTranslate.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/text/ZenIdentifier.h"

#include <algorithm>
#include <cctype>
#include <new>

namespace {
constexpr int CodeUnresolved = 20011;
constexpr int CodeIconicNoValue = 21060;
constexpr int CodeControlNoValue = 21061;
constexpr int CodeIndexOutOfRange = 21902;

bool KindsCompatible(int32_t a, int32_t b) {
  if (a == 0 || b == 0 || a == b)
    return true;
  return (a == 1 && (b == 2 || b == 3)) || (b == 1 && (a == 2 || a == 3));
}

bool DimsCompatible(int32_t a, int32_t b) {
  return a == -1 || b == -1 || a == b || (a == -97 && b > 0) ||
         (b == -97 && a > 0);
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

[[noreturn]] void ThrowIndexOutOfRange() {
  throw ZenException(__FILE__, __LINE__, CodeIndexOutOfRange, 0);
}
} // namespace

bool ZenTypesCompatible(const ZenVarType &a, const ZenVarType &b) {
  return KindsCompatible(a.kind, b.kind) && DimsCompatible(a.dimension, b.dimension);
}

ZenParseTreeVar::ZenParseTreeVar(const char *varName, const ZenTextRange &r)
    : ZenParseTree(varName, r, TypeUnknown), name(varName ? varName : ""),
      nameRange(r) {}

ZenParseTree *ZenParseTreeVar::Clone() const {
  ZenParseTreeVar *copy = new ZenParseTreeVar(name.c_str(), nameRange);
  copy->CopyBaseFrom(*this);
  return copy;
}

const std::string &ZenParseTreeVar::GetVariableName() const {
  return variable ? variable->GetName() : name;
}

int ZenParseTreeVar::GetVectorDimension() const {
  return variable ? variable->GetTypeDescr().dimension : -1;
}

int ZenParseTreeVar::CountVariableName(const char *n) const {
  return variable && n && variable->GetName() == n ? 1 : 0;
}

int ZenParseTreeVar::CollectVarNodes(std::list<ZenParseTree *> &out,
                                     ZenVariable *var) {
  if (var && var != variable)
    return 0;
  out.push_back(this);
  return 1;
}

bool ZenParseTreeVar::UsesVariable(ZenVariable *var) const {
  return var ? var == variable : variable != nullptr;
}

bool ZenParseTreeVar::ResolveVariables(ZenProcedure *procedure,
                                       ZenProcLine *line, ZenVarType type,
                                       bool flag, bool create) {
  if (!procedure || !line)
    return false;
  variable = procedure->GetOrCreateVariableForUse(GetVariableName(), type,
                                                  line, create, flag);
  return variable != nullptr;
}

int ZenParseTreeVar::FindVariablePosition(const std::string &n) const {
  return name == n ? range.startChar : -1;
}

int ZenParseTreeVar::CollectReservedNames(std::set<std::string> &out) const {
  if (CheckIdentifier(name) != 4)
    return 0;
  out.insert(name);
  return 1;
}

void ZenParseTreeVar::ShiftEnds(int diff) {
  range.endByte += diff;
  range.endChar += diff;
  nameRange.endByte += diff;
  nameRange.endChar += diff;
  if (closeRange.IsSet()) {
    closeRange.startByte += diff;
    closeRange.startChar += diff;
    closeRange.endByte += diff;
    closeRange.endChar += diff;
  }
}

int ZenParseTreeVar::RebindVariable(ZenVariable *old, ZenVariable *replacement) {
  if (variable != old)
    return 0;
  variable = replacement;
  // Unbinding keeps the name, so that the node can be bound again.
  if (!replacement)
    return 1;
  name = replacement->GetName();
  int diff = static_cast<int>(name.size()) - static_cast<int>(text.size());
  text = name;
  ShiftEnds(diff);
  return 1;
}

int ZenParseTreeVar::RenameVariableInText(std::string &lineText, int &searchPos,
                                          const std::string &oldName,
                                          const std::string &newName,
                                          bool caseSensitive, bool wholeName) {
  size_t found = lineText.find(name, static_cast<size_t>(std::max(searchPos, 0)));
  std::string cmpName = caseSensitive ? name : Lower(name);
  std::string cmpOld = caseSensitive ? oldName : Lower(oldName);
  std::string oldText = name;
  int count = 0;
  if (wholeName) {
    if (cmpName == cmpOld) {
      name = newName;
      count = 1;
    }
  } else if (!cmpOld.empty()) {
    std::string renamed;
    size_t pos = 0;
    while (true) {
      size_t hit = cmpName.find(cmpOld, pos);
      if (hit == std::string::npos)
        break;
      renamed += oldText.substr(pos, hit - pos);
      renamed += newName;
      pos = hit + cmpOld.size();
      ++count;
    }
    renamed += oldText.substr(pos);
    name = renamed;
  }
  text = name;
  ShiftEnds(static_cast<int>(name.size()) - static_cast<int>(oldText.size()));
  // The text changes only where the old name was actually found.
  if (found == std::string::npos)
    return count;
  if (count > 0)
    lineText = lineText.substr(0, found) + name +
               lineText.substr(found + oldText.size());
  searchPos = static_cast<int>(found + name.size());
  return count;
}

void ZenParseTreeVar::ThrowUnresolved(bool translated) const {
  const char *message = "unresolved variable '%s' in expression";
  std::string format = translated ? ZbTranslate(message) : std::string(message);
  throw ZenException(__FILE__, __LINE__, CodeUnresolved, format.c_str(),
                     text.c_str());
}

ZenVariableInst *ZenParseTreeVar::GetVariableValue(uint64_t callIndex,
                                                   bool mustExist) const {
  if (!variable) {
    if (mustExist)
      ThrowUnresolved(false);
    return nullptr;
  }
  ZenVariableInst *inst = variable->GetInst(callIndex);
  if (inst || !mustExist)
    return inst;
  std::string format = ZbTranslate("Variable '%s' is not instantiated (no value)");
  throw ZenException(__FILE__, __LINE__, CodeControlNoValue, format.c_str(),
                     variable->GetName().c_str());
}

int ZenParseTreeVar::Evaluate(uint64_t callIndex, ZenValueContainer &out,
                              int *semTypeOut) {
  if (!variable)
    ThrowUnresolved(true);
  ZenVariableInst *inst = variable->GetInst(callIndex);
  if (inst) {
    std::lock_guard<std::recursive_mutex> guard(inst->GetLock());
    if (inst->IsDefined()) {
      if (semTypeOut)
        *semTypeOut = inst->GetSemTypeId(true);
      out.Assign(inst->GetValue());
      return 0;
    }
  }
  int kind = variable->GetTypeDescr().kind;
  const char *message = "Variable '%s' is not instantiated (no value)";
  int code = CodeControlNoValue;
  if (kind == ZenVarType::KindControl) {
    message = "Control variable '%s' is not instantiated (no value)";
  } else if (kind == ZenVarType::KindIconic) {
    message = "Iconic variable '%s' is not instantiated (no value)";
    code = CodeIconicNoValue;
  }
  std::string format = ZbTranslate(message);
  throw ZenException(__FILE__, __LINE__, code, format.c_str(),
                     variable->GetName().c_str());
}

bool ZenParseTreeVar::EvaluateScalar(uint64_t callIndex, ZenScalar &out,
                                     int *semTypeOut) {
  ZenVariableInst *inst = variable ? variable->GetInst(callIndex) : nullptr;
  return inst && inst->ReadScalar(out, semTypeOut);
}

void ZenParseTreeVar::LockTarget(uint64_t callIndex, bool conformType,
                                 ZenValueLock *lock, bool keepContent,
                                 int *semTypeOut) {
  ZenVariableInst *inst = GetVariableValue(callIndex, true);
  if (semTypeOut)
    *semTypeOut = inst->GetSemTypeId(false);
  if (!lock)
    return;
  {
    std::lock_guard<std::recursive_mutex> guard(inst->GetLock());
    if (conformType)
      inst->AdaptToType();
  }
  ZenValueContainer &target = inst->GetValue();
  lock->Set(&target);
  if (keepContent)
    target.MakeUnique();
  else
    target.MakeUniqueEmpty();
}

void ZenParseTreeVar::LockElementTarget(uint64_t callIndex,
                                        const ZenTuple &indexPath,
                                        ZenValueLock *lock, bool keepContent,
                                        int *semTypeOut) {
  ZenVariableInst *inst = GetVariableValue(callIndex, true);
  ZenValueLock local;
  ZenValueLock &held = lock ? *lock : local;
  const Zlong n = indexPath.Length();
  ZenValueContainer *target = &inst->GetValue();
  held.Set(target);
  if (keepContent || n >= 1)
    target->MakeUnique();
  else
    target->MakeUniqueEmpty();
  if (target->GetTypeDescr().dimension < n)
    ThrowIndexOutOfRange();
  for (Zlong i = 0; i < n; ++i) {
    Zlong d = indexPath.At(i).GetL();
    if (d < 0)
      ThrowIndexOutOfRange();
    ZenValueContainer::ElementVector &elements = target->GetVectorForWrite();
    if (static_cast<uint64_t>(d) >= elements.size()) {
      // An index beyond what memory can hold fails instead of ending the
      // process; the vector keeps its length.
      try {
        target->EnsureVectorLength(d + 1);
      } catch (const std::bad_alloc &) {
        ThrowIndexOutOfRange();
      } catch (const std::length_error &) {
        ThrowIndexOutOfRange();
      }
    }
    ZenValueContainer *element = &target->GetVectorForWrite()[static_cast<size_t>(d)];
    held.Set(element);
    target = element;
    if (keepContent || i < n - 1)
      target->MakeUnique();
    else
      target->MakeUniqueEmpty();
  }
  if (semTypeOut)
    *semTypeOut = inst->GetSemTypeId(false);
}

int ZenParseTreeVar::GetIndexPath(uint64_t, ZenTuple &path) {
  path.Resize(0);
  return 0;
}

void ZenParseTreeVar::CopyValueBetweenCalls(uint64_t srcCallIndex,
                                            uint64_t dstCallIndex, bool notify) {
  if (!variable)
    ThrowUnresolved(true);
  ZenVariableInst *source = variable->GetInst(srcCallIndex);
  ZenVariableInst *target = variable->GetInst(dstCallIndex);
  if (source && target)
    target->CopyFrom(source, -1, notify);
}

void ZenParseTreeVar::NarrowType(ZenVarType &type, bool useVariableTypes,
                                 bool) const {
  if (type.kind == ZenVarType::KindConflicting || !useVariableTypes || !variable)
    return;
  const ZenVarType v = variable->GetTypeDescr();
  if (v.kind == ZenVarType::KindUndefined &&
      (type.dimension == v.dimension || type.dimension == -1 || v.dimension == -1))
    return;
  if (type.dimension > 0 && v.dimension == ZenVarType::DimAnyVector)
    return;
  if (type.kind == ZenVarType::KindTuple || type.kind == ZenVarType::KindHandle)
    type.kind = ZenVarType::KindControl;
  bool kindsFit = type.kind == 0 || type.kind == v.kind ||
                  (type.kind == 1 && (v.kind == 2 || v.kind == 3)) ||
                  (v.kind == 1 && (type.kind == 2 || type.kind == 3));
  bool dimsFit = type.dimension == v.dimension || type.dimension == -1 ||
                 (type.dimension == ZenVarType::DimAnyVector && v.dimension > 0);
  if (!kindsFit || !dimsFit)
    type = ZenVarType(-1, -1);
  else if (inTupleBrackets)
    type = ZenVarType(ZenVarType::KindControl, 0);
  else
    type = v;
}

int ZenParseTreeVar::DeduceVariableType(ZenVariable *var, ZenVarType offered,
                                        ZenVarType &deduced, bool asOutput,
                                        bool strict) {
  if (!variable || variable != var)
    return 0;
  if (asOutput || strict) {
    if (offered.kind == -1 || deduced.kind == -1 ||
        !ZenTypesCompatible(offered, deduced)) {
      deduced = ZenVarType(-1, -1);
      return 0;
    }
  } else {
    if (deduced.kind == -1)
      return 0;
    if (offered.kind == -1 || !ZenTypesCompatible(offered, deduced)) {
      deduced.kind = -1;
      return 0;
    }
  }
  if (deduced.kind == 0)
    deduced.kind = offered.kind;
  if (deduced.dimension == -1 ||
      (deduced.dimension == ZenVarType::DimAnyVector && offered.dimension > 0))
    deduced.dimension = offered.dimension;
  return 0;
}

ZenTypeCheckResult ZenParseTreeVar::CheckType(bool, ZenVarType &type,
                                              bool strict) {
  if (!variable || !strict)
    return ZenTypeCheckResult();
  const ZenVarType v = variable->GetTypeDescr();
  if (v.kind == -1)
    return ZenTypeCheckResult(this, 21088);
  if (v.kind < 1 || v.kind > 5 || v.dimension < 0)
    return ZenTypeCheckResult(this, 21086);
  bool vControl = v.kind >= 1 && v.kind <= 3;
  if (type.kind >= 1 && type.kind <= 3 && !vControl)
    return ZenTypeCheckResult(this, 21113);
  if (type.kind == ZenVarType::KindIconic && v.kind != ZenVarType::KindIconic)
    return ZenTypeCheckResult(this, 21111);
  if (type.kind == 0)
    type.kind = v.kind;
  if (v.dimension > 0) {
    if (type.dimension == 0)
      return ZenTypeCheckResult(this, 21119);
    if (type.dimension == -1 || type.dimension == ZenVarType::DimAnyVector)
      type.dimension = v.dimension;
    else if (type.dimension != v.dimension)
      return ZenTypeCheckResult(this, 21115);
  } else {
    if (ZenIsVectorDim(type.dimension))
      return ZenTypeCheckResult(this, 21117);
    if (type.dimension == -1)
      type.dimension = 0;
  }
  return ZenTypeCheckResult();
}
