// The export dialog's process-wide plug-in switch reaches every export:
// with it on, each exported C procedure gets the user operator interface,
// whichever way the export was started; no other language has one.

#include "export_test_support.h"

#include "presentation/export/ExportPluginSwitch.h"

namespace {

using export_test::ExportProgramTest;

struct SwitchCase {
  const char *name;
  bool switchOn;
  int language;
  const char *extension;
  bool interfaceWritten;
};

class PluginSwitch : public ExportProgramTest, public ::testing::WithParamInterface<SwitchCase> {
protected:
  void TearDown() override { SetExportOpPluginCode(false); }
};

TEST_P(PluginSwitch, DecidesOnTheUserOperatorInterface) {
  const SwitchCase &c = GetParam();
  Load(export_test::ProgramText{"plugin", {"twice (3, Y)"}, {{"twice", {{}, {}, {"X"}, {"Y"}}, {"Y := X * 2"}}}});
  SetExportOpPluginCode(c.switchOn);
  file_test::TempDir dir;
  const std::string file = dir.File(std::string("plugin.") + c.extension);
  Export(file, c.language);
  const std::string text = file_test::ReadText(file);
  EXPECT_EQ(text.find("long _UserOp_twice_(Zobject io[], Zobject oo[],") != std::string::npos, c.interfaceWritten)
      << text;
  EXPECT_EQ(text.find("const char** GetPluginOpDescrs()") != std::string::npos, c.interfaceWritten) << text;
}

INSTANTIATE_TEST_SUITE_P(Languages, PluginSwitch,
                         ::testing::Values(SwitchCase{"c_on", true, ExportC, "c", true},
                                           SwitchCase{"c_off", false, ExportC, "c", false},
                                           SwitchCase{"cpp_on", true, ExportCpp, "cpp", false},
                                           SwitchCase{"csharp_on", true, ExportCSharpDotNet, "cs", false}),
                         [](const ::testing::TestParamInfo<SwitchCase> &info) { return std::string(info.param.name); });

} // namespace
