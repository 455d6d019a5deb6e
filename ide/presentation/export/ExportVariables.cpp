#include "presentation/export/ExportVariables.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "operatordb/ZenParamDescr.h"
#include "presentation/export/ExportVectorTrees.h"

#include <list>
#include <set>

bool ExportVariables::IsCodeLine(ZenProcLine *line) {
  return line->IsActive() && line->IsValid() && !line->IsComment();
}

bool ExportVariables::IsWindowOperator(const std::string &op) {
  return op == "dev_set_window" || op == "dev_get_window" || op == "dev_open_window" || op == "dev_close_window" ||
         op == "open_window" || op == "close_window" || op == "dev_set_window_extents" || op == "set_window_extents";
}

bool ExportVariables::IsUsedByCode(ZenProcedure *procedure, const std::string &name,
                                   const std::function<bool(const std::string &)> &skipOperator) {
  for (uint64_t i = 0; procedure && i < procedure->GetLineCount(); ++i) {
    ZenProcLine *line = procedure->GetLine(i);
    const std::string &op = line->GetOperatorName();
    if (!IsCodeLine(line) || op == "export_def")
      continue;
    if (skipOperator && skipOperator(op))
      continue;
    std::set<ZenVariable *> used;
    line->CollectVariables(used, true);
    for (ZenVariable *variable : used)
      if (variable && variable->GetName() == name)
        return true;
  }
  return false;
}

std::string ExportVariables::VariableName(const ZenParseTree *tree) {
  if (!tree || tree->GetNodeKind() != ZenParseTree::KindVariable)
    return std::string();
  const char *text = tree->GetVariableText();
  return text ? std::string(text) : tree->GetText(true);
}

void ExportVariables::Scan(ZenProcedure *procedure) {
  byName.clear();
  locals.clear();
  writtenInputs.clear();
  ordered.clear();
  writtenGlobals.clear();
  if (ZenProcInterface *iface = procedure->GetInterface()) {
    for (int g = 0; g < 4; ++g)
      for (ZenParamDescr *param : iface->GetParams(g)) {
        ExportVariable var;
        var.name = param->GetName();
        var.iconic = g < 2;
        var.dimension = param->GetType().dimension > 0 ? param->GetType().dimension : 0;
        var.role = (g == 0 || g == 2) ? ExportVariable::InputParam : ExportVariable::OutputParam;
        byName[var.name] = var;
      }
  }
  std::list<std::string> names;
  procedure->CollectVariablesWithPrefix("", names);
  for (const std::string &name : names) {
    if (byName.count(name))
      continue;
    ZenVariable *variable = procedure->FindVariable(name);
    if (!variable)
      continue;
    ExportVariable var;
    var.name = name;
    var.iconic = variable->GetTypeDescr().kind == ZenVarType::KindIconic;
    var.dimension = variable->GetVectorDim() > 0 ? variable->GetVectorDim() : 0;
    var.role = variable->GetGlobal() ? ExportVariable::Global : ExportVariable::Local;
    byName[name] = var;
    ordered.push_back(var);
    if (var.role == ExportVariable::Local)
      locals.push_back(var);
  }
  auto noteWrittenGlobal = [this](const std::string &name) {
    auto it = byName.find(name);
    if (it != byName.end() && it->second.role == ExportVariable::Global && it->second.dimension == 0)
      writtenGlobals.insert(name);
  };
  for (uint64_t i = 0; i < procedure->GetLineCount(); ++i) {
    ZenProcLine *line = procedure->GetLine(i);
    if (!IsCodeLine(line))
      continue;
    // Vector methods called as statements change their vector.
    std::vector<std::string> written;
    if (line->GetOperatorName() == "executable_expression" && line->GetParamCount(2) > 0)
      written.push_back(BaseVariableName(line->GetParam(2, 0)->GetTree()));
    for (int g : {1, 3})
      for (uint64_t k = 0; k < line->GetParamCount(g); ++k)
        written.push_back(BaseVariableName(line->GetParam(g, k)->GetTree()));
    for (const std::string &name : written) {
      auto it = byName.find(name);
      if (it != byName.end() && it->second.role == ExportVariable::InputParam)
        writtenInputs.insert(name);
      noteWrittenGlobal(name);
    }
    // A thread handle is written too, but into no copy of an input.
    if (line->GetThreadParam())
      noteWrittenGlobal(BaseVariableName(line->GetThreadParam()->GetTree()));
  }
}

std::vector<ExportVariable> ExportVariables::LocalsAndWrittenGlobals() const {
  std::vector<ExportVariable> result;
  for (const ExportVariable &var : ordered)
    if (var.role == ExportVariable::Local || writtenGlobals.count(var.name))
      result.push_back(var);
  return result;
}

const ExportVariable *ExportVariables::Find(const std::string &name) const {
  auto it = byName.find(name);
  return it == byName.end() ? nullptr : &it->second;
}
