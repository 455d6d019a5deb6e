//===- ZuiProgramTelemetry.h - Which modules a user's program uses -*- C++ -*-===//
//
// The usage statistics learn the modules that the user's own programs use
// when a program is loaded or unloaded. The installation's own programs and
// the examples are never reported; the gate of the statistics decides
// whether anything goes at all.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUIPROGRAMTELEMETRY_H
#define ZEPH_IDE_CLIENT_ZUIPROGRAMTELEMETRY_H

#include "telemetry/TelemetryEvents.h"

#include <QJsonDocument>

class ZenProgram;

/// "ProgramName" (the file's name), "UsedModules" and "V"; empty when the
/// program uses no module.
QJsonDocument MakeProgramTelemetryPayload(ZenProgram *program);
/// Reports the payload as a "Program" event of the library statistics
/// (category 2) with `action`, unless the program's file lies below the
/// library's installation or example directory; never fails.
void TrackProgramTelemetry(ZenProgram *program, Telemetry::Name action);

#endif
