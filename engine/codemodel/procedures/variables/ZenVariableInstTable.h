//===- ZenVariableInstTable.h - Lock-free lookup of instances ---*- C++ -*-===//
//
// Every expression that reads a variable looks its instance up by call
// index; this table answers without a lock. Writers (adding or removing
// the last instance) are serialised by the variable's own lock. Slots
// are atomics, and a full table is replaced by a larger copy: superseded
// tables stay alive with the table so that a reader that still holds one
// never reads freed memory.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_CODEMODEL_PROCEDURES_VARIABLES_ZENVARIABLEINSTTABLE_H
#define ZENGINE_CODEMODEL_PROCEDURES_VARIABLES_ZENVARIABLEINSTTABLE_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class ZenVariableInst;

class ZenVariableInstTable {
public:
  ZenVariableInstTable() = default;
  ZenVariableInstTable(const ZenVariableInstTable &) = delete;
  ZenVariableInstTable &operator=(const ZenVariableInstTable &) = delete;

  /// The instance at `index`, or null past the end.
  ZenVariableInst *Get(uint64_t index) const {
    if (index >= count.load(std::memory_order_acquire))
      return nullptr;
    return current.load(std::memory_order_acquire)
        ->slots[index]
        .load(std::memory_order_acquire);
  }

  // Writers hold the owner's lock.
  /// Stores `inst` as the new last instance.
  void Append(ZenVariableInst *inst);
  /// Forgets the last instance.
  void RemoveLast();
  /// Forgets all instances.
  void Clear();

private:
  struct Block {
    explicit Block(uint64_t capacity)
        : capacity(capacity), slots(new std::atomic<ZenVariableInst *>[capacity]) {
      for (uint64_t i = 0; i < capacity; ++i)
        slots[i].store(nullptr, std::memory_order_relaxed);
    }
    uint64_t capacity;
    std::unique_ptr<std::atomic<ZenVariableInst *>[]> slots;
  };

  std::atomic<uint64_t> count{0};
  std::atomic<Block *> current{nullptr};
  std::vector<std::unique_ptr<Block>> blocks; // every block made, the newest last
};

#endif
