//===- ZbList.cpp - Lists with checked positional access ------------------===//

#include "infra/ZbList.h"

#include "infra/ZbException.h"

void ZbListCheckIndex(uint64_t index, uint64_t size, const char *message) {
  if (index < size)
    return;
  // The index is shown signed, so that a -1 handed in reads as -1.
  throw ZbException(__FILE__, __LINE__, 20040, "%s idx=%ld size=%ld",
                    message ? message : "", static_cast<long>(index),
                    static_cast<long>(size));
}
