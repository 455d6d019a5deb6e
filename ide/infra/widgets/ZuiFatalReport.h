//===- ZuiFatalReport.h - The fatal end of a batch step ---------*- C++ -*-===//
//
// The batch load-and-export client ends here when a step fails fatally:
// the error goes to standard error in batch runs (no window, or
// "-no_msg_box"), into a message box otherwise, and the process ends with
// exit code 2 (a refused or failed conversion or export).
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_WIDGETS_ZUIFATALREPORT_H
#define ZEPH_IDE_WIDGETS_ZUIFATALREPORT_H

#include <QString>

class ZbException;

/// Set by main: a GUI application object runs, and "-no_msg_box" was given.
void SetGuiApplicationRunning(bool running);
void SetNoMessageBoxes(bool noBoxes);
/// Whether fatal reports go to standard error instead of a message box.
bool FatalReportsGoToConsole();
/// The console form: the exception's own message and the text, each on a line.
QString FatalReportText(const ZbException &exception, const QString &text);

[[noreturn]] void ReportFatalExceptionAndExit(ZbException &exception, const QString &text);

#endif
