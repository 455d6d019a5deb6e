#include "project_export/export/ZPExportProject.h"

#include "project_export/export/ZPExportWriters.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>

namespace ZPExport {

using ZPCommon::I18NString;
using ZPCommon::Property;
using ZPCommon::PropertyMap;

const char *const ProjectExportNamespace = "PROJECT_EXPORT_NS";

namespace {

Property::Choice MakeChoice(std::initializer_list<std::pair<int, const char *>> options) {
  Property::Choice choice;
  for (const auto &option : options)
    choice.Options[option.first] = I18NString(option.second, "Project");
  return choice;
}

Property::Validator RegexValidator(const std::regex &pattern, const char *message) {
  return [&pattern, message](const PropertyMap &, const Property &property) {
    const std::string *value = boost::any_cast<std::string>(&property.GetValue());
    const bool valid = value && std::regex_match(*value, pattern);
    return ZPCommon::ValidationMessage{property.GetId(), property.GetName(), valid ? 1 : 0,
                                       valid ? I18NString() : I18NString(message, "ZPExport")};
  };
}

// Registered before main so that stored settings can name the type.
const bool s_projectRegistered =
    ZPCommon::MapTypeRegistry::RegisterType<Project>(ProjectExportNamespace, Project::TypeTag);

} // namespace

Property::Validator ProjectConfigValidators::GetIdentifierValidator() {
  static const std::regex pattern("[a-zA-Z_][a-zA-Z0-9_]*", std::regex::ECMAScript);
  return RegexValidator(pattern, "Value may not be empty or contain any special characters (except "
                                 "underscores) or start with a numeric character.");
}

Property::Validator ProjectConfigValidators::GetCSharpNamespaceValidator() {
  static const std::regex pattern("([a-zA-Z_][a-zA-Z0-9_]*)([\\.][a-zA-Z_][a-zA-Z0-9_]*)*",
                                  std::regex::ECMAScript);
  return RegexValidator(pattern, "Value may not be empty or contain any special characters (except "
                                 "underscores and dots) or start with a numeric character.");
}

Project::Project() : PropertyMap(TypeTag) {
  (void)s_projectRegistered;
  DefineProperty("RootPath", ZP_PROPERTY_ID("Project", "RootPath"), "", Property::NoValidation());
  DefineProperty("Name", ZP_PROPERTY_ID("Project", "Name"), "",
                 ProjectConfigValidators::GetIdentifierValidator());
  DefineProperty("Language", ZP_PROPERTY_ID("Project", "Language"), MakeChoice({{0, "C++"}}),
                 Property::NoValidation());
  DefineProperty("Encoding", ZP_PROPERTY_ID("Project", "Encoding"),
                 MakeChoice({{0, "Native"}, {1, "UTF-8"}}), Property::NoValidation());
  DefineProperty("BuildSystem", ZP_PROPERTY_ID("Project", "BuildSystem"),
                 MakeChoice({{0, "CMake"}}), Property::NoValidation());
  DefineProperty("ImplementationType", ZP_PROPERTY_ID("Project", "ImplementationType"),
                 MakeChoice({{0, "ZephEngine"}}), Property::NoValidation());
  DefineProperty("Namespace", ZP_PROPERTY_ID("Project", "Namespace"), "",
                 ProjectConfigValidators::GetIdentifierValidator());
  DefineProperty("LibraryFile", ZP_PROPERTY_ID("Project", "LibraryFile"), "",
                 Property::NoValidation());
  DefineProperty("MagnaProject", ZP_PROPERTY_ID("Project", "MagnaProject"), false,
                 Property::NoValidation());
  DefineProperty("Version", ZP_PROPERTY_ID("Project", "Version"), 1, Property::NoValidation());
  FindProperty("Language")->SetOnChange([](PropertyMap &map, boost::any &value) {
    const Property::Choice *choice = boost::any_cast<Property::Choice>(&value);
    Property *ns = map.FindProperty("Namespace");
    if (!choice || !ns)
      return;
    if (choice->Value == 0)
      ns->SetValidator(ProjectConfigValidators::GetIdentifierValidator());
    else if (choice->Value == 1)
      ns->SetValidator(ProjectConfigValidators::GetCSharpNamespaceValidator());
  });
  FindProperty("RootPath")->SetOnChange([](PropertyMap &, boost::any &value) {
    if (std::string *path = boost::any_cast<std::string>(&value))
      *path = ForwardSlashes(*path);
  });
}

std::unique_ptr<PropertyMap> Project::Clone() const { return std::make_unique<Project>(*this); }

int Project::GetChoice(const std::string &key) const {
  return GetValue<Property::Choice>(key).Value;
}

void Project::SetChoice(const std::string &key, int value) {
  Property::Choice choice = GetValue<Property::Choice>(key);
  choice.Value = value;
  SetValue(key, choice);
}

Module::Module() : PropertyMap(TypeTag) {
  DefineProperty("Name", ZP_PROPERTY_ID("Module", "Name"), "ModuleName",
                 ProjectConfigValidators::GetIdentifierValidator());
}

std::unique_ptr<PropertyMap> Module::Clone() const { return std::make_unique<Module>(*this); }

std::vector<Module *> GetModules(const Project &project) {
  return project.GetChildrenOfType<Module>(Module::TypeTag);
}

void SetModules(Project &project, const std::vector<Module> &modules) {
  project.SetChildrenOfType(Module::TypeTag, modules);
}

std::vector<ZPProcInfo::Procedure *> GetProcedures(const Module &module) {
  return module.GetChildrenOfType<ZPProcInfo::Procedure>(ZPProcInfo::Procedure::TypeTag);
}

void SetProcedures(Module &module, const std::vector<ZPProcInfo::Procedure> &procedures) {
  std::vector<ZPProcInfo::Procedure> sorted = procedures;
  const auto lowered = [](const ZPProcInfo::Procedure &procedure) {
    std::string name = procedure.GetValue<std::string>("Name");
    for (char &c : name)
      c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
  };
  std::stable_sort(sorted.begin(), sorted.end(),
                   [&](const auto &a, const auto &b) { return lowered(a) < lowered(b); });
  module.SetChildrenOfType(ZPProcInfo::Procedure::TypeTag, sorted);
}

Module MakeModule(const std::string &name, const std::vector<ZPProcInfo::Procedure> &procedures) {
  Module module;
  module.SetValue("Name", name);
  SetProcedures(module, procedures);
  return module;
}

std::string GetProjectRoot(const Project &project) {
  std::filesystem::path root(project.GetRootPath());
  if (root.empty())
    root = std::filesystem::current_path();
  else if (root.is_relative())
    root = std::filesystem::current_path() / root;
  if (!project.GetName().empty())
    root /= project.GetName();
  // The default output folder "." names the working directory itself.
  std::string text = ForwardSlashes(root.lexically_normal().generic_string());
  if (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return text;
}

std::shared_ptr<ZPCommon::MapTypeFactoryInterface> CreateProjectExportTypeFactory() {
  return std::shared_ptr<ZPCommon::MapTypeFactoryInterface>(
      ZPCommon::CreateMapTypeFactory(ProjectExportNamespace));
}

} // namespace ZPExport
