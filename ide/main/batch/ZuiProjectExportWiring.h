//===- ZuiProjectExportWiring.h - The project export at start-up ----*- C++ -*-===//

#ifndef ZUI_MAIN_ZUIPROJECTEXPORTWIRING_H
#define ZUI_MAIN_ZUIPROJECTEXPORTWIRING_H

#include <QStringList>

#include <string>

struct ZuiArguments;

/// The folders of the templates and CMake modules in the resources.
extern const char *const ProjectExportTemplatesPath;
extern const char *const ProjectExportCMakeModulesPath;

/// While the arguments are parsed: asks whether a project export is
/// requested and, if so, lets it check and keep its options. Returns the
/// arguments left for the ordinary parsing (the program path first).
/// Option errors end the process.
QStringList TakeProjectExportOptions(const QStringList &arguments, bool &projectExport);

/// Builds the services of the command-line export and, when one is
/// requested, runs it and ends the process: 0 success, 1 option errors,
/// 2 a failed export.
void WireProjectExport(const ZuiArguments &args);

/// The option help of the project export, translated.
QString ProjectExportUsage();

#endif
