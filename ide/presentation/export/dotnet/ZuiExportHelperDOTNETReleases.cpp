// Releases of a procedure's objects when it ends or leaves early, and the
// declarations of its error variables.

#include "presentation/export/dotnet/ZuiExportHelperDOTNET.h"


bool ZuiExportHelperDOTNET::IsLocalErrorVar(const std::string &name) const {
  if (!errorVars.count(name))
    return false;
  const ExportVariable *var = vars.Find(name);
  return var && var->role == ExportVariable::Local;
}

bool ZuiExportHelperDOTNET::NeedsRelease(const std::string &name) const {
  return ExportVariables::IsUsedByCode(currentProc, name, useTemplate ? ExportVariables::OpensWindow : nullptr);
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
  std::vector<std::string> names;
  for (const std::string &name : errorVars)
    names.push_back(ErrorVariableDeclName(name, vars.Find(name) != nullptr));
  WriteDeclarationStatements(TempTupleTypeName(), names);
}
