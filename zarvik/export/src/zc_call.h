// Helpers of the generated operator wrappers.
#ifndef ZARVIKC_ZC_CALL_H
#define ZARVIKC_ZC_CALL_H

#include "ZarvikC.h"
#include "core/operator_registry.h"

namespace zarvikc {

/// A tuple that releases what it holds.
struct Tuple {
  Ztuple t = ZTUPLE_INITIALIZER;
  Tuple() = default;
  Tuple(const Tuple &) = delete;
  Tuple &operator=(const Tuple &) = delete;
  ~Tuple() { zc_clear(&t); }
};

}  // namespace zarvikc

#endif
