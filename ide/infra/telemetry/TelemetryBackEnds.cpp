#include "telemetry/TelemetryBackEnds.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {
std::atomic<int32_t> g_reachOutReady{1};

int32_t LeadingInteger(const char *text) {
  return text ? static_cast<int32_t>(std::strtol(text, nullptr, 10)) : 0;
}
} // namespace

ReachOutMessage &ProcessReachOutMessage() {
  static ReachOutMessage message{};
  return message;
}

void ReachOutHandler(void *, const char *first, const char *second, int32_t value,
                     const char *message) {
  g_reachOutReady = 0;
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

int32_t ReachOutReady() { return g_reachOutReady.load(); }
void ClearReachOutReady() { g_reachOutReady = 0; }

namespace Telemetry {
ITrackerImpl::~ITrackerImpl() = default;
ITrackerFactory::~ITrackerFactory() = default;
ITelemetryConfigSource::~ITelemetryConfigSource() = default;
} // namespace Telemetry
