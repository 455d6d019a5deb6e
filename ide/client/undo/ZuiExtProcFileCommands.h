//===- ZuiExtProcFileCommands.h - Undo commands on procedure files -*- C++ -*-===//
//
// Moving, renaming or re-extending an external procedure starts with
// ZuiCommandMoveExtProcStart, which takes the procedure off its file (and,
// when the file moves, puts the file into a numbered backup directory);
// ZuiCommandSaveExtProc then writes the procedure to its new file, keeping
// a file it replaces in a backup directory. Undo puts the files back. No
// file is overwritten or taken away without a backup to bring it back.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_UNDO_ZUIEXTPROCFILECOMMANDS_H
#define ZEPH_IDE_CLIENT_UNDO_ZUIEXTPROCFILECOMMANDS_H

#include "undo/ZuiProcCommand.h"

#include <QCoreApplication>
#include <QString>

class ZenExternProcDescr;

class ZuiCommandMoveExtProcStart : public ZuiProcCommand {
  Q_DECLARE_TR_FUNCTIONS(ZuiCommandMoveExtProcStart)

public:
  /// With `moveFile` the procedure's file goes into a backup directory.
  ZuiCommandMoveExtProcStart(ZuiCommand *owner, ZenProcedure *procedure, bool moveFile);
  ~ZuiCommandMoveExtProcStart() override;

protected:
  void DoRedo() override;
  void DoUndo() override;

private:
  bool m_moveFile;
  int m_savedChangeCount = 0;
  QString m_file;
  ZenExternProcDescr *m_savedDescr = nullptr;
  QString m_backupFile;
};

class ZuiCommandSaveExtProc : public ZuiProcCommand {
  Q_DECLARE_TR_FUNCTIONS(ZuiCommandSaveExtProc)

public:
  ZuiCommandSaveExtProc(ZuiCommand *owner, ZenProcedure *procedure, const QString &file,
                        bool open);
  ~ZuiCommandSaveExtProc() override;

protected:
  void DoRedo() override;
  void DoUndo() override;

private:
  QString m_file;
  ZenExternProcDescr *m_descr;
  bool m_open;
  QString m_backupFile;
};

#endif
