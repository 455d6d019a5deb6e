#include "project_export/app/ZPExportForCmdLine.h"

#include "common/core/ZPZarvikInfoService.h"
#include "procinfo/ZPProcInfoService.h"

namespace ZPExportApp {

class ProjectExportForCmdLineImpl {
public:
  std::string templateDir;
  std::string cmakeModuleDir;
  std::shared_ptr<ZPCommon::FileService> fileService;
  std::shared_ptr<ZPProcInfo::ProcInfoService> procInfo;
  std::shared_ptr<ZPCommon::ZarvikInfoService> zarvikInfo;
};

ProjectExportForCmdLine::ProjectExportForCmdLine(
    const std::string &templateDir, const std::string &cmakeModuleDir,
    std::shared_ptr<ZPProcInfo::ProcInfoService> procInfo,
    std::shared_ptr<ZPCommon::FileService> fileService) {
  auto zarvikInfo = std::make_shared<ZPCommon::ZarvikInfoService>();
  m_impl.reset(new ProjectExportForCmdLineImpl{templateDir, cmakeModuleDir, std::move(fileService),
                                               std::move(procInfo), std::move(zarvikInfo)});
}

ProjectExportForCmdLine::~ProjectExportForCmdLine() = default;

ProjectExporterResult ProjectExportForCmdLine::Export(const ProjectExportCmdLineViewRep &options) {
  ZPExport::Project project;
  project.SetEncoding(options.GetValue<bool>("NativeEncoding") ? 0 : 1);
  project.SetLanguage(options.GetValue<ZPCommon::Property::Choice>("Language").Value);
  project.SetName(options.GetValue<std::string>("ProjectName"));
  project.SetNamespace(options.GetValue<std::string>("NamespaceName"));
  project.SetRootPath(options.GetValue<std::string>("OutputFolder"));
  project.SetMagnaProject(m_impl->zarvikInfo->IsMagnaEdition());
  try {
    AttachModule(project,
                 m_impl->procInfo->GetFileProcedures(options.GetValue<std::string>("InputFile")));
    return ExportProject(m_impl->templateDir, m_impl->cmakeModuleDir, m_impl->fileService, project);
  } catch (const ZPCommon::Exception &error) {
    ProjectExporterResult result;
    result.SetErrorMessages({error.GetMessage()});
    result.SetName(project.GetName());
    result.SetProjectRoot(ZPExport::GetProjectRoot(project));
    return result;
  }
}

} // namespace ZPExportApp
