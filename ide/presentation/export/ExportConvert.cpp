#include "presentation/export/ExportConvert.h"

#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProgram.h"
#include "infra/ZbException.h"
#include "presentation/export/ExportCollection.h"
#include "presentation/export/ZuiExporter.h"

#include <memory>

void ExportProgram(ZenProgram *program, const ExportOptions &options,
                   bool exportReferredProcedures) {
  ExportProcedureSet procedures;
  ExportNameTable names;
  ExportCollectProgramProcedures(procedures, names, program, exportReferredProcedures, false);
  for (ZenProcedure *procedure : procedures)
    if (IsExternalOrLibrary(procedure))
      AssignExportNames(names, procedure);
  ExportCollection collection;
  ExportProcedureSet referenced;
  CollectExportProcedures(program, procedures, collection, 0, &referenced, true);
  ZenProgExporter exporter(program, procedures, options, collection, &names);
  exporter.Export();
}

void ExportCurrentProcedure(ZenProcedure *procedure, const ExportOptions &options,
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

void ExportExternalProcedures(const std::vector<ZenProcedure *> &procedures, const ExportOptions &options) {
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

void ExportExternalProcedure(ZenProcedure *procedure, const ExportOptions &options) {
  ExportProcedureSet set;
  ExportCollectProcedureCallees(set, procedure, true, false);
  ExportCollection collection;
  if (!procedure->IsLocked())
    collection.CollectLines(procedure, 1, true, nullptr);
  ZenExtProcExporter exporter(procedure, set, options, collection);
  exporter.Export();
}

std::string EffectiveDestination(const std::string &source, const std::string &destination) {
  if (destination.find('.') != std::string::npos || (!destination.empty() && destination[0] == '-'))
    return destination;
  size_t dot = source.find_last_of('.');
  return (dot == std::string::npos ? source : source.substr(0, dot)) + "." + destination;
}

int ConvertProgramFile(const std::string &source, const std::string &destination,
                       ExportOptions options, std::string &error, bool exportReferredProcedures) {
  const std::string target = EffectiveDestination(source, destination);
  options.language = ExportLanguageForFileName(target, false);
  options.outputFileName = target;
  if (options.language != ExportText && options.language != ExportC && options.language != ExportCpp) {
    error = "Exporting of program '" + source + "' to '" + target + "' failed: no writer for this language";
    return -1;
  }
  auto program = std::make_unique<ZenProgram>();
  try {
    ZenProgLoader loader(source, program.get(), 0);
    loader.ReadProgram(true);
  } catch (const ZbException &e) {
    error = "Loading of program '" + source + "' failed: " + std::to_string(e.GetCode()) + " " + e.GetMessage();
    return -1;
  }
  // Locked code is never exported behind the owner's back; unlocking is the
  // command line's business (its -unlock and -unprotect options).
  bool locked = program->IsProtectionLocked();
  for (size_t i = 0; i < program->GetProcedureCount(); ++i)
    locked = locked || program->GetProcedureAt(i)->IsLocked();
  if (locked) {
    error = "This conversion of locked files is only allowed in\ncombination with the -unlock or -unprotect option!";
    return 1;
  }
  try {
    ExportProgram(program.get(), options, exportReferredProcedures);
  } catch (const ZbException &e) {
    error = "Exporting of program '" + source + "' to '" + target + "' failed: " + std::to_string(e.GetCode()) +
            " " + e.GetMessage();
    return -1;
  }
  return 0;
}
