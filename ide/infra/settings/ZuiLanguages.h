//===- ZuiLanguages.h - Interface and help languages ------------*- C++ -*-===//
//
// A language is a pair (code, display name), e.g. ("de_DE", "German"). The
// interface language is fixed for the run at its first use; the help
// language follows its setting on every call. The notices of a language
// change are composed here as well.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_INFRA_SETTINGS_ZUILANGUAGES_H
#define ZUI_INFRA_SETTINGS_ZUILANGUAGES_H

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

using ZuiLanguage = QPair<QString, QString>;

const QList<ZuiLanguage> &GetSupportedLanguages();
const ZuiLanguage &GetDefaultLanguage();
/// The languages the help pages exist in.
const QList<ZuiLanguage> &GetHelpLanguages();
/// The supported language that fits the system's first interface language
/// (a hyphen and an underscore count alike, so "zh-CN" is Simplified
/// Chinese); `matched` false when nothing fits.
ZuiLanguage GetSystemDefaultLanguage(bool *matched = nullptr);
/// The code of that language; "en_US" when nothing fits.
QString GetSystemDefaultLanguageCode();
/// The same for a given list of system languages (the system's own list).
ZuiLanguage SystemDefaultLanguageOf(const QStringList &uiLanguages, bool *matched);
/// The language in use, fixed by the first call (or SetUiLanguage) from the
/// setting "Language"; the system's language when that is empty.
ZuiLanguage GetUiLanguage();
/// Fixes the language in use.
void SetUiLanguage(const QString &code);
ZuiLanguage GetHelpLanguage();

/// Forgets the cached interface language (tests).
void ResetUiLanguageForTest();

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
