//===- ZenProcedureVarSuggestions.cpp - Variables for code completion -----===//
//
// The listing editor offers, at a position, the variables that the lines
// above it produce and the procedure's own outputs, of the type that the
// completed parameter asks for.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "operatordb/ZenParamDescr.h"

#include <algorithm>
#include <vector>

namespace {

// Line flags that still let a line's outputs count; any other flag marks a
// line whose outputs are not to be trusted.
constexpr uint32_t SuggestibleFlags = (1u << 16) | (1u << 18) | (1u << 21) |
                                      (1u << 22) | (1u << 24) | (1u << 25);

bool MatchesFilter(const ZenVariable *variable, const ZenVarType &filter) {
  // A linked variable is judged by the variable at the end of its chain.
  const ZenVarType &type = variable->GetTypeDescr();
  bool kindFits = filter.kind == ZenVarType::KindUndefined ||
                  ZenVarType(filter.kind).IsCompatible(ZenVarType(type.kind));
  bool dimFits = filter.dimension == ZenVarType::DimAny ||
                 type.dimension == filter.dimension ||
                 (filter.dimension == ZenVarType::DimAnyVector &&
                  type.dimension > 0);
  return kindFits && dimFits;
}

void AddSuggestion(std::list<std::string> &names, std::list<std::string> &types,
                   const std::string &name, const std::string &type) {
  if (std::find(names.begin(), names.end(), name) != names.end())
    return;
  names.push_back(name);
  types.push_back(type);
}

// Output groups that the filter's kind looks at: iconic (1), control (3).
std::vector<int> OutputGroups(int kind) {
  if (kind == ZenVarType::KindUndefined)
    return {1, 3};
  if (kind == ZenVarType::KindIconic)
    return {1};
  return {3};
}

} // namespace

void ZenProcedure::CollectVariableSuggestions(int64_t lineIndex,
                                              std::list<std::string> &names,
                                              std::list<std::string> &types,
                                              const ZenVarType &filter) const {
  names.clear();
  types.clear();
  std::vector<int> groups = OutputGroups(filter.kind);
  ZenProcLine *line =
      lineIndex > 0 && m_body ? m_body->GetLine(static_cast<uint64_t>(lineIndex - 1))
                              : nullptr;
  for (; line; line = line->GetPrev()) {
    if (!line->IsActive() || !line->GetOperationId().IsValid() ||
        (line->GetFlags() & ~SuggestibleFlags) != 0)
      continue;
    if (filter.kind != ZenVarType::KindIconic)
      if (ZenProcLineParam *thread = line->GetThreadParam())
        if (ZenVariable *variable = thread->GetVariable())
          if (MatchesFilter(variable, filter))
            AddSuggestion(names, types, variable->GetName(), "thread_id");
    for (int group : groups)
      for (uint64_t i = 0, n = line->GetParamCount(group); i < n; ++i) {
        ZenProcLineParam *param = line->GetParam(group, i);
        ZenVariable *variable = param ? param->GetVariable() : nullptr;
        if (!variable || !MatchesFilter(variable, filter))
          continue;
        ZenParamDescr *descr = line->GetParamDescr(group, i);
        AddSuggestion(names, types, variable->GetName(),
                      descr ? descr->GetSemType() : std::string());
      }
  }
  for (int group : groups)
    for (uint64_t i = 0, n = GetParamCount(group); i < n; ++i)
      if (ZenParamDescr *param = GetParamDescr(group, i))
        AddSuggestion(names, types, param->GetName(), param->GetSemType());
}
