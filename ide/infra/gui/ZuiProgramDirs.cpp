#include "gui/ZuiProgramDirs.h"

#include "gui/ZuiOwnDirectory.h"
#include "gui/ZuiProcsScratchDir.h"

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

ZuiProcsScratchDir &ProcsScratch() {
  static ZuiProcsScratchDir scratch;
  return scratch;
}

// The first of name, name1, name2, ... that is a directory of ours, made
// when it does not exist; empty when none can be had.
QString OwnNumberedDir(const QString &parent, const QString &name) {
  for (int n = 0; n < 1000; ++n) {
    const QString path = QDir(parent).filePath(n ? name + QString::number(n) : name);
    if (!PathExists(path)) {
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

QDir GetProcsTempDir() {
  const QDir temp = GetTempDir();
  const QString fallback = temp.filePath("#procs#");
  if (!IsTempDirUsable())
    return QDir(fallback);
  const QString path = ProcsScratch().Claim(temp.absolutePath());
  if (path.isEmpty()) {
    qWarning("Zephrel: cannot create a scratch directory below %s", qPrintable(temp.path()));
    return QDir(fallback);
  }
  return QDir(path);
}

QDir CreateNumberedProcsSubdir() {
  QDir dir = GetProcsTempDir();
  // The scratch directory may vanish meanwhile (a clean-up of the system's
  // temporary directory): a taken number means the next one, a vanished
  // directory is made again, a few times.
  int remade = 0;
  for (int i = 1;; ++i) {
    const QString name = QString("%1").arg(i, 4, 10, QChar('0'));
    if (PathExists(dir.filePath(name)))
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
  QDir temp = GetTempDir();
  if (!IsTempDirUsable() || !IsOwnDirectory(temp.absolutePath()))
    return;
  ProcsScratch().Clean(temp.absolutePath());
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
  ProcsScratch().Release();
  g_tempReady = false;
  g_tempUsable = false;
}
