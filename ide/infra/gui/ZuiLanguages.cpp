#include "gui/ZuiLanguages.h"

#include "gui/ZuiSettingsAccess.h"

#include <QLocale>

#include <clocale>

namespace {
QString g_uiCode;

QString Normalised(QString text) { return text.replace('-', '_'); }

QString DefaultCode() {
  bool matched = false;
  const ZuiLanguage language = GetSystemDefaultLanguage(&matched);
  return matched ? language.first : QString("en_US");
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

ZuiLanguage GetUiLanguage() {
  if (g_uiCode.isEmpty()) {
    g_uiCode = ZuiSettingsAccess::Current().Read("Language", QString()).toString();
    if (g_uiCode.isEmpty())
      g_uiCode = DefaultCode();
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
    code = DefaultCode();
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
