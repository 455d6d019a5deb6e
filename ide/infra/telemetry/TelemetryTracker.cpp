#include "telemetry/TelemetryTracker.h"

#include <QReadWriteLock>
#include <QTime>

#include <deque>
#include <sstream>

namespace Telemetry {

class TelemetryTrackerPrivate {
public:
  std::unique_ptr<ITrackerFactory> factory;
  std::unique_ptr<ITelemetryConfigSource> configSource;
  TelemetryConfig current;
  TelemetryConfig lastApplied;
  std::shared_ptr<ITrackerImpl> implementation;
  std::deque<std::string> sessionLog;
  mutable QReadWriteLock lock{QReadWriteLock::NonRecursive};

  bool ShouldTrack(uint64_t categoryMask) const {
    return implementation && (categoryMask & current.Options) != 0 && current.OptIn == 1 &&
           (current.RequestedData == RequestedDataLevel::Reduced ||
            current.RequestedData == RequestedDataLevel::Full);
  }

  static bool ShouldCreateTrackerImpl(const TelemetryConfig &config) {
    return config.TelemetryOn && config.RequestedData != RequestedDataLevel::None &&
           config.AskMeLaterStatus != 0 && !config.ProductName.empty();
  }

  void UpdateTrackerImpl() {
    if (current == lastApplied)
      return;
    implementation.reset();
    if (ShouldCreateTrackerImpl(current)) {
      try {
        std::shared_ptr<ITrackerImpl> created(factory->Create(current));
        if (created) {
          created->Start();
          implementation = std::move(created);
        }
      } catch (...) {
        // Tracking stays off until the next configuration change.
      }
    }
    lastApplied = current;
  }

  void Log(const std::string &name, const std::string &action, const std::string &value) {
    if (sessionLog.size() == TelemetryTracker::SessionLogCapacity)
      sessionLog.pop_front();
    sessionLog.push_back(QTime::currentTime().toString("hh:mm:ss").toStdString() + "|[" + name +
                         "]|" + action + "|" + value);
  }
};

TelemetryTracker::TelemetryTracker(std::unique_ptr<ITrackerFactory> factory,
                                   std::unique_ptr<ITelemetryConfigSource> configSource)
    : d(std::make_unique<TelemetryTrackerPrivate>()) {
  d->factory = std::move(factory);
  d->configSource = std::move(configSource);
  d->current = d->configSource->Load();
  d->UpdateTrackerImpl();
}

TelemetryTracker::~TelemetryTracker() = default;

TelemetryConfig TelemetryTracker::GetConfig() const {
  QReadLocker lock(&d->lock);
  return d->current;
}

void TelemetryTracker::ChangeConfig(TelemetryConfig config) {
  {
    QWriteLocker lock(&d->lock);
    if (config == d->current)
      return;
    d->current = config;
    d->configSource->Save(config);
    d->UpdateTrackerImpl();
  }
  emit ConfigurationChanged(config);
}

void TelemetryTracker::TrackEvent(uint64_t categoryMask, const std::string &name,
                                  const std::string &action) {
  QWriteLocker lock(&d->lock);
  if (!d->ShouldTrack(categoryMask))
    return;
  d->Log(name, action, std::string());
  d->implementation->TrackEvent(name, action);
}

void TelemetryTracker::TrackEventNumeric(uint64_t categoryMask, const std::string &name,
                                         const std::string &action, double value) {
  QWriteLocker lock(&d->lock);
  if (!d->ShouldTrack(categoryMask))
    return;
  std::ostringstream number;
  number << value;
  d->Log(name, action, number.str());
  d->implementation->TrackEventNumeric(name, action, value);
}

void TelemetryTracker::TrackEventText(uint64_t categoryMask, const std::string &name,
                                      const std::string &action, const std::string &text) {
  QWriteLocker lock(&d->lock);
  if (!d->ShouldTrack(categoryMask))
    return;
  d->Log(name, action, text);
  d->implementation->TrackEventText(name, action, text);
}

std::string TelemetryTracker::GetSessionData() const {
  QReadLocker lock(&d->lock);
  std::string data;
  for (const std::string &entry : d->sessionLog)
    data += entry + "\n";
  return data;
}

const ReachOutMessage *TelemetryTracker::CurrentReachOutMessage() {
  QWriteLocker lock(&d->lock);
  if (d->current.OptIn == 1 && d->implementation)
    return d->implementation->CurrentReachOutMessage();
  return nullptr;
}

void TelemetryTracker::RequestReachOut() {
  QWriteLocker lock(&d->lock);
  if (d->current.OptIn == 1 && d->implementation)
    d->implementation->RequestReachOut();
}

} // namespace Telemetry

TelemetryInstances::~TelemetryInstances() {
  m_windowSessionMap.reset();
  m_mediator.reset();
  m_releaseInformation.reset();
  m_tracker.reset();
}

TelemetryInstances &TelemetryTrackerInstance() {
  static TelemetryInstances instances;
  return instances;
}
