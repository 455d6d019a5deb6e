//===- ZuiTranslations.h - The user interface's translations -------*- C++ -*-===//

#ifndef ZUI_MAIN_ZUITRANSLATIONS_H
#define ZUI_MAIN_ZUITRANSLATIONS_H

#include <QString>
#include <QTranslator>

#include <string>

/// Qt's own texts and the program's texts; removing a translator
/// uninstalls it.
struct TranslatorPair {
  QTranslator qtTexts;
  QTranslator programTexts;
};

/// Loads and installs both translators for the language in use: Qt's from
/// ":/text/qt_<lang>.qm" when there is one; the program's from
/// "<lang>.qm" in `externalDirectory` (announced as unsupported), else from
/// ":/text/<lang>.qm", else with a warning from ":/text/en_US.qm".
void LoadTranslations(TranslatorPair &pair, const QString &externalDirectory);

/// The engine's translator: its texts go through the user-interface
/// translation.
std::string TranslateEngineMessage(const char *text, const char *disambiguation, int n,
                                   const char *context);

#endif
