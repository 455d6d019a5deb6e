//===- ZPExportProject.h - The project that one export works on ----*- C++ -*-===//

#ifndef ZP_PROJECT_EXPORT_ZPEXPORTPROJECT_H
#define ZP_PROJECT_EXPORT_ZPEXPORTPROJECT_H

#include "common/core/ZPMapTypeRegistry.h"
#include "common/core/ZPPropertyMap.h"
#include "procinfo/ZPProcInfoRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace ZPExport {

/// The namespace under which the project type is registered.
extern const char *const ProjectExportNamespace;

/// The settings of one CMake project (tag 2); its children are its modules.
class Project : public ZPCommon::PropertyMap {
public:
  static constexpr int TypeTag = 2;
  Project();
  Project(const Project &other) : ZPCommon::PropertyMap(other.GetTypeTag()) { *this = other; }
  Project &operator=(const Project &other) = default;
  std::unique_ptr<ZPCommon::PropertyMap> Clone() const override;

  std::string GetRootPath() const { return GetValue<std::string>("RootPath"); }
  void SetRootPath(const std::string &value) { SetValue("RootPath", value); }
  std::string GetName() const { return GetValue<std::string>("Name"); }
  void SetName(const std::string &value) { SetValue("Name", value); }
  int GetLanguage() const { return GetChoice("Language"); }
  void SetLanguage(int value) { SetChoice("Language", value); }
  int GetEncoding() const { return GetChoice("Encoding"); }
  void SetEncoding(int value) { SetChoice("Encoding", value); }
  int GetBuildSystem() const { return GetChoice("BuildSystem"); }
  void SetBuildSystem(int value) { SetChoice("BuildSystem", value); }
  int GetImplementationType() const { return GetChoice("ImplementationType"); }
  void SetImplementationType(int value) { SetChoice("ImplementationType", value); }
  std::string GetNamespace() const { return GetValue<std::string>("Namespace"); }
  void SetNamespace(const std::string &value) { SetValue("Namespace", value); }
  std::string GetLibraryFile() const { return GetValue<std::string>("LibraryFile"); }
  void SetLibraryFile(const std::string &value) { SetValue("LibraryFile", value); }
  bool GetMagnaProject() const { return GetValue<bool>("MagnaProject"); }
  void SetMagnaProject(bool value) { SetValue("MagnaProject", value); }

private:
  int GetChoice(const std::string &key) const;
  /// Replaces only the selected integer; the options stay.
  void SetChoice(const std::string &key, int value);
};

/// The procedures to wrap (tag 0); they stay sorted by name, ignoring case.
class Module : public ZPCommon::PropertyMap {
public:
  static constexpr int TypeTag = 0;
  Module();
  Module(const Module &other) : ZPCommon::PropertyMap(other.GetTypeTag()) { *this = other; }
  Module &operator=(const Module &other) = default;
  std::unique_ptr<ZPCommon::PropertyMap> Clone() const override;
};

struct ProjectConfigValidators {
  static ZPCommon::Property::Validator GetIdentifierValidator();
  static ZPCommon::Property::Validator GetCSharpNamespaceValidator();
};

std::vector<Module *> GetModules(const Project &project);
void SetModules(Project &project, const std::vector<Module> &modules);
std::vector<ZPProcInfo::Procedure *> GetProcedures(const Module &module);
void SetProcedures(Module &module, const std::vector<ZPProcInfo::Procedure> &procedures);
Module MakeModule(const std::string &name, const std::vector<ZPProcInfo::Procedure> &procedures);
/// RootPath made absolute against the current directory, then Name; "/" only.
std::string GetProjectRoot(const Project &project);

std::shared_ptr<ZPCommon::MapTypeFactoryInterface> CreateProjectExportTypeFactory();

} // namespace ZPExport

#endif
