#include "presentation/export/ZuiExporter.h"

#include "presentation/export/ZuiExportHelper.h"

ZenCurrProcExporter::ZenCurrProcExporter(ZenProcedure *procedure, const ExportProcedureSet &procedures,
                                         const ZuiExportOptions &options, ExportCollection &collection,
                                         const ExportNameTable *names)
    : ZuiExporter(options, collection, false, names), current(procedure), procedures(procedures) {}

void ZenCurrProcExporter::Export() {
  FileGuard guard(*this);
  ZuiExportHelper &w = *writer;
  w.WriteFileHeader();
  w.WriteExportDefsAtFileBegin();
  w.WriteFilePrologue(nullptr, procedures, outputFileName);
  if (AnyProtectedProcedure(procedures))
    WriteProtectedWarning();
  w.WriteGlobalVariableAccessors(false);
  w.RemoveExcludedNames();
  w.WriteGlobalVariableAccessors(true);
  ExportProcedureDeclarations();
  w.DeclareParallelWrappers();
  ExportProcedures();
  w.DefineParallelWrappers();
  w.WriteFileEnd();
  w.WriteExportDefsAtFileEnd();
  WriteUserOperatorDescriptions();
  guard.Commit();
}

void ZenCurrProcExporter::ExportProcedureDeclarations() {
  ZuiExportHelper &w = *writer;
  if (!w.WritesPrototypes())
    return;
  if (!procedures.empty())
    w.WriteComment(" Procedure declarations ");
  for (ZenProcedure *procedure : procedures) {
    ExportProcedureDoc(procedure);
    ExportProcedureSignature(procedure, !exportExternalBodies && IsExternalOrLibrary(procedure));
    w.WriteDeclarationEnd();
    w.WriteNewline();
  }
  w.WriteNewline();
}

void ZenCurrProcExporter::ExportProcedures() {
  ZuiExportHelper &w = *writer;
  if (!procedures.empty())
    w.WriteComment(" Procedures ");
  for (ZenProcedure *procedure : procedures) {
    if (procedure == current || procedure->IsLocked())
      continue;
    if (IsExternalOrLibrary(procedure) ? exportExternalBodies : exportLocalProcedures) {
      ExportProcedure(procedure);
      w.WriteNewline();
    }
  }
  ExportProcedure(current);
  w.WriteNewline();
}
