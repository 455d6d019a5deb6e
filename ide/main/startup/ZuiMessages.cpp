#include "ZuiMessages.h"

#include "ZuiStartupFlags.h"
#include "infra/settings/ZuiMainQSettings.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

void PrintToConsole(const QString &text, bool toError) {
  FILE *stream = toError ? stderr : stdout;
  const QByteArray bytes = text.toLocal8Bit();
  std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
  if (!text.endsWith(QLatin1Char('\n')))
    std::fputc('\n', stream);
  std::fflush(stream);
}

void Report(ZuiReportKind kind, const QString &text) {
  if (!DialogsAllowed() || !qobject_cast<QApplication *>(QCoreApplication::instance())) {
    PrintToConsole(text, kind != ZuiReportKind::Information);
    return;
  }
  const QString title = QLatin1String(ZuiSettings::ApplicationName);
  switch (kind) {
  case ZuiReportKind::Information:
    QMessageBox::information(nullptr, title, text);
    break;
  case ZuiReportKind::Warning:
    QMessageBox::warning(nullptr, title, text);
    break;
  case ZuiReportKind::Error:
    QMessageBox::critical(nullptr, title, text);
    break;
  }
}
