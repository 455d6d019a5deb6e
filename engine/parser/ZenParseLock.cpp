//===- ZenParseLock.cpp - One parse at a time in the process --------------===//

#include "parser/ZenParseLock.h"

std::mutex &ZenParseLock() {
  // Created once even when several threads arrive at the same time.
  static std::mutex lock;
  return lock;
}
