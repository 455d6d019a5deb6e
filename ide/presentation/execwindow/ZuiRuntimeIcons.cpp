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

QIcon ZuiRuntimeIcons::Procedure(int kind, int protection) {
  if (protection == 2)
    return Get("procedure_locked_korvane");
  switch (kind) {
  case 0:
    return Get("procedure_main_korvane");
  case 2:
    return Get("procedure_library_korvane");
  case 3:
    return Get("procedure_external_korvane");
  default:
    return Get("procedure_local_korvane");
  }
}
