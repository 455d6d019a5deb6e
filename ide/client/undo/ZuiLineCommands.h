//===- ZuiLineCommands.h - Undo commands that change program lines -*- C++ -*-===//
//
// Activate or deactivate a line, give a line the settings of an edited
// copy, insert a line, remove a line. A creator that changes several lines
// makes one command per line in one macro; each takes its line index when
// it is constructed, after the commands before it changed the body.
// Inserting or removing a block statement marks the procedure for one
// relinking of its control flow when the macro closes; jump lines are
// attached to their loop at once.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_UNDO_ZUILINECOMMANDS_H
#define ZEPH_IDE_CLIENT_UNDO_ZUILINECOMMANDS_H

#include "undo/ZuiProcLineCommand.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

class ZuiCommandActivateProcLine : public ZuiProcLineCommand {
  Q_DECLARE_TR_FUNCTIONS(ZuiCommandActivateProcLine)

public:
  ZuiCommandActivateProcLine(ZuiCommand *owner, bool activate, ZenProcLine *line);

protected:
  void DoRedo() override { Apply(m_activate, true); }
  void DoUndo() override { Apply(!m_activate, false); }

private:
  void Apply(bool active, bool forward);
  bool m_activate;
};

class ZuiCommandEditProcLine : public ZuiProcLineCommand {
  Q_DECLARE_TR_FUNCTIONS(ZuiCommandEditProcLine)

public:
  /// `edited` is a detached line of the same class carrying the wanted
  /// settings; it stays the caller's.
  ZuiCommandEditProcLine(ZuiCommand *owner, ZenProcLine *edited, ZenProcLine *line);
  ~ZuiCommandEditProcLine() override;

protected:
  void DoRedo() override { Apply(m_newState, true); }
  void DoUndo() override { Apply(m_oldState, false); }

private:
  void Apply(ZenProcLine *state, bool forward);
  ZenProcLine *m_newState;
  ZenProcLine *m_oldState;
};

class ZuiCommandInsertProcLine : public ZuiProcLineCommand {
public:
  /// `line` must belong to no body; the command takes it over.
  ZuiCommandInsertProcLine(ZuiCommand *owner, ZenProcedure *procedure, int index,
                           ZenProcLine *line);
  ~ZuiCommandInsertProcLine() override;

protected:
  void DoRedo() override;
  void DoUndo() override;
};

class ZuiCommandRemoveProcLine : public ZuiProcLineCommand {
public:
  ZuiCommandRemoveProcLine(ZuiCommand *owner, ZenProcLine *line);
  ~ZuiCommandRemoveProcLine() override;

protected:
  void DoRedo() override;
  void DoUndo() override;
};

/// Inserts generated lines (taken over) at `index`, `index` + 1, ... of
/// `procedure` as one undo step named `text`; nothing for none.
void PushGeneratedProcLines(ZenProcedure *procedure, int index, const std::vector<ZenProcLine *> &lines,
                            const QString &text);
/// The same for one line.
void PushGeneratedProcLine(ZenProcedure *procedure, int index, ZenProcLine *line, const QString &text);

#endif
