#include "ZuiStartupFileNames.h"

#include <zarvik/ztext.h>

#include <QStringList>

#include <boost/filesystem/detail/utf8_codecvt_facet.hpp>
#include <boost/filesystem/path.hpp>

#include <cstdio>
#include <locale>
#include <stdexcept>

namespace {
bool LibraryEnvironment(const QString &name, QString &value) {
  char *text = ZGetEnv(name.toLocal8Bit().constData());
  if (!text)
    return false;
  value = QString::fromUtf8(text);
  ZGetEnvFree(text);
  return true;
}
} // namespace

QString ExpandEnvironmentReferences(const QString &fileName, const ZuiEnvironmentLookup &lookup) {
  QStringList parts = fileName.split(QLatin1Char('%'));
  if (parts.size() <= 2)
    return fileName;
  // Parts at odd positions stand between two percent signs only when a
  // further part follows them.
  for (int i = 1; i + 1 < parts.size(); i += 2) {
    QString value;
    if (parts[i].isEmpty())
      parts[i] = QStringLiteral("%");
    else if (lookup ? lookup(parts[i], value) : LibraryEnvironment(parts[i], value))
      parts[i] = value;
    else
      parts[i] = QLatin1Char('%') + parts[i] + QLatin1Char('%');
  }
  return parts.join(QString());
}

void InitPathEncoding() {
  try {
    const std::locale utf8(std::locale(), new boost::filesystem::detail::utf8_codecvt_facet);
    boost::filesystem::path::imbue(utf8);
  } catch (const std::runtime_error &) {
    std::fputs("WARNING: failed to initialize internal encoding handler. This could be due to an "
               "invalid locale setting. Zephrel may not operate correctly.\n",
               stderr);
  }
}
