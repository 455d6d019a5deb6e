//===- ZbChangeContext.h - What changed, as told to subscribers -*- C++ -*-===//
//
// A change context carries a type code, a value whose meaning the type code
// gives, and the publisher that delivered it. Contexts are reference counted
// so one object can reach many subscribers and be kept by some of them.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBCHANGECONTEXT_H
#define ZENGINE_INFRA_ZBCHANGECONTEXT_H

#include "infra/ZbShared.h"

#include <atomic>
#include <cstdint>

class ZbPublisher;

class ZbChangeContext : public ZbShared {
public:
  /// Type codes of the base layer; codes above 0 belong to the publishers.
  enum : int32_t {
    PublisherDies = -100,
    Unspecified = -99,
    New = -98,
    Delete = -97,
    Change = -96,
    Load = -95,
    Save = -94,
    Insert = -91,
    Append = -90,
    Remove = -89,
    Clear = -88,
    Undefined = -1,
  };

  explicit ZbChangeContext(int32_t type, int64_t value = 0)
      : m_type(type), m_value(value) {}
  ~ZbChangeContext() override = default;

  /// Name of the type code; "user defined" for codes without one.
  virtual const char *GetKindName() const;

  int32_t GetType() const { return m_type; }
  int64_t GetValue() const { return m_value; }
  ZbPublisher *GetSender() const { return m_sender.load(std::memory_order_relaxed); }
  /// Set by each delivery; the last one wins.
  void SetSender(ZbPublisher *sender) { m_sender.store(sender, std::memory_order_relaxed); }

  static const char *KindName(int32_t type);

private:
  int32_t m_type;
  int64_t m_value;
  // One context may be delivered by two threads at once.
  std::atomic<ZbPublisher *> m_sender{nullptr};
};

#endif
