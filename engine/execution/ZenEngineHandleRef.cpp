//===- ZenEngineHandleRef.cpp - Payload of handle values ------------------===//

#include "execution/ZenEngineHandleRef.h"

#include "execution/ZenEngineHandleBase.h"
#include "infra/ZenException.h"
#include "utilities/ZenTupleIndexedWrite.h"
#include "utilities/library/ZenZarvikErrors.h"

#include <algorithm>

using Guard = std::lock_guard<std::recursive_mutex>;

//===----------------------------------------------------------------------===//
// SingleData
//===----------------------------------------------------------------------===//

ZenEngineHandleRef::SingleData::SingleData(ZenEngineHandleRef *owner,
                                           ZenEngineHandleBase *handle)
    : Data(owner), handle(handle) {
  Guard guard(lock);
  if (handle)
    handle->RegisterReference(owner);
}

ZenEngineHandleRef::SingleData::~SingleData() {
  Guard guard(lock);
  if (ZenEngineHandleBase *old = handle) {
    handle = nullptr;
    old->UnregisterReference(owner);
  }
}

ZenEngineHandleRef::Data *
ZenEngineHandleRef::SingleData::Clone(ZenEngineHandleRef *newOwner) const {
  Guard guard(lock);
  return new SingleData(newOwner, handle);
}

const ZenTuple &ZenEngineHandleRef::SingleData::GetTuple() const {
  Guard guard(lock);
  return handle ? *handle->GetTuple() : GoneTuple();
}

bool ZenEngineHandleRef::SingleData::IsValid() const {
  Guard guard(lock);
  return handle && handle->IsValid();
}

// Runs with the owner's lock held, which every use of the data takes; the
// data's own lock is left alone so that the registry lock (held here) never
// waits for it.
void ZenEngineHandleRef::SingleData::OnHandleDestroyed(ZenEngineHandleBase *gone) {
  if (handle == gone)
    handle = nullptr;
}

void ZenEngineHandleRef::SingleData::CollectHandles(HandleList &list) const {
  Guard guard(lock);
  list.push_back(handle);
}

ZenEngineHandleBase *ZenEngineHandleRef::SingleData::FindHandle(Zlong id) const {
  Guard guard(lock);
  return handle && handle->GetId() == id ? handle : nullptr;
}

ZenEngineHandleBase *
ZenEngineHandleRef::SingleData::GetHandleAt(int64_t index) const {
  Guard guard(lock);
  return index == 0 ? handle : nullptr;
}

void ZenEngineHandleRef::SingleData::Retarget(ZenEngineHandleBase *target) {
  Guard guard(lock);
  if (target == handle)
    return;
  if (target)
    target->RegisterReference(owner);
  ZenEngineHandleBase *old = handle;
  handle = target;
  if (old)
    old->UnregisterReference(owner);
}

//===----------------------------------------------------------------------===//
// MultiData
//===----------------------------------------------------------------------===//

ZenEngineHandleRef::MultiData::MultiData(ZenEngineHandleRef *owner,
                                         ZenTuple &&elements)
    : Data(owner), tuple(std::move(elements)),
      items(static_cast<size_t>(tuple.Length())) {}

ZenEngineHandleRef::MultiData::~MultiData() {
  Guard guard(lock);
  items.clear();
}

ZenEngineHandleRef::Data *
ZenEngineHandleRef::MultiData::Clone(ZenEngineHandleRef *newOwner) const {
  Guard guard(lock);
  std::unique_ptr<MultiData> copy(new MultiData(newOwner, ZenTuple(tuple)));
  copy->items.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i])
      continue;
    Guard itemGuard(items[i]->lock);
    copy->items[i].reset(new SingleData(newOwner, items[i]->handle));
  }
  return copy.release();
}

int64_t ZenEngineHandleRef::MultiData::Count() const {
  Guard guard(lock);
  return tuple.Length();
}

void ZenEngineHandleRef::MultiData::OnHandleDestroyed(ZenEngineHandleBase *gone) {
  const Zcpar goneId{Zpar{-1}, Z_TYPE_INT, 0};
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i] || items[i]->handle != gone)
      continue;
    items[i]->OnHandleDestroyed(gone);
    // Writing an integer over an integer never allocates; should it fail
    // the element merely keeps the old id, which no handle answers to now.
    tuple.SetCPar(static_cast<Zlong>(i), goneId);
  }
}

void ZenEngineHandleRef::MultiData::CollectHandles(HandleList &list) const {
  Guard guard(lock);
  for (const std::unique_ptr<SingleData> &item : items)
    list.push_back(item ? item->handle : nullptr);
}

ZenEngineHandleBase *ZenEngineHandleRef::MultiData::FindHandle(Zlong id) const {
  Guard guard(lock);
  for (const std::unique_ptr<SingleData> &item : items)
    if (item)
      if (ZenEngineHandleBase *found = item->FindHandle(id))
        return found;
  return nullptr;
}

ZenEngineHandleBase *
ZenEngineHandleRef::MultiData::GetHandleAt(int64_t index) const {
  Guard guard(lock);
  if (index < 0 || index >= static_cast<int64_t>(items.size()) || !items[index])
    return nullptr;
  return items[index]->handle;
}

void ZenEngineHandleRef::MultiData::SetItem(int64_t index,
                                            ZenEngineHandleBase *target) {
  std::unique_ptr<SingleData> &slot = items[static_cast<size_t>(index)];
  if (!target)
    slot.reset();
  else if (slot)
    slot->Retarget(target);
  else
    slot.reset(new SingleData(owner, target));
}

void ZenEngineHandleRef::MultiData::SetElement(int64_t index, const Zcpar &value,
                                               ZenEngineHandleBase *target) {
  Guard guard(lock);
  Zerror err = tuple.SetCPar(index, value);
  if (err != Z_MSG_TRUE)
    throw ZenException(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR,
                       "FF_set_cpar err=%d", err);
  items.resize(static_cast<size_t>(tuple.Length()));
  SetItem(index, target);
}

void ZenEngineHandleRef::MultiData::SetElements(const ZenTuple &indices,
                                                const ZenTuple &values,
                                                const HandleList *handles) {
  Guard guard(lock);
  ZenWriteTupleElements(tuple, indices, values);
  items.resize(static_cast<size_t>(tuple.Length()));
  for (Zlong k = 0; k < indices.Length(); ++k) {
    Zlong index = indices.GetL(k);
    if (index < 0)
      continue;
    ZenEngineHandleBase *target = nullptr;
    if (handles) {
      // The handles belong to the values: one value serves every index.
      size_t from = static_cast<size_t>(ZenValuePosition(values, k));
      if (from < handles->size())
        target = (*handles)[from];
    }
    SetItem(index, target);
  }
}

void ZenEngineHandleRef::MultiData::Resize(int64_t n) {
  Guard guard(lock);
  tuple.Resize(n);
  items.resize(static_cast<size_t>(tuple.Length()));
}

//===----------------------------------------------------------------------===//
// ZenEngineHandleRef
//===----------------------------------------------------------------------===//

ZenEngineHandleRef::ZenEngineHandleRef(const ZenEngineHandleRef &other) {
  // Our own lock first: once the clone registers with a handle, that
  // handle may try to reach this reference.
  Guard guard(lock);
  Guard otherGuard(other.lock);
  if (other.data)
    data.reset(other.data->Clone(this));
}

ZenEngineHandleRef::~ZenEngineHandleRef() {
  Guard guard(lock);
  data.reset();
}

const ZenTuple &ZenEngineHandleRef::GoneTuple() {
  static const ZenTuple *gone = new ZenTuple(1, static_cast<Zlong>(-1));
  return *gone;
}

void ZenEngineHandleRef::Replace(std::unique_ptr<Data> next) {
  std::unique_ptr<Data> old = std::move(data);
  data = std::move(next);
}

int64_t ZenEngineHandleRef::Count() const {
  Guard guard(lock);
  return data ? data->Count() : 0;
}

const ZenTuple &ZenEngineHandleRef::GetTuple() const {
  Guard guard(lock);
  return data ? data->GetTuple() : GoneTuple();
}

bool ZenEngineHandleRef::IsValid() const {
  Guard guard(lock);
  return data && data->IsValid();
}

void ZenEngineHandleRef::SetHandle(ZenEngineHandleBase *handle) {
  Guard guard(lock);
  Replace(std::unique_ptr<Data>(new SingleData(this, handle)));
}

void ZenEngineHandleRef::SetTuple(ZenTuple &&elements) {
  Guard guard(lock);
  Replace(std::unique_ptr<Data>(new MultiData(this, std::move(elements))));
}

void ZenEngineHandleRef::Assign(ZenTuple &&elements, const HandleList &handles) {
  Guard guard(lock);
  if (elements.Length() == 1 && handles.size() == 1 && handles[0]) {
    // The value is the handle's own tuple from now on.
    ZenTuple dropped(std::move(elements));
    Replace(std::unique_ptr<Data>(new SingleData(this, handles[0])));
    return;
  }
  std::unique_ptr<MultiData> next(new MultiData(this, std::move(elements)));
  const size_t n = std::min(next->items.size(), handles.size());
  for (size_t i = 0; i < n; ++i)
    next->SetItem(static_cast<int64_t>(i), handles[i]);
  Replace(std::move(next));
}

void ZenEngineHandleRef::SetElements(const ZenTuple &indices,
                                     const ZenTuple &values) {
  Guard guard(lock);
  Zlong largest = ZenMaxTupleIndex(indices);
  if (largest < 0)
    return;
  if (auto *multi = dynamic_cast<MultiData *>(data.get())) {
    multi->SetElements(indices, values, nullptr);
    return;
  }
  // Build the new form beside the old one so that a refused value leaves
  // the reference as it was.
  std::unique_ptr<MultiData> next;
  if (auto *single = dynamic_cast<SingleData *>(data.get())) {
    ZenEngineHandleBase *handle = single->GetHandleAt(0);
    next.reset(new MultiData(
        this, ZenTuple(1, static_cast<Zlong>(handle ? handle->GetId() : -1))));
    next->SetItem(0, handle);
  } else {
    next.reset(new MultiData(this, ZenTuple()));
  }
  next->SetElements(indices, values, nullptr);
  Replace(std::move(next));
}

void ZenEngineHandleRef::SetElements(const ZenTuple &indices,
                                     const ZenTuple &values,
                                     const HandleList &handles) {
  Guard guard(lock);
  Zlong largest = ZenMaxTupleIndex(indices);
  if (largest < 0)
    return;
  const int64_t n = std::max<int64_t>(data ? data->Count() : 0, largest + 1);
  if (n == 1 && handles.size() == 1 && handles[0]) {
    if (auto *single = dynamic_cast<SingleData *>(data.get()))
      single->Retarget(handles[0]);
    else
      Replace(std::unique_ptr<Data>(new SingleData(this, handles[0])));
    return;
  }
  if (auto *multi = dynamic_cast<MultiData *>(data.get())) {
    multi->SetElements(indices, values, &handles);
    return;
  }
  std::unique_ptr<MultiData> next;
  if (auto *single = dynamic_cast<SingleData *>(data.get())) {
    ZenEngineHandleBase *handle = single->GetHandleAt(0);
    next.reset(new MultiData(
        this, ZenTuple(1, static_cast<Zlong>(handle ? handle->GetId() : -1))));
    next->SetItem(0, handle);
  } else {
    next.reset(new MultiData(this, ZenTuple()));
  }
  next->SetElements(indices, values, &handles);
  Replace(std::move(next));
}

void ZenEngineHandleRef::Resize(int64_t n) {
  Guard guard(lock);
  if (n == Count())
    return;
  if (n == 0) {
    data.reset();
    return;
  }
  if (auto *multi = dynamic_cast<MultiData *>(data.get())) {
    multi->Resize(n);
    return;
  }
  auto *single = dynamic_cast<SingleData *>(data.get());
  ZenTuple elements;
  if (single) {
    ZenEngineHandleBase *handle = single->GetHandleAt(0);
    elements = ZenTuple(1, static_cast<Zlong>(handle ? handle->GetId() : -1));
  }
  elements.Resize(n);
  std::unique_ptr<MultiData> next(new MultiData(this, std::move(elements)));
  if (single) {
    // The single handle moves into slot 0 with its registration.
    data.release();
    next->items[0].reset(single);
  }
  data = std::move(next);
}

void ZenEngineHandleRef::Clear() {
  Guard guard(lock);
  data.reset();
}

void ZenEngineHandleRef::CollectHandles(HandleList &list) const {
  Guard guard(lock);
  if (data)
    data->CollectHandles(list);
}

ZenEngineHandleBase *ZenEngineHandleRef::FindHandle(Zlong id) const {
  Guard guard(lock);
  return data ? data->FindHandle(id) : nullptr;
}
