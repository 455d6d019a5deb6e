//===- ZuiProcLineCommand.h - Undo commands on one program line -*- C++ -*-===//
//
// A line command remembers the line's index at construction and finds the
// line by that index in later executions: the children of a macro run in
// construction order forwards and in reverse backwards, so each finds the
// body as it left it.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_UNDO_ZUIPROCLINECOMMAND_H
#define ZEPH_IDE_CLIENT_UNDO_ZUIPROCLINECOMMAND_H

#include "undo/ZuiProcCommand.h"

#include "codemodel/lines/ZenProcLine.h"

class ZuiProcLineCommand : public ZuiProcCommand {
public:
  /// For a line in a body.
  ZuiProcLineCommand(ZenProcLine *line, ZuiCommand *owner);
  /// For a position in a body.
  ZuiProcLineCommand(ZenProcedure *procedure, int index, ZuiCommand *owner);

  /// The command's line; a destroyed line is re-targeted to the line at the
  /// stored index when that index is at least 1 and inside the body.
  ZenProcLine *ResolveLine();
  int GetLineIndex() const { return m_index; }

protected:
  /// Inserts the held line at the stored index and hands it to the body
  /// (insert and undone remove); false when the command holds no line.
  bool PutLineIntoBody(ZenProcedure *procedure);
  /// Takes the line at the stored index out of the body into the command.
  void TakeLineOutOfBody(ZenProcedure *procedure);
  /// Disposes of a line the command still holds outside any body.
  void DisposeHeldLine();

  ZbAutoRefPtr<ZenProcLine> m_line;
  int m_index;
  bool m_selectLines;
};

#endif
