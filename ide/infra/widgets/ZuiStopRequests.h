//===- ZuiStopRequests.h - Actions that need a stopped program --*- C++ -*-===//
//
// The external procedure manager must not have its paths changed or its
// procedures reloaded while a program runs. Actions that would do so either
// refuse and offer to stop the program, or ask the program to stop and
// apply their change once it has stopped (never while procedure bodies may
// still be in use by a running frame).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUISTOPREQUESTS_H
#define ZEPH_IDE_WIDGETS_ZUISTOPREQUESTS_H

#include <QStringList>

#include <list>
#include <string>

class QWidget;
class ZuiSettingsAccess;

/// True when a program runs: the caller does not carry out its action.
bool AskStopRunningProgram(QWidget *parent);
/// Hands "ExternProcDirs" and "ExternProcStdDirsActive" to the manager.
void ApplyExternProcPathSettings(ZuiSettingsAccess &settings, bool withWaitCursor);
void SetExternProcPaths(const std::list<std::string> &userPaths,
                        const std::list<std::string> &stdDirs, bool withWaitCursor);
void ReloadExternalProcedures();

/// Whether a path entry names a procedure file rather than a directory
/// (by its extension, case-sensitively).
bool IsProcedureFileEntry(const QString &entry);
/// The standard directories with their "- " (inactive) marks set or removed.
std::list<std::string> MarkStdDirs(std::list<std::string> dirs, bool active);

#endif
