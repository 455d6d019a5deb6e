//===- ZPExportResult.h - What one project export gives back -------*- C++ -*-===//

#ifndef ZP_PROJECT_EXPORT_ZPEXPORTRESULT_H
#define ZP_PROJECT_EXPORT_ZPEXPORTRESULT_H

#include "common/core/ZPFileService.h"
#include "common/core/ZPPropertyMap.h"
#include "project_export/export/ZPExportProject.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace ZPExportApp {

class ProjectExporterResult : public ZPCommon::PropertyMap {
public:
  ProjectExporterResult();
  ProjectExporterResult(const ProjectExporterResult &other) : PropertyMap(other.GetTypeTag()) {
    *this = other;
  }
  ProjectExporterResult &operator=(const ProjectExporterResult &other) = default;
  std::unique_ptr<ZPCommon::PropertyMap> Clone() const override;

  bool GetSuccess() const { return GetValue<bool>("Success"); }
  void SetSuccess(bool value) { SetValue("Success", value); }
  std::string GetProjectRoot() const { return GetValue<std::string>("ProjectRoot"); }
  void SetProjectRoot(const std::string &value) { SetValue("ProjectRoot", value); }
  std::string GetName() const { return GetValue<std::string>("Name"); }
  void SetName(const std::string &value) { SetValue("Name", value); }
  std::list<ZPCommon::I18NString> GetErrorMessages() const {
    return GetValue<std::list<ZPCommon::I18NString>>("ErrorMessages");
  }
  void SetErrorMessages(const std::list<ZPCommon::I18NString> &value) {
    SetValue("ErrorMessages", value);
  }
};

/// Makes one module of the project's namespace with the procedures the
/// project's only module.
void AttachModule(ZPExport::Project &project, const std::vector<ZPProcInfo::Procedure> &procedures);

/// The common export step: errors of the components become the result's
/// message; anything else passes.
ProjectExporterResult ExportProject(const std::string &templateDir,
                                    const std::string &cmakeModuleDir,
                                    const std::shared_ptr<ZPCommon::FileService> &fileService,
                                    const ZPExport::Project &project);

} // namespace ZPExportApp

#endif
