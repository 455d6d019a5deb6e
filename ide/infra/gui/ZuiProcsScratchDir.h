//===- ZuiProcsScratchDir.h - One instance's procedure scratch dir -*- C++ -*-===//
//
// Each running instance of the program keeps the backups of its procedure
// file commands in a scratch directory of its own, "#procs#<n>" below the
// program's temporary directory, so that one instance's clean-up at its end
// never deletes the backups another instance may still undo to.
//
// An instance owns its directory while it holds an exclusive lock on the
// file ".lock" in it. The system drops the lock when the process ends, so
// the directory of an instance that ended without cleaning up has a lock
// anybody can take; such directories are removed with the next clean-up.
// Whoever deletes a directory holds its lock meanwhile and unlinks the lock
// file before the directory; a claim whose lock turns out to belong to a
// file unlinked meanwhile tries the next number.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIPROCSSCRATCHDIR_H
#define ZEPH_IDE_GUI_ZUIPROCSSCRATCHDIR_H

#include <QString>

class ZuiProcsScratchDir {
public:
  ZuiProcsScratchDir() = default;
  /// Lets go of the directory; deletes nothing.
  ~ZuiProcsScratchDir();
  ZuiProcsScratchDir(const ZuiProcsScratchDir &) = delete;
  ZuiProcsScratchDir &operator=(const ZuiProcsScratchDir &) = delete;

  /// The directory this instance owns below `parent`, claimed on first use
  /// and again when it vanished or `parent` changed: the first "#procs#<n>"
  /// (n = 1, 2, ...) that is a directory of ours whose lock is free. Empty
  /// when none can be had.
  QString Claim(const QString &parent);
  /// Removes this instance's directory with its numbered backup
  /// directories (other entries stay, and with them the directory), then
  /// does the same for the directories of ended instances below `parent`.
  void Clean(const QString &parent);
  /// Lets go of the directory without deleting it.
  void Release();

private:
  bool StillOwned() const;

  QString m_path;
  int m_lockFd = -1;
};

#endif
