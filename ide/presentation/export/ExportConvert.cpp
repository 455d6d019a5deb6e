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

int ConvertProgramFile(const std::string &source, const std::string &destination,
                       ExportOptions options, std::string &error) {
  int language = ExportLanguageForFileName(destination, false);
  if (language != ExportText && language != ExportC && language != ExportCpp) {
    error = "unsupported export destination '" + destination + "' (use .txt, .c or .cpp)";
    return 1;
  }
  options.language = language;
  options.outputFileName = destination;
  try {
    auto program = std::make_unique<ZenProgram>();
    ZenProgLoader loader(source, program.get(), 1);
    loader.ReadProgram(true);
    ExportProgram(program.get(), options);
  } catch (const ZbException &e) {
    error = "export of '" + source + "' to '" + destination + "' failed: " + std::to_string(e.GetCode()) +
            " " + e.GetMessage();
    return 1;
  }
  return 0;
}
