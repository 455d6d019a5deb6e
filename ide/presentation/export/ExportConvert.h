//===- ExportConvert.h - Batch export of one program file -------*- C++ -*-===//
//
// What the command line's conversion calls for a source-code destination:
// load the program, gather its procedures, export them in the language the
// destination's extension names.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_EXPORT_EXPORTCONVERT_H
#define ZEPH_EXPORT_EXPORTCONVERT_H

#include "presentation/export/ExportOptions.h"

#include <string>
#include <vector>

class ZenProcedure;
class ZenProgram;

/// Exports `program` with `options` (file name and language set). Throws
/// ZbException on failure; the target file is then left as it was.
void ExportProgram(ZenProgram *program, const ExportOptions &options,
                   bool exportReferredProcedures = true);

/// Exports one procedure of a program with the procedures it calls (all of
/// them unless `exportReferredProcedures` is off). Throws like ExportProgram.
void ExportCurrentProcedure(ZenProcedure *procedure, const ExportOptions &options,
                            bool exportReferredProcedures = true);

/// Exports external procedures into one file (`procedures` with the
/// procedures they call), or one external procedure alone with the
/// procedures it calls only declared. Throw like ExportProgram.
void ExportExternalProcedures(const std::vector<ZenProcedure *> &procedures, const ExportOptions &options);
void ExportExternalProcedure(ZenProcedure *procedure, const ExportOptions &options);

/// The file a conversion writes: a destination without "." that does not
/// begin with "-" names only the type (prog.zeph with "cpp" gives
/// prog.cpp); any other destination is taken as given.
std::string EffectiveDestination(const std::string &source, const std::string &destination);

/// Reads the program file `source` and exports it to `destination`, whose
/// end picks the language (ExportLanguageForFileName); the other fields of
/// `options` are kept. 0 on success; 1 when the conversion is refused (a
/// locked program: the caller shows `error` with the usage); -1 when it
/// failed (the process's exit status), with `error` telling why. The target
/// is left as it was unless the result is 0.
int ConvertProgramFile(const std::string &source, const std::string &destination,
                       ExportOptions options, std::string &error,
                       bool exportReferredProcedures = true);

#endif
