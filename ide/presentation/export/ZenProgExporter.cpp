#include "presentation/export/ZuiExporter.h"

#include "codemodel/procedures/program/ZenProgram.h"
#include "presentation/export/ZuiExportHelper.h"

ZenProgExporter::ZenProgExporter(ZenProgram *program, const ExportProcedureSet &procedures,
                                 const ZuiExportOptions &options, ExportCollection &collection,
                                 const ExportNameTable *names)
    : ZuiExporter(options, collection, false, names), program(program),
      procedures(procedures) {}

void ZenProgExporter::Export() {
  FileGuard guard(*this);
  ZuiExportHelper &w = *writer;
  w.WriteFileHeader();
  w.WriteExportDefsAtFileBegin();
  w.WriteFilePrologue(program, procedures, outputFileName);
  if (AnyProtectedProcedure(procedures))
    WriteProtectedWarning();
  w.WriteGlobalVariableAccessors(false);
  w.RemoveExcludedNames();
  w.WriteGlobalVariableAccessors(true);
  ExportProcedureDeclarations();
  w.DeclareParallelWrappers();
  ExportProcedures();
  w.DefineParallelWrappers();
  w.WriteMainGuardBegin();
  ExportMainProcedure();
  w.WriteAppMain();
  w.WriteMainGuardEnd();
  w.WriteFileEnd();
  w.WriteExportDefsAtFileEnd();
  WriteUserOperatorDescriptions();
  guard.Commit();
}

namespace {

/// The program's procedures besides the main one: the set holds them when
/// they are called; uncalled ones are exported too.
size_t ExternalCount(const ExportProcedureSet &set) {
  size_t n = 0;
  for (ZenProcedure *procedure : set)
    if (IsExternalOrLibrary(procedure))
      ++n;
  return n;
}

} // namespace

void ZenProgExporter::ExportProcedureDeclarations() {
  ZuiExportHelper &w = *writer;
  if (!w.WritesPrototypes())
    return;
  const bool several = program->GetProcedureCount() > 1;
  if (!procedures.empty() || several)
    w.WriteComment(" Procedure declarations ");
  if (ExternalCount(procedures) > 0)
    w.WriteComment(" External procedures ");
  for (ZenProcedure *procedure : procedures) {
    if (!IsExternalOrLibrary(procedure))
      continue;
    ExportProcedureDoc(procedure);
    ExportProcedureSignature(procedure, !exportExternalBodies);
    w.WriteDeclarationEnd();
    w.WriteNewline();
  }
  if (several) {
    w.WriteComment(" Local procedures ");
    for (size_t i = 1; i < program->GetProcedureCount(); ++i) {
      ZenProcedure *procedure = program->GetProcedureAt(i);
      ExportProcedureDoc(procedure);
      ExportProcedureSignature(procedure, false);
      w.WriteDeclarationEnd();
      w.WriteNewline();
    }
  }
  w.WriteNewline();
}

void ZenProgExporter::ExportProcedures() {
  ZuiExportHelper &w = *writer;
  const bool several = program->GetProcedureCount() > 1;
  if (!procedures.empty() || several)
    w.WriteComment(" Procedures ");
  if (exportExternalBodies) {
    if (ExternalCount(procedures) > 0)
      w.WriteComment(" External procedures ");
    for (ZenProcedure *procedure : procedures)
      if (IsExternalOrLibrary(procedure) && !procedure->IsLocked()) {
        ExportProcedure(procedure);
        w.WriteNewline();
      }
  }
  if (exportLocalProcedures && several) {
    w.WriteComment(" Local procedures ");
    for (size_t i = 1; i < program->GetProcedureCount(); ++i) {
      ExportProcedure(program->GetProcedureAt(i));
      w.WriteNewline();
    }
  }
}

void ZenProgExporter::ExportMainProcedure() {
  ZuiExportHelper &w = *writer;
  ZenProcedure *main = program->GetMainProcedure();
  ZenProcedure *copy = ExportForm(main);
  w.WriteComment(" Main procedure ");
  w.SetCurrentProcedure(copy);
  w.ExportErrorVarHandling();
  w.WriteExportDefsBeforeProcedures();
  w.WriteIndent();
  w.WriteMainProcedureHead();
  w.BeginFunctionBody();
  if (!main->IsLocked())
    ExportProcedureBody(copy);
  else
    w.WriteComment(" procedure body not exported ");
  w.EndFunctionBody();
  w.WriteExportDefsAfterProcedures();
  w.WriteNewline();
}
