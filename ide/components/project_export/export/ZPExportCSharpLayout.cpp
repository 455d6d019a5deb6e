#include "project_export/export/ZPExportCSharpLayout.h"

#include "project_export/export/ZPExportParameterLists.h"

#include <algorithm>

namespace ZPExport {
namespace Impl {

std::string CMakeCSharpFileSystemStructure::GetRootPath() const { return ForwardSlashes(m_root); }
std::string CMakeCSharpFileSystemStructure::GetBuildFilePath() const {
  return ForwardSlashes(JoinPath(m_root, "CMakeLists.txt"));
}
std::string CMakeCSharpFileSystemStructure::GetSourceFilePath(const std::string &name) const {
  return ForwardSlashes(JoinPath(m_root, GetRelativeSourceFilePath(name)));
}
std::string
CMakeCSharpFileSystemStructure::GetRelativeSourceFilePath(const std::string &name) const {
  return ForwardSlashes("source/" + name + ".cs");
}

void CMakeCSharpBuildFile::Write(const Project &project) {
  mstch::map context = CommonContext(project);
  context["source_files"] = mstch::array{
      mstch::map{{"source_file", m_structure->GetRelativeSourceFilePath(project.GetName())}}};
  context["magna"] = std::string(project.GetMagnaProject() ? "magna" : "");
  WriteGeneratedFile(*m_writer, m_structure->GetBuildFilePath(), m_template, context,
                     CMakeHeaderPartial);
}

void CSharpZephImplFile::Write(const Project &project, const Module &module) {
  const std::vector<ZPProcInfo::Procedure *> procedures = GetProcedures(module);
  mstch::array list;
  size_t locals = 0;
  for (ZPProcInfo::Procedure *procedure : procedures) {
    list.push_back(mstch::map{{"procedure_name", procedure->GetValue<std::string>("Name")},
                              {"params", MakeCSharpParameterList(*procedure)}});
    if (procedure->GetValue<bool>("IsLocal"))
      ++locals;
  }
  mstch::map group{{"procedures", list}};
  if (locals != 0)
    group["zeph_file_path"] =
        FileNamePart(procedures.front()->GetValue<std::string>("ProgramFile"));
  mstch::map context = CommonContext(project);
  context["namespace_name"] = project.GetNamespace();
  context["module_name"] = project.GetName();
  context[locals != 0 ? "local_procedures" : "library_procedures"] = group;
  context["procedures"] = list;
  WriteGeneratedFile(*m_writer, m_structure->GetSourceFilePath(project.GetName()), m_template,
                     context, SourceHeaderPartial);
}

} // namespace Impl
} // namespace ZPExport
