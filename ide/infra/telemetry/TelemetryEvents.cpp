#include "telemetry/TelemetryEvents.h"

#include "telemetry/TelemetryTracker.h"

#include <QJsonObject>

namespace {

const char *const ActionNames[] = {
    "OpenViaMenu", "OpenViaScript", "Show", "Hide", "Close", "Start", "Stop", "Activated",
    "Attached", "FindOperator", "FindIndex", "FindSearch", "FindPage", "Find", "LoadUrl",
    "Printed", "OK", "Enter", "Apply", "ShowSessionDataClick", "ExportSessionDataClick",
    "AddBookmark", "DeleteBookmark", "Load", "Unload", "GenerateCode", "Connect", "Project.CPP",
    "Project.C#", "Language.ASCII", "Language.C", "Language.CPP", "Language.VB", "Language.C#",
    "Language.VB6", "SaveCameraParameters", "SaveCameraPose", "Calibrate", "FeedbackButtonClicked",
    "FindReplace", "Settings", "DataCorruption"};
constexpr int ActionCount = sizeof(ActionNames) / sizeof(ActionNames[0]);

const char *const UrlTypeNames[] = {"Manual", "Pdf", "Op", "Acq", "IO", "Extern", "Proc", "Example"};

uint64_t CategoryMask(int category) { return uint64_t(1) << (category & 63); }

Telemetry::TelemetryTracker *Tracker() { return TelemetryTrackerInstance().Tracker(); }

} // namespace

std::string OptionName(int category) {
  switch (category) {
  case 0: return "Zephrel usage statistics";
  case 1: return "Zephrel Help usage statistics";
  case 2: return "ZARVIK Library statistics";
  default: return "Option::Undefined";
  }
}

const char *OptionDescription(int category) {
  switch (category) {
  case 0: return "Zephrel Settings, ZARVIK version, user flow, and tool usage.";
  case 1: return "User flow, visited pages, and used search terms.";
  case 2: return "Statistics about used modules, used operators and their classes.";
  default: return "";
  }
}

std::string TelemetryActionName(int action) {
  if (action < 0 || action >= ActionCount)
    return "Name::Undefined";
  return ActionNames[action];
}

std::string LoadUrlTypeName(int type) {
  if (type < 0 || type > 7)
    return "LoadUrlType::Undefined";
  return UrlTypeNames[type];
}

void TrackTelemetryEvent(int category, const std::string &name, Telemetry::Name action) {
  if (Telemetry::TelemetryTracker *tracker = Tracker())
    tracker->TrackEvent(CategoryMask(category), name, TelemetryActionName(action));
}

void TrackTelemetryEventDouble(int category, const std::string &name, Telemetry::Name action,
                               double value) {
  if (Telemetry::TelemetryTracker *tracker = Tracker())
    tracker->TrackEventNumeric(CategoryMask(category), name, TelemetryActionName(action), value);
}

void TrackTelemetryEventJson(int category, const std::string &name, Telemetry::Name action,
                             const QJsonDocument &payload) {
  Telemetry::TelemetryTracker *tracker = Tracker();
  if (!tracker)
    return;
  if (tracker->GetConfig().RequestedData == RequestedDataLevel::Reduced) {
    tracker->TrackEvent(CategoryMask(category), name, TelemetryActionName(action));
    return;
  }
  tracker->TrackEventText(CategoryMask(category), name, TelemetryActionName(action),
                          payload.toJson(QJsonDocument::Compact).toStdString());
}

bool TrackSearchTelemetry(QJsonDocument &payload, const QString &term) {
  if (term.isEmpty())
    return false;
  QJsonObject object;
  object.insert(QStringLiteral("SearchTerm"), term);
  object.insert(QStringLiteral("V"), 1);
  payload = QJsonDocument(object);
  return true;
}
