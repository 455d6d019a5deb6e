//===- ZenBreakpointMngr.cpp - Every registered breakpoint ----------------===//

#include "execution/ZenBreakpointMngr.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

namespace {
std::atomic<ZenBreakpointMngr *> s_instance{nullptr};

std::mutex &CreationLock() {
  static std::mutex lock;
  return lock;
}
} // namespace

ZenBreakpointMngr::ZenBreakpointMngr()
    : m_set(BreakpointAdded, BreakpointRemoved, BreakpointsCleared) {}

ZenBreakpointMngr::~ZenBreakpointMngr() {
  m_set.DeleteEach();
  ZenBreakpointMngr *self = this;
  s_instance.compare_exchange_strong(self, nullptr);
}

void ZenBreakpointMngr::CreateInstance() {
  std::lock_guard<std::mutex> guard(CreationLock());
  if (s_instance.load())
    return;
  ZenBreakpointMngr *manager = new (std::nothrow) ZenBreakpointMngr;
  if (!manager) {
    std::fputs("err: could not create ZenBreakpointMngr\n", stderr);
    std::exit(-1);
  }
  s_instance.store(manager);
}

ZenBreakpointMngr *ZenBreakpointMngr::Instance() {
  if (ZenBreakpointMngr *manager = s_instance.load())
    return manager;
  CreateInstance();
  return s_instance.load();
}

ZenBreakpointMngr *ZenBreakpointMngr::Existing() { return s_instance.load(); }

void ZenBreakpointMngr::DeleteInstance() {
  std::lock_guard<std::mutex> guard(CreationLock());
  delete s_instance.load();
}

bool ZenBreakpointMngr::Add(ZenBreakpoint *breakpoint) {
  return m_set.Add(breakpoint);
}

bool ZenBreakpointMngr::Remove(ZenBreakpoint *breakpoint) {
  return m_set.Remove(breakpoint);
}

bool ZenBreakpointMngr::Contains(const ZenBreakpoint *breakpoint) const {
  return m_set.Contains(breakpoint);
}

void ZenBreakpointMngr::ClearAll() { m_set.ClearAll(); }

void ZenBreakpointMngr::NotifyEnabledChanged(ZenBreakpoint *breakpoint) {
  if (m_set.Contains(breakpoint))
    m_set.Publish(BreakpointEnabledChanged, breakpoint);
}

std::vector<ZenBreakpoint *>
ZenBreakpointMngr::GetBreakpoints(const ZenProcedure *procedure) const {
  std::vector<ZenBreakpoint *> out;
  for (ZenBreakpoint *breakpoint : m_set.GetAll())
    if (breakpoint->GetProcedure() == procedure)
      out.push_back(breakpoint);
  return out;
}
