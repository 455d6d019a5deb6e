#include "windows/ZuiToolUsageName.h"

#include <QStringList>

void SplitToolIdForUsage(const QString &id, QString &name, int &count) {
  QStringList parts = id.split(QLatin1Char('_'));
  const QString last = parts.last();
  if (!last.isEmpty() && last.back().isDigit()) {
    bool ok = false;
    count = last.toInt(&ok, 10);
    if (!ok)
      count = 0;
    parts.removeLast();
    name = parts.join(QLatin1Char('_'));
    return;
  }
  name = id;
  count = 1;
}

QString ToCamelCase(const QString &text) {
  QStringList parts = text.split(QLatin1Char('_'));
  for (QString &part : parts)
    if (!part.isEmpty())
      part[0] = part[0].toUpper();
  return parts.join(QString());
}
