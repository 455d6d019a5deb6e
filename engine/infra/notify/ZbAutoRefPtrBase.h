//===- ZbAutoRefPtrBase.h - Subscriber part of auto-resetting pointers -*- C++ -*-===//

#ifndef ZENGINE_INFRA_ZBAUTOREFPTRBASE_H
#define ZENGINE_INFRA_ZBAUTOREFPTRBASE_H

#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"

#include <type_traits>

/// Throws ZbException 20019 "empty auto ref pointer".
[[noreturn]] void ZbThrowEmptyAutoRefPtr();

/// The publisher of an auto-resetting pointer's target: the target itself
/// when it is a publisher, else what its `GetPublisher()` gives (a pointer or
/// a reference). A class that names it otherwise specialises this.
template <class T> ZbPublisher *ZbPublisherOf(T *target) {
  if constexpr (std::is_base_of_v<ZbPublisher, T>) {
    return target;
  } else if constexpr (std::is_pointer_v<decltype(target->GetPublisher())>) {
    return target->GetPublisher();
  } else {
    return &target->GetPublisher();
  }
}

class ZbAutoRefPtrBase : public ZbSubscriber {
public:
  ZbAutoRefPtrBase() = default;
};

#endif
