//===- ExportConvert.h - Batch export of one program file -------*- C++ -*-===//
//
// What the command line's conversion calls for a source-code destination:
// load the program, gather its procedures, export them in the language the
// destination's extension names.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_EXPORTCONVERT_H
#define ZEPH_EXPORT_EXPORTCONVERT_H

#include "presentation/export/ExportCollection.h"
#include "presentation/export/ZuiExportOptions.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class ZenProcLibrary;
class ZenProcedure;
class ZenProgram;

/// Told the invalid program lines the preparation met, before anything is
/// written; the export goes on when it returns.
using InvalidLineReport = std::function<void(const std::set<std::string> &)>;

/// The procedures that go into one export and the names they get.
struct ExportSelection {
  ExportProcedureSet procedures;
  ExportNameTable names;
};

/// The procedures an export takes along: a program's callees (each
/// program procedure named), every library procedure with, when
/// `referred`, their callees; a procedure's callees without itself. Nothing
/// without `referred`, except the library's own procedures.
void CollectExportReferences(ExportSelection &selection, ZenProgram *program, bool referred);
void CollectExportReferences(ExportSelection &selection, ZenProcLibrary *library, bool referred);
void CollectExportReferences(ExportSelection &selection, ZenProcedure *procedure, bool referred);

/// The export of a program, a library or a procedure file once its
/// selection is made and named: prepares the lines, reports the invalid
/// ones, writes `options.exportFileName`. A procedure without `referred`
/// is written alone, the procedures it calls only declared. Throw
/// ZbException; the target is then left as it was.
void WriteProgramExport(ZenProgram *program, ExportSelection &selection, const ZuiExportOptions &options,
                        const InvalidLineReport &report = {});
void WriteLibraryExport(ZenProcLibrary *library, ExportSelection &selection, ZuiExportOptions options,
                        const InvalidLineReport &report = {});
void WriteProcedureExport(ZenProcedure *procedure, ExportSelection &selection, bool referred,
                          const ZuiExportOptions &options, const InvalidLineReport &report = {});

/// Exports `program` with `options` (file name and language set). Throws
/// ZbException on failure; the target file is then left as it was.
void ExportProgram(ZenProgram *program, const ZuiExportOptions &options,
                   bool exportReferredProcedures = true);

/// Exports one procedure of a program with the procedures it calls (all of
/// them unless `exportReferredProcedures` is off). Throws like ExportProgram.
void ExportCurrentProcedure(ZenProcedure *procedure, const ZuiExportOptions &options,
                            bool exportReferredProcedures = true);

/// Exports external procedures into one file (`procedures` with the
/// procedures they call), or one external procedure alone with the
/// procedures it calls only declared. Throw like ExportProgram.
void ExportExternalProcedures(const std::vector<ZenProcedure *> &procedures, const ZuiExportOptions &options);
void ExportExternalProcedure(ZenProcedure *procedure, const ZuiExportOptions &options);

/// The file a conversion writes: a destination without "." that does not
/// begin with "-" names only the type (prog.zeph with "cpp" gives
/// prog.cpp); any other destination is taken as given.
std::string EffectiveDestination(const std::string &source, const std::string &destination);

#endif
