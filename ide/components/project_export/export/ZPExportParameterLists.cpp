#include "project_export/export/ZPExportParameterLists.h"

#include <map>
#include <utility>

namespace ZPExport {

namespace {

std::string Lookup(const std::map<int, std::string> &table, int key) {
  auto found = table.find(key);
  return found == table.end() ? std::string() : found->second;
}

template <typename SectionOf, typename TypeOf, typename RefOf>
mstch::array MakeList(const ZPProcInfo::Procedure &procedure, SectionOf section, TypeOf typeName,
                      RefOf ref) {
  mstch::array list;
  const std::vector<ZPProcInfo::Parameter> parameters = procedure.GetParameters();
  for (size_t i = 0; i < parameters.size(); ++i) {
    const auto &parameter = parameters[i];
    const int type = static_cast<int>(parameter.GetValue<ZPProcInfo::ParamType>("Type"));
    const int group = static_cast<int>(parameter.GetValue<ZPProcInfo::ParamGroup>("Group"));
    mstch::map element{{"last", i + 1 == parameters.size()},
                       {"type", typeName(type)},
                       {"ref", ref(group)},
                       {"name", parameter.GetValue<std::string>("Name")}};
    list.push_back(mstch::map{{section(type, group), element}});
  }
  return list;
}

} // namespace

std::string CppTypeName(int type) {
  static const std::map<int, std::string> table{{0, "ZarvikCpp::ZObject"},
                                                {1, "ZarvikCpp::ZTuple"},
                                                {2, "ZarvikCpp::ZObjectVector"},
                                                {3, "ZarvikCpp::ZTupleVector"}};
  return Lookup(table, type);
}

std::string CppReference(int group) { return group ? "*" : " const&"; }

std::string CppParameterSection(int type, int group) {
  static const std::map<std::pair<int, int>, std::string> table{
      {{0, 0}, "iconic_in"},   {{2, 0}, "iconic_in"},  {{1, 0}, "control_in"},
      {{3, 0}, "control_in"},  {{0, 1}, "iconic_out"}, {{2, 1}, "iconic_out"},
      {{1, 1}, "control_out"}, {{3, 1}, "control_out"}};
  auto found = table.find({type, group});
  return found == table.end() ? std::string() : found->second;
}

std::string CSharpTypeName(int type) {
  static const std::map<int, std::string> table{
      {0, "ZObject"}, {1, "ZTuple"}, {2, "ZObjectVector"}, {3, "ZTupleVector"}};
  return Lookup(table, type);
}

std::string CSharpModifier(int group) { return group ? "out" : "ref"; }

std::string CSharpParameterSection(int group) { return group ? "out" : "in"; }

mstch::array MakeCppParameterList(const ZPProcInfo::Procedure &procedure) {
  return MakeList(procedure, CppParameterSection, CppTypeName, CppReference);
}

mstch::array MakeCSharpParameterList(const ZPProcInfo::Procedure &procedure) {
  return MakeList(
      procedure, [](int, int group) { return CSharpParameterSection(group); }, CSharpTypeName,
      CSharpModifier);
}

} // namespace ZPExport
