// Thread creation that tests can make fail. The test binary's own
// ZpThreadCreate takes precedence over the library's, to which it forwards
// while no failure is requested.
#include "infra_test_support.h"

#include "utilities/events/ZenEventLogger.h"

#include <zarvik/zthread.h>

#include <dlfcn.h>

namespace {
std::atomic<int> g_failCreation{0};
} // namespace

extern "C" Zerror ZpThreadCreate(ZpThreadHandle handle, void *record, ZpThreadEntry entry) {
  if (g_failCreation.load() > 0)
    return Z_MSG_FAIL;
  using Create = Zerror (*)(ZpThreadHandle, void *, ZpThreadEntry);
  static auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "ZpThreadCreate"));
  return real(handle, record, entry);
}

namespace zeph_test {

ThreadCreateFailure::ThreadCreateFailure() { g_failCreation.fetch_add(1); }
ThreadCreateFailure::~ThreadCreateFailure() { g_failCreation.fetch_sub(1); }

std::shared_ptr<CollectingConsumer> MakeConsumer(bool autoRequest) {
  auto consumer = std::make_shared<CollectingConsumer>();
  consumer->SetSelf(consumer, autoRequest);
  ZenEventLogger::Instance()->AddConsumer(consumer);
  return consumer;
}

} // namespace zeph_test
