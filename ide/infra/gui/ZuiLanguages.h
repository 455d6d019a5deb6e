//===- ZuiLanguages.h - Interface and help languages ------------*- C++ -*-===//
//
// A language is a pair (code, display name), e.g. ("de_DE", "German"). The
// interface language is fixed for the run at its first use; the help
// language follows its setting on every call.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUILANGUAGES_H
#define ZEPH_IDE_GUI_ZUILANGUAGES_H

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
/// The same for a given list of system languages (the system's own list).
ZuiLanguage SystemDefaultLanguageOf(const QStringList &uiLanguages, bool *matched);
ZuiLanguage GetUiLanguage();
ZuiLanguage GetHelpLanguage();

/// Forgets the cached interface language (tests).
void ResetUiLanguageForTest();

#endif
