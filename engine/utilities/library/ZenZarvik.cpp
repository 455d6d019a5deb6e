//===- ZenZarvik.cpp - Creating and ending the proxy ---------------------===//

#include "utilities/library/ZenZarvik.h"

#include "operatordb/ZenOperatorDescr.h"
#include "utilities/library/ZenOperatorInfoHelper.h"

#include <zarvik/zoperators.h>

#include <cstdio>
#include <cstdlib>
#include <new>

std::string PreferredHelpLanguage;

std::atomic<ZenZarvik *> ZenZarvik::s_instance{nullptr};

std::recursive_mutex &ZenZarvik::ProxyLock() {
  // Never destroyed: a thread may still build a description at exit.
  static auto *lock = new std::recursive_mutex;
  return *lock;
}

ZenZarvik::ZenZarvik() = default;

ZenZarvik *ZenZarvik::Instance() {
  ZenZarvik *proxy = s_instance.load(std::memory_order_acquire);
  if (!proxy) {
    CreateInstance();
    proxy = s_instance.load(std::memory_order_acquire);
  }
  return proxy;
}

void ZenZarvik::CreateInstance() {
  std::lock_guard<std::recursive_mutex> lock(ProxyLock());
  if (s_instance.load(std::memory_order_acquire))
    return;
  std::unique_ptr<ZenZarvik> proxy(new (std::nothrow) ZenZarvik);
  if (!proxy) {
    std::fputs("err: could not create Zarvik proxy\n", stderr);
    std::exit(-1);
  }
  proxy->m_infoHelper = std::make_unique<ZenZarvikOpInfoHelper>(proxy.get());
  // A failing start-up discards the unfinished proxy; nothing is published.
  proxy->Initialize();
  int count = ZGVGet_NumOp();
  if (count < 0)
    count = 0;
  proxy->m_operators.reset(new std::atomic<ZenOperatorDescr *>[count]);
  for (int i = 0; i < count; ++i)
    proxy->m_operators[i].store(nullptr, std::memory_order_relaxed);
  proxy->m_operatorCount = count;
  s_instance.store(proxy.release(), std::memory_order_release);
}

ZenZarvik *ZenZarvik::DetachInstance() {
  std::lock_guard<std::recursive_mutex> lock(ProxyLock());
  return s_instance.exchange(nullptr, std::memory_order_acq_rel);
}

ZenZarvik::~ZenZarvik() {
  m_infoHelper.reset();
  m_helpLanguage.clear();
  for (int i = 0; i < m_operatorCount; ++i)
    delete m_operators[i].exchange(nullptr, std::memory_order_acq_rel);
  m_operators.reset();
}
