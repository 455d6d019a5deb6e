#include "presentation/export/ExportConvert.h"

#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "presentation/export/ExportCollection.h"
#include "presentation/export/ZuiExporter.h"

#include <memory>

void CollectExportReferences(ExportSelection &selection, ZenProgram *program, bool referred) {
  ExportCollectProgramProcedures(selection.procedures, selection.names, program, referred, false);
}

void CollectExportReferences(ExportSelection &selection, ZenProcLibrary *library, bool referred) {
  ExportCollectUsedProcedures(selection.procedures, library, referred);
}

void CollectExportReferences(ExportSelection &selection, ZenProcedure *procedure, bool referred) {
  if (referred)
    procedure->CollectCalledProcedures(selection.procedures, false);
}

namespace {

void Report(const InvalidLineReport &report, const ExportCollection &collection) {
  if (report)
    report(collection.invalidLines);
}

} // namespace

void WriteProgramExport(ZenProgram *program, ExportSelection &selection, const ZuiExportOptions &options,
                        const InvalidLineReport &report) {
  ExportCollection collection;
  ExportProcedureSet referenced;
  CollectExportProcedures(program, selection.procedures, collection, 0, &referenced, true);
  Report(report, collection);
  ZenProgExporter exporter(program, selection.procedures, options, collection, &selection.names);
  exporter.Export();
}

void WriteLibraryExport(ZenProcLibrary *library, ExportSelection &selection, ZuiExportOptions options,
                        const InvalidLineReport &report) {
  // One file for the library: the other libraries' procedures it uses go
  // into it too.
  options.externalToSeparateFiles = false;
  ExportCollection collection;
  ExportProcedureSet referenced;
  ExportCollectLibraryRefs(library, selection.procedures, collection, 1, &referenced,
                           options.externalProcBodies);
  Report(report, collection);
  ZenExtProcsLibExporter exporter(library, selection.procedures, options, collection, referenced,
                                  &selection.names);
  exporter.Export();
}

void WriteProcedureExport(ZenProcedure *procedure, ExportSelection &selection, bool referred,
                          const ZuiExportOptions &options, const InvalidLineReport &report) {
  ExportCollection collection;
  if (!referred) {
    // Alone: what it calls comes from elsewhere and is only declared.
    ExportProcedureSet callees;
    ExportCollectProcedureCallees(callees, procedure, true, false);
    if (!procedure->IsLocked())
      collection.CollectLines(procedure, 1, true, nullptr);
    Report(report, collection);
    ZenExtProcExporter exporter(procedure, callees, options, collection);
    exporter.Export();
    return;
  }
  selection.procedures.insert(procedure);
  AssignExportNames(selection.names, procedure);
  ExportProcedureSet referenced;
  ExportCollectProcLineRefs(selection.procedures, collection, 0, &referenced, true);
  Report(report, collection);
  ZenCurrProcExporter exporter(procedure, selection.procedures, options, collection, &selection.names);
  exporter.Export();
}

void ExportProgram(ZenProgram *program, const ZuiExportOptions &options,
                   bool exportReferredProcedures) {
  ExportSelection selection;
  CollectExportReferences(selection, program, exportReferredProcedures);
  ExportProcedureInterfaces(selection.names, selection.procedures);
  WriteProgramExport(program, selection, options);
}

void ExportCurrentProcedure(ZenProcedure *procedure, const ZuiExportOptions &options,
                            bool exportReferredProcedures) {
  ExportProcedureSet procedures;
  ExportNameTable names;
  ExportCollectProcedureCallees(procedures, procedure, exportReferredProcedures, false);
  procedures.insert(procedure);
  for (ZenProcedure *member : procedures)
    AssignExportNames(names, member);
  ExportCollection collection;
  ExportProcedureSet referenced;
  for (ZenProcedure *member : procedures)
    if (!member->IsLocked())
      collection.CollectLines(member, 0, true, &referenced);
  ZenCurrProcExporter exporter(procedure, procedures, options, collection, &names);
  exporter.Export();
}

void ExportExternalProcedures(const std::vector<ZenProcedure *> &procedures, const ZuiExportOptions &options) {
  ExportProcedureSet set;
  ExportNameTable names;
  for (ZenProcedure *procedure : procedures)
    ExportCollectProcedureCallees(set, procedure, true, false);
  for (ZenProcedure *procedure : set)
    AssignExportNames(names, procedure);
  ExportCollection collection;
  for (ZenProcedure *procedure : set)
    if (!procedure->IsLocked())
      collection.CollectLines(procedure, 1, true, nullptr);
  ZenExtProcsExporter exporter(set, options, collection, &names);
  exporter.Export();
}

void ExportExternalProcedure(ZenProcedure *procedure, const ZuiExportOptions &options) {
  ExportSelection selection;
  WriteProcedureExport(procedure, selection, false, options);
}

std::string EffectiveDestination(const std::string &source, const std::string &destination) {
  if (destination.find('.') != std::string::npos || (!destination.empty() && destination[0] == '-'))
    return destination;
  size_t dot = source.find_last_of('.');
  return (dot == std::string::npos ? source : source.substr(0, dot)) + "." + destination;
}
