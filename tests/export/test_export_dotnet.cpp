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
  if (c.testMode == 2) {
    EXPECT_NE(file_test::ReadText(file).find("Global_AutoTestIsCorrect = zv_AutoTestIsCorrect.I == 1;"),
              std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, CSharpFrame,
                         ::testing::Values(FrameCase{"application", false, 0, ""},
                                           FrameCase{"export_for_test", false, 1, ""},
                                           FrameCase{"test_is_correct", false, 2, ""},
                                           FrameCase{"namespace", false, 0, "Vision.Inspection"}),
                         [](const ::testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Programs, CSharpExport,
                         ::testing::Values("control", "procedures", "errors", "regions", "globals", "text_output",
                                           "parallel", "vectors", "dicts"));

// What the .NET writers still have no form for is refused with a clear
// error, and no file is left behind.
struct RefusedCase {
  const char *name;
  std::vector<std::string> lines;
  int language;
  const char *extension;
  const char *languageName;
};

class DotNetRefused : public ExportProgramTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DotNetRefused, WithAClearErrorAndNoFile) {
  const RefusedCase &c = GetParam();
  Load(ProgramText{c.name, c.lines, {}});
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

// A dictionary read in a loop condition would need its fetch on every
// pass.
const std::vector<std::string> kDictLoop = {"D := dict{a: 1}", "while (D.a < 3)", "D.a := D.a + 1", "endwhile"};

INSTANTIATE_TEST_SUITE_P(Programs, DotNetRefused,
                         ::testing::Values(RefusedCase{"dict_loop", kDictLoop, ExportCSharpDotNet, "cs", "C#"},
                                           RefusedCase{"dict_loop", kDictLoop, ExportVBNetDotNet, "vb",
                                                       "Visual Basic .NET"}),
                         [](const ::testing::TestParamInfo<RefusedCase> &info) {
                           return std::string(info.param.name) + "_" + info.param.extension;
                         });

} // namespace

namespace {

// Strings keep every character: C# escapes, Visual Basic doubles quotes and
// joins control characters in with + Chr(n) +.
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
                                                       "new ZTuple(\"a\" + Chr(9) + \"b\"\"c\\d\")"}));

} // namespace

namespace {

// After dev_set_check ('~give_error') library calls report failures through
// the error variable instead of raising; negative codes are thrown on.
const export_test::ProgramText kSuppressed = {
    "suppressed",
    {"dev_set_check ('~give_error')", "dev_error_var (Err, 1)", "gen_rectangle1 (Rect, 0, 0, 5, 5)",
     "threshold (Rect, Bad, 'x', 10)", "dev_error_var (Err, 0)", "count_obj (Bad, N)",
     "dev_set_check ('give_error')", "dev_clear_obj (Rect)", "area_center (Bad, A, R, C)",
     "write_tuple ([Err, N, A], 'result.tup')"},
    {}};

struct ErrorModeCase {
  int language;
  const char *extension;
  std::vector<std::string> fragments;
  /// Library lines between the dev_set_check lines: wrapped; others not.
  const char *wrapStart;
  int wrapped;
};

class DotNetErrorModes : public ExportProgramTest, public ::testing::WithParamInterface<ErrorModeCase> {};

TEST_P(DotNetErrorModes, WrapOnlyTheCallsWithoutRaisedErrors) {
  const ErrorModeCase &c = GetParam();
  Load(kSuppressed);
  file_test::TempDir dir;
  const std::string file = dir.File(std::string("suppressed.") + c.extension);
  Export(file, c.language);
  const std::string text = file_test::ReadText(file);
  for (const std::string &fragment : c.fragments)
    EXPECT_NE(text.find(fragment), std::string::npos) << fragment << "\n" << text;
  int count = 0;
  for (size_t pos = 0; (pos = text.find(c.wrapStart, pos)) != std::string::npos; ++pos)
    ++count;
  EXPECT_EQ(count, c.wrapped) << text;
  if (c.language != ExportCSharpDotNet || !HaveCompiler())
    return;
  const std::string stubs = std::string(ZEPH_TEST_DATA_DIR) + "/export/dotnet/ZarvikDotNet.cs";
  const std::string command = "mcs -target:library -nowarn:162,219 -warnaserror -out:" + dir.File("out.dll") + " " +
                              stubs + " " + file + " > " + dir.File("mcs.log") + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << file_test::ReadText(dir.File("mcs.log")) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DotNetErrorModes,
    ::testing::Values(ErrorModeCase{ExportCSharpDotNet,
                                    "cs",
                                    // The error variable lives in its working copy; the
                                    // procedure that switches errors off has the system object.
                                    {"    ZSystem sys = new ZSystem();\n",
                                     "    // Local control variables \n    ZTuple  ExpTmpLocalVar_Err = new ZTuple();\n",
                                     "// (dev_)set_check (\"~give_error\")",
                                     "// Error variable 'ExpTmpLocalVar_Err' activated",
                                     "ExpTmpLocalVar_Err = new ZTuple(2);", "      ExpTmpLocalVar_Err = 2;\n",
                                     "ExpTmpLocalVar_Err = e.GetErrorCode();", "if ((int)ExpTmpLocalVar_Err < 0)",
                                     "// Error variable 'ExpTmpLocalVar_Err' deactivated",
                                     "int error = e.GetErrorCode();", "zo_Rect.Dispose();"},
                                    "catch(ZarvikException e)",
                                    3},
                      ErrorModeCase{ExportVBNetDotNet,
                                    "vb",
                                    {"  Dim  sys As New ZSystem()\n",
                                     "  ' Local control variables \n  Dim  ExpTmpLocalVar_Err As ZTuple = New ZTuple\n",
                                     "' (dev_)set_check (\"~give_error\")",
                                     "ExpTmpLocalVar_Err = new ZTuple(e.GetErrorCode())",
                                     "If ExpTmpLocalVar_Err.I() < 0 Then", "err = e.GetErrorCode()", "zo_Rect.Dispose()"},
                                    "Catch e As ZarvikException",
                                    3}));

} // namespace

namespace {

// Exception data are read by the interface's own routine; stop shows the
// template project's message box and is a comment without the template.
struct ExceptionDataCase {
  int language;
  const char *extension;
  bool useTemplate;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

class DotNetExceptionData : public ExportProgramTest, public ::testing::WithParamInterface<ExceptionDataCase> {};

TEST_P(DotNetExceptionData, AreReadAndStopShowsTheTemplatesBox) {
  const ExceptionDataCase &c = GetParam();
  Load(export_test::ProgramText{"exception_data",
                                {"Code := 0", "try", "throw ([30001, 'mine'])", "catch (E)",
                                 "dev_get_exception_data (E, 'error_code', Code)", "endtry", "stop ()",
                                 "write_tuple (Code, 'result.tup')"},
                                {}});
  file_test::TempDir dir;
  const std::string file = dir.File(std::string("exception_data.") + c.extension);
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportFileName = file;
  options.exportLanguage = c.language;
  options.useTemplate = c.useTemplate;
  ASSERT_NO_THROW(ExportProgram(program.get(), options));
  const std::string text = file_test::ReadText(file);
  for (const std::string &fragment : c.present)
    EXPECT_NE(text.find(fragment), std::string::npos) << fragment << "\n" << text;
  for (const std::string &fragment : c.absent)
    EXPECT_EQ(text.find(fragment), std::string::npos) << fragment << "\n" << text;
  // (The template's message box needs a forms library mcs does not ship.)
  if (c.language != ExportCSharpDotNet || c.useTemplate || !HaveCompiler())
    return;
  const std::string stubs = std::string(ZEPH_TEST_DATA_DIR) + "/export/dotnet/ZarvikDotNet.cs";
  const std::string command = "mcs -target:exe -nowarn:162,219 -warnaserror -out:" + dir.File("out.exe") + " " + stubs +
                              " " + file + " > " + dir.File("mcs.log") + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << file_test::ReadText(dir.File("mcs.log")) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, DotNetExceptionData,
    ::testing::Values(
        ExceptionDataCase{ExportCSharpDotNet,
                          "cs",
                          true,
                          {"ZarvikException.GetExceptionData(zv_E,new ZTuple(\"error_code\"),out zv_Code);",
                           "using System.Windows.Forms;", "  public void ZephrelStop()\n", "    ZephrelStop();\n"},
                          {}},
        ExceptionDataCase{ExportCSharpDotNet,
                          "cs",
                          false,
                          {"ZarvikException.GetExceptionData(zv_E,new ZTuple(\"error_code\"),out zv_Code);",
                           "    // stop ()\n"},
                          {"ZephrelStop", "System.Windows.Forms"}},
        ExceptionDataCase{ExportVBNetDotNet,
                          "vb",
                          true,
                          {"ZarvikException.GetExceptionData(zv_E,new ZTuple(\"error_code\"),zv_Code)",
                           "Public Sub ZephrelStop()", "  ZephrelStop\n"},
                          {}}));

} // namespace

namespace {

// C++ for .NET is the .NET base alone: the driver writes each line in its
// generic form, for a C++/CLI project to adapt. The batch conversion never
// picks it, the export driver takes it.
TEST_F(ExportProgramTest, CppForDotNetWritesTheLinesInTheirGenericForm) {
  Load(ProgramNamed("regions"));
  file_test::TempDir dir;
  const std::string file = dir.File("regions.cpp");
  Export(file, ExportCppDotNet);
  const std::string text = file_test::ReadText(file);
  EXPECT_NE(text.find("threshold(Image, Bright, 128, 255);"), std::string::npos) << text;
  EXPECT_NE(text.find("{\n  read_image(Image, 'ramp_disk');\n"), std::string::npos) << text;
}

} // namespace

namespace {

// A global vector is a field of the exported class, declared with its
// dimension and used under its own name.
TEST_F(ExportProgramTest, GlobalVectorsAreFieldsOfTheClass) {
  Load(export_test::ProgramText{"global_vector",
                                {"global def tuple vector(1) Seen", "Seen := {1, 2}", "remember (5)",
                                 "N := Seen.length()", "write_tuple (N, 'result.tup')"},
                                {{"remember",
                                  {{}, {}, {"Value"}, {}},
                                  {"global tuple vector(1) Seen", "Seen.at(Seen.length()) := Value"}}}});
  file_test::TempDir dir;
  for (const auto &language : {std::make_pair(ExportCSharpDotNet, "cs"), std::make_pair(ExportVBNetDotNet, "vb")}) {
    const std::string file = dir.File(std::string("global_vector.") + language.second);
    Export(file, language.first);
    const std::string text = file_test::ReadText(file);
    if (language.first == ExportCSharpDotNet) {
      EXPECT_NE(text.find("  ZTupleVector   Seen = new ZTupleVector(1);\n"), std::string::npos) << text;
      EXPECT_NE(text.find("Seen[new ZTuple(Seen.Length)].T = zv_Value;"), std::string::npos) << text;
      if (!HaveCompiler())
        continue;
      const std::string stubs = std::string(ZEPH_TEST_DATA_DIR) + "/export/dotnet/ZarvikDotNet.cs";
      const std::string command = "mcs -target:library -nowarn:162,219 -warnaserror -out:" + dir.File("out.dll") +
                                  " " + stubs + " " + file + " > " + dir.File("mcs.log") + " 2>&1";
      EXPECT_EQ(std::system(command.c_str()), 0) << file_test::ReadText(dir.File("mcs.log")) << text;
    } else {
      EXPECT_NE(text.find("Dim Seen As ZTupleVector = new ZTupleVector(1)\n"), std::string::npos) << text;
    }
  }
}

} // namespace
