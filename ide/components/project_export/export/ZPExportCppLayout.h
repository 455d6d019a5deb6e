//===- ZPExportCppLayout.h - The C++ CMake project layout ----------*- C++ -*-===//

#ifndef ZP_PROJECT_EXPORT_ZPEXPORTCPPLAYOUT_H
#define ZP_PROJECT_EXPORT_ZPEXPORTCPPLAYOUT_H

#include "project_export/export/ZPExportStructure.h"

namespace ZPExport {
namespace Impl {

class CMakeCppFileSystemStructure : public FileSystemStructure {
public:
  CMakeCppFileSystemStructure(std::string root, std::string projectName)
      : FileSystemStructure(std::move(projectName)), m_root(std::move(root)) {}
  std::string GetRootPath() const override;
  std::string GetBuildFilePath() const override;
  std::string GetSourceFilePath(const std::string &name) const override;
  std::string GetHeaderFilePath(const std::string &name) const override;
  std::string GetRelativeSourceFilePath(const std::string &name) const override;
  std::string GetRelativeHeaderFilePath(const std::string &name) const override;

private:
  std::string m_root;
};

/// A generated file: its template and the structure that names its path.
template <typename Base> class TemplateArtefact : public Base {
public:
  TemplateArtefact(std::string templateText, std::shared_ptr<FileSystemStructure> structure,
                   std::shared_ptr<ArtefactWriter> writer)
      : Base(std::move(writer)), m_template(std::move(templateText)),
        m_structure(std::move(structure)) {}

protected:
  std::string m_template;
  std::shared_ptr<FileSystemStructure> m_structure;
};

class CMakeCppBuildFile : public TemplateArtefact<BuildFile> {
public:
  using TemplateArtefact::TemplateArtefact;
  void Write(const Project &project) override;
};

class CppHeaderFile : public TemplateArtefact<SourceFile> {
public:
  using TemplateArtefact::TemplateArtefact;
  void Write(const Project &project, const Module &module) override;
};

class CppZephImplFile : public TemplateArtefact<SourceFile> {
public:
  using TemplateArtefact::TemplateArtefact;
  void Write(const Project &project, const Module &module) override;
};

} // namespace Impl
} // namespace ZPExport

#endif
