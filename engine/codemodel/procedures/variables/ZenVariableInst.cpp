//===- ZenVariableInst.cpp - The value of a variable in one call --------===//

#include "codemodel/procedures/variables/ZenVariableInst.h"

#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenProcCall.h"
#include "infra/threads/CriticalSectionLocker.h"
#include "infra/ZbException.h"
#include "operatordb/ZenSemTypeRegistry.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/ZenZobject.h"

#include <cassert>
#include <cstdio>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

std::string MakeDebugId(const void *inst, const std::string &name, uint64_t index) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "[%p:", inst);
  return buffer + name + ":" + std::to_string(static_cast<int>(index)) + "]";
}

/// A control tuple of handles only (an empty mixed tuple counts).
bool HoldsOnlyHandles(const ZenTuple &tuple) {
  int type = tuple.type;
  if (type & Z_TYPE_HANDLE)
    return true;
  if (type != Z_TYPE_MIXED)
    return false;
  for (Zlong i = 0; i < tuple.Length(); ++i)
    if (!(F_get_type(&tuple, i) & Z_TYPE_HANDLE))
      return false;
  return true;
}

} // namespace

ZenVariableInst::ZenVariableInst(ZenVariable *variable, uint64_t index)
    : debugId(MakeDebugId(this, variable ? variable->GetName() : "", index)),
      variable(variable), index(index),
      value(variable ? variable->GetTypeDescr() : ZenVarType(), lock) {}

ZenVariableInst::~ZenVariableInst() = default;

//===----------------------------------------------------------------------===//
// Queries
//===----------------------------------------------------------------------===//

bool ZenVariableInst::IsControl() const {
  Guard guard(lock);
  return value.GetDataObject().IsControl();
}

bool ZenVariableInst::Matches(const ZenVarType &requested) const {
  Guard guard(lock);
  return value.GetDataObject().Matches(requested);
}

bool ZenVariableInst::IsDefined() const {
  Guard guard(lock);
  if (!defined)
    return false;
  return value.GetDataObject().IsDefinedAs(variable->GetTypeDescr());
}

bool ZenVariableInst::GetTuple(ZenTuple &out) const {
  Guard guard(lock);
  return value.GetTuple(out);
}

int32_t ZenVariableInst::OfferedSemTypeId() {
  Guard guard(lock); // the value shares it
  const ZenZobject &holder = value.GetIconicUnlocked();
  if (!holder.HasKey())
    return -1;
  holder.GetClassFlags(); // classifies once per holder
  return holder.GetSemTypeId();
}

int32_t ZenVariableInst::GetSemTypeId(bool keepCached) {
  Guard guard(lock);
  return UpdateSemType(OfferedSemTypeId(), keepCached);
}

int32_t ZenVariableInst::UpdateSemType(int32_t offeredId, bool keepCached) {
  Guard guard(lock);
  if (keepCached)
    return semTypeId;
  if (!semTypeDirty && offeredId == semTypeId)
    return semTypeId;
  semTypeDirty = false;
  const ZenValueContainer::DataObject &data = value.GetDataObject();
  if (value.assigned && data.kind >= 1 && data.kind <= 3) {
    const ZenTuple &tuple = value.GetTupleUnlocked();
    if (HoldsOnlyHandles(tuple))
      semTypeId = CtrlSemTypeId(tuple.GetSemType());
  }
  return semTypeId;
}

void ZenVariableInst::GetSemTypeName(std::string &out) {
  Guard guard(lock);
  int32_t id = UpdateSemType(OfferedSemTypeId(), false);
  int32_t kind = value.GetDataObject().kind;
  if (kind >= 1 && kind <= 3) {
    out = CtrlSemTypeName(id);
  } else if (kind == ZenVarType::KindIconic) {
    const ZenZobject &holder = value.GetIconicUnlocked();
    if (value.assigned && holder.HasKey()) {
      ZenTuple classes;
      holder.GetObjClass(classes);
      classes.ToString(out, 1, 1, "", "", "", '\'', false);
    } else {
      out = IconicSemTypeName(id);
    }
  } else {
    out = CtrlSemTypeName(-1);
  }
}

bool ZenVariableInst::IsChanged() const {
  Guard guard(lock);
  return changed;
}

void ZenVariableInst::SetChanged(bool changed) {
  Guard guard(lock);
  this->changed = changed;
}

bool ZenVariableInst::IsCachedTextValid() const {
  Guard guard(lock);
  return cachedTextValid;
}

std::string ZenVariableInst::GetCachedText() const {
  Guard guard(lock);
  return cachedText;
}

void ZenVariableInst::SetCachedText(const std::string &text) {
  Guard guard(lock);
  cachedText = text;
  cachedTextValid = true;
}

//===----------------------------------------------------------------------===//
// Setters
//===----------------------------------------------------------------------===//

void ZenVariableInst::MarkReplaced(int32_t semTypeId) {
  if (semTypeId >= 0)
    this->semTypeId = semTypeId;
  defined = true;
  changed = true;
  cachedTextValid = false;
}

void ZenVariableInst::Publish(bool notify) {
  if (notify)
    NotifyChanged();
}

void ZenVariableInst::NotifyChanged() { variable->PublishInstChanged(this); }

bool ZenVariableInst::ReadScalar(ZenScalar &out, int32_t *semTypeOut) const {
  Guard guard(lock);
  if (!defined || !value.PeekScalarUnlocked(out))
    return false;
  // Defined as IsDefined says: set, and of the variable's type.
  if (!value.GetDataObject().IsDefinedAs(variable->GetTypeDescr()))
    return false;
  if (semTypeOut)
    *semTypeOut = semTypeId;
  return true;
}

void ZenVariableInst::StoreScalar(const ZenScalar &scalar, int32_t semTypeId) {
  Guard guard(lock);
  value.StoreScalarUnlocked(scalar);
  if (semTypeId >= 0)
    this->semTypeId = semTypeId;
  defined = true;
  cachedTextValid = false;
  semTypeDirty = true;
}

void ZenVariableInst::SetValue(const ZenValueContainer &source, int32_t semTypeId,
                               bool notify) {
  {
    Guard guard(lock);
    value.Assign(source);
    MarkReplaced(semTypeId);
  }
  Publish(notify);
}

void ZenVariableInst::SetValue(const ZenTuple &tuple, int32_t semTypeId) {
  {
    Guard guard(lock);
    value.SetTuple(tuple);
    MarkReplaced(semTypeId);
  }
  Publish(true);
}

void ZenVariableInst::SetValue(const ZenTuple &tuple) { SetValue(tuple, -1); }

void ZenVariableInst::SetIconic(Zobject object, int32_t semTypeId) {
  {
    Guard guard(lock);
    {
      if (value.GetDataObject().kind == ZenVarType::KindIconic &&
          value.GetIconicUnlocked().GetKey() == object)
        return;
    }
    value.CopyIconic(object);
    MarkReplaced(semTypeId);
  }
  Publish(true);
}

void ZenVariableInst::SetVectorElement(const ZenTuple &indices,
                                       const ZenValueContainer &element,
                                       int32_t semTypeId, bool notify) {
  {
    Guard guard(lock);
    ZenValueContainer snapshot(element); // the element's value, taken once
    ZenVarType elementType = snapshot.GetTypeDescr();
    ZenVarType current(elementType.kind,
                       elementType.dimension + static_cast<int32_t>(indices.Length()));
    ZenValueContainerLocker locker(&value);
    locker.GetContainer().MakeUnique();
    for (Zlong i = 0; i < indices.Length(); ++i) {
      Zlong at = indices.At(i).GetL();
      assert(at >= 0 && "callers reject negative element indices");
      ZenValueContainer &container = locker.GetContainer();
      container.EnsureType(current);
      container.EnsureVectorLength(at + 1);
      ZenValueContainer::ElementVector &elements = locker.GetVectorForWrite(current);
      ZenValueContainer &next = elements[static_cast<size_t>(at)];
      locker.Set(&next);
      next.MakeUnique();
      current = current.ElementType();
    }
    locker.GetContainer().Assign(snapshot);
    locker.Set(nullptr);
    MarkReplaced(semTypeId);
  }
  Publish(notify);
}

void ZenVariableInst::CopyFrom(const ZenVariableInst *other, int32_t semTypeId,
                               bool notify) {
  if (!other)
    return;
  // Take the other's state under its lock alone, then ours: two threads
  // copying in opposite directions cannot deadlock.
  ZenValueContainer snapshot;
  bool otherDefined;
  int32_t otherSemType = semTypeId;
  {
    Guard otherGuard(other->lock);
    snapshot.Assign(other->value);
    otherDefined = other->defined;
    if (semTypeId < 0)
      otherSemType = const_cast<ZenVariableInst *>(other)->GetSemTypeId(false);
  }
  {
    Guard valueGuard(snapshot.GetLock());
    otherDefined = otherDefined && snapshot.GetDataObject().IsDefinedAs(
                                       other->variable->GetTypeDescr());
  }
  {
    Guard guard(lock);
    value.Assign(snapshot);
    this->semTypeId = otherSemType;
    defined = otherDefined;
    changed = true;
    cachedTextValid = false;
  }
  Publish(notify);
}

void ZenVariableInst::MarkChanged(int state, int32_t semTypeId, bool notify) {
  {
    Guard guard(lock);
    if (semTypeId >= 0)
      this->semTypeId = semTypeId;
    if (state != -1)
      defined = state == 1;
    cachedTextValid = false;
    semTypeDirty = true;
  }
  Publish(notify);
}

void ZenVariableInst::Clear(bool notify) {
  {
    Guard guard(lock);
    value.Clear(false);
    semTypeId = -1;
    defined = false;
    changed = false;
    cachedTextValid = false;
  }
  Publish(notify);
}

void ZenVariableInst::ResetToType(bool notify) {
  {
    Guard guard(lock);
    value.SetTypeUnlocked(variable->GetTypeDescr());
    value.Clear(true);
    semTypeId = -1;
    defined = true;
    changed = false;
    cachedTextValid = false;
  }
  Publish(notify);
}

void ZenVariableInst::AdaptToType() { value.SetTypeUnlocked(variable->GetTypeDescr()); }

//===----------------------------------------------------------------------===//
// Variable breakpoints
//===----------------------------------------------------------------------===//

bool ZenVariableInst::SnapshotForBreakpoint(ZenValueContainer &out) const {
  if (!variable->IsBreakpointEnabled())
    return false;
  Guard guard(lock);
  out.Assign(value);
  return true;
}

void ZenVariableInst::CheckBreakpoint(ZenProcCall *call, const ZenValueContainer &old) {
  CheckBreakpoint(call, old, false);
}

void ZenVariableInst::CheckBreakpoint(ZenProcCall *call, const ZenValueContainer &old,
                                      bool force) {
  {
    Guard guard(lock);
    changed = true;
  }
  if (!variable->IsBreakpointEnabled())
    return;
  ZenValueContainer current;
  {
    Guard guard(lock);
    current.Assign(value);
  }
  if (!force && current.IsEqual(old))
    return;
  // The procedure keeps no vector of active frames yet: without a frame
  // from the caller there is nobody to stop.
  if (!call)
    return;
  call->RecordVariableChange(variable, old, current);
}

void ZenVariableInst::LockIfGlobalVector(CriticalSectionLocker &locker) {
  if (!variable->GetReference())
    return;
  int32_t dimension = variable->GetTypeDescr().dimension;
  if (dimension > 0 || dimension == ZenVarType::DimAnyVector)
    locker.Set(&lock);
}
