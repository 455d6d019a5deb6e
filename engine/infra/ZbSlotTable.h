//===- ZbSlotTable.h - Indexed pointers read without a lock -----*- C++ -*-===//
//
// A growing array of pointers that any thread reads without a lock, for
// lookups on every interpreter step (a variable's instance or a loop's state
// by call index). Writers are serialised by their owner's lock. Slots are
// atomics, and a full block is replaced by a larger copy: superseded blocks
// live as long as the table, so that a reader that still holds one never
// reads freed memory.
//
//===----------------------------------------------------------------------===//

#ifndef ZENGINE_INFRA_ZBSLOTTABLE_H
#define ZENGINE_INFRA_ZBSLOTTABLE_H

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

template <class T> class ZbSlotTable {
public:
  ZbSlotTable() = default;
  ZbSlotTable(const ZbSlotTable &) = delete;
  ZbSlotTable &operator=(const ZbSlotTable &) = delete;

  /// The pointer at `index`; null past the end.
  T *Get(uint64_t index) const {
    if (index >= count.load(std::memory_order_acquire))
      return nullptr;
    return current.load(std::memory_order_acquire)
        ->cells[index]
        .load(std::memory_order_acquire);
  }
  uint64_t Size() const { return count.load(std::memory_order_acquire); }

  // Writers hold the owner's lock.
  /// Appends `value` as the new last slot.
  void Append(T *value) {
    uint64_t n = count.load(std::memory_order_relaxed);
    Block *block = current.load(std::memory_order_relaxed);
    if (!block || block->capacity <= n) {
      auto larger = std::make_unique<Block>(block ? block->capacity * 2 : 4);
      for (uint64_t i = 0; i < n; ++i)
        larger->cells[i].store(block->cells[i].load(std::memory_order_relaxed),
                               std::memory_order_relaxed);
      block = larger.get();
      blocks.push_back(std::move(larger));
      current.store(block, std::memory_order_release);
    }
    block->cells[n].store(value, std::memory_order_release);
    count.store(n + 1, std::memory_order_release);
  }
  /// Replaces the pointer of an existing slot.
  void Set(uint64_t index, T *value) {
    if (index < count.load(std::memory_order_relaxed))
      current.load(std::memory_order_relaxed)->cells[index].store(value, std::memory_order_release);
  }
  /// Forgets the last slot.
  void RemoveLast() {
    uint64_t n = count.load(std::memory_order_relaxed);
    if (n == 0)
      return;
    count.store(n - 1, std::memory_order_release);
    current.load(std::memory_order_relaxed)->cells[n - 1].store(nullptr, std::memory_order_release);
  }
  /// Forgets all cells.
  void Clear() {
    while (count.load(std::memory_order_relaxed) > 0)
      RemoveLast();
  }

private:
  struct Block {
    explicit Block(uint64_t capacity)
        : capacity(capacity), cells(new std::atomic<T *>[capacity]) {
      for (uint64_t i = 0; i < capacity; ++i)
        cells[i].store(nullptr, std::memory_order_relaxed);
    }
    uint64_t capacity;
    std::unique_ptr<std::atomic<T *>[]> cells;
  };

  std::atomic<uint64_t> count{0};
  std::atomic<Block *> current{nullptr};
  std::vector<std::unique_ptr<Block>> blocks; // every block made, the newest last
};

#endif
