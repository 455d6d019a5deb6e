//===- ZuiMessages.h - Reports of the start-up layer ---------------*- C++ -*-===//
//
// A report is a modal box when dialogs are allowed, else a line on the
// console: batch runs never wait on a dialog.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_MAIN_ZUIMESSAGES_H
#define ZUI_MAIN_ZUIMESSAGES_H

#include <QString>

enum class ZuiReportKind { Information, Warning, Error };

/// A box of that kind, or the text on standard output (information) or
/// standard error (warnings and errors).
void Report(ZuiReportKind kind, const QString &text);
/// Writes the text and a line end to standard output or standard error.
void PrintToConsole(const QString &text, bool toError);

#endif
