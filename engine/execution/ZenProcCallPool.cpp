//===- ZenProcCallPool.cpp - Reusable call frames of a procedure ---------===//

#include "execution/ZenProcCallPool.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "infra/ZbException.h"

#include <new>

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;

ZenProcCall *FrameOf(const ZbSmartPtr<ZenProcCall> &frame) {
  return static_cast<ZenProcCall *>(frame.Get());
}
} // namespace

ZenProcCallPool::~ZenProcCallPool() {
  // The frames end outside the pool's lock: their line watches take the
  // subscription locks, which are never to be taken inside it.
  std::vector<ZbSmartPtr<ZenProcCall>> ending;
  {
    Guard guard(lock);
    ending.swap(frames);
  }
  while (!ending.empty())
    ending.pop_back();
}

bool ZenProcCallPool::IsFreeLocked(uint64_t callId) const {
  uint64_t word = callId / 64;
  return word < freeBits.size() && (freeBits[word] >> (callId % 64) & 1u);
}

void ZenProcCallPool::SetFree(uint64_t callId, bool free) {
  if (IsFreeLocked(callId) == free)
    return;
  uint64_t word = callId / 64;
  if (word >= freeBits.size())
    freeBits.resize(word + 1, 0);
  freeBits[word] ^= uint64_t(1) << (callId % 64);
  free ? ++freeCount : --freeCount;
}

uint64_t ZenProcCallPool::LowestFree() const {
  if (freeCount)
    for (size_t word = 0; word < freeBits.size(); ++word)
      if (freeBits[word])
        return word * 64 + static_cast<uint64_t>(__builtin_ctzll(freeBits[word]));
  return frames.size();
}

ZenProcCall *ZenProcCallPool::AcquireCall(ZenExecInst *inst) {
  Guard guard(lock);
  uint64_t id = LowestFree();
  if (id >= frames.size())
    return CreateCall(inst);
  ZenProcCall *call = FrameOf(frames[id]);
  // Binding may throw (an instance without shared owner): the frame stays
  // free then.
  call->BindToExecInst(inst);
  SetFree(id, false);
  return call;
}

ZenProcCall *ZenProcCallPool::CreateCall(ZenExecInst *inst) {
  Guard guard(lock);
  uint64_t id = frames.size();
  ZenProcCall *created = new (std::nothrow) ZenProcCall(procedure, id);
  if (!created)
    throw ZbException(__FILE__, __LINE__, 20030, "creation of proc call failed");
  ZbSmartPtr<ZenProcCall> frame(created);
  ZenProcCall *call = FrameOf(frame);
  if (inst)
    call->BindToExecInst(inst);
  frames.push_back(frame);
  if (!inst)
    SetFree(id, true);
  if (procedure)
    procedure->OnCallFrameCountChanged(frames.size());
  return call;
}

void ZenProcCallPool::ReleaseCall(ZenProcCall *call) {
  if (!call)
    return;
  if (call->IsExecInstBusyElsewhere()) {
    call->MarkRefreshPending();
    return;
  }
  ReturnToPool(call);
}

void ZenProcCallPool::ReturnToPool(ZenProcCall *call) {
  Guard guard(lock);
  uint64_t id = call->GetCallIndex();
  if (id >= frames.size() || FrameOf(frames[id]) != call)
    return;
  call->SetBeingReleased(true);
  SetFree(id, true);
  call->DetachFromExecInst();
  call->SetReleasePending(false);
  if (procedure)
    procedure->OnCallFrameFreed(call);
  call->SetBeingReleased(false);
  if (id >= KeptFrames && id + 1 == frames.size())
    TrimIdleTail();
}

void ZenProcCallPool::TrimIdleTail() {
  bool trimmed = false;
  while (frames.size() > KeptFrames) {
    uint64_t last = frames.size() - 1;
    ZenProcCall *call = FrameOf(frames[last]);
    if (call->IsBound() || call->IsBeingReleased() || call->IsReleasePending() ||
        !IsFreeLocked(last))
      break;
    SetFree(last, false);
    frames.pop_back();
    trimmed = true;
    if (procedure)
      procedure->OnLastCallRemoved(last);
  }
  if (trimmed && procedure)
    procedure->OnCallFrameCountChanged(frames.size());
}

size_t ZenProcCallPool::ProcessPendingReleases() {
  std::vector<ZenProcCall *> pending;
  {
    Guard guard(lock);
    for (const ZbSmartPtr<ZenProcCall> &frame : frames)
      if (FrameOf(frame)->IsReleasePending())
        pending.push_back(FrameOf(frame));
  }
  for (ZenProcCall *call : pending)
    ReturnToPool(call);
  return pending.size();
}

bool ZenProcCallPool::HasPendingReleases() const {
  Guard guard(lock);
  for (const ZbSmartPtr<ZenProcCall> &frame : frames)
    if (FrameOf(frame)->IsReleasePending())
      return true;
  return false;
}

uint64_t ZenProcCallPool::GetSize() const {
  Guard guard(lock);
  return frames.size();
}

uint64_t ZenProcCallPool::GetFreeCount() const {
  Guard guard(lock);
  return freeCount;
}

ZenProcCall *ZenProcCallPool::GetCall(uint64_t callId) const {
  Guard guard(lock);
  return callId < frames.size() ? FrameOf(frames[callId]) : nullptr;
}

bool ZenProcCallPool::IsFree(uint64_t callId) const {
  Guard guard(lock);
  return IsFreeLocked(callId);
}

void ZenProcCallPool::ForEachCall(
    const std::function<void(ZenProcCall *)> &visit) const {
  Guard guard(lock);
  // A copy: a visit may end frames and so change the pool.
  std::vector<ZbSmartPtr<ZenProcCall>> snapshot(frames);
  for (const ZbSmartPtr<ZenProcCall> &frame : snapshot)
    visit(FrameOf(frame));
}

void ZenProcCallPool::NotifyLineChanged(ZenProcLine *line, bool direct) {
  ForEachCall([&](ZenProcCall *call) {
    if (call->IsExecInstActive())
      call->OnLineChanged(line, direct);
  });
}

void ZenProcCallPool::NotifyLineRemoved(ZenProcLine *line, bool direct) {
  ForEachCall([&](ZenProcCall *call) {
    if (call->IsExecInstActive())
      call->OnLineRemoved(line, direct);
  });
}
