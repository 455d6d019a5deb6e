//===- ZenVariableUses.cpp - Use records and type deduction -------------===//
//
// A variable's type follows, in this order of precedence, from the interface
// parameter it is bound to, from the merged declarations of the global it
// stands for, or from the lines that use it. Uses are visited in the order
// the lines stand in the body, so the outcome never depends on where the
// lines happen to live in memory.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/variables/ZenVariable.h"

#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/operations/ZenProcLineGlobalOp.h"
#include "codemodel/exprtree/ZenParseTreeVectorMethod.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenExprOpDescr.h"
#include "operatordb/ZenParamDescr.h"

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t SyntaxErrorMask = 0xF7C0;
constexpr uint32_t TypeConflictFlag = 0x400;
constexpr int GlobalTypeMismatch = 21090;
constexpr int GlobalNameIsParameter = 21093;

bool IsValidLine(const ZenProcLine *line) {
  return line->IsActive() && line->HasNoFlag(SyntaxErrorMask);
}

bool IsComplete(const ZenVarType &type) {
  return type.kind >= 1 && type.kind <= 4 && type.dimension >= 0;
}

ZenVarType StoredUseType(ZenVarType type) {
  if (type.kind == ZenVarType::KindTuple || type.kind == ZenVarType::KindHandle)
    type.kind = ZenVarType::KindControl;
  return type;
}

/// The entries of a use map in the order of their lines in the body; lines
/// without a place in a body follow in map order.
std::vector<std::pair<ZenProcLine *, ZenVariable::VarUse>>
InBodyOrder(const ZenVariable::UseMap &map) {
  std::vector<std::pair<int64_t, std::pair<ZenProcLine *, ZenVariable::VarUse>>> keyed;
  keyed.reserve(map.size());
  for (const auto &entry : map) {
    int32_t index = entry.first->GetLineIndex(true);
    keyed.push_back({index < 0 ? INT64_MAX : index, entry});
  }
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  std::vector<std::pair<ZenProcLine *, ZenVariable::VarUse>> ordered;
  ordered.reserve(keyed.size());
  for (auto &entry : keyed)
    ordered.push_back(entry.second);
  return ordered;
}

} // namespace

void ZenVariable::RegisterUse(ZenProcLine *line, ZenVarType useType, bool writes) {
  if (!line)
    return;
  if (procedure)
    procedure->NoteVariableChanged(this);
  useType = StoredUseType(useType);
  if (dynamic_cast<ZenProcLineGlobalOp *>(line)) {
    if (IsReference())
      reference->RegisterUse(line, useType, true);
    declLines.emplace(line, VarUse{useType, true});
    return;
  }
  auto found = uses.find(line);
  if (found == uses.end()) {
    uses.emplace(line, VarUse{useType, writes});
    return;
  }
  VarUse &entry = found->second;
  if (useType.kind != 0 && writes && entry.type.kind != 0 && entry.type != useType) {
    if (entry.writes)
      entry.type.kind = ZenVarType::KindConflicting;
    else
      entry.type = useType;
    entry.writes = true;
    return;
  }
  if (!entry.writes && entry.type.kind != ZenVarType::KindConflicting)
    entry.writes = writes;
}

void ZenVariable::RemoveUse(ZenProcLine *line) {
  if (!line)
    return;
  if (procedure)
    procedure->NoteVariableChanged(this);
  if (IsReference())
    reference->RemoveUse(line);
  if (declLines.erase(line) == 0)
    uses.erase(line);
}

bool ZenVariable::DeduceType(bool stopAtUntyped, bool assumeInitialized,
                             int deduceMode) {
  if (IsGlobalObject())
    return false;
  initialized = assumeInitialized;
  ZenVarType deduced(0, -1);

  if (paramDescr) {
    deduced = paramType;
    int group = paramDescr->GetGroup();
    if (group == Zen::ParInputIconic || group == Zen::ParInputControl)
      initialized = true;
    if (!declLines.empty()) {
      // A parameter's name cannot also be a global's.
      std::vector<ZenProcLine *> lines;
      for (const auto &entry : declLines)
        lines.push_back(entry.first);
      for (ZenProcLine *line : lines) {
        if (!line->HasNoFlag(SyntaxErrorMask))
          continue;
        auto *decl = static_cast<ZenProcLineGlobalOp *>(line);
        decl->SetGlobalError(GlobalNameIsParameter);
        ZenGlobalVarMngr::Instance()->RemoveDeclaration(decl);
      }
      initialized = true;
    }
  } else if (!declLines.empty()) {
    if (IsReference()) {
      deduced = reference->GetTypeDescr();
      initialized = true;
    } else {
      std::vector<ZenProcLine *> lines;
      for (const auto &entry : declLines)
        lines.push_back(entry.first);
      for (ZenProcLine *line : lines) {
        auto *decl = static_cast<ZenProcLineGlobalOp *>(line);
        decl->SetGlobalError(0);
        if (line->HasNoFlag(SyntaxErrorMask) &&
            ZenGlobalVarMngr::Instance()->AddDeclaration(decl))
          initialized = true;
      }
    }
  }

  ZenVarType accumulated = deduced;
  if (deduced.kind != ZenVarType::KindConflicting) {
    for (const auto &entry : InBodyOrder(uses)) {
      ZenProcLine *line = entry.first;
      const VarUse &use = entry.second;
      if (use.type.kind == ZenVarType::KindConflicting) {
        line->SetFlags(TypeConflictFlag, true, true);
        continue;
      }
      if (!IsValidLine(line))
        continue;
      ZenVarType t = use.type;
      if (t.kind == 0) {
        if (stopAtUntyped) {
          typeKnown = false;
          type = ZenVarType(0, -1);
          return false;
        }
        t = ZenVarType(0, -1);
        line->DeduceVariableType(this, t, deduceMode);
      }
      if (t.kind != 0 && t.kind != accumulated.kind) {
        if (accumulated.kind == 0) {
          accumulated.kind = t.kind;
        } else {
          accumulated.kind = ZenVarType::KindConflicting;
          accumulated.dimension = t.dimension;
          break;
        }
      }
      if (t.dimension != -1 && t.dimension != accumulated.dimension) {
        int32_t a = accumulated.dimension, d = t.dimension;
        if (a == -1)
          accumulated.dimension = d;
        else if (a == ZenVarType::DimAnyVector && d > 0)
          accumulated.dimension = d;
        else if (a > 0 && d == ZenVarType::DimAnyVector)
          ; // the known depth stays
        else if (a == 0 && d == ZenVarType::DimAnyVector)
          ; // the incompatible use is reported at its line
        else {
          accumulated = ZenVarType(-1, -1);
          break;
        }
      }
      if (accumulated.kind == ZenVarType::KindConflicting)
        break;
      if (!IsComplete(accumulated))
        accumulated = ZenVarType(0, -1);
      if (use.writes && line->IsExecutable())
        initialized = true;
    }
  }
  if (deduced.kind == 0)
    deduced = accumulated;

  bool changed = deduced != type;
  typeKnown = IsReference() ? IsComplete(reference->GetTypeDescr()) : IsComplete(deduced);
  type = deduced;
  if (changed) {
    if (procedure)
      procedure->EnsureVariableInstances(this);
    Notify(TypeChanged);
  }
  return changed;
}

void ZenVariable::UpdateGlobalType(ZenProcedure *skip, ZenVarType *out) {
  if (updatingGlobalType) {
    if (out)
      *out = GetTypeDescr();
    return;
  }
  updatingGlobalType = true;
  ZenVarType old = GetTypeDescr();
  type = ZenVarType(0, -1);
  for (const auto &entry : declLines) {
    const ZenVarType &d = entry.second.type;
    if (!entry.first->IsActive() || d.kind == ZenVarType::KindConflicting)
      continue;
    if (type.kind == ZenVarType::KindConflicting) {
      break;
    }
    bool kindClash = type.kind != 0 && !ZenVarType(type.kind, -1).IsCompatible(
                                            ZenVarType(d.kind, -1));
    bool dimClash = type.dimension != -1 && d.dimension != -1 &&
                    type.dimension != d.dimension &&
                    !(type.dimension == ZenVarType::DimAnyVector && d.dimension > 0) &&
                    !(d.dimension == ZenVarType::DimAnyVector && type.dimension > 0);
    if (kindClash || dimClash) {
      type.kind = ZenVarType::KindConflicting;
      break;
    }
    if (type.kind == 0)
      type.kind = d.kind;
    if (type.dimension == -1 ||
        (type.dimension == ZenVarType::DimAnyVector && d.dimension > 0))
      type.dimension = d.dimension;
  }
  if (type.kind != 0) {
    for (const auto &entry : declLines)
      static_cast<ZenProcLineGlobalOp *>(entry.first)
          ->SetGlobalError(type.kind == ZenVarType::KindConflicting ? GlobalTypeMismatch : 0);
    typeKnown = type.kind >= 1 && type.kind <= 5;
  } else {
    typeKnown = false;
  }
  if (type != old) {
    std::set<ZenProcedure *> procedures;
    for (const auto &entry : declLines)
      if (ZenProcedure *owner = entry.first->GetProcedure())
        if (owner != skip)
          procedures.insert(owner);
    for (ZenProcedure *owner : procedures)
      owner->RefreshAfterEdit();
    Notify(GlobalLinkChanged);
  }
  updatingGlobalType = false;
  if (out)
    *out = type;
}

bool ZenVariable::IsTypeCompatible(ZenVarType requested) const {
  requested = StoredUseType(requested);
  if (IsReference())
    return reference->IsTypeCompatible(requested);
  for (const auto &entry : uses) {
    if (!IsValidLine(entry.first))
      continue;
    const ZenVarType &use = entry.second.type;
    if (requested.kind == ZenVarType::KindConflicting ||
        use.kind == ZenVarType::KindConflicting || !requested.IsCompatible(use))
      return false;
  }
  return true;
}

bool ZenVariable::ConflictsAt(ZenProcLine *line) const {
  if (!line)
    return false;
  auto found = uses.find(line);
  if (found == uses.end())
    return false;
  const ZenVarType &effective = GetTypeDescr();
  const ZenVarType &use = found->second.type;
  return effective.kind == ZenVarType::KindConflicting ||
         use.kind == ZenVarType::KindConflicting || !effective.IsCompatible(use);
}

ZenProcLine *ZenVariable::GetFirstUseLine(bool skipDeclarations) const {
  if (IsGlobalObject())
    return nullptr;
  int64_t best = procedure ? static_cast<int64_t>(procedure->GetLineCount()) + 1 : 1;
  ZenProcLine *result = nullptr;
  auto visit = [&](const UseMap &map) {
    for (const auto &entry : map) {
      int32_t index = entry.first->GetLineIndex(true);
      if (index >= 0 && index < best) {
        result = entry.first;
        best = index;
      } else if (index < 0 && !result) {
        result = entry.first;
      }
    }
  };
  if (!skipDeclarations)
    visit(declLines);
  visit(uses);
  return result;
}

void ZenVariable::CollectDependentVariables(std::set<ZenVariable *> &out) const {
  out.clear();
  auto add = [&](ZenVariable *variable) {
    if (variable && variable != this)
      out.insert(variable);
  };
  for (const auto &entry : uses) {
    ZenProcLine *line = entry.first;
    const std::string &operation = line->GetOperatorName();
    if (operation == "assign" && line->GetParamCount(Zen::ParOutputControl) != 0) {
      // The assignment's target follows from its source.
      if (ZenProcLineParam *target = line->GetParam(Zen::ParOutputControl, 0))
        add(target->GetVariable());
    } else if (operation == "executable_expression" &&
               line->GetParamCount(Zen::ParInputControl) != 0) {
      // v.insert(i, x): the vector follows from the inserted element.
      ZenProcLineParam *param = line->GetParam(Zen::ParInputControl, 0);
      auto *call = param ? dynamic_cast<ZenParseTreeVectorMethod *>(param->GetTree()) : nullptr;
      if (call && call->GetMethodId() == ZenObjMethodDescr::MethodInsert)
        add(call->GetVariable());
    }
  }
}
