#include "presentation/export/ExportCollection.h"

#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/lines/operations/ZenProcLineExportDefOp.h"
#include "codemodel/lines/operations/ZenProcLineGlobalOp.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <algorithm>

namespace {

void AddOnce(std::list<std::string> &list, const std::string &name) {
  if (std::find(list.begin(), list.end(), name) == list.end())
    list.push_back(name);
}

bool Contains(const std::list<std::string> &list, const std::string &name) {
  return std::find(list.begin(), list.end(), name) != list.end();
}

std::string Trimmed(const std::string &text) {
  size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string::npos)
    return std::string();
  size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

} // namespace

bool IsExternalOrLibrary(const ZenProcedure *procedure) {
  return procedure->GetKind() == 2 || procedure->GetKind() == 3;
}

void ExportCollection::CollectLines(ZenProcedure *procedure, int mode,
                                    bool withGlobals,
                                    ExportProcedureSet *referenced) {
  const std::string procName =
      procedure->GetKind() == 0 ? std::string("main") : procedure->GetName();
  for (uint64_t i = 0; i < procedure->GetLineCount(); ++i) {
    ZenProcLine *line = procedure->GetLine(i);
    const bool active = line->IsActive();
    if (active && line->IsUserOperator())
      packageRoots.insert(line->GetOperatorName());
    if (active && !line->IsValid()) {
      std::string text = Trimmed(line->GetText());
      if (text.size() > 50)
        text = text.substr(0, 50) + "...";
      invalidLines.insert("procedure: " + procName +
                          "; line: " + std::to_string(i + 1) + "; " + text);
    }
    if (auto *def = dynamic_cast<ZenProcLineExportDefOp *>(line)) {
      std::list<std::string> *target = nullptr;
      if (def->GetPosition() == 0)
        target = &exportDefsFileBegin;
      else if (def->GetPosition() == 4)
        target = &exportDefsFileEnd;
      if (target) {
        target->push_back(active ? "1" : "0");
        target->push_back(def->GetExportText());
      }
      continue;
    }
    if (!active)
      continue;
    if (auto *global = dynamic_cast<ZenProcLineGlobalOp *>(line)) {
      if (!withGlobals || !line->IsValid())
        continue;
      const ZenVarType type = global->GetDeclaredType();
      const bool iconic = type.kind == ZenVarType::KindIconic;
      const bool vector = type.dimension > 0;
      std::list<std::string> &defined =
          iconic ? (vector ? iconicVectorGlobals : iconicGlobals)
                 : (vector ? controlVectorGlobals : controlGlobals);
      std::list<std::string> &used =
          iconic ? (vector ? usedIconicVectorGlobals : usedIconicGlobals)
                 : (vector ? usedControlVectorGlobals : usedControlGlobals);
      const std::string &name = global->GetDeclaredName();
      if (vector)
        globalDimensions[name] = type.dimension;
      if (mode == 0 || global->IsDef())
        AddOnce(defined, name);
      else if (!Contains(defined, name))
        AddOnce(used, name);
      continue;
    }
    if (line->IsProcedureCall() && referenced) {
      ZenProcedure *callee = line->GetCalledProcedure();
      if (callee && IsExternalOrLibrary(callee))
        referenced->insert(callee);
    }
    if (line->GetOperatorName() == "par_start" || line->GetThreadParam())
      parStartLines.push_back(line);
  }
}

void ExportCollectProgramProcedures(ExportProcedureSet &set,
                                    ExportNameTable &names, ZenProgram *program,
                                    bool enabled, bool localOnly) {
  if (!enabled)
    return;
  for (size_t i = 0; i < program->GetProcedureCount(); ++i) {
    ZenProcedure *procedure = program->GetProcedureAt(i);
    AssignExportNames(names, procedure);
    procedure->CollectCalledProcedures(set, localOnly);
  }
  program->GetMainProcedure()->CollectCalledProcedures(set, localOnly);
}

void ExportCollectProcedureCallees(ExportProcedureSet &set, ZenProcedure *procedure,
                                   bool enabled, bool localOnly) {
  if (!enabled)
    return;
  procedure->CollectCalledProcedures(set, localOnly);
  set.insert(procedure);
}

void ExportCollectUsedProcedures(ExportProcedureSet &set, ZenProcLibrary *library,
                                 bool withCallees) {
  for (ZenProcedure *procedure : library->GetProcedures()) {
    if (withCallees)
      procedure->CollectCalledProcedures(set, false);
    set.insert(procedure);
  }
}

namespace {

/// What one line collection reports is about its own run only.
void ClearFindings(ExportCollection &collection) {
  collection.packageRoots.clear();
  collection.invalidLines.clear();
}

} // namespace

void ExportCollectProcLineRefs(const ExportProcedureSet &set, ExportCollection &collection,
                               int mode, ExportProcedureSet *referenced, bool withGlobals) {
  ClearFindings(collection);
  for (ZenProcedure *procedure : set)
    if (!procedure->IsLocked())
      collection.CollectLines(procedure, mode,
                              !IsExternalOrLibrary(procedure) || (withGlobals && mode == 0),
                              referenced);
}

void ExportCollectLibraryRefs(ZenProcLibrary *library, const ExportProcedureSet &set,
                              ExportCollection &collection, int mode,
                              ExportProcedureSet *referenced, bool withGlobals) {
  ClearFindings(collection);
  for (ZenProcedure *procedure : set)
    if (IsExternalOrLibrary(procedure) && !procedure->IsLocked())
      collection.CollectLines(procedure, mode,
                              procedure->GetLibrary() == library || (withGlobals && mode == 0),
                              referenced);
}

void ExportProcedureInterfaces(ExportNameTable &names, const ExportProcedureSet &set) {
  for (ZenProcedure *procedure : set)
    if (procedure->GetKind() == 3)
      AssignExportNames(names, procedure);
  for (ZenProcedure *procedure : set)
    if (procedure->GetKind() == 2)
      AssignExportNames(names, procedure);
}

void CollectExportProcedures(ZenProgram *program, const ExportProcedureSet &set,
                             ExportCollection &collection, int mode,
                             ExportProcedureSet *referenced, bool withGlobals) {
  ClearFindings(collection);
  collection.exportDefsFileBegin.clear();
  collection.exportDefsFileEnd.clear();
  for (size_t i = 0; i < program->GetProcedureCount(); ++i) {
    ZenProcedure *procedure = program->GetProcedureAt(i);
    if (!procedure->IsLocked())
      collection.CollectLines(procedure, mode, true, referenced);
  }
  if (mode != 0 || !withGlobals)
    return;
  for (ZenProcedure *procedure : set)
    if (IsExternalOrLibrary(procedure) && !procedure->IsLocked())
      collection.CollectLines(procedure, mode, true, referenced);
}

namespace {

bool NameTaken(const ExportNameTable &table, const std::string &name) {
  for (const auto &entry : table)
    if (entry.second == name)
      return true;
  return false;
}

/// A new name for `procedure`, whose own name is taken; false when its
/// kind gets none.
bool NewName(const ExportNameTable &table, ZenProcedure *procedure,
             std::string &out) {
  const std::string &name = procedure->GetName();
  if (procedure->GetKind() == 3) {
    for (int counter = 1;; ++counter) {
      out = name + "_" + std::to_string(counter);
      if (!NameTaken(table, out))
        return true;
    }
  }
  if (procedure->GetKind() == 2) {
    std::string base =
        name + "_" + (procedure->GetLibrary() ? procedure->GetLibrary()->GetName()
                                              : std::string());
    out = base;
    for (int counter = 1; NameTaken(table, out); ++counter)
      out = base + "_" + std::to_string(counter);
    return true;
  }
  return false;
}

} // namespace

void AssignExportNames(ExportNameTable &table, ZenProcedure *procedure) {
  const std::string &name = procedure->GetName();
  if (table.count(procedure))
    return;
  ZenProcedure *holder = nullptr;
  for (const auto &entry : table)
    if (entry.second == name)
      holder = entry.first;
  if (!holder) {
    table[procedure] = name;
    return;
  }
  std::string renamed;
  if (procedure->GetKind() == 1) {
    table.erase(holder);
    table[procedure] = name;
    if (NewName(table, holder, renamed))
      table[holder] = renamed;
    return;
  }
  if (NewName(table, procedure, renamed))
    table[procedure] = renamed;
}

bool AnyProtectedProcedure(const ExportProcedureSet &set) {
  for (ZenProcedure *procedure : set)
    if (procedure->IsLocked())
      return true;
  return false;
}
