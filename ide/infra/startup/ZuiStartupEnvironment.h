//===- ZuiStartupEnvironment.h - Before the application exists --*- C++ -*-===//
//
// Run by main before the QApplication: Qt attributes, the help pages' URL
// schemes, the program's identity (which names the settings file) and the
// directories it writes to. When directories cannot be made the user is
// shown the list and the program stops.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_STARTUP_ZUISTARTUPENVIRONMENT_H
#define ZEPH_IDE_STARTUP_ZUISTARTUPENVIRONMENT_H

#include <QStringList>

#include <functional>

/// Makes the directories the program writes to; returns those it could not
/// make. Installed by the program actions; none by default.
using ZuiStartupDirectoryCreator = std::function<QStringList()>;
void SetStartupDirectoryCreator(ZuiStartupDirectoryCreator creator);

/// False after the user was told which directories could not be made: in a
/// message box when dialogs can be shown, on standard error otherwise.
bool PrepareStartupEnvironment(int &argc, char **argv, bool canShowDialogs = true);
/// High-DPI rounding passes through; a QT_OPENGL choice is logged.
void ChooseOpenGlMode();
/// The message listing the paths that could not be made.
QString StartupDirectoriesMessage(const QStringList &paths);
/// Whether the web engine must run without its sandbox: only as root
/// (where it cannot start otherwise) or when the user asked for it.
bool NeedsWebEngineSandboxOff();

#endif
