//===- SdkTelemetryTracker.h - Tracker back end over an analytics SDK -*- C++ -*-===//
//
// One object is one SDK instance configured for one analytics product. It is
// created configured but not started; the facade starts it at once. A failing
// SDK step throws std::invalid_argument with a text naming the step and the
// result; nothing is logged or shown.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_TELEMETRY_SDKTELEMETRYTRACKER_H
#define ZEPH_IDE_TELEMETRY_SDKTELEMETRYTRACKER_H

#include "telemetry/AnalyticsSdk.h"
#include "telemetry/TelemetryBackEnds.h"

#include <cstdint>
#include <string>

struct SdkProductConfig {
  std::string ConfigDirectory; ///< UTF-8; where the SDK keeps its own files
  std::string ProductId;       ///< 10 decimal digits
  std::string ApplicationName;
  std::string ServerUrl;
  std::string AesKey; ///< 32 hexadecimal digits
  int32_t Protocol = 0;
  bool MultiSessionEnabled = false;
  bool ReachOutOnAutoSync = false;
  std::string Language; ///< such as "en_US"
  std::string ProductVersion;
  std::string Platform;
};

/// "NAME(code)" for a known SDK result, the bare number otherwise.
std::string SdkResultText(int32_t code);
/// "<step>() has failed. <result text>\n"
std::string SdkFailureMessage(const std::string &step, int32_t code);

class SdkTelemetryTracker : public Telemetry::ITrackerImpl {
public:
  SdkTelemetryTracker(const SdkProductConfig &config, const std::string &editionText, bool optOut,
                      Telemetry::IAnalyticsSdk &sdk = Telemetry::LocalAnalyticsSdk::Instance());
  ~SdkTelemetryTracker() override;
  SdkTelemetryTracker(const SdkTelemetryTracker &) = delete;
  SdkTelemetryTracker &operator=(const SdkTelemetryTracker &) = delete;

  bool Start() override;
  bool Stop() override;
  const ReachOutMessage *CurrentReachOutMessage() override;
  void RequestReachOut() override;
  void TrackEvent(const std::string &name, const std::string &action) override;
  void TrackEventNumeric(const std::string &name, const std::string &action,
                         double value) override;
  void TrackEventText(const std::string &name, const std::string &action,
                      const std::string &text) override;

private:
  void Release() noexcept;

  Telemetry::IAnalyticsSdk &sdk;
  Telemetry::IAnalyticsSdk::Handle instance = nullptr;
};

#endif
