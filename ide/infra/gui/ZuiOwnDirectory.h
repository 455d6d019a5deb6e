//===- ZuiOwnDirectory.h - Directories of this user only --------*- C++ -*-===//
//
// The shared temporary directory is open to every user: the program writes
// and deletes only inside directories that these checks accept.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIOWNDIRECTORY_H
#define ZEPH_IDE_GUI_ZUIOWNDIRECTORY_H

#include <QFile>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

/// A directory of ours: a real directory (not a link), owned by us, closed
/// to group and others.
inline bool IsOwnDirectory(const QString &path) {
  struct stat info;
  if (lstat(QFile::encodeName(path).constData(), &info) != 0)
    return false;
  return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0 &&
         access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

/// Whether any entry (also a dangling link) has that name.
inline bool PathExists(const QString &path) {
  struct stat info;
  return lstat(QFile::encodeName(path).constData(), &info) == 0;
}

#endif
