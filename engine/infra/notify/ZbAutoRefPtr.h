//===- ZbAutoRefPtr.h - Non-owning pointer that clears itself ---*- C++ -*-===//
//
// Watches its target's publisher and becomes null when the publisher dies.
// It never keeps the target alive. The target field is not synchronised:
// readers on other threads rely on the owners' own locking.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBAUTOREFPTR_H
#define ZENGINE_INFRA_ZBAUTOREFPTR_H

#include "infra/notify/ZbAutoRefPtrBase.h"
#include "infra/notify/ZbSubscriptionOC.h"

template <class T> class ZbAutoRefPtr : public ZbAutoRefPtrBase {
public:
  ZbAutoRefPtr() = default;
  ZbAutoRefPtr(T *target) { Set(target); }
  /// Subscribes on its own behalf.
  ZbAutoRefPtr(const ZbAutoRefPtr &other) : ZbAutoRefPtrBase() { Set(other.m_target); }
  ~ZbAutoRefPtr() override { UnsubscribeAll(); }

  virtual ZbAutoRefPtr &operator=(T *target) {
    if (target != m_target)
      Set(target);
    return *this;
  }
  virtual ZbAutoRefPtr &operator=(const ZbAutoRefPtr &other) { return operator=(other.m_target); }

  T *Get() const { return m_target; }
  operator T *() const { return m_target; }
  bool IsValid() const { return m_target != nullptr; }
  bool IsNull() const { return m_target == nullptr; }
  T *operator->() const {
    if (!m_target)
      ZbThrowEmptyAutoRefPtr();
    return m_target;
  }

private:
  void Set(T *target) {
    if (m_target) {
      ZbPublisherOf(m_target)->Unsubscribe(this);
      m_target = nullptr;
    }
    m_target = target;
    if (m_target)
      new ZbSubscriptionOC<ZbAutoRefPtr, ZbChangeContext>(ZbPublisherOf(m_target), this,
                                                         &ZbAutoRefPtr::OnTargetChange);
  }

  void OnTargetChange(ZbChangeContext *context) {
    // The subscription detaches itself right after this call.
    if (context && context->GetType() == ZbChangeContext::PublisherDies)
      m_target = nullptr;
  }

  T *m_target = nullptr;
};

#endif
