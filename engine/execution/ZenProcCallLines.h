//===- ZenProcCallLines.h - The line references of a call frame -*- C++ -*-===//
//
// The program counter, the executing line and the counter anchor of a call
// frame. Each becomes null when its line is destroyed, as an auto-resetting
// pointer would, but moving them costs no subscription: the frame keeps
// watching the last few lines it stood on, so a loop that stays within them
// steps without subscribing, unsubscribing or allocating. Reading is
// lock-free, and so is moving a reference onto a line already watched;
// other changes happen under the frame's lock, which the watch also takes
// when a watched line dies.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_EXECUTION_ZENPROCCALLLINES_H
#define ZENGINE_EXECUTION_ZENPROCCALLLINES_H

#include "infra/notify/ZbSubscriber.h"

#include <atomic>
#include <cstdint>
#include <mutex>

class ZenProcLine;

class ZenProcCallLines : public ZbSubscriber {
public:
  enum Which : int { Counter = 0, Executing = 1, Anchor = 2 };
  /// Lines watched at once; loops of up to this many lines less the three
  /// references step without a new subscription.
  static constexpr int kWatched = 16;

  explicit ZenProcCallLines(std::recursive_mutex &frameLock);
  ~ZenProcCallLines() override;
  ZenProcCallLines(const ZenProcCallLines &) = delete;
  ZenProcCallLines &operator=(const ZenProcCallLines &) = delete;

  ZenProcLine *Get(Which which) const {
    return m_lines[which].load(std::memory_order_acquire);
  }
  /// Called with the frame's lock held.
  void Set(Which which, ZenProcLine *line);
  /// Set without the lock, done when `line` is null or already watched;
  /// false, having changed nothing, when Set is needed.
  bool SetIfWatched(Which which, ZenProcLine *line);
  /// Lines currently watched (for tests of the cache).
  int CountWatched() const;

private:
  class Watch;
  struct Slot {
    // Read without the lock by SetIfWatched.
    std::atomic<ZenProcLine *> line{nullptr};
    Watch *watch = nullptr;
    uint32_t lastUse = 0;
    void Reset() {
      line.store(nullptr);
      watch = nullptr;
      lastUse = 0;
    }
  };

  void EnsureWatched(ZenProcLine *line);
  /// A watched line dies: its references become null.
  void OnLineDies(ZenProcLine *line, Watch *watch);
  /// Every reference that stands on `line` becomes null.
  void ClearReferencesTo(ZenProcLine *line);

  std::recursive_mutex &m_frameLock;
  std::atomic<ZenProcLine *> m_lines[3] = {};
  Slot m_slots[kWatched];
  uint32_t m_clock = 0;
};

#endif
