//===- ZPExportCSharpLayout.h - The C# CMake project layout --------*- C++ -*-===//

#ifndef ZP_PROJECT_EXPORT_ZPEXPORTCSHARPLAYOUT_H
#define ZP_PROJECT_EXPORT_ZPEXPORTCSHARPLAYOUT_H

#include "project_export/export/ZPExportCppLayout.h"

namespace ZPExport {
namespace Impl {

/// No header and no CMake modules: the header paths are empty.
class CMakeCSharpFileSystemStructure : public FileSystemStructure {
public:
  CMakeCSharpFileSystemStructure(std::string root, std::string projectName)
      : FileSystemStructure(std::move(projectName)), m_root(std::move(root)) {}
  std::string GetRootPath() const override;
  std::string GetBuildFilePath() const override;
  std::string GetSourceFilePath(const std::string &name) const override;
  std::string GetHeaderFilePath(const std::string &) const override { return std::string(); }
  std::string GetRelativeSourceFilePath(const std::string &name) const override;
  std::string GetRelativeHeaderFilePath(const std::string &) const override {
    return std::string();
  }

private:
  std::string m_root;
};

class CMakeCSharpBuildFile : public TemplateArtefact<BuildFile> {
public:
  using TemplateArtefact::TemplateArtefact;
  void Write(const Project &project) override;
};

class CSharpZephImplFile : public TemplateArtefact<SourceFile> {
public:
  using TemplateArtefact::TemplateArtefact;
  void Write(const Project &project, const Module &module) override;
};

} // namespace Impl
} // namespace ZPExport

#endif
