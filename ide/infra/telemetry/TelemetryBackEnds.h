//===- TelemetryBackEnds.h - Where tracked events go ------------*- C++ -*-===//
//
// The tracker forwards events that pass its gates to one back end. The null
// back end, which records and sends nothing, is the one the program uses.
// The reach-out record is where an analytics service's message would be
// kept for the reach-out viewer; it lives for the whole run.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_TELEMETRY_TELEMETRYBACKENDS_H
#define ZEPH_IDE_TELEMETRY_TELEMETRYBACKENDS_H

#include "telemetry/TelemetryConfig.h"

#include <cstdint>
#include <memory>
#include <string>

/// Handed to the reach-out viewer as raw bytes: the layout is fixed.
struct ReachOutMessage {
  int32_t Width;
  int32_t Height;
  int32_t ThirdValue;
  char Text[1024]; ///< NUL-padded; empty means no message
};
static_assert(sizeof(ReachOutMessage) == 1036, "reach-out record is 1036 bytes");

/// The process-wide record (zero at start) and ready flag (1 at start).
ReachOutMessage &ProcessReachOutMessage();
/// A consistent copy for readers on other threads than the service's.
ReachOutMessage SnapshotReachOutMessage();
/// Stores a message arriving from a service: the two numbers are decimal
/// texts; a message longer than 1024 characters leaves the text unchanged.
void ReachOutHandler(void *user, const char *first, const char *second, int32_t value,
                     const char *message) noexcept;
int32_t ReachOutReady() noexcept;
void ClearReachOutReady();

namespace Telemetry {

class ITrackerImpl {
public:
  virtual ~ITrackerImpl();
  virtual bool Start() = 0;
  virtual bool Stop() = 0;
  virtual const ReachOutMessage *CurrentReachOutMessage() = 0;
  virtual void RequestReachOut() = 0;
  virtual void TrackEvent(const std::string &name, const std::string &action) = 0;
  virtual void TrackEventNumeric(const std::string &name, const std::string &action,
                                 double value) = 0;
  virtual void TrackEventText(const std::string &name, const std::string &action,
                              const std::string &text) = 0;
};

class NullTrackerImpl : public ITrackerImpl {
public:
  bool Start() override { return true; }
  bool Stop() override { return true; }
  const ReachOutMessage *CurrentReachOutMessage() override { return nullptr; }
  void RequestReachOut() override {}
  void TrackEvent(const std::string &, const std::string &) override {}
  void TrackEventNumeric(const std::string &, const std::string &, double) override {}
  void TrackEventText(const std::string &, const std::string &, const std::string &) override {}
};

class ITrackerFactory {
public:
  virtual ~ITrackerFactory();
  /// A new back end the caller owns.
  virtual ITrackerImpl *Create(const TelemetryConfig &config) = 0;
};

/// The factory the program uses: always the null back end.
class NullTrackerFactory : public ITrackerFactory {
public:
  ITrackerImpl *Create(const TelemetryConfig &) override { return new NullTrackerImpl; }
};

class ITelemetryConfigSource {
public:
  virtual ~ITelemetryConfigSource();
  virtual TelemetryConfig Load() = 0;
  virtual void Save(const TelemetryConfig &config) = 0;
};

} // namespace Telemetry

#endif
