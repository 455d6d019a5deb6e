//===- TelemetryConfig.h - What usage statistics may report -----*- C++ -*-===//

#ifndef ZEPH_IDE_TELEMETRY_TELEMETRYCONFIG_H
#define ZEPH_IDE_TELEMETRY_TELEMETRYCONFIG_H

#include <QMetaType>

#include <cstdint>
#include <string>

/// The data level the release information requests.
enum class RequestedDataLevel : int32_t { None = 0, Minimal = 1, Reduced = 2, Full = 3 };

/// "none", "minimal", "reduced", "full"; empty for other values.
std::string RequestedDataToString(RequestedDataLevel level);
/// Case-insensitive; any other text is None.
RequestedDataLevel RequestedDataFromString(const std::string &text);

struct TelemetryConfig {
  bool TelemetryOn = true;
  std::string ProductName;
  RequestedDataLevel RequestedData = RequestedDataLevel::None;
  int32_t OptIn = 0;            ///< 0 undecided, 1 agreed, 2 declined
  int32_t AskMeLaterStatus = 0; ///< 0 never answered, 1 ask later, 2 decided
  uint64_t Options = 0;         ///< bit n allows category n
  std::string DialogLastShown;  ///< Qt text date of the last "ask me later"

  bool operator==(const TelemetryConfig &other) const;
  bool operator!=(const TelemetryConfig &other) const { return !(*this == other); }
  /// At least 9 days since DialogLastShown, or never shown.
  bool AskLaterElapsed() const;
};

/// Whether the main window opens the consent dialog at start-up.
bool ShouldShowTelemetryDialog(const TelemetryConfig &config);

Q_DECLARE_METATYPE(TelemetryConfig)

#endif
