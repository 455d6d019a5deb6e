// The "params" lists of the templates, C++ and C#.
#include "project_export_test_support.h"

#include "project_export/export/ZPExportParameterLists.h"

#include <gtest/gtest.h>

using namespace ZPExport;
using project_export_test::MakeProcedure;

namespace {

/// section:type:ref:name:last for each element.
std::vector<std::string> Describe(const mstch::array &list) {
  std::vector<std::string> out;
  for (const mstch::node &node : list) {
    const auto &element = boost::get<mstch::map>(node);
    const auto &entry = *element.begin();
    const auto &fields = boost::get<mstch::map>(entry.second);
    out.push_back(entry.first + ":" + boost::get<std::string>(fields.at("type")) + ":" +
                  boost::get<std::string>(fields.at("ref")) + ":" +
                  boost::get<std::string>(fields.at("name")) + ":" +
                  (boost::get<bool>(fields.at("last")) ? "last" : ""));
  }
  return out;
}

} // namespace

TEST(ParameterListTest, CppAndCSharpForms) {
  const auto procedure =
      MakeProcedure("/p.zeph", "Proc",
                    {{"Image", ZPProcInfo::Input, ZPProcInfo::Iconic},
                     {"Regions", ZPProcInfo::Output, ZPProcInfo::IconicVector},
                     {"Threshold", ZPProcInfo::Input, ZPProcInfo::Control},
                     {"Results", ZPProcInfo::Output, ZPProcInfo::ControlVector}});
  EXPECT_EQ(Describe(MakeCppParameterList(procedure)),
            (std::vector<std::string>{"iconic_in:ZarvikCpp::ZObject: const&:Image:",
                                      "iconic_out:ZarvikCpp::ZObjectVector:*:Regions:",
                                      "control_in:ZarvikCpp::ZTuple: const&:Threshold:",
                                      "control_out:ZarvikCpp::ZTupleVector:*:Results:last"}));
  EXPECT_EQ(
      Describe(MakeCSharpParameterList(procedure)),
      (std::vector<std::string>{"in:ZObject:ref:Image:", "out:ZObjectVector:out:Regions:",
                                "in:ZTuple:ref:Threshold:", "out:ZTupleVector:out:Results:last"}));
  EXPECT_TRUE(MakeCppParameterList(MakeProcedure("/p.zeph", "None", {})).empty());
  EXPECT_EQ(CppParameterSection(7, 0), "");
  EXPECT_EQ(CSharpTypeName(9), "");
}
