//===- ZenProcCallPool.h - Reusable call frames of a procedure --*- C++ -*-===//
//
// Each procedure keeps its call frames for reuse: a frame's index is its
// call id, so simultaneous calls (recursion, parallel threads) get distinct
// ids and thus distinct variable instances. Frames above index 63 are
// dropped again when released from the end of an idle pool.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENPROCCALLPOOL_H
#define ZENGINE_EXECUTION_ZENPROCCALLPOOL_H

#include "infra/ZbSmartPtr.h"
#include "execution/ZenProcCall.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

class ZenExecInst;
class ZenProcedure;
class ZenProcLine;

class ZenProcCallPool {
public:
  /// Frames kept for reuse however the pool shrinks.
  static constexpr uint64_t KeptFrames = 64;

  /// `lock` is the procedure's own: the pool's changes and the procedure's
  /// reactions to them then never take two locks in opposite orders.
  ZenProcCallPool(ZenProcedure *procedure, std::recursive_mutex &lock)
      : procedure(procedure), lock(lock) {}
  ~ZenProcCallPool();
  ZenProcCallPool(const ZenProcCallPool &) = delete;
  ZenProcCallPool &operator=(const ZenProcCallPool &) = delete;

  /// The free frame of the lowest id, or a new one, bound to `inst`.
  ZenProcCall *AcquireCall(ZenExecInst *inst);
  /// A new frame whose id is the pool's size, bound to `inst`.
  ZenProcCall *CreateCall(ZenExecInst *inst);
  /// Takes an ended frame back. A frame whose instance executes on another
  /// thread is only detached and marked release pending.
  void ReleaseCall(ZenProcCall *call);
  /// Returns frames with release pending to the pool; their count.
  size_t ProcessPendingReleases();
  bool HasPendingReleases() const;

  uint64_t GetSize() const;
  uint64_t GetFreeCount() const;
  ZenProcCall *GetCall(uint64_t callId) const;
  bool IsFree(uint64_t callId) const;
  /// Visits the frames under the pool's lock.
  void ForEachCall(const std::function<void(ZenProcCall *)> &visit) const;
  /// Line edits: passed on to every frame whose instance is active.
  void NotifyLineChanged(ZenProcLine *line, bool direct);
  void NotifyLineRemoved(ZenProcLine *line, bool direct);

private:
  void ReturnToPool(ZenProcCall *call);
  void TrimIdleTail();
  // The free ids as a bit set: a call and its return touch no heap once
  // the pool has grown to its depth.
  bool IsFreeLocked(uint64_t callId) const;
  void SetFree(uint64_t callId, bool free);
  /// The lowest free id; the pool's size when none is free.
  uint64_t LowestFree() const;

  ZenProcedure *procedure;
  std::vector<ZbSmartPtr<ZenProcCall>> frames;
  std::vector<uint64_t> freeBits;
  uint64_t freeCount = 0;
  std::recursive_mutex &lock;
};

#endif
