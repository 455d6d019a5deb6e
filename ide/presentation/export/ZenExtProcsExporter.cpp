#include "presentation/export/ZuiExporter.h"

#include "presentation/export/ZuiExportHelper.h"

namespace {

const char *const kModuleName = "ZephrelExportExternalProcedures";

} // namespace

ZenExtProcsExporter::ZenExtProcsExporter(const ExportProcedureSet &procedures, const ZuiExportOptions &options,
                                         ExportCollection &collection, const ExportNameTable *names)
    : ZuiExporter(options, collection, false, names), procedures(procedures) {
  exportLocalProcedures = false;
}

void ZenExtProcsExporter::Export() {
  FileGuard guard(*this);
  ZuiExportHelper &w = *writer;
  w.WriteFileHeader();
  w.WriteNewline();
  w.WriteIncludes(false);
  w.WriteModuleBegin(kModuleName);
  w.WriteExportDefsAtFileBegin();
  if (AnyProtectedProcedure(procedures))
    WriteProtectedWarning();
  w.DeclareGlobalVariables();
  w.WriteGlobalVariableAccessors(false);
  w.RemoveExcludedNames();
  w.WriteGlobalVariableAccessors(true);
  // Declarations: prototypes, or empty bodies where a language has none;
  // those only when no bodies follow, else each would be there twice.
  const bool declarations = w.WritesPrototypes() || !exportExternalBodies;
  if (declarations && !procedures.empty())
    w.WriteComment(" Procedure declarations ");
  for (ZenProcedure *procedure : procedures) {
    if (!declarations || !IsExternalOrLibrary(procedure))
      continue;
    ExportProcedureDoc(procedure);
    ExportProcedureSignature(procedure, false);
    if (w.WritesPrototypes()) {
      w.WriteDeclarationEnd();
    } else {
      w.BeginFunctionBody();
      w.EndFunctionBody();
    }
    w.WriteNewline();
  }
  if (declarations)
    w.WriteNewline();
  w.DeclareParallelWrappers();
  if (exportExternalBodies) {
    if (!procedures.empty())
      w.WriteComment(" Procedures ");
    for (ZenProcedure *procedure : procedures)
      if (IsExternalOrLibrary(procedure) && !procedure->IsLocked()) {
        ExportProcedure(procedure);
        w.WriteNewline();
      }
  }
  w.DefineParallelWrappers();
  w.WriteExportDefsAtFileEnd();
  w.WriteModuleEnd();
  WriteUserOperatorDescriptions();
  guard.Commit();
}

ZenExtProcExporter::ZenExtProcExporter(ZenProcedure *procedure, const ExportProcedureSet &procedures,
                                       const ZuiExportOptions &options, ExportCollection &collection)
    : ZuiExporter(options, collection, true, nullptr), procedure(procedure), procedures(procedures) {
  exportLocalProcedures = false;
}

void ZenExtProcExporter::Export() {
  FileGuard guard(*this);
  ZuiExportHelper &w = *writer;
  w.WriteFileHeader();
  w.WriteNewline();
  w.WriteIncludes(false);
  w.WriteModuleBegin(w.GetProcedureName(procedure));
  w.DeclareGlobalVariables();
  w.WriteGlobalVariableAccessors(false);
  if (exportExternalBodies) {
    if (w.WritesPrototypes()) {
      // The procedures it calls come from elsewhere: declared only.
      for (ZenProcedure *other : procedures) {
        if (other == procedure)
          continue;
        ExportProcedureSignature(other, true);
        w.WriteDeclarationEnd();
        w.WriteNewline();
        w.WriteNewline();
      }
      w.WriteNewline();
    }
    w.WriteGlobalVariableAccessors(true);
    w.DeclareParallelWrappers();
    w.DefineParallelWrappers();
    ExportProcedure(procedure);
  } else {
    ExportProcedureDoc(procedure);
    ExportProcedureSignature(procedure, false);
    if (w.WritesPrototypes()) {
      w.WriteDeclarationEnd();
    } else {
      w.BeginFunctionBody();
      w.EndFunctionBody();
    }
    w.WriteNewline();
    w.WriteNewline();
  }
  w.WriteModuleEnd();
  WriteUserOperatorDescriptions();
  guard.Commit();
}
