//===- ZenValueContainer.cpp - One value of the language ------------------===//

#include "utilities/values/ZenValueContainer.h"

#include "infra/ZbException.h"
#include "infra/ZenException.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/values/ZenVectorDataObject.h"
#include "utilities/library/ZenZarvikErrors.h"

using Guard = ZenValueContainer::ScopedLock;

static constexpr int ErrWrongValueType = 21900;

const ZenTuple ZenValueContainer::SharedEmptyTuple;
const ZenZobject ZenValueContainer::SharedEmptyIconic(true);
const ZenValueContainer::ElementVector ZenValueContainer::SharedEmptyVector;

static bool IsVectorObject(const ZenValueContainer::DataObject &object) {
  return object.IsVector();
}

static bool IsVectorType(const ZenVarType &type) {
  return type.dimension > 0 || type.dimension == ZenVarType::DimAnyVector;
}

//===----------------------------------------------------------------------===//
// Construction, sharing and type
//===----------------------------------------------------------------------===//

namespace {
/// Whether an empty value of `type` is the placeholder data object.
bool IsPlaceholderType(const ZenVarType &type) {
  if (IsVectorType(type))
    return false;
  if (type.dimension != 0)
    return true;
  switch (type.kind) {
  case ZenVarType::KindControl:
  case ZenVarType::KindTuple:
  case ZenVarType::KindHandle:
  case ZenVarType::KindIconic:
    return false;
  default:
    return true;
  }
}

/// The first data object of a container. An empty value of a placeholder
/// type starts as this thread's one shared placeholder: temporaries, made on
/// every step, then need not make and destroy one each. Shared, it is never
/// changed (writers replace it).
ZenValueContainer::DataObject *InitialDataObject(const ZenVarType &type) {
  if (!IsPlaceholderType(type))
    return ZenValueContainer::CreateDataObject(type);
  thread_local const ZbSmartPtr<ZenValueContainer::DataObject> placeholder(
      ZenValueContainer::CreateDataObject(type));
  return placeholder.operator->();
}
} // namespace

ZenValueContainer::ZenValueContainer(const ZenVarType &type)
    : data(InitialDataObject(type)) {}

ZenValueContainer::ZenValueContainer(const ZenVarType &type,
                                     std::recursive_mutex &ownerLock)
    : data(InitialDataObject(type)), lock(ownerLock) {}

ZenValueContainer::ZenValueContainer(const ZenValueContainer &other,
                                     bool emptySameType) {
  Guard guard(other);
  if (emptySameType)
    data = CreateDataObject(other.data->GetType());
  else
    data = other.data;
  assigned = other.assigned;
}

ZenValueContainer::~ZenValueContainer() = default;

ZbSmartPtr<ZenValueContainer::DataObject>
ZenValueContainer::Snapshot(bool *wasAssigned) const {
  Guard guard(*this);
  *wasAssigned = assigned;
  return data;
}

void ZenValueContainer::Install(DataObject *next) {
  ZbSmartPtr<DataObject> swapped(next);
  Guard guard(*this);
  data.Swap(swapped);
  // `swapped` now holds the old value; declared before the guard, it is
  // released after our lock is left.
}

ZenValueContainer &ZenValueContainer::Assign(const ZenValueContainer &other) {
  if (&other == this)
    return *this;
  bool otherAssigned;
  // Swapped in below, it then holds the old value, released after our lock
  // is left; swapping spares four reference-count changes of every step.
  ZbSmartPtr<DataObject> shared = other.Snapshot(&otherAssigned);
  Guard guard(*this);
  data.Swap(shared);
  assigned = otherAssigned;
  return *this;
}

bool ZenValueContainer::IsEqual(const ZenValueContainer &other) const {
  bool mine, theirs;
  ZbSmartPtr<DataObject> a = Snapshot(&mine);
  ZbSmartPtr<DataObject> b = other.Snapshot(&theirs);
  if (mine != theirs)
    return false;
  return a->IsEqual(&*b);
}

bool ZenValueContainer::Fits(const ZenVarType &type) const {
  return data->Matches(type) && !(type.dimension == 0 && IsVectorObject(*data));
}

bool ZenValueContainer::IsUnshared() const { return data->GetRefCount() == 1; }

ZenValueContainer::DataObject &ZenValueContainer::ReplaceFor(const ZenVarType &type) {
  Guard guard(*this);
  if (!IsUnshared() || !Fits(type))
    data = CreateDataObject(type);
  return *data;
}

void ZenValueContainer::EnsureType(const ZenVarType &type) {
  ZbSmartPtr<DataObject> shared;
  {
    Guard guard(*this);
    if (!Fits(type)) {
      data = CreateDataObject(type);
      return;
    }
    if (IsUnshared())
      return;
    shared = data;
  }
  Install(shared->Clone());
}

void ZenValueContainer::MakeUnique() {
  ZbSmartPtr<DataObject> shared;
  {
    Guard guard(*this);
    if (IsUnshared())
      return;
    shared = data;
  }
  Install(shared->Clone());
}

void ZenValueContainer::MakeUniqueEmpty() {
  ZenVarType type;
  {
    Guard guard(*this);
    if (IsUnshared())
      return;
    type = data->GetType();
  }
  Install(CreateDataObject(type));
}

void ZenValueContainer::SetType(const ZenVarType &type) {
  Guard guard(*this);
  if (!Fits(type)) {
    data = CreateDataObject(type);
    return;
  }
  // A vector keeps the matching type as its own; a plain or wildcard type
  // would leave it unrecognisable as a vector.
  if (IsVectorObject(*data) && IsVectorType(type)) {
    data->kind = type.kind;
    data->dimension = type.dimension;
  }
}

void ZenValueContainer::SetTypeUnlocked(const ZenVarType &type) {
  bool fits;
  {
    Guard guard(*this);
    fits = Fits(type);
  }
  if (!fits) {
    data = CreateDataObject(type);
  } else if (IsVectorObject(*data) && IsVectorType(type)) {
    data->kind = type.kind;
    data->dimension = type.dimension;
  }
}

void ZenValueContainer::SetUndefined() { Install(new DummyDataObject); }

void ZenValueContainer::Clear(bool emptyObject) {
  Guard guard(*this);
  if (IsUnshared()) {
    data->Clear(emptyObject);
    return;
  }
  // The others keep the old value. The new one is emptied like an unshared
  // one would be, so that sharing never shows in the result.
  ZbSmartPtr<DataObject> next(CreateDataObject(data->GetType()));
  next->Clear(emptyObject);
  data = next;
}

//===----------------------------------------------------------------------===//
// Storing a whole value
//===----------------------------------------------------------------------===//

void ZenValueContainer::SetBool(bool value) {
  ZenTuple tuple(1, static_cast<Zlong>(value ? 1 : 0));
  TakeTuple(tuple);
}

void ZenValueContainer::SetTuple(const ZenTuple &tuple) {
  ZenTuple copy(tuple); // a failed copy leaves the value as it was
  TakeTuple(copy);
}

void ZenValueContainer::TakeTuple(ZenTuple &tuple) {
  Guard guard(*this);
  auto &target = static_cast<GenTupleDataObject &>(
      ReplaceFor(ZenVarType(ZenVarType::KindTuple, 0)));
  target.tuple = std::move(tuple);
}

void ZenValueContainer::AssignIconic(const ZenZobject &object) {
  Guard guard(*this);
  static_cast<IconicDataObject &>(ReplaceFor(ZenVarType(ZenVarType::KindIconic, 0)))
      .object = object;
}

void ZenValueContainer::CopyIconic(Zobject object) {
  Guard guard(*this);
  static_cast<IconicDataObject &>(ReplaceFor(ZenVarType(ZenVarType::KindIconic, 0)))
      .object = object;
}

void ZenValueContainer::SetIconic(Zobject object) {
  Guard guard(*this);
  static_cast<IconicDataObject &>(ReplaceFor(ZenVarType(ZenVarType::KindIconic, 0)))
      .object.Attach(object);
}

void ZenValueContainer::SetHandle(ZenEngineHandleBase *handle) {
  Guard guard(*this);
  static_cast<HandleDataObject &>(ReplaceFor(ZenVarType(ZenVarType::KindHandle, 0)))
      .reference.SetHandle(handle);
}

void ZenValueContainer::SetHandleTuple(ZenTuple &&tuple,
                                       const ZenEngineHandleRef::HandleList &handles) {
  Guard guard(*this);
  static_cast<HandleDataObject &>(ReplaceFor(ZenVarType(ZenVarType::KindHandle, 0)))
      .reference.Assign(std::move(tuple), handles);
}

ZenTuple &ZenValueContainer::ExtractTuple(ZenTuple &out) {
  const ZenVarType tupleType(ZenVarType::KindTuple, 0);
  Guard guard(*this);
  if (Fits(tupleType) && !IsUnshared()) {
    // Copying out of the shared tuple saves cloning it first.
    out = static_cast<const GenTupleDataObject &>(*data).tuple;
    data = CreateDataObject(tupleType);
    return out;
  }
  auto &target = static_cast<GenTupleDataObject &>(ReplaceFor(tupleType));
  out = std::move(target.tuple);
  return out;
}

//===----------------------------------------------------------------------===//
// Access
//===----------------------------------------------------------------------===//

ZenValueContainer::ElementVector &ZenValueContainer::VectorElements() {
  auto *vector = dynamic_cast<VectorDataObject *>(&*data);
  if (!vector)
    throw ZenException(__FILE__, __LINE__, ErrWrongValueType,
                       "vector access to a %s value", data->GetType().GetName());
  return vector->elements;
}

ZenTuple &ZenValueContainer::GetTupleForWrite() {
  EnsureType(ZenVarType(ZenVarType::KindTuple, 0));
  return static_cast<GenTupleDataObject &>(*data).tuple;
}

ZenZobject &ZenValueContainer::GetIconicForWrite() {
  EnsureType(ZenVarType(ZenVarType::KindIconic, 0));
  return static_cast<IconicDataObject &>(*data).object;
}

const ZenTuple &ZenValueContainer::GetTuple() const {
  Guard guard(*this);
  return GetTupleUnlocked();
}

const ZenZobject &ZenValueContainer::GetIconic() const {
  Guard guard(*this);
  return GetIconicUnlocked();
}

const ZenValueContainer::ElementVector &ZenValueContainer::GetVector() const {
  Guard guard(*this);
  return GetVectorUnlocked();
}

ZenValueContainer::ElementVector &ZenValueContainer::GetVectorForWrite() {
  Guard guard(*this);
  return ZenValueContainer::GetVectorForWrite(data->GetType());
}

ZenValueContainer::ElementVector &
ZenValueContainer::GetVectorForWrite(const ZenVarType &vectorType) {
  Guard guard(*this);
  SetType(vectorType);
  return VectorElements();
}

const ZenTuple &ZenValueContainer::GetTupleUnlocked() const {
  if (const CtrlDataObject *control = data->AsControl())
    return control->GetTuple();
  return SharedEmptyTuple;
}

const ZenZobject &ZenValueContainer::GetIconicUnlocked() const {
  if (const IconicDataObject *iconic = data->AsIconic())
    return iconic->object;
  return SharedEmptyIconic;
}

const ZenValueContainer::ElementVector &ZenValueContainer::GetVectorUnlocked() const {
  if (auto *vector = dynamic_cast<const VectorDataObject *>(&*data))
    return vector->elements;
  return SharedEmptyVector;
}

bool ZenValueContainer::GetTuple(ZenTuple &out) const {
  Guard guard(*this);
  const CtrlDataObject *control = data->AsControl();
  if (!control)
    return false;
  out = control->GetTuple();
  return true;
}

bool ZenValueContainer::GetIconic(ZenZobject &out) const {
  Guard guard(*this);
  auto *iconic = dynamic_cast<const IconicDataObject *>(&*data);
  if (!iconic)
    return false;
  out = iconic->object;
  return true;
}

bool ZenValueContainer::HoldsObject(const ZenZobject &object) const {
  Guard guard(*this);
  auto *iconic = dynamic_cast<const IconicDataObject *>(&*data);
  return iconic && iconic->object.GetKey() == object.GetKey();
}

ZenVarType ZenValueContainer::GetTypeDescr() const {
  Guard guard(*this);
  return data->GetType();
}

std::string &ZenValueContainer::ToString(std::string &out,
                                         const ZenValueTextFormat &format) const {
  Guard guard(*this);
  out = data->ToString(format);
  return out;
}

std::string &ZenValueContainer::ToString(
    std::string &out, unsigned flags, bool alwaysBrackets, int64_t maxVectorElements,
    int64_t maxTupleElements, const char *tupleOpen, const char *tupleSeparator,
    const char *tupleClose, const char *vectorOpen, const char *vectorSeparator,
    const char *vectorClose, const char *indent, int32_t indentLevel, char quoteChar,
    bool withHandleType, int32_t maxStringLength) const {
  ZenValueTextFormat format;
  format.flags = flags;
  format.alwaysBrackets = alwaysBrackets;
  format.maxVectorElements = maxVectorElements;
  format.maxTupleElements = maxTupleElements;
  format.tupleOpen = tupleOpen;
  format.tupleSeparator = tupleSeparator;
  format.tupleClose = tupleClose;
  format.vectorOpen = vectorOpen;
  format.vectorSeparator = vectorSeparator;
  format.vectorClose = vectorClose;
  format.indent = indent;
  format.indentLevel = indentLevel;
  format.quoteChar = quoteChar;
  format.withHandleType = withHandleType;
  format.maxStringLength = maxStringLength;
  return ToString(out, format);
}

//===----------------------------------------------------------------------===//
// Kind check and factory
//===----------------------------------------------------------------------===//

int ZenValueContainer::CheckKind(const ZenVarType &expected, int32_t kind) {
  return ZenCheckValueKind(expected, kind);
}

void ZenValueContainer::ThrowIfNotControl(int32_t kind) const {
  int status = CheckKind(ZenVarType(ZenVarType::KindControl, 0), kind);
  if (status != Z_MSG_TRUE)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
}

ZenValueContainer::DataObject *ZenValueContainer::CreateDataObject(ZenVarType type) {
  if (type.kind == ZenVarType::KindControl)
    type.kind = ZenVarType::KindTuple;
  if (IsVectorType(type)) {
    switch (type.kind) {
    case ZenVarType::KindUndefined:
    case ZenVarType::KindTuple:
    case ZenVarType::KindHandle:
    case ZenVarType::KindIconic:
      return new VectorDataObject(type.kind, type.dimension);
    default:
      return new DummyDataObject;
    }
  }
  if (type.dimension == 0) {
    switch (type.kind) {
    case ZenVarType::KindTuple:
      return new GenTupleDataObject;
    case ZenVarType::KindHandle:
      return new HandleDataObject;
    case ZenVarType::KindIconic:
      return new IconicDataObject;
    default:
      break;
    }
  }
  return new DummyDataObject;
}

//===----------------------------------------------------------------------===//
// ZenLocalValueContainer and helpers
//===----------------------------------------------------------------------===//

ZenLocalValueContainer::~ZenLocalValueContainer() = default;

const ZenTuple &ZenLocalValueContainer::GetTuple() const {
  ThrowIfNotControl(data->kind);
  return GetTupleUnlocked();
}

const ZenZobject &ZenLocalValueContainer::GetIconic() const {
  return GetIconicUnlocked();
}

const ZenValueContainer::ElementVector &ZenLocalValueContainer::GetVector() const {
  return GetVectorUnlocked();
}

ZenValueContainer::ElementVector &ZenLocalValueContainer::GetVectorForWrite() {
  return GetVectorForWrite(data->GetType());
}

ZenValueContainer::ElementVector &
ZenLocalValueContainer::GetVectorForWrite(const ZenVarType &vectorType) {
  SetTypeUnlocked(vectorType);
  return VectorElements();
}

void ZenLocalValueContainerArray::CollectHandleContainers(
    ZenValueContainerList &inputs) const {
  for (int64_t i = 0; i < count; ++i) {
    const ZenLocalValueContainer &element = elements[i];
    Guard guard(element);
    // The kind tells a handle value without a type-name compare.
    const ZenValueContainer::DataObject &data = element.GetDataObject();
    if (data.kind == ZenVarType::KindHandle && !data.IsVector())
      inputs.push_back(&element);
  }
}

//===----------------------------------------------------------------------===//
// ZenValueContainerLocker
//===----------------------------------------------------------------------===//

void ZenValueContainerLocker::Set(ZenValueContainer *next) {
  if (lock)
    lock->unlock();
  lock = nullptr;
  container = nullptr;
  if (!next)
    return;
  next->GetLock().lock();
  lock = &next->GetLock();
  container = next;
}

ZenValueContainer &ZenValueContainerLocker::GetContainer() const {
  if (!container)
    throw ZbException(__FILE__, __LINE__, 20019, std::string("empty value container"));
  return *container;
}

ZenTuple &ZenValueContainerLocker::GetTupleForWrite() const {
  return GetContainer().GetTupleForWrite();
}

ZenZobject &ZenValueContainerLocker::GetIconicForWrite() const {
  return GetContainer().GetIconicForWrite();
}

ZenValueContainer::ElementVector &
ZenValueContainerLocker::GetVectorForWrite(const ZenVarType &vectorType) const {
  return GetContainer().GetVectorForWrite(vectorType);
}

ZenValueContainer::ElementVector &ZenValueContainerLocker::GetVectorForWrite() const {
  return GetContainer().GetVectorForWrite();
}
