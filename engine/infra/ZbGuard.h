#ifndef ZENGINE_INFRA_ZBGUARD_H
#define ZENGINE_INFRA_ZBGUARD_H

#include "infra/ZbGuardTmpl.h"
#include "infra/ZbGuardTmplMethods.h"

#include <memory>

/// Scope guard on the stack owning the implementation that does the work.
/// When the first action throws, no implementation is kept and the
/// counterpart does not run.
class ZbGuard {
public:
  /// Calls `enter` on the object now and `leave` at the end of the scope.
  template <class T>
  ZbGuard(T *object, void (T::*enter)(), void (T::*leave)())
      : m_impl(std::make_unique<ZbGuardTmplMethods<T>>(object, enter, leave)) {}

  /// Opens the object (a file reader, writer or exporter) now and closes it
  /// at the end of the scope.
  template <class T>
  explicit ZbGuard(T *object)
      : m_impl(std::make_unique<ZbGuardTmpl<T>>(object)) {}

  ZbGuard(const ZbGuard &) = delete;
  ZbGuard &operator=(const ZbGuard &) = delete;
  virtual ~ZbGuard() = default;

private:
  std::unique_ptr<ZbGuardBase> m_impl;
};

#endif
