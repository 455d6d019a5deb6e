//===- ZenEngineHandleBase.cpp - Handles the engine lends to values -------===//

#include "execution/ZenEngineHandleBase.h"

#include "execution/ZenEngineHandleRef.h"

#include <thread>

ZenEngineHandleBase::ZenEngineHandleBase(Zlong id)
    : valueTuple(1, static_cast<Zlong>(id)) {}

ZenEngineHandleBase::~ZenEngineHandleBase() { DetachAllReferences(); }

bool ZenEngineHandleBase::IsSameHandle(const ZenEngineHandleBase *other) const {
  return other && GetId() == other->GetId();
}

const ZenTuple *ZenEngineHandleBase::GetTuple() const { return &valueTuple; }

bool ZenEngineHandleBase::IsValid() const { return true; }

Zlong ZenEngineHandleBase::GetId() const {
  if (valueTuple.Length() != 1 || valueTuple.ElemType(0) != Z_TYPE_INT)
    return -1;
  return valueTuple.GetL(0);
}

void ZenEngineHandleBase::OnLastReferenceReleased() {}

bool ZenEngineHandleBase::IsReferenced() const { return referenceCount > 0; }

int64_t ZenEngineHandleBase::GetReferenceCount() const { return referenceCount; }

void ZenEngineHandleBase::RegisterReference(ZenEngineHandleRef *owner) {
  std::lock_guard<std::recursive_mutex> guard(referencesLock);
  if (++references[owner] == 1)
    referenceCount = static_cast<int64_t>(references.size());
}

void ZenEngineHandleBase::UnregisterReference(ZenEngineHandleRef *owner) {
  std::lock_guard<std::recursive_mutex> guard(referencesLock);
  auto it = references.find(owner);
  if (it == references.end() || --it->second > 0)
    return;
  references.erase(it);
  referenceCount = static_cast<int64_t>(references.size());
  if (references.empty())
    OnLastReferenceReleased();
}

void ZenEngineHandleBase::DetachAllReferences() {
  // A value being changed holds its own lock and then waits for the
  // registry; this side holds the registry and only tries the value's lock,
  // stepping back when it is busy so that the change can finish.
  for (;;) {
    std::unique_lock<std::recursive_mutex> guard(referencesLock);
    if (references.empty())
      return;
    ZenEngineHandleRef *ref = references.begin()->first;
    std::unique_lock<std::recursive_mutex> refGuard(ref->lock, std::try_to_lock);
    if (!refGuard.owns_lock()) {
      guard.unlock();
      std::this_thread::yield();
      continue;
    }
    if (ref->data)
      ref->data->OnHandleDestroyed(this);
    references.erase(references.begin());
    referenceCount = static_cast<int64_t>(references.size());
  }
}
