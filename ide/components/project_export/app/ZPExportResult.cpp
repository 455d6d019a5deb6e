#include "project_export/app/ZPExportResult.h"

#include "project_export/export/ZPExportStructure.h"

namespace ZPExportApp {

using ZPCommon::I18NString;
using ZPCommon::Property;

ProjectExporterResult::ProjectExporterResult() : PropertyMap(0) {
  DefineProperty("Success", ZP_PROPERTY_ID("ProjectExporterResult", "Success"), false,
                 Property::NoValidation());
  DefineProperty("ProjectRoot", ZP_PROPERTY_ID("ProjectExporterResult", "ProjectRoot"), "",
                 Property::NoValidation());
  DefineProperty("Name", ZP_PROPERTY_ID("ProjectExporterResult", "Name"), "ProjectName",
                 Property::NoValidation());
  DefineProperty("ErrorMessages", ZP_PROPERTY_ID("ProjectExporterResult", "ErrorMessages"),
                 std::list<I18NString>(), Property::NoValidation());
}

std::unique_ptr<ZPCommon::PropertyMap> ProjectExporterResult::Clone() const {
  return std::make_unique<ProjectExporterResult>(*this);
}

void AttachModule(ZPExport::Project &project,
                  const std::vector<ZPProcInfo::Procedure> &procedures) {
  ZPExport::SetModules(project, {ZPExport::MakeModule(project.GetNamespace(), procedures)});
}

ProjectExporterResult ExportProject(const std::string &templateDir,
                                    const std::string &cmakeModuleDir,
                                    const std::shared_ptr<ZPCommon::FileService> &fileService,
                                    const ZPExport::Project &project) {
  ProjectExporterResult result;
  std::list<I18NString> messages;
  result.SetName(project.GetName());
  result.SetProjectRoot(ZPExport::GetProjectRoot(project));
  try {
    std::unique_ptr<ZPExport::ProjectStructureInterface> structure =
        ZPExport::CreateProjectStructure(project, templateDir, cmakeModuleDir, fileService);
    // Settings files can carry combinations no layout supports: a failure
    // with a reason, not a success that wrote nothing.
    if (!structure)
      throw ZPCommon::Exception(I18NString(
          "The project settings name a language, build system, implementation type or encoding "
          "that the project export does not support.",
          "ProjectExport"));
    structure->Write(project);
    result.SetSuccess(true);
  } catch (const ZPCommon::Exception &error) {
    messages.push_back(error.GetMessage());
  }
  result.SetErrorMessages(messages);
  return result;
}

} // namespace ZPExportApp
