#include "ZuiTranslations.h"

#include "ZuiMessages.h"
#include "infra/settings/ZuiLanguages.h"

#include <QCoreApplication>

#include <cstdio>

void LoadTranslations(TranslatorPair &pair, const QString &externalDirectory) {
  const QString language = GetUiLanguage().first;
  if (pair.qtTexts.load(QStringLiteral(":/text/qt_%1.qm").arg(language), QString(), QString(), QString()))
    QCoreApplication::installTranslator(&pair.qtTexts);
  const QString file = language + QStringLiteral(".qm");
  if (!externalDirectory.isEmpty() &&
      pair.programTexts.load(file, externalDirectory, QString(), QString())) {
    std::printf("%s: Loaded external (unsupported) translation:\n", "Zephrel");
    std::printf("  %s/%s\n", qUtf8Printable(externalDirectory), qUtf8Printable(file));
    std::fflush(stdout);
  } else if (!pair.programTexts.load(QStringLiteral(":/text/%1.qm").arg(language), QString(),
                                     QString(), QString())) {
    Report(ZuiReportKind::Warning,
           QStringLiteral("Could not load translation for language: %1\nTrying English...\n").arg(language));
    pair.programTexts.load(QStringLiteral(":/text/en_US.qm"), QString(), QString(), QString());
  }
  QCoreApplication::installTranslator(&pair.programTexts);
}

std::string TranslateEngineMessage(const char *text, const char *disambiguation, int n,
                                   const char *context) {
  return QCoreApplication::translate(context, text, disambiguation, n).toStdString();
}
