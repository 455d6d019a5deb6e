#include "project_export/app/ZPExportCmdLineViewRep.h"

#include "project_export/export/ZPExportProject.h"

namespace ZPExportApp {

using ZPCommon::I18NString;
using ZPCommon::Property;

ProjectExportCmdLineViewRep::ProjectExportCmdLineViewRep() : PropertyMap(TypeTag) {
  DefineProperty("InputFile", ZP_PROPERTY_ID("ProjectExportCmdLineViewRep", "InputFile"), "",
                 Property::NoValidation());
  DefineProperty("ProjectName", ZP_PROPERTY_ID("ProjectExportCmdLineViewRep", "ProjectName"), "",
                 ZPExport::ProjectConfigValidators::GetIdentifierValidator());
  DefineProperty("NamespaceName", ZP_PROPERTY_ID("ProjectExportCmdLineViewRep", "NamespaceName"),
                 "", Property::NoValidation());
  DefineProperty("OutputFolder", ZP_PROPERTY_ID("ProjectExportCmdLineViewRep", "OutputFolder"), "",
                 Property::NoValidation());
  DefineProperty("NativeEncoding", ZP_PROPERTY_ID("ProjectExportCmdLineViewRep", "NativeEncoding"),
                 true, Property::NoValidation());
  Property::Choice language;
  language.Options[0] = I18NString("C++", "ProjectExportGUIViewRep");
  language.Options[1] = I18NString("C#", "ProjectExportGUIViewRep");
  DefineProperty("Language", ZP_PROPERTY_ID("ProjectExportCmdLineViewRep", "Language"), language,
                 Property::NoValidation());
}

ProjectExportCmdLineViewRep::ProjectExportCmdLineViewRep(const std::string &inputFile,
                                                         const std::string &projectName,
                                                         const std::string &namespaceName,
                                                         const std::string &outputFolder,
                                                         bool nativeEncoding, int languageIndex)
    : ProjectExportCmdLineViewRep() {
  if (languageIndex == 0)
    FindProperty("NamespaceName")
        ->SetValidator(ZPExport::ProjectConfigValidators::GetIdentifierValidator());
  else if (languageIndex == 1)
    FindProperty("NamespaceName")
        ->SetValidator(ZPExport::ProjectConfigValidators::GetCSharpNamespaceValidator());
  SetInputFile(inputFile);
  SetProjectName(projectName);
  SetNamespaceName(namespaceName);
  SetOutputFolder(outputFolder);
  SetNativeEncoding(nativeEncoding);
  SetLanguage(languageIndex);
}

std::unique_ptr<ZPCommon::PropertyMap> ProjectExportCmdLineViewRep::Clone() const {
  return std::make_unique<ProjectExportCmdLineViewRep>(*this);
}

void ProjectExportCmdLineViewRep::SetLanguage(int id) {
  Property::Choice choice = GetValue<Property::Choice>("Language");
  choice.Value = id;
  SetValue("Language", choice);
}

} // namespace ZPExportApp
