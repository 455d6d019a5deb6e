// Usage statistics for tests: the program's own null back end (nothing goes
// anywhere) behind a configuration in which the user agreed to everything,
// so that the session log shows every event that passed the gate.
#ifndef ZEPH_TESTS_IDE_TELEMETRY_AGREED_TRACKER_H
#define ZEPH_TESTS_IDE_TELEMETRY_AGREED_TRACKER_H

#include "telemetry/TelemetryTracker.h"

#include <memory>

namespace telemetry_test {

/// The configuration of a user who agreed to full usage statistics.
inline TelemetryConfig Agreed() {
  TelemetryConfig config;
  config.ProductName = "Zephrel";
  config.RequestedData = RequestedDataLevel::Full;
  config.OptIn = 1;
  config.AskMeLaterStatus = 2;
  config.Options = 7;
  return config;
}

class AgreedSource : public Telemetry::ITelemetryConfigSource {
public:
  TelemetryConfig Load() override { return Agreed(); }
  void Save(const TelemetryConfig &) override {}
};

/// Installs a null tracker for the scope; `Log` reads its session log.
class ScopedAgreedTracker {
public:
  ScopedAgreedTracker()
      : tracker(new Telemetry::TelemetryTracker(std::make_unique<Telemetry::NullTrackerFactory>(),
                                                std::make_unique<AgreedSource>())) {
    TelemetryTrackerInstance().SetTracker(tracker);
  }
  ~ScopedAgreedTracker() { TelemetryTrackerInstance().SetTracker(nullptr); }
  ScopedAgreedTracker(const ScopedAgreedTracker &) = delete;
  ScopedAgreedTracker &operator=(const ScopedAgreedTracker &) = delete;
  std::string Log() const { return tracker->GetSessionData(); }

private:
  Telemetry::TelemetryTracker *tracker;
};

} // namespace telemetry_test

#endif
