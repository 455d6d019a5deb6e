//===- ZenProcCallLines.cpp - The line references of a call frame --------===//

#include "execution/ZenProcCallLines.h"

#include "codemodel/lines/ZenProcLine.h"
#include "infra/notify/ZbChangeContext.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscription.h"

#include <thread>

/// Watches one line's publisher for its death.
class ZenProcCallLines::Watch : public ZbSubscription {
public:
  Watch(ZenProcCallLines *owner, ZenProcLine *line)
      : ZbSubscription(&line->GetPublisher(), owner, DeferLink()), m_owner(owner),
        m_line(line) {
    Link();
  }
  const void *GetOwner() const override { return m_owner; }
  void OnChange(ZbChangeContext *context) override {
    if (context && context->GetType() == ZbChangeContext::PublisherDies &&
        GetSubscriber())
      m_owner->OnLineDies(m_line, this);
  }

private:
  ZenProcCallLines *m_owner;
  ZenProcLine *m_line;
};

ZenProcCallLines::ZenProcCallLines(std::recursive_mutex &frameLock)
    : m_frameLock(frameLock) {}

ZenProcCallLines::~ZenProcCallLines() {
  // Before the frame's lock goes: no death notice may reach us afterwards.
  UnsubscribeAll();
}

void ZenProcCallLines::Set(Which which, ZenProcLine *line) {
  if (m_lines[which].load(std::memory_order_relaxed) == line)
    return;
  if (line)
    EnsureWatched(line);
  m_lines[which].store(line);
}

bool ZenProcCallLines::SetIfWatched(Which which, ZenProcLine *line) {
  if (!line) {
    m_lines[which].store(nullptr);
    return true;
  }
  for (Slot &slot : m_slots)
    if (slot.line.load() == line) {
      m_lines[which].store(line);
      // A death notice clears the slot before the references: either it
      // finds this reference, or the slot is seen empty here.
      if (slot.line.load() != line) {
        ZenProcLine *expected = line;
        m_lines[which].compare_exchange_strong(expected, nullptr);
      }
      return true;
    }
  return false;
}

int ZenProcCallLines::CountWatched() const {
  std::lock_guard<std::recursive_mutex> guard(m_frameLock);
  int count = 0;
  for (const Slot &slot : m_slots)
    count += slot.line.load() != nullptr;
  return count;
}

void ZenProcCallLines::EnsureWatched(ZenProcLine *line) {
  Slot *victim = nullptr;
  for (Slot &slot : m_slots)
    if (slot.line.load() == line) {
      slot.lastUse = ++m_clock;
      return;
    }
  for (Slot &slot : m_slots)
    if (!slot.line.load()) {
      victim = &slot;
      break;
    }
  // Otherwise the line watched longest ago that no reference stands on.
  for (Slot &slot : m_slots) {
    if (victim && !victim->line.load())
      break;
    bool held = false;
    for (const std::atomic<ZenProcLine *> &ref : m_lines)
      held = held || ref.load(std::memory_order_relaxed) == slot.line.load();
    if (!held && (!victim || slot.lastUse < victim->lastUse))
      victim = &slot;
  }
  if (victim->watch)
    victim->watch->Detach();
  victim->watch = nullptr;
  victim->line.store(line);
  victim->lastUse = ++m_clock;
  victim->watch = new Watch(this, line);
}

void ZenProcCallLines::OnLineDies(ZenProcLine *line, Watch *watch) {
  // The frame's thread may hold the frame lock while it drops this very
  // watch, and dropping waits for this handler: waiting for the lock then
  // would deadlock. Once the watch is dropped its slot is being reused, so
  // only the references need clearing, and they are atomics.
  std::unique_lock<std::recursive_mutex> guard(m_frameLock, std::try_to_lock);
  while (!guard.owns_lock()) {
    if (!watch->GetSubscriber()) {
      ClearReferencesTo(line);
      return;
    }
    std::this_thread::yield();
    guard.try_lock();
  }
  for (Slot &slot : m_slots)
    if (slot.watch == watch)
      slot.Reset();
  ClearReferencesTo(line);
}

void ZenProcCallLines::ClearReferencesTo(ZenProcLine *line) {
  for (std::atomic<ZenProcLine *> &ref : m_lines) {
    ZenProcLine *expected = line;
    ref.compare_exchange_strong(expected, nullptr);
  }
}
