#include "infra/settings/ZuiLanguages.h"

#include "infra/settings/ZuiSettingsAccess.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

#include <clocale>

namespace {
QString g_uiCode;

QString Normalised(QString text) { return text.replace('-', '_'); }


// The preferences page owns these texts; their translations carry its name.
const char *const kNoticeContext = "ZuiOptionsGuiWdg";
const char *const kNoticeTexts[3] = {
    "The language for the gui was changed.",
    "Please restart Zephrel to activate the new setting.",
    "Note that changing the GUI language will not change the language of the installed "
    "documentation. \nPlease see the Installation Guide for more information.",
};

bool EntersOrLeaves(const QString &a, const QString &b, const char *prefix) {
  return a.startsWith(QLatin1String(prefix)) != b.startsWith(QLatin1String(prefix));
}

} // namespace

const QList<ZuiLanguage> &GetSupportedLanguages() {
  static const QList<ZuiLanguage> languages = {
      {"en_US", "English"},  {"de_DE", "German"},   {"fr_FR", "French"},
      {"es_ES", "Spanish"},  {"pt_PT", "Portuguese"}, {"tr_TR", "Turkish"},
      {"ja_JP", "Japanese"}, {"zh_CN", "Chinese (Simplified)"},
      {"zh_TW", "Chinese (Traditional)"}, {"ko_KR", "Korean"},
  };
  return languages;
}

const ZuiLanguage &GetDefaultLanguage() {
  static const ZuiLanguage language("en_US", "English");
  return language;
}

const QList<ZuiLanguage> &GetHelpLanguages() {
  static const QList<ZuiLanguage> languages = {
      {"en_US", "English"}, {"de_DE", "German"}, {"ja_JP", "Japanese"}};
  return languages;
}

ZuiLanguage SystemDefaultLanguageOf(const QStringList &uiLanguages, bool *matched) {
  if (matched)
    *matched = true;
  if (uiLanguages.isEmpty())
    return GetDefaultLanguage();
  const QString s = uiLanguages.first();
  const QString normalised = Normalised(s);
  const ZuiLanguage *remembered = nullptr;
  for (const ZuiLanguage &language : GetSupportedLanguages()) {
    if (s.startsWith(language.second))
      return language;
    if (normalised.startsWith(language.first.left(5)))
      return language;
    if (s.startsWith(language.first.left(2)))
      remembered = &language;
  }
  if (remembered)
    return *remembered;
  if (s.startsWith("Chinese"))
    return s.endsWith(".950") ? ZuiLanguage("zh_TW", "Chinese (Traditional)")
                              : ZuiLanguage("zh_CN", "Chinese (Simplified)");
  if (matched)
    *matched = false;
  return ZuiLanguage(s, QString());
}

ZuiLanguage GetSystemDefaultLanguage(bool *matched) {
  std::setlocale(LC_NUMERIC, "C");
  return SystemDefaultLanguageOf(QLocale::system().uiLanguages(), matched);
}

QString GetSystemDefaultLanguageCode() {
  bool matched = false;
  const ZuiLanguage language = GetSystemDefaultLanguage(&matched);
  return matched ? language.first : QString("en_US");
}

void SetUiLanguage(const QString &code) { g_uiCode = code; }

ZuiLanguage GetUiLanguage() {
  if (g_uiCode.isEmpty()) {
    g_uiCode = ZuiSettingsAccess::Current().Read("Language", QString()).toString();
    if (g_uiCode.isEmpty())
      g_uiCode = GetSystemDefaultLanguageCode();
  }
  for (const ZuiLanguage &language : GetSupportedLanguages())
    if (language.first == g_uiCode)
      return language;
  g_uiCode = "en_US";
  return GetDefaultLanguage();
}

ZuiLanguage GetHelpLanguage() {
  QString code = ZuiSettingsAccess::Current().Read("HelpLanguage", QString()).toString();
  if (code.isEmpty()) {
    code = GetSystemDefaultLanguageCode();
    bool known = false;
    for (const ZuiLanguage &language : GetHelpLanguages())
      known = known || language.first == code;
    if (!known)
      code = "en_US";
  }
  for (const ZuiLanguage &language : GetHelpLanguages())
    if (language.first == code)
      return language;
  return ZuiLanguage();
}

void ResetUiLanguageForTest() { g_uiCode.clear(); }

QStringList LanguageNoticeTexts(const QString &code) {
  QStringList texts;
  if (code.isEmpty()) {
    for (const char *text : kNoticeTexts)
      texts << QCoreApplication::translate(kNoticeContext, text);
    return texts;
  }
  QTranslator translator;
  const bool loaded = translator.load(QStringLiteral(":/text/%1.qm").arg(code));
  for (const char *text : kNoticeTexts) {
    const QString translated = loaded ? translator.translate(kNoticeContext, text) : QString();
    texts << (translated.isEmpty() ? QString::fromUtf8(text) : translated);
  }
  return texts;
}

QString ComposeLanguageNotice(const QString &inUse, const QString &chosen,
                              const QStringList &oldTexts, const QStringList &newTexts) {
  const bool note = EntersOrLeaves(inUse, chosen, "ja") || EntersOrLeaves(inUse, chosen, "de");
  QString message = oldTexts.value(0) + QLatin1Char('\n') + oldTexts.value(1);
  if (note)
    message += QStringLiteral("\n\n") + oldTexts.value(2);
  const bool firstDiffers = newTexts.value(0) != oldTexts.value(0);
  const bool secondDiffers = newTexts.value(1) != oldTexts.value(1);
  const bool thirdDiffers = note && newTexts.value(2) != oldTexts.value(2);
  if (firstDiffers || secondDiffers || thirdDiffers) {
    message += QStringLiteral("\n\n  -----\n");
    if (firstDiffers)
      message += QLatin1Char('\n') + newTexts.value(0);
    if (secondDiffers)
      message += QLatin1Char('\n') + newTexts.value(1);
    if (thirdDiffers)
      message += QStringLiteral("\n\n") + newTexts.value(2);
  }
  return message;
}

QString HelpLanguageNoticeText() {
  return QCoreApplication::translate(
      kNoticeContext,
      "The language of the operator reference was changed.\nFor all changes to take effect "
      "(e.g., including the language in the operator window), restart Zephrel.");
}
