//===- TelemetryEvents.h - Reporting usage events and their vocabulary -*- C++ -*-===//
//
// Every part of the environment that reports usage goes through these free
// functions: they find the process-wide tracker, turn the category into a
// bit mask and the action into its text, and do nothing without a tracker.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_TELEMETRY_TELEMETRYEVENTS_H
#define ZEPH_IDE_TELEMETRY_TELEMETRYEVENTS_H

#include <QJsonDocument>
#include <QString>

#include <string>

namespace Telemetry {

/// The category of an event.
enum Option { ZephrelUsage = 0, HelpUsage = 1, LibraryUsage = 2 };

/// The action of an event.
enum Name {
  OpenViaMenu = 0, OpenViaScript, Show, Hide, Close, Start, Stop, Activated, Attached,
  FindOperator, FindIndex, FindSearch, FindPage, Find, LoadUrl, Printed, OK, Enter, Apply,
  ShowSessionDataClick, ExportSessionDataClick, AddBookmark, DeleteBookmark, Load, Unload,
  GenerateCode, Connect, ProjectCPP, ProjectCSharp, LanguageASCII, LanguageC, LanguageCPP,
  LanguageVB, LanguageCSharp, LanguageVB6, SaveCameraParameters, SaveCameraPose, Calibrate,
  FeedbackButtonClicked, FindReplace, Settings, DataCorruption,
};

/// The kind of a loaded help page.
enum LoadUrlType { Manual = 0, Pdf, Op, Acq, IO, Extern, Proc, Example };

} // namespace Telemetry

std::string OptionName(int category);
const char *OptionDescription(int category);
std::string TelemetryActionName(int action);
std::string LoadUrlTypeName(int type);

void TrackTelemetryEvent(int category, const std::string &name, Telemetry::Name action);
void TrackTelemetryEventDouble(int category, const std::string &name, Telemetry::Name action,
                               double value);
/// With a reduced data level the payload is dropped and the plain event goes.
void TrackTelemetryEventJson(int category, const std::string &name, Telemetry::Name action,
                             const QJsonDocument &payload);
/// The search payload; false without a term.
bool TrackSearchTelemetry(QJsonDocument &payload, const QString &term);

#endif
