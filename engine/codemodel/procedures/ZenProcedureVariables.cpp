//===- ZenProcedureVariables.cpp - Variables of a procedure ---------------===//
//
// A variable comes into being the first time a line or an interface
// parameter of the procedure names it; the procedure owns it from then on.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "operatordb/ZenParamDescr.h"
#include "infra/ZbException.h"
#include "utilities/text/ZenIdentifier.h"

#include <algorithm>
#include <new>

namespace {
bool KindMatches(int32_t requested, int32_t kind) {
  if (requested == ZenVarType::KindUndefined || requested == kind)
    return true;
  bool requestedControl = requested == ZenVarType::KindControl;
  bool control = kind == ZenVarType::KindControl;
  return (requestedControl && (kind == ZenVarType::KindTuple ||
                               kind == ZenVarType::KindHandle)) ||
         (control && (requested == ZenVarType::KindTuple ||
                      requested == ZenVarType::KindHandle));
}

bool DimensionMatches(int32_t requested, int32_t dimension) {
  return requested == dimension || requested == ZenVarType::DimAny ||
         (requested == ZenVarType::DimAnyVector && dimension > 0);
}

void AppendOnce(std::list<std::string> &out, const std::string &text) {
  if (std::find(out.begin(), out.end(), text) == out.end())
    out.push_back(text);
}
} // namespace

ZenVariable *ZenProcedure::FindVariable(const std::string &name) const {
  if (name.empty())
    return nullptr;
  for (const auto &variable : m_variables)
    if (variable->GetName() == name)
      return variable.get();
  return nullptr;
}

ZenVariable *ZenProcedure::FindVariableOfType(const std::string &name,
                                              const ZenVarType &type) const {
  if (name.empty())
    return nullptr;
  for (const auto &variable : m_variables) {
    if (variable->GetName() != name)
      continue;
    const ZenVarType &own = variable->GetTypeDescr();
    if (KindMatches(type.kind, own.kind) &&
        DimensionMatches(type.dimension, own.dimension))
      return variable.get();
  }
  return nullptr;
}

ZenVariableInst *ZenProcedure::FindVariableInst(const std::string &name,
                                                uint64_t callIndex) const {
  ZenVariable *variable = FindVariable(name);
  return variable ? variable->GetInst(callIndex) : nullptr;
}

ZenVariable *ZenProcedure::GetOrCreateVariableForUse(const std::string &name,
                                                     const ZenVarType &type,
                                                     ZenProcLine *line,
                                                     bool create, bool output) {
  if (name.empty() || CheckIdentifier(name) != 0)
    return nullptr;
  if (!create)
    return FindVariableOfType(name, type);
  if (ZenVariable *variable = FindVariable(name)) {
    if (line)
      variable->RegisterUse(line, type, output);
    return variable;
  }
  auto *variable = new (std::nothrow) ZenVariable(name, this);
  if (!variable)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "creation of var " + name + " failed");
  if (line)
    variable->RegisterUse(line, type, output);
  if (variable->GetInstCount() < m_callFrameCount)
    m_variablesLackInstances.store(true);
  m_variables.emplace_back(variable);
  PublishVariable(variable, VariableAdded);
  return variable;
}

ZenVariable *ZenProcedure::GetOrCreateParamVariable(const std::string &name,
                                                    const ZenVarType &type,
                                                    ZenParamDescr *param,
                                                    bool create) {
  if (name.empty())
    return nullptr;
  if (!create)
    return FindVariableOfType(name, type);
  if (ZenVariable *variable = FindVariable(name)) {
    variable->SetParamDescr(param);
    return variable;
  }
  auto *variable = new (std::nothrow) ZenVariable(name, this);
  if (!variable)
    throw ZbException(__FILE__, __LINE__, 20030,
                      "creation of var " + name + " failed");
  variable->SetParamDescr(param);
  EnsureVariableInstances(variable);
  m_variables.emplace_back(variable);
  PublishVariable(variable, VariableAdded);
  return variable;
}

void ZenProcedure::EnsureVariableInstances(ZenVariable *variable) {
  if (!variable)
    return;
  while (variable->GetInstCount() < m_callFrameCount)
    variable->AddInst();
}

size_t
ZenProcedure::CollectVariablesWithPrefix(const std::string &prefix,
                                         std::list<std::string> &out) const {
  for (const auto &variable : m_variables)
    if (variable->GetName().compare(0, prefix.size(), prefix) == 0)
      out.push_back(variable->GetName());
  return out.size();
}

size_t
ZenProcedure::CollectVariablesContaining(const std::string &text,
                                         std::list<std::string> &out) const {
  for (const auto &variable : m_variables)
    if (variable->GetName().find(text) != std::string::npos)
      out.push_back(variable->GetName());
  return out.size();
}

size_t ZenProcedure::CollectSemTypes(const ZenVariable *variable,
                                     std::list<std::string> &out) const {
  int kind = variable ? variable->GetTypeDescr().kind : 0;
  if (kind != ZenVarType::KindIconic && kind != ZenVarType::KindControl)
    return 0;
  int firstGroup = kind == ZenVarType::KindIconic ? 0 : 2;
  if (ZenProcInterface *interface = GetInterface())
    for (int group = firstGroup; group < firstGroup + 2; ++group)
      for (ZenParamDescr *param : interface->GetParams(group))
        if (param && param->GetParamVariable() == variable) {
          AppendOnce(out, param->GetSemType());
          break;
        }
  if (m_body)
    for (ZenProcLine *line = m_body->GetFirstLine(); line;
         line = line->GetNext()) {
      if (!line->IsValid())
        continue;
      int outputGroup = firstGroup + 1;
      for (uint64_t i = 0; i < line->GetParamCount(outputGroup); ++i) {
        ZenProcLineParam *param = line->GetParam(outputGroup, i);
        ZenParamDescr *descr = line->GetParamDescr(outputGroup, i);
        if (param && descr && param->GetVariable() == variable)
          AppendOnce(out, descr->GetSemType());
      }
      if (line->GetThreadParam() &&
          line->GetThreadParam()->GetVariable() == variable)
        AppendOnce(out, "thread_id");
    }
  return out.size();
}

bool ZenProcedure::UsesLocalVariables(bool iconic, bool vectorsOnly) const {
  int firstGroup = iconic ? 0 : 2;
  ZenProcInterface *interface = GetInterface();
  for (const auto &variable : m_variables) {
    const ZenVarType &type = variable->GetTypeDescr();
    bool kindFits = iconic ? type.kind == ZenVarType::KindIconic
                           : type.kind >= ZenVarType::KindControl &&
                                 type.kind <= ZenVarType::KindHandle;
    if (!kindFits || (vectorsOnly && type.dimension < 1) ||
        variable->GetReference())
      continue;
    if (m_kind == KindMain)
      return true;
    bool bound = false;
    if (interface)
      for (int group = firstGroup; group < firstGroup + 2; ++group)
        for (ZenParamDescr *param : interface->GetParams(group))
          bound = bound || (param && param->GetParamVariable() == variable.get());
    if (!bound)
      return true;
  }
  return false;
}

bool ZenProcedure::UsesLocalIconicVariables(bool vectorsOnly) const {
  return UsesLocalVariables(true, vectorsOnly);
}

bool ZenProcedure::UsesLocalControlVariables(bool vectorsOnly) const {
  return UsesLocalVariables(false, vectorsOnly);
}

bool ZenProcedure::ProvidesIconicOutputs() const {
  return m_kind != KindMain && GetParamCount(1) > 0;
}

bool ZenProcedure::ProvidesControlOutputs() const {
  return m_kind != KindMain && GetParamCount(3) > 0;
}
