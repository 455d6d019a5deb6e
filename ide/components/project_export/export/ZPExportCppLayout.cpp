#include "project_export/export/ZPExportCppLayout.h"

#include "project_export/export/ZPExportParameterLists.h"

#include <algorithm>

namespace ZPExport {
namespace Impl {

namespace {

std::string UpperCase(std::string text) {
  for (char &c : text)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 'a' + 'A');
  return text;
}

mstch::array CppProcedures(const Module &module, bool withFiles) {
  mstch::array procedures;
  for (ZPProcInfo::Procedure *procedure : GetProcedures(module)) {
    mstch::map entry{{"procedure_name", procedure->GetValue<std::string>("Name")},
                     {"params", MakeCppParameterList(*procedure)}};
    if (withFiles && procedure->GetValue<bool>("IsLocal"))
      entry["zeph_file_path"] = FileNamePart(procedure->GetValue<std::string>("ProgramFile"));
    procedures.push_back(entry);
  }
  return procedures;
}

} // namespace

std::string CMakeCppFileSystemStructure::GetRootPath() const { return ForwardSlashes(m_root); }
std::string CMakeCppFileSystemStructure::GetBuildFilePath() const {
  return ForwardSlashes(JoinPath(m_root, "CMakeLists.txt"));
}
std::string CMakeCppFileSystemStructure::GetSourceFilePath(const std::string &name) const {
  return ForwardSlashes(JoinPath(m_root, GetRelativeSourceFilePath(name)));
}
std::string CMakeCppFileSystemStructure::GetHeaderFilePath(const std::string &name) const {
  return ForwardSlashes(JoinPath(m_root, GetRelativeHeaderFilePath(name)));
}
std::string CMakeCppFileSystemStructure::GetRelativeSourceFilePath(const std::string &name) const {
  return ForwardSlashes("source/" + name + ".cpp");
}
std::string CMakeCppFileSystemStructure::GetRelativeHeaderFilePath(const std::string &name) const {
  return ForwardSlashes("source/" + name + ".h");
}

void CMakeCppBuildFile::Write(const Project &project) {
  const std::string name = project.GetName();
  mstch::map context = CommonContext(project);
  context["source_files"] =
      mstch::array{mstch::map{{"source_file", m_structure->GetRelativeSourceFilePath(name)}}};
  context["header_files"] =
      mstch::array{mstch::map{{"header_file", m_structure->GetRelativeHeaderFilePath(name)}}};
  context["magna"] = std::string(project.GetMagnaProject() ? "_MAGNA" : "");
  WriteGeneratedFile(*m_writer, m_structure->GetBuildFilePath(), m_template, context,
                     CMakeHeaderPartial);
}

void CppHeaderFile::Write(const Project &project, const Module &module) {
  const std::string name = project.GetName();
  mstch::map context = CommonContext(project);
  context["procedures"] = CppProcedures(module, false);
  context["project_name_uppercase"] = UpperCase(name);
  context["module_name"] = module.GetValue<std::string>("Name");
  WriteGeneratedFile(*m_writer, m_structure->GetHeaderFilePath(name), m_template, context,
                     SourceHeaderPartial);
}

void CppZephImplFile::Write(const Project &project, const Module &module) {
  const std::string name = project.GetName();
  mstch::map context = CommonContext(project);
  context["procedures"] = CppProcedures(module, true);
  context["module_name"] = module.GetValue<std::string>("Name");
  WriteGeneratedFile(*m_writer, m_structure->GetSourceFilePath(name), m_template, context,
                     SourceHeaderPartial);
}

} // namespace Impl
} // namespace ZPExport
