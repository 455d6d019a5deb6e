#include "execwindow/ZuiRuntimeIcons.h"

#include <QFile>
#include <QString>

QIcon ZuiRuntimeIcons::Get(const char *name) {
  QString themed = QString::fromLatin1(name);
  if (QIcon::hasThemeIcon(themed))
    return QIcon::fromTheme(themed);
  QString file = QStringLiteral(":/images/light/%1.svg").arg(themed);
  // Icon sets differ between themes; a missing icon is simply left out.
  return QFile::exists(file) ? QIcon(file) : QIcon();
}
