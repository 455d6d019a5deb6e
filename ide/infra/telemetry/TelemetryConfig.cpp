#include "telemetry/TelemetryConfig.h"

#include <QDate>
#include <QString>

std::string RequestedDataToString(RequestedDataLevel level) {
  switch (level) {
  case RequestedDataLevel::None: return "none";
  case RequestedDataLevel::Minimal: return "minimal";
  case RequestedDataLevel::Reduced: return "reduced";
  case RequestedDataLevel::Full: return "full";
  }
  return std::string();
}

RequestedDataLevel RequestedDataFromString(const std::string &text) {
  const QString lower = QString::fromStdString(text).toLower();
  for (auto level : {RequestedDataLevel::None, RequestedDataLevel::Minimal,
                     RequestedDataLevel::Reduced, RequestedDataLevel::Full})
    if (lower == QString::fromStdString(RequestedDataToString(level)))
      return level;
  return RequestedDataLevel::None;
}

bool TelemetryConfig::operator==(const TelemetryConfig &other) const {
  return TelemetryOn == other.TelemetryOn && ProductName == other.ProductName &&
         RequestedData == other.RequestedData && OptIn == other.OptIn &&
         AskMeLaterStatus == other.AskMeLaterStatus && Options == other.Options &&
         DialogLastShown == other.DialogLastShown;
}

bool TelemetryConfig::AskLaterElapsed() const {
  if (DialogLastShown.empty())
    return true;
  const QDate shown = QDate::fromString(QString::fromStdString(DialogLastShown), Qt::TextDate);
  return shown.daysTo(QDate::currentDate()) >= 9;
}

bool ShouldShowTelemetryDialog(const TelemetryConfig &config) {
  return config.TelemetryOn && !(config.AskMeLaterStatus == 2 && config.OptIn != 0) &&
         config.AskLaterElapsed();
}
