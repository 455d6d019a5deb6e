//===- ZenProcLibrary.cpp - A file holding many procedures ----------------===//

#include "codemodel/ZenProcLibrary.h"

#include "codemodel/ZenProcedure.h"

ZenProcLibrary::~ZenProcLibrary() {
  for (ZenProcedure *procedure : m_procedures)
    delete procedure;
}

ZenProcedure *ZenProcLibrary::AddProcedure(const std::string &name) {
  m_procedures.push_back(new ZenProcedure(this, name));
  return m_procedures.back();
}

ZenProcedure *ZenProcLibrary::FindProcedure(const std::string &name,
                                            bool includeInactive,
                                            bool includePrivate) const {
  for (ZenProcedure *procedure : m_procedures)
    if ((procedure->IsActive() || includeInactive) &&
        (!procedure->IsPrivate() || includePrivate) &&
        procedure->GetName() == name)
      return procedure;
  return nullptr;
}
