#include "infra/settings/ZuiLanguages.h"

#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTranslator>

namespace {

QString s_uiLanguage;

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

const QStringList &SupportedLanguageCodes() {
  static const QStringList codes = {
      QStringLiteral("de_DE"), QStringLiteral("en_US"), QStringLiteral("es_ES"),
      QStringLiteral("fr_FR"), QStringLiteral("it_IT"), QStringLiteral("ja_JP"),
      QStringLiteral("ko_KR"), QStringLiteral("pt_PT"), QStringLiteral("tr_TR"),
      QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};
  return codes;
}

QString GetSystemDefaultLanguage() {
  // Only a language whose translation the program carries can be used.
  auto shipped = [](const QString &code) {
    return QFile::exists(QStringLiteral(":/text/%1.qm").arg(code));
  };
  const QString system = QLocale::system().name();
  if (SupportedLanguageCodes().contains(system) && shipped(system))
    return system;
  const QString language = system.section(QLatin1Char('_'), 0, 0);
  for (const QString &code : SupportedLanguageCodes())
    if (code.section(QLatin1Char('_'), 0, 0) == language && shipped(code))
      return code;
  return QStringLiteral("en_US");
}

QString GetUiLanguage() {
  if (s_uiLanguage.isEmpty()) {
    ZuiSettingsStore store;
    const QString chosen = ReadSettingString(store, QStringLiteral("Language"));
    s_uiLanguage = SupportedLanguageCodes().contains(chosen) ? chosen : GetSystemDefaultLanguage();
  }
  return s_uiLanguage;
}

void SetUiLanguage(const QString &code) { s_uiLanguage = code; }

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
