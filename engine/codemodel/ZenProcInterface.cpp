//===- ZenProcInterface.cpp - The signature of a procedure ----------------===//

#include "codemodel/ZenProcInterface.h"

#include "codemodel/ZenProcedure.h"
#include "utilities/ZbTranslate.h"

ZenProcInterface::ZenProcInterface(ZenProcedure *procedure)
    : ZenOperatorDescr(procedure ? procedure->GetName() : std::string(),
                       nullptr, false),
      m_procedure(procedure) {
  SetKind(KindProcedure);
}

ZenProcInterface::~ZenProcInterface() = default;

std::string ZenProcInterface::GetKindName() const {
  const char *text = "Undefined procedure type";
  if (m_procedure) {
    switch (m_procedure->GetKind()) {
    case ZenProcedure::KindMain:
      text = "Main procedure";
      break;
    case ZenProcedure::KindLocal:
      text = "Local procedure";
      break;
    case ZenProcedure::KindLibrary:
      text = "Library procedure";
      break;
    case ZenProcedure::KindExternal:
      text = "External procedure";
      break;
    default:
      text = "Unknown procedure type";
      break;
    }
  }
  return ZbTranslate(text);
}

std::string ZenProcInterface::GetShortDescription() const { return m_short; }

bool ZenProcInterface::GetOwnChapters(std::list<std::string> &out) const {
  out = m_chapters;
  return true;
}
