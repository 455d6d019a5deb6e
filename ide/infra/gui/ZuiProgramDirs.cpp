#include "gui/ZuiProgramDirs.h"

#include "utilities/library/ZenZarvik.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QtGlobal>

#include <cerrno>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QDir g_tempDir;
bool g_tempReady = false;
bool g_tempUsable = false;

// A directory of ours: a real directory (not a link), owned by us, closed
// to group and others.
bool IsOwnDirectory(const QString &path) {
  struct stat info;
  if (lstat(QFile::encodeName(path).constData(), &info) != 0)
    return false;
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0 &&
         access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

bool Exists(const QString &path) {
  struct stat info;
  return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// The first of name, name1, name2, ... that is a directory of ours, made
// when it does not exist; empty when none can be had.
QString OwnNumberedDir(const QString &parent, const QString &name) {
  for (int n = 0; n < 1000; ++n) {
    const QString path = QDir(parent).filePath(n ? name + QString::number(n) : name);
    if (!Exists(path)) {
      if (mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    }
    if (IsOwnDirectory(path))
      return path;
  }
  return QString();
}

QString BaseDirectory() {
  QString base = qEnvironmentVariable("ZARVIKTEMP");
  if (base.isEmpty())
    base = QDir::tempPath();
  QFileInfo info(base);
  if ((info.isDir() || QDir().mkpath(base)) && QFileInfo(base).isWritable())
    return QDir(base).absolutePath();
  return QDir(".").absolutePath();
}

// The directory below the temporary directory, or an unusable QDir.
QDir OwnSubdir(const QString &name) {
  const QDir temp = GetTempDir();
  if (!IsTempDirUsable())
    return QDir(temp.filePath(name));
  const QString path = OwnNumberedDir(temp.absolutePath(), name);
  if (path.isEmpty()) {
    qWarning("Zephrel: cannot create the directory %s", qPrintable(temp.filePath(name)));
    return QDir(temp.filePath(name));
  }
  return QDir(path);
}

bool IsProcsDirName(const QString &name) {
  return name.startsWith("#procs#") &&
         (name.length() == 7 || name.mid(7).toInt() > 0);
}

bool IsNumberedName(const QString &name) {
  bool ok = false;
  name.toInt(&ok);
  return ok && name.length() >= 4;
}
} // namespace

QDir GetTempDir() {
  if (g_tempReady && g_tempDir.exists())
    return g_tempDir;
  const QString base = BaseDirectory();
  const QString name = QString("zephrel-%1").arg(geteuid());
  const QString path = OwnNumberedDir(base, name);
  if (path.isEmpty()) {
    qWarning("Zephrel: cannot create a private temporary directory below %s", qPrintable(base));
    g_tempUsable = false;
    g_tempReady = false;
    return QDir(QDir(base).filePath(name));
  }
  g_tempDir = QDir(path);
  g_tempReady = true;
  g_tempUsable = true;
  return g_tempDir;
}

bool IsTempDirUsable() {
  GetTempDir();
  return g_tempUsable;
}

QDir GetProcsTempDir() { return OwnSubdir("#procs#"); }

QDir CreateNumberedProcsSubdir() {
  QDir dir = GetProcsTempDir();
  // Another instance may take a number or clean the scratch directory away
  // at the same moment: a taken number means the next one, a vanished
  // directory is made again, a few times.
  int remade = 0;
  for (int i = 1;; ++i) {
    const QString name = QString("%1").arg(i, 4, 10, QChar('0'));
    if (Exists(dir.filePath(name)))
      continue;
    if (mkdir(QFile::encodeName(dir.filePath(name)).constData(), 0700) == 0) {
      dir.cd(name);
      return dir;
    }
    if (errno == EEXIST)
      continue;
    if (errno != ENOENT || ++remade > 3)
      return QDir(dir.filePath(name)); // does not exist: the caller gives up
    dir = GetProcsTempDir();
    i = 0;
  }
}

void CleanProcsTempDir() {
  QDir procs = GetProcsTempDir();
  if (!IsOwnDirectory(procs.absolutePath()) || !IsProcsDirName(procs.dirName()))
    return;
  for (const QString &name : procs.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QString path = procs.filePath(name);
    if (!IsNumberedName(name) || !IsOwnDirectory(path))
      continue;
    QDir sub(path);
    for (const QString &file : sub.entryList(QDir::Files | QDir::Hidden | QDir::System))
      sub.remove(file);
    procs.rmdir(name);
  }
  QDir temp = GetTempDir();
  temp.rmdir(procs.dirName());
  QDir(temp.absolutePath() + "/..").rmdir(temp.dirName());
  g_tempReady = false;
}

QStringList ListRecoverFiles() {
  QStringList files;
  if (!IsTempDirUsable())
    return files;
  for (const QFileInfo &info : GetTempDir().entryInfoList(QDir::Files, QDir::Time))
    files << info.absoluteFilePath();
  return files;
}

void DeleteRecoverFiles() {
  QDir temp = GetTempDir();
  if (!IsTempDirUsable() || !IsOwnDirectory(temp.absolutePath()))
    return;
  for (const QString &file : temp.entryList(QDir::Files | QDir::Hidden | QDir::System))
    temp.remove(file);
}

QDir GetProcDocuDir() {
  QDir docu = OwnSubdir("proc_docu");
  if (!IsOwnDirectory(docu.absolutePath()))
    return docu;
  const QString path =
      OwnNumberedDir(docu.absolutePath(), QString::number(QCoreApplication::applicationPid()));
  return path.isEmpty() ? QDir(docu.filePath(QString::number(QCoreApplication::applicationPid())))
                        : QDir(path);
}

std::string GetProcDocuDirUtf8() { return GetProcDocuDir().absolutePath().toStdString(); }

QDir GetLibraryRootDir() {
  static QDir root;
  static std::once_flag once;
  std::call_once(once, [] {
    root = QDir(QString::fromStdString(ZenZarvik::GetRootPath().GetPath()));
  });
  return root;
}

void ResetProgramDirsForTest() {
  g_tempReady = false;
  g_tempUsable = false;
}
