//===- ZuiProcCommand.h - Undo commands on one procedure --------*- C++ -*-===//
//
// The procedure is held weakly: a command whose procedure went away does
// nothing when it runs again. Name, kind and file are those at
// construction, for the texts of the commands.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_UNDO_ZUIPROCCOMMAND_H
#define ZEPH_IDE_CLIENT_UNDO_ZUIPROCCOMMAND_H

#include "undo/ZuiCommandBase.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "infra/notify/ZbAutoRefPtr.h"

#include <string>

class ZuiProcCommand : public ZuiCommandBase {
public:
  ZuiProcCommand(ZenProcedure *procedure, ZuiCommand *owner);

  ZenProcedure *GetProcedure() const { return m_procedure.Get(); }
  const std::string &GetProcName() const { return m_name; }
  int GetProcKind() const { return m_kind; }
  const std::string &GetProcFile() const { return m_file; }

protected:
  /// The procedure when it still exists and is not locked.
  ZenProcedure *UsableProcedure() const;

  ZbAutoRefPtr<ZenProcedure> m_procedure;

private:
  std::string m_name;
  int m_kind;
  std::string m_file;
};

#endif
