//===- ZenParseTree.cpp - Base of the expression nodes --------------------===//

#include "codemodel/exprtree/ZenParseTree.h"

#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/library/ZenZarvik.h"
#include "utilities/ZenZobject.h"

#include <cstring>

namespace {
constexpr int CodeNoVariable = 20011;
constexpr int CodeVariableExpected = 21122;

[[noreturn]] void ThrowVariableExpected() {
  throw ZenException(__FILE__, __LINE__, CodeVariableExpected, 0);
}
} // namespace

ZenVarType ZenRaiseVectorType(ZenVarType type) {
  if (type.kind == ZenVarType::KindConflicting && type.dimension == -1)
    return type;
  if (type.dimension >= 0)
    ++type.dimension;
  else if (type.dimension == ZenVarType::DimAny)
    type.dimension = ZenVarType::DimAnyVector;
  return type;
}

ZenVarType ZenLowerVectorType(ZenVarType type) {
  if (type.kind == ZenVarType::KindConflicting && type.dimension == -1)
    return type;
  if (type.dimension > 0)
    --type.dimension;
  else if (type.dimension == ZenVarType::DimAnyVector)
    type.dimension = ZenVarType::DimAny;
  return type;
}

ZenParseTree::ZenParseTree(const char *nodeText, const ZenTextRange &nodeRange,
                           int type)
    : valueType(type), text(nodeText ? nodeText : ""), range(nodeRange),
      value(ZenVarType(ZenVarType::KindUndefined, ZenVarType::DimAny)) {}

ZenParseTree::~ZenParseTree() = default;

void ZenParseTree::CopyBaseFrom(const ZenParseTree &other) {
  valueType = other.valueType;
  text = other.text;
  range = other.range;
  openRange = other.openRange;
  closeRange = other.closeRange;
  hasValue = other.hasValue;
  dependsOnRuntime = other.dependsOnRuntime;
  inTupleBrackets = other.inTupleBrackets;
  value.Assign(other.value);
}

void ZenParseTree::SetStoredValue(const ZenValueContainer &v) {
  value.Assign(v);
  scalarState.store(ScalarUnknown);
  hasValue = true;
  dependsOnRuntime = false;
}

ZenVariable *ZenParseTree::GetVariable() const { return nullptr; }
int ZenParseTree::GetVectorDimension() const { return 0; }
ZenParseTree *ZenParseTree::GetIndexTree() const { return nullptr; }
ZenParseTreeParamList *ZenParseTree::GetParamList() { return nullptr; }
const ZenParseTreeParamList *ZenParseTree::GetParamListConst() const {
  return nullptr;
}
int ZenParseTree::GetOperandCount() const { return 0; }
ZenParseTree *ZenParseTree::GetOperand(int) const { return nullptr; }
bool ZenParseTree::CollectModifyingCalls(std::list<ZenParseTree *> &) {
  return false;
}
void ZenParseTree::ReleaseOperands() {}

int ZenParseTree::RenameVariableInText(std::string &, int &,
                                       const std::string &,
                                       const std::string &, bool, bool) {
  return 0;
}
int ZenParseTree::RebindVariable(ZenVariable *, ZenVariable *) { return 0; }
int ZenParseTree::CollectVarNodes(std::list<ZenParseTree *> &, ZenVariable *) {
  return 0;
}
int ZenParseTree::CollectModifiedVariables(std::list<ZenVariable *> &) {
  return 0;
}
const char *ZenParseTree::GetVariableText() const { return nullptr; }
bool ZenParseTree::UsesVariable(ZenVariable *) const { return false; }
int ZenParseTree::FindVariablePosition(const std::string &) const { return -1; }
int ZenParseTree::CollectReservedNames(std::set<std::string> &) const {
  return 0;
}
std::string ZenParseTree::GetText(bool) const { return text; }
bool ZenParseTree::IsInfixOperation() const { return false; }
bool ZenParseTree::UsesOperation(const ZenIntOperationDescr *) const {
  return false;
}
bool ZenParseTree::IsModifyingCall() const { return false; }

void ZenParseTree::LockTarget(uint64_t, bool, ZenValueLock *, bool, int *) {
  ThrowVariableExpected();
}
void ZenParseTree::LockElementTarget(uint64_t, const ZenTuple &, ZenValueLock *,
                                     bool, int *) {
  ThrowVariableExpected();
}
int ZenParseTree::GetIndexPath(uint64_t, ZenTuple &) { ThrowVariableExpected(); }
void ZenParseTree::CopyValueBetweenCalls(uint64_t, uint64_t, bool) {
  ThrowVariableExpected();
}

ZenVariableInst *ZenParseTree::GetVariableValue(uint64_t, bool mustExist) const {
  if (mustExist)
    throw ZenException(__FILE__, __LINE__, CodeNoVariable,
                       "expression %s has no variable", text.c_str());
  return nullptr;
}

void ZenParseTree::NarrowType(ZenVarType &type, bool, bool) const {
  if (type.kind == ZenVarType::KindConflicting)
    return;
  if (ZenIsVectorDim(type.dimension))
    type = ZenVarType(-1, -1);
  else if (type.kind == ZenVarType::KindIconic)
    type.kind = ZenVarType::KindConflicting;
  else
    type = ZenVarType(ZenVarType::KindControl, 0);
}

void ZenParseTree::ResetDeducedTypes() {}

bool ZenParseTree::IsOutsideRange(int column, bool checkRange,
                                  int coordinate) const {
  if (!checkRange)
    return false;
  int start = range.Start(coordinate);
  int end = range.End(coordinate);
  return (start >= 0 && column < start) || (end >= 0 && column >= end);
}

ZenParseTree *ZenParseTree::SubTreeAtColumn(int column, bool checkRange,
                                            int coordinate) {
  return IsOutsideRange(column, checkRange, coordinate) ? nullptr : this;
}

bool ZenParseTree::RequiresCurrentFormat() const { return false; }

int ZenParseTree::Evaluate(uint64_t, ZenValueContainer &out, int *semTypeOut) {
  ZenValueContainer::ScopedLock guard(value);
  if (semTypeOut) {
    *semTypeOut = -1;
    const ZenValueContainer::DataObject &data = value.GetDataObject();
    if (data.IsControl())
      *semTypeOut = static_cast<int>(value.GetTupleUnlocked().Type());
  }
  out.Assign(value);
  return 0;
}

bool ZenParseTree::EvaluateScalar(uint64_t, ZenScalar &out, int *semTypeOut) {
  if (!hasValue)
    return false;
  int state = scalarState.load(std::memory_order_acquire);
  if (state == ScalarUnknown) {
    ZenScalar stored;
    bool scalar;
    {
      ZenValueContainer::ScopedLock guard(value);
      scalar = value.assigned && value.PeekScalarUnlocked(stored);
    }
    int64_t bits = stored.i;
    if (scalar && !stored.integer)
      std::memcpy(&bits, &stored.d, sizeof bits);
    state = !scalar ? ScalarNone : stored.integer ? ScalarInteger : ScalarReal;
    scalarBits.store(bits, std::memory_order_relaxed);
    scalarState.store(state, std::memory_order_release);
  }
  if (state == ScalarNone)
    return false;
  int64_t bits = scalarBits.load(std::memory_order_relaxed);
  if (state == ScalarInteger) {
    out = ZenScalar::Integer(bits);
  } else {
    double real;
    std::memcpy(&real, &bits, sizeof real);
    out = ZenScalar::Real(real);
  }
  // As Evaluate: a stored tuple gives its element type.
  if (semTypeOut)
    *semTypeOut = out.integer ? Z_TYPE_INT : Z_TYPE_REAL;
  return true;
}

int ZenParseTree::EvaluateLocked(uint64_t callIndex, ZenValueContainer &out,
                                 int *semTypeOut) {
  if (!hasValue)
    return Evaluate(callIndex, out, semTypeOut);
  return ZenParseTree::Evaluate(callIndex, out, semTypeOut);
}

ZenTextRange ZenParseTree::GetPositionRange(int column, int coordinate) const {
  bool closeSet = closeRange.startByte >= 0 && closeRange.endByte >= 0;
  if (openRange.IsSet() && column >= openRange.End(coordinate) &&
      (!closeSet || column <= closeRange.Start(coordinate))) {
    if (closeSet)
      return ZenTextRange(openRange.EndPoint(), closeRange.StartPoint());
    return ZenTextRange(openRange.EndPoint(), range.EndPoint());
  }
  return range;
}

ZenTextRange ZenParseTree::GetRangeAtColumn(int column, int mode,
                                            bool checkRange, int coordinate) {
  if (mode == 0)
    return range;
  ZenParseTree *t = SubTreeAtColumn(column, checkRange, coordinate);
  if (!t)
    return ZenTextRange();
  if (mode == 1)
    return t->range;
  return t->GetPositionRange(column, coordinate);
}

namespace {
/// The semantic type of a non-empty tuple whose elements all have `type`,
/// without asking the library by name: assignments ask on every execution.
int UniformSemTypeId(int type) {
  static const int integerId = CtrlSemTypeId("integer");
  static const int realId = CtrlSemTypeId("real");
  static const int stringId = CtrlSemTypeId("string");
  switch (type) {
  case Z_TYPE_INT:
    return integerId;
  case Z_TYPE_REAL:
    return realId;
  case Z_TYPE_STRING:
    return stringId;
  default:
    return -2;
  }
}
} // namespace

int ZenParseTree::GetScalarSemType(const ZenScalar &v) {
  return UniformSemTypeId(v.integer ? Z_TYPE_INT : Z_TYPE_REAL);
}

int ZenParseTree::GetValueSemType(const ZenValueContainer &v) {
  ZenValueContainer::ScopedLock guard(v);
  const ZenValueContainer::DataObject &data = v.GetDataObject();
  if (data.IsControl()) {
    const ZenTuple &tuple = v.GetTupleUnlocked();
    if (tuple.length > 0) {
      int id = UniformSemTypeId(tuple.type);
      if (id != -2)
        return id;
    }
    return CtrlSemTypeId(tuple.GetSemType());
  }
  if (data.kind == ZenVarType::KindIconic && data.dimension == 0) {
    const ZenZobject &object = v.GetIconicUnlocked();
    if (!object.HasKey())
      return -1;
    int64_t count = -1;
    int32_t semTypeId = -1;
    return static_cast<int>(
        ZenZarvik::ClassifyObject(object.GetKey(), count, semTypeId));
  }
  return -1;
}

void ZenParseTree::AddOpeningDelimiter(const ZenTextRange &bracket) {
  range.startByte = bracket.startByte;
  range.startChar = bracket.startChar;
  if (openRange.startByte < 0 || openRange.endByte < 0) {
    openRange = bracket;
  } else {
    openRange.startByte = bracket.startByte;
    openRange.startChar = bracket.startChar;
  }
}

void ZenParseTree::AddClosingDelimiter(const ZenTextRange &bracket) {
  range.endByte = bracket.endByte;
  range.endChar = bracket.endChar;
  if (closeRange.startByte < 0 || closeRange.endByte < 0) {
    closeRange = bracket;
  } else {
    closeRange.endByte = bracket.endByte;
    closeRange.endChar = bracket.endChar;
  }
}

// Stores: every one locks the target through LockTarget, writes and lets go.

namespace {
ZenValueContainer &LockedContainer(ZenValueLock &lock) {
  return lock.GetContainer(); // 20019 "empty value container" without one
}
} // namespace

void ZenParseTree::StoreValue(uint64_t callIndex, const ZenValueContainer &v) {
  ZenValueLock lock;
  LockTarget(callIndex, false, &lock, false, nullptr);
  LockedContainer(lock).Assign(v);
}

void ZenParseTree::StoreHandle(uint64_t callIndex, ZenEngineHandleBase *handle) {
  ZenValueLock lock;
  LockTarget(callIndex, false, &lock, false, nullptr);
  LockedContainer(lock).SetHandle(handle);
}

void ZenParseTree::StoreTuple(uint64_t callIndex, const ZenTuple &tuple) {
  ZenValueLock lock;
  LockTarget(callIndex, false, &lock, false, nullptr);
  LockedContainer(lock).SetTuple(tuple);
}

void ZenParseTree::StoreIconic(uint64_t callIndex, const ZenZobject &object) {
  ZenValueLock lock;
  LockTarget(callIndex, false, &lock, false, nullptr);
  LockedContainer(lock).AssignIconic(object);
}

void ZenParseTree::StoreTupleWithHandles(
    uint64_t callIndex, ZenTuple tuple,
    const ZenEngineHandleRef::HandleList &handles) {
  ZenValueLock lock;
  LockTarget(callIndex, false, &lock, false, nullptr);
  LockedContainer(lock).SetHandleTuple(std::move(tuple), handles);
}

void ZenParseTree::TakeTuple(uint64_t callIndex, ZenTuple &tuple) {
  ZenValueLock lock;
  LockTarget(callIndex, false, &lock, false, nullptr);
  LockedContainer(lock).TakeTuple(tuple);
}

void ZenParseTree::StoreAt(uint64_t callIndex, const ZenTuple &indices,
                           const ZenValueContainer &values) {
  ZenValueLock lock;
  LockTarget(callIndex, false, &lock, true, nullptr);
  LockedContainer(lock).SetElements(indices, values);
}
