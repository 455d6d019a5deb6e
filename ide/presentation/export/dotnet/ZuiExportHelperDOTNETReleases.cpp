// Releases of a procedure's objects when it ends or leaves early, and the
// declarations of its error variables.

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/variables/ZenVariable.h"

#include <set>

bool ZuiExportHelperDOTNET::IsLocalErrorVar(const std::string &name) const {
  if (!errorVars.count(name))
    return false;
  const ExportVariable *var = vars.Find(name);
  return var && var->role == ExportVariable::Local;
}

bool ZuiExportHelperDOTNET::NeedsRelease(const std::string &name) const {
  for (uint64_t i = 0; currentProc && i < currentProc->GetLineCount(); ++i) {
    ZenProcLine *line = currentProc->GetLine(i);
    const std::string &op = line->GetOperatorName();
    if (!ExportVariables::IsCodeLine(line) || op == "export_def")
      continue;
    // The template project owns its window: a handle only these lines use
    // is not the procedure's to release.
    if (useTemplate && (op == "open_window" || op == "dev_open_window"))
      continue;
    std::set<ZenVariable *> used;
    line->CollectVariables(used, true);
    for (ZenVariable *variable : used)
      if (variable && variable->GetName() == name)
        return true;
  }
  return false;
}

bool ZuiExportHelperDOTNET::HasLocalsOrCopies() const {
  return !vars.LocalsAndWrittenGlobals().empty() || !vars.WrittenInputs().empty() || !errorVars.empty();
}

// Only the procedure's own locals are released: an output belongs to the
// caller, a global (or the working copy stored into it) to the program,
// and an error variable is no object the procedure made.
void ZuiExportHelperDOTNET::WriteLocalReleases(bool iconic) {
  for (int vectors = 0; vectors < 2; ++vectors)
    for (const ExportVariable &var : vars.Locals()) {
      if (var.iconic != iconic || (var.dimension > 0) != (vectors == 1) || errorVars.count(var.name) ||
          !NeedsRelease(var.name))
        continue;
      const std::string prefix = vectors ? "zvec_" : iconic ? "zo_" : "zv_";
      EmitLine(prefix + var.name + ".Dispose()" + StatementEndText());
    }
}

void ZuiExportHelperDOTNET::WriteCopyReleases(bool iconic) {
  for (const std::string &name : vars.WrittenInputs()) {
    const ExportVariable *var = vars.Find(name);
    if (!var || var->iconic != iconic)
      continue;
    const std::string prefix = var->dimension > 0 ? "zvec_" : iconic ? "zo_" : "zv_";
    EmitLine(prefix + name + CopySuffix() + ".Dispose()" + StatementEndText());
  }
}

void ZuiExportHelperDOTNET::WriteReleasesOnLeaving() {
  WriteCopyReleases(true);
  WriteLocalReleases(true);
  WriteNewline();
  WriteCopyReleases(false);
  WriteLocalReleases(false);
  WriteNewline();
}

void ZuiExportHelperDOTNET::DeclareErrorVariables() {
  if (errorVars.empty())
    return;
  ResetColumn();
  bool first = true;
  for (const std::string &name : errorVars) {
    if (first) {
      WriteLineIndent();
      Write("%s  ", TempTupleTypeName().c_str());
    } else if (column > 45) {
      WriteDeclarationEnd();
      WriteNewline();
      WriteLineIndent();
      ResetColumn();
      Write("%s  ", TempTupleTypeName().c_str());
    } else {
      Write(", ");
    }
    first = false;
    Write("%s", ErrorVariableDeclName(name, vars.Find(name) != nullptr).c_str());
  }
  WriteDeclarationEnd();
  WriteNewline();
}
