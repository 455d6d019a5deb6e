//===- ZenValueContainerOps.cpp - Compound value operations ---------------===//
//
// Indexed assignment, results that keep handle references, and conversions
// between vectors and tuples. A source container is only snapshotted (its
// data object shared under its own lock); the target is locked afterwards,
// so no two container locks are ever held together. A result is built
// beside the old value and swapped in on success.
//
//===----------------------------------------------------------------------===//

#include "utilities/values/ZenValueContainer.h"

#include "execution/ZenEngineHandleBase.h"
#include "infra/ZenException.h"
#include "utilities/values/ZenDataObject.h"
#include "utilities/ZenTupleIndexedWrite.h"
#include "utilities/values/ZenVectorDataObject.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <memory>

using Guard = ZenValueContainer::ScopedLock;

static constexpr int ErrWrongValueType = 21900;

[[noreturn]] static void RaiseSetError(Zerror err) {
  throw ZenException(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR,
                     "FF_set_cpar err=%d", err);
}

//===----------------------------------------------------------------------===//
// SetElements
//===----------------------------------------------------------------------===//

void ZenValueContainer::SetElements(const ZenTuple &indices,
                                    const ZenValueContainer &values) {
  bool valuesAssigned;
  ZbSmartPtr<DataObject> source = values.Snapshot(&valuesAssigned);
  auto *sourceHandle = dynamic_cast<const HandleDataObject *>(&*source);
  // The values' tuple as their container reads it: a local container
  // refuses a value that is not a control value.
  if (dynamic_cast<const ZenLocalValueContainer *>(&values))
    ThrowIfNotControl(source->kind);
  auto *sourceControl = dynamic_cast<const CtrlDataObject *>(&*source);
  const ZenTuple &written = sourceControl ? sourceControl->GetTuple() : SharedEmptyTuple;

  Guard guard(*this);
  auto *targetHandle = dynamic_cast<HandleDataObject *>(&*data);
  const bool unshared = IsUnshared();

  if (!targetHandle && !sourceHandle) {
    const ZenVarType tupleType(ZenVarType::KindTuple, 0);
    auto *targetTuple = dynamic_cast<GenTupleDataObject *>(&*data);
    const Zlong largest = ZenMaxTupleIndex(indices);
    if (largest < 0) {
      EnsureType(tupleType);
      return;
    }
    if (targetTuple && unshared && targetTuple->tuple.Length() > 0) {
      ZenWriteTupleElements(targetTuple->tuple, indices, written);
      return;
    }
    std::unique_ptr<GenTupleDataObject> next(new GenTupleDataObject);
    if (targetTuple && targetTuple->tuple.Length() > 0) {
      ZenTuple::CopyTuple(targetTuple->tuple, next->tuple);
    } else {
      // An empty target starts with default elements of the values' type.
      next->tuple = ZenTuple(largest + 1, static_cast<ZTupleType>(written.Type()));
    }
    ZenWriteTupleElements(next->tuple, indices, written);
    data = next.release();
    return;
  }

  // Handle path: the target becomes (or stays) a handle value. A tuple is
  // copied rather than moved into it, so a refused write leaves it as is;
  // an unshared handle value is written in place, all or nothing.
  HandleDataObject *target = targetHandle;
  ZbSmartPtr<DataObject> next;
  if (auto *targetTuple = dynamic_cast<GenTupleDataObject *>(&*data)) {
    auto *converted = new HandleDataObject;
    next = converted;
    ZenTuple elements(targetTuple->tuple);
    converted->reference.Assign(std::move(elements), ZenEngineHandleRef::HandleList());
  } else if (!targetHandle) {
    next = new HandleDataObject;
  } else if (!unshared) {
    next = targetHandle->Clone();
  }
  if (next.Get())
    target = static_cast<HandleDataObject *>(&*next);
  if (sourceHandle) {
    ZenEngineHandleRef::HandleList objects;
    sourceHandle->reference.CollectHandles(objects);
    target->reference.SetElements(indices, written, objects);
  } else {
    target->reference.SetElements(indices, written);
  }
  if (next.Get())
    data = next;
}

//===----------------------------------------------------------------------===//
// TakeTupleWithHandleRefs
//===----------------------------------------------------------------------===//

bool ZenValueContainer::TakeTupleWithHandleRefs(ZenTuple &result,
                                                const ZenValueContainerList &inputs) {
  ZenTuple tuple(std::move(result));
  if (inputs.empty()) {
    TakeTuple(tuple);
    return false;
  }
  ZenEngineHandleRef::HandleList objects;
  objects.reserve(static_cast<size_t>(tuple.Length()));
  bool found = false;
  for (Zlong e = 0; e < tuple.Length(); ++e) {
    ZenEngineHandleBase *object = nullptr;
    // Engine handles stand in tuples as their integer ids.
    if (tuple.ElemType(e) == Z_TYPE_INT) {
      const Zlong id = tuple.GetL(e);
      for (const ZenValueContainer *input : inputs) {
        Guard guard(*input);
        if (auto *handle = dynamic_cast<const HandleDataObject *>(&*input->data))
          if ((object = handle->reference.FindHandle(id)))
            break;
      }
    }
    found = found || object;
    objects.push_back(object);
  }
  if (!found) {
    TakeTuple(tuple);
    return false;
  }
  SetHandleTuple(std::move(tuple), objects);
  return true;
}

//===----------------------------------------------------------------------===//
// Conversions
//===----------------------------------------------------------------------===//

void ZenValueContainer::ConvertVectorToTuple(ZenValueContainer &out) const {
  bool wasAssigned;
  ZbSmartPtr<DataObject> value = Snapshot(&wasAssigned);
  if (auto *vector = dynamic_cast<const VectorDataObject *>(&*value)) {
    vector->ConvertToTuple(out);
    return;
  }
  ZenTuple empty;
  out.TakeTuple(empty);
}

void ZenValueContainer::VectorDataObject::ConvertToTuple(ZenValueContainer &out) const {
  ZenLeafList leaves;
  for (const ZenValueContainer &element : elements)
    CollectLeaves(element, leaves, true);

  Zproc_handle ph = ZTSProcHandle();
  ZenTuple flat;
  bool anyHandle = false;
  for (const ZenLocalValueContainer &leaf : leaves) {
    const ZenTuple &part = leaf.GetTuple(); // 21012 / 2460 for other kinds
    Zerror err = ZctInsertRange(ph, &flat, &part, flat.Length(), Z_ALLOC_TUPLE);
    if (err != Z_MSG_TRUE)
      RaiseSetError(err);
    anyHandle = anyHandle || dynamic_cast<const HandleDataObject *>(&leaf.GetDataObject());
  }
  if (anyHandle)
    SetHandleTupleFromLeaves(out, flat, leaves);
  else
    out.TakeTuple(flat);
}

void ZenValueContainer::SetHandleTupleFromLeaves(ZenValueContainer &out,
                                                 ZenTuple &tuple,
                                                 const ZenLeafList &leaves) {
  ZenEngineHandleRef::HandleList objects;
  for (const ZenLocalValueContainer &leaf : leaves) {
    Guard guard(leaf);
    const DataObject &value = leaf.GetDataObject();
    // One entry per element the leaf put into the tuple: an empty handle
    // value still reads as [-1].
    const size_t end =
        objects.size() + static_cast<size_t>(leaf.GetTupleUnlocked().Length());
    if (auto *handle = dynamic_cast<const HandleDataObject *>(&value))
      handle->reference.CollectHandles(objects);
    objects.resize(end, nullptr);
  }
  out.SetHandleTuple(std::move(tuple), objects);
}

void ZenValueContainer::ConvertToVector(int64_t chunkLength,
                                        ZenValueContainer &out) const {
  bool wasAssigned;
  ZbSmartPtr<DataObject> value = Snapshot(&wasAssigned);
  auto *control = dynamic_cast<const CtrlDataObject *>(&*value);
  if (!control)
    throw ZenException(__FILE__, __LINE__, ErrWrongValueType,
                       "a %s value cannot be split into a vector",
                       value->GetType().GetName());
  control->ConvertToVector(chunkLength, out);
}

void ZenValueContainer::EnsureVectorLength(int64_t n) {
  {
    Guard guard(*this);
    if (data->dimension <= 0 || !dynamic_cast<VectorDataObject *>(&*data))
      throw ZenException(__FILE__, __LINE__, ErrWrongValueType,
                         "a %s value has no vector length",
                         data->GetType().GetName());
  }
  MakeUnique();
  Guard guard(*this);
  auto &vector = static_cast<VectorDataObject &>(*data);
  if (vector.Length() >= n)
    return;
  const ZenVarType elementType = vector.GetType().ElementType();
  vector.elements.reserve(static_cast<size_t>(n));
  while (vector.Length() < n)
    vector.elements.emplace_back(elementType);
}
