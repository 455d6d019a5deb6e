#include "ZuiRescueFiles.h"

#include "infra/settings/ZuiMainQSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString FailWith(QString *reason, const QString &text) {
  if (reason)
    *reason = text;
  return QString();
}

} // namespace

QString RescueDirectory(QString *reason) {
  QString directory;
  const QByteArray temp = qgetenv("ZARVIKTEMP");
  if (!temp.isEmpty()) {
    directory = QString::fromLocal8Bit(temp) + QStringLiteral("/zephrel-") +
                QString::number(static_cast<qulonglong>(getuid()));
  } else {
    directory = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                QLatin1Char('/') + QLatin1String(ZuiSettings::OrganisationName) + QLatin1Char('/') +
                QLatin1String(ZuiSettings::ApplicationName) + QStringLiteral("/rescue");
  }
  QDir().mkpath(QFileInfo(directory).absolutePath());
  const QByteArray path = QFile::encodeName(directory);
  if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
    return FailWith(reason, QStringLiteral("cannot create %1: %2")
                                .arg(directory, QString::fromLocal8Bit(std::strerror(errno))));
  struct stat info;
  if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
    return FailWith(reason, QStringLiteral("%1 is not a directory").arg(directory));
  if (info.st_uid != getuid())
    return FailWith(reason, QStringLiteral("%1 belongs to another user").arg(directory));
  if ((info.st_mode & 077) != 0 && chmod(path.constData(), 0700) != 0)
    return FailWith(reason, QStringLiteral("%1 is open to other users").arg(directory));
  return directory;
}

QString ReserveRescueFile(const QString &directory, const QString &base, const QString &extension) {
  for (int number = 0; number < 1000000; ++number) {
    const QString path = directory + QLatin1Char('/') + base + QLatin1Char('_') +
                         QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) + extension;
    const int fd = open(QFile::encodeName(path).constData(),
                        O_CREAT | O_EXCL | O_NOFOLLOW | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      return path;
    }
    if (errno != EEXIST)
      return QString();
  }
  return QString();
}
