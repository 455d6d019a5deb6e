//===- ZenProgram.cpp - One program of the language -----------------------===//

#include "codemodel/ZenProgram.h"

#include "codemodel/ZenProcedure.h"

#include <cstring>

ZenProgram::ZenProgram() {
  m_procedures.push_back(
      new ZenProcedure(ZenProcedure::KindMain, this, "main"));
}

ZenProgram::~ZenProgram() {
  for (ZenProcedure *procedure : m_procedures)
    delete procedure;
}

ZenProcedure *ZenProgram::GetProcedureAt(size_t index) const {
  return index < m_procedures.size() ? m_procedures[index] : nullptr;
}

ZenProcedure *ZenProgram::AddProcedure(const std::string &name) {
  m_procedures.push_back(
      new ZenProcedure(ZenProcedure::KindLocal, this, name));
  return m_procedures.back();
}

ZenProcedure *ZenProgram::FindProcedure(const char *name,
                                        bool includeDeactivated, bool,
                                        bool includePrivate) const {
  if (!name)
    return nullptr;
  for (ZenProcedure *procedure : m_procedures) {
    if (!procedure || (!procedure->IsActive() && !includeDeactivated) ||
        (procedure->IsPrivate() && !includePrivate))
      continue;
    if (procedure->GetName() == name)
      return procedure;
  }
  return nullptr;
}
