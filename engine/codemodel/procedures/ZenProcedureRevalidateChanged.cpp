//===- ZenProcedureRevalidateChanged.cpp - Revalidating only what an edit reaches ===//
//
// A variable's type follows from its uses, and an untyped use from the
// other variables of the same line; a line's variable errors follow from
// the types and the initialisation of its variables. So after an edit only
// the variables of the changed lines need retyping, and further variables
// and lines only where a type or an initialisation actually changed.
// Everything else has the same inputs as at the last revalidation and
// would come out the same, so it is left alone. Variables tied to globals
// reach into other procedures and always take the full path.
//
//===----------------------------------------------------------------------===//

#include "codemodel/procedures/ZenProcedure.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/variables/ZenVariable.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

void ZenProcedure::NoteLineChanged(ZenProcLine *line) {
  // Lines parsed for this procedure but never inserted come and go
  // unseen; only lines of the body are kept.
  if (!m_revalidating && line && line->GetProcedure() == this && line->IsInBody()) {
    std::lock_guard<std::mutex> lock(m_changeNotesLock);
    m_changedLines.insert(line);
  }
}

void ZenProcedure::NoteLineRemoved(ZenProcLine *line) {
  if (!line)
    return;
  // The line leaves: its variables lose a use, the line itself is no
  // longer there to look at.
  std::set<ZenVariable *> variables;
  line->CollectVariables(variables, true);
  std::lock_guard<std::mutex> lock(m_changeNotesLock);
  m_changedLines.erase(line);
  m_changedVariables.insert(variables.begin(), variables.end());
}

void ZenProcedure::NoteVariableChanged(ZenVariable *variable) {
  if (!m_revalidating && variable) {
    std::lock_guard<std::mutex> lock(m_changeNotesLock);
    m_changedVariables.insert(variable);
  }
}

void ZenProcedure::RequireFullRevalidation() {
  std::lock_guard<std::mutex> lock(m_changeNotesLock);
  m_fullRevalidationNeeded = true;
  m_changedLines.clear();
  m_changedVariables.clear();
}

bool ZenProcedure::RevalidateChanged(int mode) {
  std::set<ZenProcLine *> changedLines;
  std::set<ZenVariable *> changedVariables;
  {
    std::lock_guard<std::mutex> lock(m_changeNotesLock);
    if (m_fullRevalidationNeeded || !m_body)
      return false;
    changedLines = m_changedLines;
    changedVariables = m_changedVariables;
  }
  // Noted variables may have gone since: only current ones count.
  // What the lines of a variable see of it: its type and whether it is
  // set before use.
  struct Seen {
    ZenVarType type;
    bool initialized;
    bool operator==(const Seen &other) const {
      return type == other.type && initialized == other.initialized;
    }
  };
  auto seen = [](const ZenVariable *variable) {
    return Seen{variable->GetTypeDescr(), variable->IsInitialized()};
  };
  std::unordered_map<ZenVariable *, Seen> types;
  types.reserve(m_variables.size());
  for (const auto &variable : m_variables) {
    if (variable->IsReference() || variable->IsGlobalObject() ||
        !variable->GetDeclLines().empty())
      return false;
    types.emplace(variable.get(), seen(variable.get()));
  }

  std::unordered_set<ZenProcLine *> revalidate;
  std::unordered_set<ZenVariable *> wave;
  for (ZenProcLine *line : changedLines) {
    revalidate.insert(line);
    std::set<ZenVariable *> used;
    line->CollectVariables(used, true);
    wave.insert(used.begin(), used.end());
  }
  for (ZenVariable *variable : changedVariables)
    if (types.count(variable))
      wave.insert(variable);

  m_revalidating = true;
  for (ZenProcLine *line : revalidate)
    line->ResetExpressionCaches();
  // Waves: retype what may have changed; a variable whose type did change
  // passes the change on to the lines that use it and the variables that
  // follow from it. Settling takes few waves; a long chain of changes is
  // left to the full path.
  constexpr int MaxWaves = 16;
  bool settled = false;
  for (int round = 0; round < MaxWaves && !settled; ++round) {
    std::vector<ZenVariable *> ordered;
    for (const auto &variable : m_variables)
      if (wave.count(variable.get()))
        ordered.push_back(variable.get());
    ResolveVariableTypes(ordered, mode);
    wave.clear();
    for (const auto &variable : m_variables) {
      Seen &before = types[variable.get()];
      const Seen now = seen(variable.get());
      if (now == before)
        continue;
      before = now;
      for (const auto &use : variable->GetUses())
        if (revalidate.insert(use.first).second)
          use.first->ResetExpressionCaches();
      std::set<ZenVariable *> dependents;
      variable->CollectDependentVariables(dependents);
      for (ZenVariable *dependent : dependents)
        if (types.count(dependent))
          wave.insert(dependent);
    }
    settled = wave.empty();
  }
  if (!settled) {
    m_revalidating = false;
    return false;
  }

  // In body order, as the full revalidation goes; by index, not by a walk
  // from the first line.
  std::vector<std::pair<int32_t, ZenProcLine *>> ordered;
  ordered.reserve(revalidate.size());
  for (ZenProcLine *line : revalidate)
    ordered.emplace_back(line->GetLineIndex(true), line);
  std::sort(ordered.begin(), ordered.end());
  for (const auto &entry : ordered)
    entry.second->RevalidateVariables(true);
  m_revalidating = false;
  std::lock_guard<std::mutex> lock(m_changeNotesLock);
  m_changedLines.clear();
  m_changedVariables.clear();
  return true;
}
