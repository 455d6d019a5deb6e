// The IDE's stop hooks: one process-wide flag that long-running operators
// poll between units of work.
#include <zarvik/zstop.h>

#include <atomic>

namespace {
std::atomic<int> g_stop_code{0};
}

extern "C" {

void ZephStop(int code, int /*flag*/) {
  // A hard stop (21) also cancels drawing operators; it is never weakened
  // by a later soft stop until released.
  int current = g_stop_code.load(std::memory_order_relaxed);
  while (code > current &&
         !g_stop_code.compare_exchange_weak(current, code, std::memory_order_release)) {
  }
}

void ZephReleaseStop(void) { g_stop_code.store(0, std::memory_order_release); }

int ZStopRequested(void) { return g_stop_code.load(std::memory_order_acquire); }

}  // extern "C"
