#ifndef ZENGINE_INFRA_INCRDECRINTGUARD_H
#define ZENGINE_INFRA_INCRDECRINTGUARD_H

#include <cstdint>

/// Raises a counter for the length of a scope. Not atomic: for counters
/// used by one thread only.
class IncrDecrIntGuard {
public:
  explicit IncrDecrIntGuard(int32_t *counter) : m_counter(counter) { ++*m_counter; }
  IncrDecrIntGuard(const IncrDecrIntGuard &) = delete;
  IncrDecrIntGuard &operator=(const IncrDecrIntGuard &) = delete;
  virtual ~IncrDecrIntGuard() { --*m_counter; }

private:
  int32_t *m_counter;
};

#endif
