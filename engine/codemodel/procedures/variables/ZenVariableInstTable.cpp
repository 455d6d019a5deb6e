//===- ZenVariableInstTable.cpp - Lock-free lookup of instances -----------===//

#include "codemodel/procedures/variables/ZenVariableInstTable.h"

void ZenVariableInstTable::Append(ZenVariableInst *inst) {
  uint64_t n = count.load(std::memory_order_relaxed);
  Block *block = current.load(std::memory_order_relaxed);
  if (!block || block->capacity <= n) {
    auto larger = std::make_unique<Block>(block ? block->capacity * 2 : 4);
    for (uint64_t i = 0; i < n; ++i)
      larger->slots[i].store(block->slots[i].load(std::memory_order_relaxed),
                             std::memory_order_relaxed);
    block = larger.get();
    blocks.push_back(std::move(larger));
    current.store(block, std::memory_order_release);
  }
  block->slots[n].store(inst, std::memory_order_release);
  count.store(n + 1, std::memory_order_release);
}

void ZenVariableInstTable::RemoveLast() {
  uint64_t n = count.load(std::memory_order_relaxed);
  if (n == 0)
    return;
  count.store(n - 1, std::memory_order_release);
  current.load(std::memory_order_relaxed)->slots[n - 1].store(nullptr, std::memory_order_release);
}

void ZenVariableInstTable::Clear() {
  uint64_t n = count.load(std::memory_order_relaxed);
  count.store(0, std::memory_order_release);
  if (Block *block = current.load(std::memory_order_relaxed))
    for (uint64_t i = 0; i < n; ++i)
      block->slots[i].store(nullptr, std::memory_order_release);
}
