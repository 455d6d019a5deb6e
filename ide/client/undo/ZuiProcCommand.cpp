#include "undo/ZuiProcCommand.h"

ZuiProcCommand::ZuiProcCommand(ZenProcedure *procedure, ZuiCommand *owner)
    : ZuiCommandBase(owner), m_procedure(procedure),
      m_name(procedure ? procedure->GetName() : std::string()),
      m_kind(procedure ? procedure->GetKind() : ZenProcedure::KindUndefined) {
  if (m_kind == ZenProcedure::KindExternal)
    m_file = procedure->GetFilePath();
}

ZenProcedure *ZuiProcCommand::UsableProcedure() const {
  ZenProcedure *procedure = m_procedure.Get();
  return procedure && !procedure->IsLocked() ? procedure : nullptr;
}
