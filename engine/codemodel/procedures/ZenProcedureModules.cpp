//===- ZenProcedureModules.cpp - Library modules a procedure needs --------===//

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "utilities/ZenTuple.h"
#include "utilities/library/ZenZarvikErrors.h"
#include "utilities/library/ZenZarvikTuple.h"

#include <zarvik/zoperators.h>

#include <algorithm>
#include <sstream>

namespace {
/// The library's "module" information of `op`: a number, a blank and the
/// module names.
std::string ModuleInfo(const std::string &op) {
  ZenTuple name(op.c_str()), slot("module"), info;
  Zerror status = T_get_operator_info(name, slot, &info);
  if (status != Z_MSG_TRUE)
    ThrowZarvikError(__FILE__, __LINE__, ZEN_ZARVIK_OPERATOR_ERROR, status);
  std::string text;
  ZenTupleString(info, 0, &text);
  return text;
}

/// The module names of an information text, without its leading number.
std::string ModuleNames(const std::string &info) {
  std::istringstream pieces(info);
  std::string piece, joined;
  bool first = true;
  while (pieces >> piece) {
    if (first) {
      first = false;
      continue;
    }
    if (!joined.empty())
      joined += ' ';
    joined += piece;
  }
  return joined;
}
} // namespace

void ZenProcedure::GetModules(std::list<std::string> &out) {
  m_modulesInfo.GetModules(out);
}

void ZenProcedure::ProcModulesInfo::GetModules(
    std::list<std::string> &out) const {
  out.clear();
  if (!m_procedure)
    return;
  std::string base = ModuleInfo("get_operator_info");
  base = base.size() > 2 ? base.substr(2) : std::string();
  std::list<std::string> modules;
  ZenProcBody *body = m_procedure->GetBody();
  for (ZenProcLine *line = body ? body->GetFirstLine() : nullptr; line;
       line = line->GetNext()) {
    if (!line->IsActive() || !line->IsValid() || line->GetLineKind() != 0)
      continue;
    std::string names = ModuleNames(ModuleInfo(line->GetOperatorName()));
    if (std::find(modules.begin(), modules.end(), names) == modules.end())
      modules.push_back(names);
  }
  if (!modules.empty())
    modules.push_back(base);
  out.swap(modules);
}
