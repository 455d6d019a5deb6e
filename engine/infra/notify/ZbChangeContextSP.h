//===- ZbChangeContextSP.h - Smart pointer to a change context --*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBCHANGECONTEXTSP_H
#define ZENGINE_INFRA_ZBCHANGECONTEXTSP_H

#include "infra/notify/ZbChangeContext.h"
#include "infra/ZbSmartPtr.h"

/// Default-constructible and copyable, so the GUI can pass it through queued
/// signals.
class ZbChangeContextSP : public ZbSmartPtr<ZbChangeContext> {
public:
  ZbChangeContextSP() = default;
  ZbChangeContextSP(ZbChangeContext *context) : ZbSmartPtr<ZbChangeContext>(context) {}
  ZbChangeContextSP(const ZbChangeContextSP &other) = default;

  using ZbSmartPtr<ZbChangeContext>::operator=;
  ZbChangeContextSP &operator=(const ZbChangeContextSP &other) {
    ZbSmartPtr<ZbChangeContext>::operator=(other);
    return *this;
  }

  /// The pointee, null when empty.
  ZbChangeContext *GetContext() const { return static_cast<ZbChangeContext *>(Get()); }
};

#endif
