//===- ZPExportStructure.h - The project structure and its artefacts -*- C++ -*-===//
//
// The factory assembles every artefact (reading all templates) before
// anything is written; Write then stores build files, sources and copies
// in that order. The first failure ends the export; nothing is rolled back.
//
//===----------------------------------------------------------------------===//

#ifndef ZP_PROJECT_EXPORT_ZPEXPORTSTRUCTURE_H
#define ZP_PROJECT_EXPORT_ZPEXPORTSTRUCTURE_H

#include "project_export/export/ZPExportProject.h"
#include "project_export/export/ZPExportWriters.h"

#include <mstch/mstch.hpp>

#include <memory>
#include <string>
#include <vector>

namespace ZPExport {

class ProjectStructureInterface {
public:
  virtual ~ProjectStructureInterface() = default;
  virtual void Write(const Project &project) = 0;
};

/// Empty for a combination of language, build system and implementation
/// type that no layout supports; then nothing is read.
std::unique_ptr<ProjectStructureInterface>
CreateProjectStructure(const Project &project, const std::string &templatesLocation,
                       const std::string &cmakeModulesLocation,
                       std::shared_ptr<ZPCommon::FileService> fileService);

/// The vision library's system parameter "version", the version text of
/// every generated file.
std::string VisionLibraryVersionText();

namespace Impl {

class FileSystemStructure {
public:
  explicit FileSystemStructure(std::string projectName) : m_projectName(std::move(projectName)) {}
  virtual ~FileSystemStructure() = default;
  virtual std::string GetRootPath() const = 0;
  virtual std::string GetBuildFilePath() const = 0;
  virtual std::string GetSourceFilePath(const std::string &name) const = 0;
  virtual std::string GetHeaderFilePath(const std::string &name) const = 0;
  virtual std::string GetRelativeSourceFilePath(const std::string &name) const = 0;
  virtual std::string GetRelativeHeaderFilePath(const std::string &name) const = 0;

  /// "cmake" for CMake modules, else "res_" + project name ("res" without one).
  std::string GetResourceFolder(const std::string &fileName) const;
  std::string GetRelativeResourceFilePath(const std::string &fileName) const;
  std::string GetResourceFilePath(const std::string &fileName) const;

protected:
  std::string m_projectName;
};

class BuildFile {
public:
  explicit BuildFile(std::shared_ptr<ArtefactWriter> writer) : m_writer(std::move(writer)) {}
  virtual ~BuildFile() = default;
  virtual void Write(const Project &project) = 0;

protected:
  std::shared_ptr<ArtefactWriter> m_writer;
};

class SourceFile {
public:
  explicit SourceFile(std::shared_ptr<ArtefactWriter> writer) : m_writer(std::move(writer)) {}
  virtual ~SourceFile() = default;
  virtual void Write(const Project &project, const Module &module) = 0;

protected:
  std::shared_ptr<ArtefactWriter> m_writer;
};

/// A file copied byte for byte into the project.
class ResourceFile {
public:
  ResourceFile(std::shared_ptr<DataSource> source, std::string fileName,
               std::shared_ptr<FileSystemStructure> structure,
               std::shared_ptr<ArtefactWriter> writer)
      : m_source(std::move(source)), m_fileName(std::move(fileName)),
        m_structure(std::move(structure)), m_writer(std::move(writer)) {}
  void Write();

private:
  std::shared_ptr<DataSource> m_source;
  std::string m_fileName;
  std::shared_ptr<FileSystemStructure> m_structure;
  std::shared_ptr<ArtefactWriter> m_writer;
};

class ProjectStructure : public ProjectStructureInterface {
public:
  ProjectStructure(std::shared_ptr<FileSystemStructure> structure,
                   std::vector<std::shared_ptr<BuildFile>> buildFiles,
                   std::vector<std::shared_ptr<SourceFile>> sourceFiles,
                   std::vector<std::shared_ptr<ResourceFile>> resourceFiles)
      : m_structure(std::move(structure)), m_buildFiles(std::move(buildFiles)),
        m_sourceFiles(std::move(sourceFiles)), m_resourceFiles(std::move(resourceFiles)) {}
  void Write(const Project &project) override;

private:
  std::shared_ptr<FileSystemStructure> m_structure;
  std::vector<std::shared_ptr<BuildFile>> m_buildFiles;
  std::vector<std::shared_ptr<SourceFile>> m_sourceFiles;
  std::vector<std::shared_ptr<ResourceFile>> m_resourceFiles;
};

/// The "header" partial of build files (CMake comments) and of sources.
extern const char *const CMakeHeaderPartial;
extern const char *const SourceHeaderPartial;

/// Renders the template with the "header" partial, then opens `path`,
/// writes the text and closes: the shared step of every generated file.
void WriteGeneratedFile(ArtefactWriter &writer, const std::string &path,
                        const std::string &templateText, const mstch::map &context,
                        const char *headerPartial);

/// The keys every generated file has.
mstch::map CommonContext(const Project &project);

/// Everything after the last separator, backslashes turned into "/".
std::string FileNamePart(const std::string &path);

} // namespace Impl
} // namespace ZPExport

#endif
