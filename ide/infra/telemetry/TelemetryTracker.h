//===- TelemetryTracker.h - The gate for usage statistics -------*- C++ -*-===//
//
// Holds the telemetry configuration, decides for every event whether it may
// be reported, keeps a session log of what it passed on (so the user can
// see it), and rebuilds the back end whenever the configuration changes.
// Any thread may report; one read-write lock guards everything.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_TELEMETRY_TELEMETRYTRACKER_H
#define ZEPH_IDE_TELEMETRY_TELEMETRYTRACKER_H

#include "telemetry/TelemetryBackEnds.h"
#include "telemetry/TelemetryConfig.h"

#include <QObject>

#include <memory>

namespace Telemetry {

class TelemetryTrackerPrivate;

class TelemetryTracker : public QObject {
  Q_OBJECT
public:
  TelemetryTracker(std::unique_ptr<ITrackerFactory> factory,
                   std::unique_ptr<ITelemetryConfigSource> configSource);
  ~TelemetryTracker() override;

  TelemetryConfig GetConfig() const;
  void TrackEvent(uint64_t categoryMask, const std::string &name, const std::string &action);
  void TrackEventNumeric(uint64_t categoryMask, const std::string &name, const std::string &action,
                         double value);
  void TrackEventText(uint64_t categoryMask, const std::string &name, const std::string &action,
                      const std::string &text);
  /// Every logged event, oldest first, one line each.
  std::string GetSessionData() const;
  /// The back end's record (read it at once), or null.
  const ReachOutMessage *CurrentReachOutMessage();
  void RequestReachOut();

  static constexpr size_t SessionLogCapacity = 5000;

signals:
  void ConfigurationChanged(TelemetryConfig config);

public slots:
  void ChangeConfig(TelemetryConfig config);

private:
  std::unique_ptr<TelemetryTrackerPrivate> d;
};

} // namespace Telemetry

/// The process-wide owner of the tracker and its companions; empty until
/// the start-up fills it, and every reporting function does nothing then.
class TelemetryInstances {
public:
  ~TelemetryInstances();
  Telemetry::TelemetryTracker *Tracker() const { return m_tracker.get(); }
  QObject *ReleaseInformation() const { return m_releaseInformation.get(); }
  QObject *WindowSessionMap() const { return m_windowSessionMap.get(); }
  void SetTracker(Telemetry::TelemetryTracker *tracker) { m_tracker.reset(tracker); }
  void SetReleaseInformation(QObject *repository) { m_releaseInformation.reset(repository); }
  void SetReleaseInfoMediator(QObject *mediator) { m_mediator.reset(mediator); }
  void SetWindowSessionMap(QObject *map) { m_windowSessionMap.reset(map); }

private:
  // Destroyed in reverse order: the window session map first, the tracker last.
  std::unique_ptr<Telemetry::TelemetryTracker> m_tracker;
  std::unique_ptr<QObject> m_releaseInformation;
  std::unique_ptr<QObject> m_mediator;
  std::unique_ptr<QObject> m_windowSessionMap;
};

TelemetryInstances &TelemetryTrackerInstance();

#endif
