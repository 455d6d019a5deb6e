//===- ZuiHelpFilesCheck.h - The help-file check of start-up --------*- C++ -*-===//

#ifndef ZUI_MAIN_ZUIHELPFILESCHECK_H
#define ZUI_MAIN_ZUIHELPFILESCHECK_H

#include <QString>

/// Asks whether to go on without the library's help files; true: continue.
/// Replaceable so that no test waits for a person.
using ZuiHelpFilesQuestion = bool (*)(const QString &text, const QString &caption);
void SetHelpFilesQuestion(ZuiHelpFilesQuestion question);

/// The engine's message translator, the help language (for the library's
/// operator information, the help service and new documentation), the
/// engine itself, and with `gui` the question when the help files are
/// missing. A run that cannot show dialogs writes the warning and goes on.
void CheckHelpFiles(bool gui);

/// The warning about missing help files, translated.
QString MissingHelpFilesText();

#endif
