//===- ZuiRescueFiles.h - Where the emergency save writes ----------*- C++ -*-===//
//
// Rescue files live in a directory of the user's own, mode 0700, whose type
// and owner are checked (never a symbolic link, never another user's), and
// each name is taken with O_CREAT|O_EXCL|O_NOFOLLOW, so that nobody can make
// the save write over another file.
//
//===----------------------------------------------------------------------===//

#ifndef ZUI_MAIN_ZUIRESCUEFILES_H
#define ZUI_MAIN_ZUIRESCUEFILES_H

#include <QString>

/// The rescue directory, made when missing: "$ZARVIKTEMP/zephrel-<uid>"
/// when ZARVIKTEMP is set, else "rescue" in the user's data directory of
/// the program. Empty, with the reason, when it is not safe to use.
QString RescueDirectory(QString *reason = nullptr);
/// Takes the first free name base_000ext, base_001ext, ... in `directory`
/// (the file is created empty, mode 0600); empty when none can be made.
QString ReserveRescueFile(const QString &directory, const QString &base, const QString &extension);

#endif
