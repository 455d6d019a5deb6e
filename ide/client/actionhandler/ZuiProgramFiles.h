//===- ZuiProgramFiles.h - Reading, writing and remembering program files -*- C++ -*-===//
//
// The current program (the engine's program 0), reading a program file
// into it, writing it through the engine's writer, and the list of recently
// opened programs kept in the settings. GUI thread only.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUIPROGRAMFILES_H
#define ZEPH_IDE_CLIENT_ZUIPROGRAMFILES_H

#include <QString>
#include <QStringList>

#include <functional>

class ZenProgram;

namespace ZuiProgramFiles {

/// The program shown in the environment; made when the engine has none.
ZenProgram *CurrentProgram();
/// The encoding chosen for saving ("SaveProgEncodingIsUtf8").
bool SaveUtf8();

/// Replaces the program's content by `replace` (a clear or a read). The
/// execution instance first lets go of its calls, which point into the
/// procedures that go away, and afterwards starts over at the (new) main
/// procedure, also when `replace` throws.
void ReplaceContent(ZenProgram *program, const std::function<void()> &replace);

/// Reads `path` into `program`. A file that cannot be read raises the
/// engine's exception and leaves the program as it was.
void Read(ZenProgram *program, const QString &path);
/// Writes `program` to `path` (the form follows the extension) and marks
/// it saved. A failed write raises; the old file and the modified mark stay.
void Write(ZenProgram *program, const QString &path, bool utf8);

/// Puts a program file at the front of "RecentPrograms", keeping at most
/// "RecentNum" entries.
void AddRecentProgram(const QString &fileName);
/// The entries the Recent Programs menu shows.
QStringList GetRecentProgramsForMenu();

/// An output-console entry of the file-operation kind (-39).
void PostFileInfo(const QString &title, const QString &text);

/// The wait cursor for the scope however it ends.
struct WaitCursor {
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor &) = delete;
  WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace ZuiProgramFiles

#endif
