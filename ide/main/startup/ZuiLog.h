//===- ZuiLog.h - Start-up logging and Qt's own messages ---------*- C++ -*-===//
//
// A thin layer over spdlog: one logger for the start-up lines, and one file
// target "logfile.txt" in the log directory when the setting
// "EditorBugDiagSize" asks for it. Nothing here runs during static
// construction; the logger is made on first use.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_MAIN_ZUILOG_H
#define ZUI_MAIN_ZUILOG_H

#include <QString>
#include <QtGlobal>

/// Level of the start-up lines (the levels count up from 1, error, to 5,
/// debug).
constexpr int StartupLogLevel = 4;

/// Sets up the file target when the settings file at `settingsFile` holds
/// a positive "EditorBugDiagSize"; its absence means the registered default
/// 0, so that the log can be switched off. True when the file log is on.
bool ConfigureFileLogging(const QString &settingsFile, const QString &logDirectory);
/// One line through the start-up logger when its level admits `level`.
void LogStartupLine(int level, const QString &text);
/// Whether the start-up logger writes lines of `level`.
bool StartupLoggerAccepts(int level);
void FlushLogs();

/// Routes Qt's messages through QtMessageToEventLog, keeping the handler
/// that was installed before for chaining.
void InstallQtMessageHandler();
/// Drops Qt's known harmless messages; posts every other one to the
/// engine's event log and the log file, then chains.
void QtMessageToEventLog(QtMsgType type, const QMessageLogContext &context,
                         const QString &message);
/// Whether QtMessageToEventLog drops the message.
bool IsHarmlessQtMessage(const QString &message);

#endif
