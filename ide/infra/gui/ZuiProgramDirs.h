//===- ZuiProgramDirs.h - The program's scratch directories -----*- C++ -*-===//
//
// Everything the program writes for itself (backups of moved procedure
// files, generated documentation, emergency-save files) lives below one
// temporary directory: "ZARVIKTEMP" or the system's temporary directory,
// plus a directory of this user ("zephrel-<uid>", mode 0700).
//
// The shared temporary directory is open to every user, so an entry is
// used only when it is a real directory (no symbolic link) owned by this
// user and closed to others; otherwise the next numbered name is tried. A
// directory that cannot be made is reported and never replaced by its
// parent, and the operations that delete act only inside directories
// verified this way.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIPROGRAMDIRS_H
#define ZEPH_IDE_GUI_ZUIPROGRAMDIRS_H

#include <QDir>
#include <QString>
#include <QStringList>

#include <string>

/// The program's temporary directory. When none could be made, a QDir of a
/// path that does not exist (writes there fail) and IsTempDirUsable false.
QDir GetTempDir();
bool IsTempDirUsable();
/// This instance's scratch directory "#procs#<n>" below the temporary
/// directory, claimed and made on first use; no two running instances
/// share it (ZuiProcsScratchDir).
QDir GetProcsTempDir();
/// A new empty directory 0001, 0002, ... below the scratch directory.
QDir CreateNumberedProcsSubdir();
/// Removes this instance's scratch directory with its numbered directories,
/// and those left by instances that ended without this clean-up, then the
/// temporary directory when it is empty.
void CleanProcsTempDir();
/// Files of the emergency save, by modification time.
QStringList ListRecoverFiles();
/// Removes every file (not the directories) in the temporary directory.
void DeleteRecoverFiles();
/// "proc_docu/<process id>" below the temporary directory.
QDir GetProcDocuDir();
std::string GetProcDocuDirUtf8();
/// The vision library's installation root, computed once.
QDir GetLibraryRootDir();

/// Forgets the cached temporary directory (tests that change ZARVIKTEMP).
void ResetProgramDirsForTest();

#endif
