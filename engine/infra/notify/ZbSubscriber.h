//===- ZbSubscriber.h - Listener side of change notification ----*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBSUBSCRIBER_H
#define ZENGINE_INFRA_ZBSUBSCRIBER_H

#include <atomic>
#include <cstddef>
#include <list>
#include <mutex>

class ZbPublisher;
class ZbSubscription;

class ZbSubscriber {
public:
  ZbSubscriber() = default;
  ZbSubscriber(const ZbSubscriber &) = delete;
  ZbSubscriber &operator=(const ZbSubscriber &) = delete;
  /// Detaches every subscription; nobody is told. Waits for handlers that
  /// run on other threads; a subclass whose handlers use its own members
  /// calls UnsubscribeAll() in its own destructor.
  virtual ~ZbSubscriber();

  virtual void UnsubscribeFrom(ZbPublisher *publisher);
  virtual void UnsubscribeAll();
  virtual ZbSubscriber *AsSubscriber() { return this; }

  /// While disabled the subscription templates call no handler.
  bool IsEnabled() const { return m_enabled.load(); }
  void SetEnabled(bool enabled) { m_enabled.store(enabled); }

  std::size_t CountSubscriptions() const;

private:
  friend class ZbSubscription;

  std::list<ZbSubscription *> m_subscriptions;
  std::atomic<bool> m_enabled{true};
  mutable std::recursive_mutex m_lock;
};

#endif
