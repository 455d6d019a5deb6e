//===- ZuiStartupSteps.h - Steps of the start-up sequence ----------*- C++ -*-===//

#ifndef ZUI_MAIN_ZUISTARTUPSTEPS_H
#define ZUI_MAIN_ZUISTARTUPSTEPS_H

#include <QString>
#include <QStringList>

struct ZuiArguments;

/// The batch decision (a batch option, or no display), then the process
/// environment with the directories the program writes to. False (after
/// telling which paths) when a directory cannot be made.
bool PrepareProcessStartup(int &argc, char **argv);
/// The settings registry with its fatal-error report, the program-wide
/// settings, the settings file (or the one of -use_preferences), reset and
/// import of a preferences file.
void InitSettingsAtStartup(const ZuiArguments &args, const QString &settingsFile);
/// A stored installation identifier that is not a UUID is replaced.
void EnsureInstallationId();
/// The engine with its main program, the procedure paths (settings and
/// -external_proc_path:) and the stored program-wide settings.
void ApplyStartupSettings(const QString &externalProcPaths);
/// The registry's fatal-error callback: reports and ends the process.
[[noreturn]] void SettingsTreeErrorCallback(const QString &message);

#endif
