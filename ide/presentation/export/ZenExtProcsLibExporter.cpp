#include "presentation/export/ZuiExporter.h"

#include "codemodel/externproc/ZenProcLibrary.h"
#include "presentation/export/ZuiExportHelper.h"

ZenExtProcsLibExporter::ZenExtProcsLibExporter(ZenProcLibrary *library, const ExportProcedureSet &procedures,
                                               const ZuiExportOptions &options, ExportCollection &collection,
                                               const ExportProcedureSet &referenced,
                                               const ExportNameTable *names)
    : ZuiExporter(options, collection, false, names), library(library), procedures(procedures),
      referenced(referenced), separateFiles(options.externalToSeparateFiles) {
  exportLocalProcedures = false;
}

bool ZenExtProcsLibExporter::InLibrary(const ZenProcedure *procedure) const {
  return procedure->GetLibrary() == library;
}

void ZenExtProcsLibExporter::Export() {
  FileGuard guard(*this);
  ZuiExportHelper &w = *writer;
  w.WriteFileHeader();
  w.WriteNewline();
  w.WriteIncludes(false);
  w.WriteModuleBegin(library->GetName());
  w.WriteExportDefsAtFileBegin();
  if (AnyProtectedProcedure(procedures))
    WriteProtectedWarning();
  w.DeclareGlobalVariables();
  w.WriteGlobalVariableAccessors(false);
  if (exportExternalBodies) {
    w.RemoveExcludedNames();
    w.WriteGlobalVariableAccessors(true);
  }
  ExportProcedureDeclarations();
  w.DeclareParallelWrappers();
  ExportProcedures();
  w.DefineParallelWrappers();
  w.WriteExportDefsAtFileEnd();
  w.WriteModuleEnd();
  WriteUserOperatorDescriptions();
  guard.Commit();
}

void ZenExtProcsLibExporter::ExportProcedureDeclarations() {
  ZuiExportHelper &w = *writer;
  if (!w.WritesPrototypes() && exportExternalBodies)
    return;
  if (!procedures.empty())
    w.WriteComment(" Procedure declarations ");
  if (exportExternalBodies && w.WritesPrototypes())
    ExportReferencedDeclarations();
  for (ZenProcedure *procedure : procedures) {
    if (!InLibrary(procedure))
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
  w.WriteNewline();
}

void ZenExtProcsLibExporter::ExportReferencedDeclarations() {
  ZuiExportHelper &w = *writer;
  for (ZenProcedure *procedure : referenced) {
    if (InLibrary(procedure))
      continue;
    ExportProcedureDoc(procedure);
    ExportProcedureSignature(procedure, separateFiles || procedures.count(procedure) == 0);
    w.WriteDeclarationEnd();
    w.WriteNewline();
  }
}

void ZenExtProcsLibExporter::ExportProcedures() {
  if (!exportExternalBodies)
    return;
  ZuiExportHelper &w = *writer;
  if (!procedures.empty())
    w.WriteComment(" Procedures ");
  for (ZenProcedure *procedure : procedures)
    if (!procedure->IsLocked() && (!separateFiles || InLibrary(procedure))) {
      ExportProcedure(procedure);
      w.WriteNewline();
    }
}
