//===- ZuiProgLineCommands.h - Edit commands on selected program lines -*- C++ -*-===//
//
// Cut, copy, delete, activate and deactivate a selection of program lines,
// each change of the program as one undo macro with one child per line.
// Deleting the begin or end of a block deletes its other parts as well
// (setting "AutoDeleteOtherBlockSide"); activating a block part activates
// the parts that must go with it. Null entries of a selection are skipped.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_LINEACTIONS_ZUIPROGLINECOMMANDS_H
#define ZEPH_IDE_CLIENT_LINEACTIONS_ZUIPROGLINECOMMANDS_H

#include <QCoreApplication>

#include <vector>

class QUndoStack;
class ZenProcedure;
class ZenProcLine;

class ZuiProgLineCommands {
  Q_DECLARE_TR_FUNCTIONS(ZuiProgActionHandler)

public:
  using Lines = std::vector<ZenProcLine *>;

  /// `procedure` is the one the macro is bound to (may be null); `stack`
  /// null means the main window's undo stack.
  static void CutLines(const Lines &lines, ZenProcedure *procedure, QUndoStack *stack = nullptr);
  static void CopyLines(const Lines &lines);
  static void DeleteLines(const Lines &lines, ZenProcedure *procedure,
                          QUndoStack *stack = nullptr);
  static void ChangeLinesActivation(bool activate, const Lines &lines,
                                    QUndoStack *stack = nullptr);
};

#endif
