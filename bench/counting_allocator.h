// Counts every heap allocation of the process through operator new. Include
// it in exactly one file of a benchmark executable; read AllocationCount()
// before and after the code under test.
#ifndef ZEPH_BENCH_COUNTING_ALLOCATOR_H
#define ZEPH_BENCH_COUNTING_ALLOCATOR_H

// The counting operator new below pairs malloc with free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<int64_t> g_allocations{0};
inline int64_t AllocationCount() { return g_allocations.load(); }
} // namespace bench

void *operator new(std::size_t size) {
  bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void *memory = std::malloc(size ? size : 1))
    return memory;
  throw std::bad_alloc();
}
void *operator new[](std::size_t size) { return operator new(size); }
void operator delete(void *memory) noexcept { std::free(memory); }
void operator delete(void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void *memory) noexcept { std::free(memory); }
void operator delete[](void *memory, std::size_t) noexcept { std::free(memory); }

#endif
