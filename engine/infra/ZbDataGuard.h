#ifndef ZENGINE_INFRA_ZBDATAGUARD_H
#define ZENGINE_INFRA_ZBDATAGUARD_H

#include "infra/ZbGuardBase.h"

#include <memory>

/// Assigns a value to a variable for the length of a scope and restores a
/// value when the scope ends, also on an exception.
class ZbDataGuard {
public:
  template <class V> class TemplGuardImpl : public ZbGuardBase {
  public:
    TemplGuardImpl(V *target, const V &value, const V &restore)
        : m_target(target), m_restore(restore) {
      *m_target = value;
    }
    ~TemplGuardImpl() override { *m_target = m_restore; }

  private:
    V *m_target;
    V m_restore;
  };

  template <class V>
  ZbDataGuard(V *target, const V &value, const V &restore)
      : m_impl(std::make_unique<TemplGuardImpl<V>>(target, value, restore)) {}

  /// Restores the value the target holds now.
  template <class V>
  ZbDataGuard(V *target, const V &value)
      : m_impl(std::make_unique<TemplGuardImpl<V>>(target, value, V(*target))) {}

  ZbDataGuard(const ZbDataGuard &) = delete;
  ZbDataGuard &operator=(const ZbDataGuard &) = delete;
  virtual ~ZbDataGuard() = default;

private:
  std::unique_ptr<ZbGuardBase> m_impl;
};

#endif
