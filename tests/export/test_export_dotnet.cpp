// C# exports compile: each program's export is compiled with the Mono C#
// compiler against declarations of the library's .NET interface, so a
// syntax or type slip in the writer fails here. Programs the .NET writers
// cannot express yet are refused with a clear error and leave no file.

#include "export_test_support.h"

#include <cstdlib>
#include <filesystem>

namespace {

using export_test::ExportProgramTest;
using export_test::ProgramText;

const ProgramText &ProgramNamed(const std::string &name) {
  for (const ProgramText &text : export_test::Programs())
    if (text.name == name)
      return text;
  throw std::runtime_error("no test program " + name);
}

bool HaveCompiler() { return std::system("command -v mcs >/dev/null 2>&1") == 0; }

class CSharpExport : public ExportProgramTest, public ::testing::WithParamInterface<const char *> {};

// The arithmetic program carries export_def texts in C; they are copied
// into every language's file as they are.
TEST_P(CSharpExport, CompilesAgainstTheInterface) {
  if (!HaveCompiler())
    GTEST_SKIP() << "mcs (mono-mcs) is not installed";
  Load(ProgramNamed(GetParam()));
  file_test::TempDir dir;
  const std::string file = dir.File(std::string(GetParam()) + ".cs");
  Export(file, ExportCSharpDotNet);
  const std::string stubs = std::string(ZEPH_TEST_DATA_DIR) + "/export/dotnet/ZarvikDotNet.cs";
  // Warning 162 (unreachable code) is what a break after a jump gives; 219
  // (a variable never read) is the program's own affair.
  const std::string command = "mcs -target:library -nowarn:162,219 -warnaserror -out:" + dir.File("out.dll") + " " +
                              stubs + " " + file + " > " + dir.File("mcs.log") + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << file_test::ReadText(dir.File("mcs.log"))
                                             << file_test::ReadText(file);
}

// The frame's variants: the application class with its test harnesses,
// and a namespace around the class.
struct FrameCase {
  const char *name;
  bool useTemplate;
  int testMode;
  const char *nameSpace;
};

class CSharpFrame : public ExportProgramTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(CSharpFrame, CompilesAgainstTheInterface) {
  if (!HaveCompiler())
    GTEST_SKIP() << "mcs (mono-mcs) is not installed";
  const FrameCase &c = GetParam();
  ProgramText text = ProgramNamed("procedures");
  // The test-is-correct harness reports this variable of the program.
  text.main.push_back("AutoTestIsCorrect := 1");
  Load(text);
  file_test::TempDir dir;
  const std::string file = dir.File("frame.cs");
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportFileName = file;
  options.exportLanguage = ExportCSharpDotNet;
  options.useTemplate = c.useTemplate;
  options.testMode = c.testMode;
  options.namespaceName = c.nameSpace;
  ASSERT_NO_THROW(ExportProgram(program.get(), options));
  const std::string stubs = std::string(ZEPH_TEST_DATA_DIR) + "/export/dotnet/ZarvikDotNet.cs";
  const std::string command = "mcs -target:exe -nowarn:162,219 -warnaserror -out:" + dir.File("out.exe") + " " + stubs +
                              " " + file + " > " + dir.File("mcs.log") + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << file_test::ReadText(dir.File("mcs.log"))
                                             << file_test::ReadText(file);
  if (c.testMode == 2)
    EXPECT_NE(file_test::ReadText(file).find("Global_AutoTestIsCorrect = zv_AutoTestIsCorrect.I == 1;"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Variants, CSharpFrame,
                         ::testing::Values(FrameCase{"application", false, 0, ""},
                                           FrameCase{"export_for_test", false, 1, ""},
                                           FrameCase{"test_is_correct", false, 2, ""},
                                           FrameCase{"namespace", false, 0, "Vision.Inspection"}),
                         [](const ::testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Programs, CSharpExport,
                         ::testing::Values("control", "procedures", "errors", "regions", "globals", "text_output",
                                           "parallel"));

struct RefusedCase {
  const char *program;
  int language;
  const char *extension;
  const char *languageName;
};

class DotNetRefused : public ExportProgramTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DotNetRefused, WithAClearErrorAndNoFile) {
  const RefusedCase &c = GetParam();
  Load(ProgramNamed(c.program));
  file_test::TempDir dir;
  const std::string file = dir.File(std::string("out.") + c.extension);
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportFileName = file;
  options.exportLanguage = c.language;
  try {
    ExportProgram(program.get(), options);
    ADD_FAILURE() << "exported";
  } catch (const ZbException &e) {
    EXPECT_NE(e.GetMessage().find(std::string("to ") + c.languageName), std::string::npos) << e.GetMessage();
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

INSTANTIATE_TEST_SUITE_P(Programs, DotNetRefused,
                         ::testing::Values(RefusedCase{"vectors", ExportCSharpDotNet, "cs", "C#"},
                                           RefusedCase{"dicts", ExportCSharpDotNet, "cs", "C#"},
                                           RefusedCase{"vectors", ExportVBNetDotNet, "vb", "Visual Basic .NET"},
                                           RefusedCase{"dicts", ExportVBNetDotNet, "vb", "Visual Basic .NET"}));

} // namespace

namespace {

// Strings keep every character: C# escapes, Visual Basic doubles quotes and
// joins control characters in.
struct LiteralCase {
  int language;
  const char *extension;
  const char *expected;
};

class DotNetStrings : public ExportProgramTest, public ::testing::WithParamInterface<LiteralCase> {};

TEST_P(DotNetStrings, KeepTabsQuotesAndBackslashes) {
  const LiteralCase &c = GetParam();
  Load(ProgramText{"strings", {"S := 'a\\tb\"c\\\\d'", "write_tuple (S, 'result.tup')"}, {}});
  file_test::TempDir dir;
  const std::string file = dir.File(std::string("strings.") + c.extension);
  Export(file, c.language);
  const std::string text = file_test::ReadText(file);
  EXPECT_NE(text.find(c.expected), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Languages, DotNetStrings,
                         ::testing::Values(LiteralCase{ExportCSharpDotNet, "cs", "new ZTuple(\"a\\tb\\\"c\\\\d\")"},
                                           LiteralCase{ExportVBNetDotNet, "vb",
                                                       "new ZTuple(\"a\" & ChrW(9) & \"b\"\"c\\d\")"}));

} // namespace
