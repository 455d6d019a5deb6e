#include "gui/ZuiProcsScratchDir.h"

#include "gui/ZuiOwnDirectory.h"

#include <QDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kPrefix = QStringLiteral("#procs#");
const char kLockName[] = ".lock";
constexpr int kMaxInstances = 1000;

QString LockPath(const QString &dir) { return QDir(dir).filePath(kLockName); }

bool IsInstanceDirName(const QString &name) {
  if (!name.startsWith(kPrefix))
    return false;
  bool ok = false;
  const int n = name.mid(kPrefix.length()).toInt(&ok);
  return ok && n > 0 && QString::number(n) == name.mid(kPrefix.length());
}

bool IsNumberedName(const QString &name) {
  bool ok = false;
  name.toInt(&ok);
  return ok && name.length() >= 4;
}

// Whether the lock file's name in `dir` still leads to the file open as `fd`.
bool LeadsTo(const QString &dir, int fd) {
  struct stat open, named;
  return fstat(fd, &open) == 0 &&
         lstat(QFile::encodeName(LockPath(dir)).constData(), &named) == 0 &&
         open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// The lock of `dir`, made when missing; -1 when another instance holds it
// or the directory is being deleted.
int TakeLock(const QString &dir) {
  const int fd = open(QFile::encodeName(LockPath(dir)).constData(),
                      O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    return -1;
  if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !LeadsTo(dir, fd)) {
    close(fd);
    return -1;
  }
  return fd;
}

// Deletes the numbered backup directories of `dir` (whose lock `fd` holds),
// the lock file and, when nothing else is left, `dir`; then lets go of the
// lock.
void RemoveLockedDir(const QString &dir, int fd) {
  QDir procs(dir);
  for (const QString &name : procs.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QString path = procs.filePath(name);
    if (!IsNumberedName(name) || !IsOwnDirectory(path))
      continue;
    QDir sub(path);
    for (const QString &file : sub.entryList(QDir::Files | QDir::Hidden | QDir::System))
      sub.remove(file);
    procs.rmdir(name);
  }
  unlink(QFile::encodeName(LockPath(dir)).constData());
  QDir(dir + "/..").rmdir(procs.dirName());
  close(fd);
}
} // namespace

ZuiProcsScratchDir::~ZuiProcsScratchDir() { Release(); }

void ZuiProcsScratchDir::Release() {
  if (m_lockFd >= 0)
    close(m_lockFd);
  m_lockFd = -1;
  m_path.clear();
}

bool ZuiProcsScratchDir::StillOwned() const {
  return m_lockFd >= 0 && IsOwnDirectory(m_path) && LeadsTo(m_path, m_lockFd);
}

QString ZuiProcsScratchDir::Claim(const QString &parent) {
  if (StillOwned() && QDir(m_path + "/..").absolutePath() == QDir(parent).absolutePath())
    return m_path;
  Release();
  for (int n = 1; n < kMaxInstances; ++n) {
    const QString path = QDir(parent).absoluteFilePath(kPrefix + QString::number(n));
    if (!PathExists(path) && mkdir(QFile::encodeName(path).constData(), 0700) != 0 &&
        errno != EEXIST)
      return QString();
    if (!IsOwnDirectory(path))
      continue;
    const int fd = TakeLock(path);
    if (fd < 0)
      continue;
    m_path = path;
    m_lockFd = fd;
    return m_path;
  }
  return QString();
}

void ZuiProcsScratchDir::Clean(const QString &parent) {
  if (StillOwned())
    RemoveLockedDir(m_path, m_lockFd);
  else if (m_lockFd >= 0)
    close(m_lockFd);
  m_lockFd = -1;
  m_path.clear();
  // Instances that ended without their clean-up left their directories.
  QDir base(parent);
  for (const QString &name : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
    const QString path = base.absoluteFilePath(name);
    if (!IsInstanceDirName(name) || !IsOwnDirectory(path))
      continue;
    const int fd = TakeLock(path);
    if (fd >= 0)
      RemoveLockedDir(path, fd);
  }
}
