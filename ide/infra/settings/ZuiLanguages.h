//===- ZuiLanguages.h - The languages of the user interface -------*- C++ -*-===//

#ifndef ZUI_INFRA_SETTINGS_ZUILANGUAGES_H
#define ZUI_INFRA_SETTINGS_ZUILANGUAGES_H

#include <QString>
#include <QStringList>

/// The locale codes the user interface is translated to ("en_US", ...).
const QStringList &SupportedLanguageCodes();
/// The supported language that matches the system locale; "en_US" when
/// none does.
QString GetSystemDefaultLanguage();
/// The language in use, fixed by the first call (or SetUiLanguage) from the
/// setting "Language"; the system's language when that is empty.
QString GetUiLanguage();
/// Start-up fixes the language in use.
void SetUiLanguage(const QString &code);

/// The three texts of the language-change notice, translated into `code`
/// (":/text/<code>.qm"); an empty code: in the language in use.
QStringList LanguageNoticeTexts(const QString &code);
/// The notice for a change from `inUse` to `chosen`: the texts in use, the
/// documentation note when the change enters or leaves Japanese or German,
/// and below a separator the new language's texts that differ.
QString ComposeLanguageNotice(const QString &inUse, const QString &chosen,
                              const QStringList &oldTexts, const QStringList &newTexts);
/// The notice text of a help-language change, in the language in use.
QString HelpLanguageNoticeText();

#endif
