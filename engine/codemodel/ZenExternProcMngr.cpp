//===- ZenExternProcMngr.cpp - Procedures outside programs ----------------===//

#include "codemodel/ZenExternProcMngr.h"

#include "codemodel/ZenProcedure.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

std::atomic<ZenExternProcMngr *> s_instance{nullptr};

std::recursive_mutex &InstanceLock() {
  static std::recursive_mutex lock;
  return lock;
}

} // namespace

void ZenExternProcMngr::CreateInstance() {
  std::lock_guard<std::recursive_mutex> lock(InstanceLock());
  if (s_instance.load(std::memory_order_acquire))
    return;
  auto *manager = new (std::nothrow) ZenExternProcMngr();
  if (!manager) {
    std::fputs("err: could not create external procedure manager\n", stderr);
    std::exit(-1);
  }
  s_instance.store(manager, std::memory_order_release);
}

ZenExternProcMngr *ZenExternProcMngr::Instance() {
  return s_instance.load(std::memory_order_acquire);
}

ZenExternProcMngr *ZenExternProcMngr::DetachInstance() {
  std::lock_guard<std::recursive_mutex> lock(InstanceLock());
  return s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

ZenExternProcMngr::~ZenExternProcMngr() {
  for (Index *index : {&m_sourceIndex, &m_openedIndex})
    for (auto &entry : *index)
      delete entry.second;
}

void ZenExternProcMngr::AddProcedure(ZenProcedure *procedure,
                                     bool fromSource) {
  if (!procedure)
    return;
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  (fromSource ? m_sourceIndex : m_openedIndex)
      .emplace(procedure->GetName(), procedure);
}

ZenProcedure *ZenExternProcMngr::FindProcedure(const std::string &name,
                                               bool includeInactive,
                                               bool includePrivate) const {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  for (const Index *index : {&m_sourceIndex, &m_openedIndex}) {
    auto range = index->equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
      if ((it->second->IsActive() || includeInactive) &&
          (!it->second->IsPrivate() || includePrivate))
        return it->second;
  }
  return nullptr;
}

void ZenExternProcMngr::CollectSourceProcedures(
    std::list<ZenProcedure *> &out) const {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  out.clear();
  for (auto &entry : m_sourceIndex)
    out.push_back(entry.second);
}

void ZenExternProcMngr::GetAllProcedures(
    std::list<ZenProcedure *> &out) const {
  std::lock_guard<std::recursive_mutex> lock(m_lock);
  out.clear();
  for (const Index *index : {&m_sourceIndex, &m_openedIndex})
    for (auto &entry : *index)
      out.push_back(entry.second);
}

void ZenExternProcMngr::NotifyProcedureChange(int kind,
                                              ZenProcedure *procedure) {
  m_publisher.NotifyObject<ZenProcedure>(kind, procedure);
}
