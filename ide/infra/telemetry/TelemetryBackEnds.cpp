#include "telemetry/TelemetryBackEnds.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {
std::atomic<int32_t> g_reachOutReady{1};

std::mutex &ReachOutMutex() {
  static std::mutex mutex;
  return mutex;
}

// Blanks, an optional sign, digits; anything after is ignored. A number out
// of range saturates instead of wrapping into a nonsense page size.
int32_t LeadingInteger(const char *text) {
  if (!text)
    return 0;
  errno = 0;
  const long long value = std::strtoll(text, nullptr, 10);
  if (value > INT32_MAX)
    return INT32_MAX;
  if (value < INT32_MIN)
    return INT32_MIN;
  return static_cast<int32_t>(value);
}
} // namespace

ReachOutMessage &ProcessReachOutMessage() {
  static ReachOutMessage message{};
  return message;
}

ReachOutMessage SnapshotReachOutMessage() {
  std::lock_guard<std::mutex> lock(ReachOutMutex());
  return ProcessReachOutMessage();
}

void ReachOutHandler(void *, const char *first, const char *second, int32_t value,
                     const char *message) noexcept {
  g_reachOutReady = 0;
  // The service calls from its own thread while the viewer may read.
  std::lock_guard<std::mutex> lock(ReachOutMutex());
  ReachOutMessage &record = ProcessReachOutMessage();
  record.Width = LeadingInteger(first);
  record.Height = LeadingInteger(second);
  record.ThirdValue = value;
  const size_t length = message ? std::strlen(message) : 0;
  if (length <= sizeof(record.Text)) {
    std::memset(record.Text, 0, sizeof(record.Text));
    if (length)
      std::memcpy(record.Text, message, length);
  }
}

int32_t ReachOutReady() noexcept { return g_reachOutReady.load(); }
void ClearReachOutReady() { g_reachOutReady = 0; }

namespace Telemetry {
ITrackerImpl::~ITrackerImpl() = default;
ITrackerFactory::~ITrackerFactory() = default;
ITelemetryConfigSource::~ITelemetryConfigSource() = default;
} // namespace Telemetry
