//===- ZuiProgCommand.h - Undo commands on a program's procedures -*- C++ -*-===//

#ifndef ZEPH_IDE_CLIENT_UNDO_ZUIPROGCOMMAND_H
#define ZEPH_IDE_CLIENT_UNDO_ZUIPROGCOMMAND_H

#include "undo/ZuiCommandBase.h"

class ZenProgram;

class ZuiProgCommand : public ZuiCommandBase {
public:
  ZuiProgCommand(ZenProgram *program, ZuiCommand *owner)
      : ZuiCommandBase(owner), m_program(program) {}

  ZenProgram *GetProgram() const { return m_program; }

protected:
  ZenProgram *m_program; // not owned
};

#endif
