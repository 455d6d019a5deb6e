// A file service on the plain file system that records what it stores, and
// the folders of the templates and test data.
#ifndef ZEPH_TESTS_PROJECT_EXPORT_TEST_SUPPORT_H
#define ZEPH_TESTS_PROJECT_EXPORT_TEST_SUPPORT_H

#include "../../../temp_dir_support.h"

#include "common/core/ZPFileService.h"
#include "procinfo/ZPProcInfoRecords.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace project_export_test {

inline std::string SourceDir() { return std::string(ZEPH_TEST_DATA_DIR) + "/../.."; }
inline std::string TemplatesDir() { return SourceDir() + "/resources/project_export/templates"; }
inline std::string CMakeModulesDir() {
  return SourceDir() + "/resources/project_export/resources/cmake";
}
inline std::string DataDir() { return std::string(ZEPH_TEST_DATA_DIR) + "/project_export"; }

class RecordingFileService : public ZPCommon::FileService {
public:
  void WriteFile(const std::string &path, const std::stringstream &content) override {
    WriteFile(path, content.str());
  }
  void WriteFile(const std::string &path, const std::string &content) override {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out || !(out << content) || !out.flush())
      throw ZPCommon::FileServiceIOException(
          ZPCommon::I18NString("File %1 can not be written", "Test").Arg(path));
    written.push_back(path);
  }
  std::string ReadFile(const std::string &path) override {
    std::ifstream in(path, std::ios::binary);
    if (!in)
      throw ZPCommon::FileServiceIOException(
          ZPCommon::I18NString("File %1 can not be opened.", "Test").Arg(path));
    return file_test::ReadText(path);
  }
  bool Exists(const std::string &path) override { return std::filesystem::exists(path); }
  bool CreateDirectories(const std::string &path) override {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return std::filesystem::is_directory(path, error);
  }
  bool RemoveFile(const std::string &path) override { return std::filesystem::remove(path); }

  std::vector<std::string> written;
};

/// A procedure record with parameters given as (name, group, type).
struct ParamSpec {
  const char *name;
  ZPProcInfo::ParamGroup group;
  ZPProcInfo::ParamType type;
};

inline ZPProcInfo::Procedure MakeProcedure(const std::string &file, const std::string &name,
                                           const std::vector<ParamSpec> &params) {
  std::vector<ZPProcInfo::Parameter> parameters;
  for (const ParamSpec &param : params)
    parameters.emplace_back(param.name, param.group, param.type, param.type >= 2 ? 1 : 0);
  return ZPProcInfo::Procedure(file, name, parameters);
}

} // namespace project_export_test

#endif
