//===- ZenLineOutputSlots.h - Output arrays of one operator call -*- C++ -*-===//
//
// One object key per output iconic parameter and one tuple record per
// output control parameter, all marked "not produced" before the call.
// Whatever the line did not take over is released when the slots go, also
// when an exception ends the step.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_ZENLINEOUTPUTSLOTS_H
#define ZENGINE_CODEMODEL_ZENLINEOUTPUTSLOTS_H

#include "utilities/ZenZobject.h"

#include <zarvik/ztuple.h>
#include <zarvik/ztypes.h>

#include <cstdint>
#include <memory>

class ZenLineOutputSlots {
public:
  ZenLineOutputSlots(uint64_t keys, uint64_t tuples)
      : m_keyCount(keys), m_tupleCount(tuples),
        m_keys(keys ? new Zobject[keys] : nullptr),
        m_tuples(tuples ? new Zctuple[tuples] : nullptr) {
    for (uint64_t i = 0; i < m_keyCount; ++i)
      m_keys[i] = Z_KEY_NOT_PRODUCED;
    for (uint64_t i = 0; i < m_tupleCount; ++i)
      m_tuples[i].capacity = Z_CAPACITY_NOT_PRODUCED;
  }
  ~ZenLineOutputSlots() {
    for (uint64_t i = 0; i < m_keyCount; ++i)
      if (m_keys[i] != Z_KEY_NOT_PRODUCED) {
        ZenZobject owner;
        owner.Attach(m_keys[i]);
      }
    for (uint64_t i = 0; i < m_tupleCount; ++i)
      if (m_tuples[i].capacity != Z_CAPACITY_NOT_PRODUCED)
        F_destroy_tuple(&m_tuples[i]);
  }
  ZenLineOutputSlots(const ZenLineOutputSlots &) = delete;
  ZenLineOutputSlots &operator=(const ZenLineOutputSlots &) = delete;

  Zobject *Keys() { return m_keys.get(); }
  Zctuple *Tuples() { return m_tuples.get(); }

private:
  uint64_t m_keyCount;
  uint64_t m_tupleCount;
  std::unique_ptr<Zobject[]> m_keys;
  std::unique_ptr<Zctuple[]> m_tuples;
};

#endif
