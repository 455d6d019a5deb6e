//===- ZPExportForCmdLine.h - The command-line project-export service -*- C++ -*-===//

#ifndef ZP_PROJECT_EXPORT_ZPEXPORTFORCMDLINE_H
#define ZP_PROJECT_EXPORT_ZPEXPORTFORCMDLINE_H

#include "project_export/app/ZPExportCmdLineViewRep.h"
#include "project_export/app/ZPExportResult.h"

#include <memory>
#include <string>

namespace ZPProcInfo {
class ProcInfoService;
}

namespace ZPExportApp {

class ProjectExportForCmdLineImpl;

/// Exports every procedure of the input file; owns its implementation.
class ProjectExportForCmdLine {
public:
  ProjectExportForCmdLine(const std::string &templateDir, const std::string &cmakeModuleDir,
                          std::shared_ptr<ZPProcInfo::ProcInfoService> procInfo,
                          std::shared_ptr<ZPCommon::FileService> fileService);
  ~ProjectExportForCmdLine();

  /// Throws only what is not a ZPCommon::Exception.
  ProjectExporterResult Export(const ProjectExportCmdLineViewRep &options);

private:
  std::unique_ptr<ProjectExportForCmdLineImpl> m_impl;
};

} // namespace ZPExportApp

#endif
