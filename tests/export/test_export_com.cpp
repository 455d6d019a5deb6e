// Exports for the library's COM interface: C# compiles with the Mono C#
// compiler against declarations of the interface; the Visual Basic texts
// are checked by their lines. What the interface cannot express is refused
// with a clear error and leaves no file.

#include "export_test_support.h"

#include "presentation/export/ExportBasicLiterals.h"
#include "presentation/export/com/ZuiExportHelperCOM.h"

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

/// Compiles `file` against the interface declarations; the compiler's
/// messages when it fails.
std::string CompileCSharp(const file_test::TempDir &dir, const std::string &file, const char *target) {
  const std::string stubs = std::string(ZEPH_TEST_DATA_DIR) + "/export/com/ZarvikCom.cs";
  const std::string command = std::string("mcs -target:") + target + " -nowarn:162,219 -warnaserror -out:" +
                              dir.File("out.bin") + " " + stubs + " " + file + " > " + dir.File("mcs.log") + " 2>&1";
  if (std::system(command.c_str()) == 0)
    return std::string();
  return file_test::ReadText(dir.File("mcs.log")) + file_test::ReadText(file);
}

class CSharpComExport : public ExportProgramTest, public ::testing::WithParamInterface<const char *> {};

// (The arithmetic program carries export_def texts in C.)
TEST_P(CSharpComExport, CompilesAgainstTheInterface) {
  if (!HaveCompiler())
    GTEST_SKIP() << "mcs (mono-mcs) is not installed";
  Load(ProgramNamed(GetParam()));
  file_test::TempDir dir;
  const std::string file = dir.File(std::string(GetParam()) + ".cs");
  Export(file, ExportCSharpCom);
  EXPECT_EQ(CompileCSharp(dir, file, "library"), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, CSharpComExport,
                         ::testing::Values("control", "procedures", "errors", "regions", "text_output"));

// The frame's variants: the application class with and without the test
// harness, and the template project's entry points.
struct FrameCase {
  const char *name;
  bool useTemplate;
  int testMode;
  const char *target;
  const char *expected;
};

class CSharpComFrame : public ExportProgramTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(CSharpComFrame, CompilesAgainstTheInterface) {
  if (!HaveCompiler())
    GTEST_SKIP() << "mcs (mono-mcs) is not installed";
  const FrameCase &c = GetParam();
  Load(ProgramNamed("procedures"));
  file_test::TempDir dir;
  const std::string file = dir.File("frame.cs");
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportFileName = file;
  options.exportLanguage = ExportCSharpCom;
  options.useTemplate = c.useTemplate;
  options.testMode = c.testMode;
  ASSERT_NO_THROW(ExportProgram(program.get(), options));
  EXPECT_NE(file_test::ReadText(file).find(c.expected), std::string::npos) << file_test::ReadText(file);
  EXPECT_EQ(CompileCSharp(dir, file, c.target), "");
}

INSTANTIATE_TEST_SUITE_P(
    Variants, CSharpComFrame,
    ::testing::Values(FrameCase{"application", false, 0, "exe", "    new ZephrelExport();\n"},
                      FrameCase{"export_for_test", false, 1, "exe", "ZephExp = new ZephrelExport(args[args.Length-1]);"},
                      FrameCase{"template", true, 0, "library", "  public void RunZarvik(ZWindowX Window)\n"}),
    [](const ::testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

struct RefusedCase {
  const char *program;
  int language;
  const char *extension;
  const char *message;
};

class ComRefused : public ExportProgramTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ComRefused, WithAClearErrorAndNoFile) {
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
    EXPECT_EQ(e.GetCode(), 20011);
    EXPECT_NE(e.GetMessage().find(c.message), std::string::npos) << e.GetMessage();
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

// No threads, vectors or dictionaries in the COM interface; global
// variables only in Visual Basic 6, exceptions in all but it.
INSTANTIATE_TEST_SUITE_P(
    Programs, ComRefused,
    ::testing::Values(RefusedCase{"parallel", ExportCSharpCom, "cs", "cannot export a parallel call to C#"},
                      RefusedCase{"parallel", ExportVBNetCom, "vb", "to Visual Basic .NET"},
                      RefusedCase{"parallel", ExportVB6Com, "bas", "to Visual Basic 6"},
                      RefusedCase{"vectors", ExportCSharpCom, "cs", "to C#"},
                      RefusedCase{"vectors", ExportVB6Com, "bas", "to Visual Basic 6"},
                      RefusedCase{"dicts", ExportVBNetCom, "vb", "to Visual Basic .NET"},
                      RefusedCase{"dicts", ExportCSharpCom, "cs", "to C#"},
                      RefusedCase{"globals", ExportCSharpCom, "cs", "cannot export the global variable"},
                      RefusedCase{"globals", ExportVBNetCom, "vb", "cannot export the global variable"},
                      RefusedCase{"errors", ExportVB6Com, "bas", "cannot export an exception to Visual Basic 6"}));

// A procedure with a vector parameter that its body never touches is
// refused as well, not written with a gap in its signature.
TEST_F(ExportProgramTest, ComRefusesVectorParameters) {
  Load(ProgramText{"vector_parameter",
                   {"V := {1}", "pass_on (5, V, Out)"},
                   {{"pass_on", {{}, {}, {"In", "Unused/1"}, {"Out"}}, {"Out := In"}}}});
  for (const auto &language : {std::make_pair(ExportCSharpCom, "cs"), std::make_pair(ExportVBNetCom, "vb"),
                               std::make_pair(ExportVB6Com, "bas")}) {
    file_test::TempDir dir;
    ZuiExportOptions options = export_test::BodiesExported();
    options.exportFileName = dir.File(std::string("out.") + language.second);
    options.exportLanguage = language.first;
    try {
      ExportProgram(program.get(), options);
      ADD_FAILURE() << "exported " << language.second;
    } catch (const ZbException &e) {
      EXPECT_NE(e.GetMessage().find("cannot export the vector parameter 'Unused'"), std::string::npos)
          << e.GetMessage();
    }
    EXPECT_FALSE(std::filesystem::exists(options.exportFileName));
  }
}

// A call that reads and writes one variable works on a copy of the input
// (C#, Visual Basic .NET) or writes into a temporary (Visual Basic 6).
struct LinesCase {
  const char *name;
  int language;
  const char *extension;
  std::vector<std::string> lines;
  std::vector<std::string> fragments;
};

class ComLines : public ExportProgramTest, public ::testing::WithParamInterface<LinesCase> {};

TEST_P(ComLines, WriteTheirStatements) {
  const LinesCase &c = GetParam();
  export_test::RegisterWindowOperators();
  Load(ProgramText{c.name, c.lines, {}});
  file_test::TempDir dir;
  const std::string file = dir.File(std::string(c.name) + "." + c.extension);
  Export(file, c.language);
  const std::string text = file_test::ReadText(file);
  for (const std::string &fragment : c.fragments)
    EXPECT_NE(text.find(fragment), std::string::npos) << fragment << "\n" << text;
  if (c.language == ExportCSharpCom && HaveCompiler()) {
    EXPECT_EQ(CompileCSharp(dir, file, "library"), "");
  }
}

const std::vector<std::string> kInOut = {"gen_rectangle1 (R, 0, 0, 9, 9)", "N := 1",
                                         "threshold (R, R, N, 255)", "count_obj (R, N)"};
const std::vector<std::string> kExceptionData = {"Code := 0", "try", "throw ([30001, 'mine'])", "catch (E)",
                                                 "dev_get_exception_data (E, 'error_code', Code)", "endtry"};
// C# reads no variable that may be unassigned: a control variable first
// written at the top level with errors raised needs no "=null".
const std::vector<std::string> kDefinite = {"gen_rectangle1 (R, 0, 0, 9, 9)", "count_obj (R, N)", "if (N > 0)",
                                            "area_center (R, A, Row, Col)", "endif", "dev_set_check ('~give_error')",
                                            "count_obj (R, M)", "write_tuple ([N, A, Row, Col, M], 'result.tup')"};
const std::vector<std::string> kSuppressed = {"dev_set_check ('~give_error')", "dev_error_var (Err, 1)",
                                              "gen_rectangle1 (R, 0, 0, 9, 9)", "dev_error_var (Err, 0)",
                                              "count_obj (R, N)", "dev_set_check ('give_error')",
                                              "dev_clear_obj (R)", "T := [1]", "T[2] := Err"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ComLines,
    ::testing::Values(
        LinesCase{"in_out_cs", ExportCSharpCom, "cs", kInOut,
                  {"ZUntypedObjectX[] OTemp = new ZUntypedObjectX[20];", "Op.CopyObj(zo_R,out OTemp[SP_O],1,-1);",
                   "Op.Threshold(OTemp[SP_O-1], out zo_R, zv_N, 255);",
                   "Marshal.ReleaseComObject(OTemp[SP_O-1]);", "SP_O = 0;"}},
        LinesCase{"in_out_vb", ExportVBNetCom, "vb", kInOut,
                  {"Dim  OTemp(10) As ZUntypedObjectX", "Op.CopyObj(zo_R,OTemp(SP_O),1,-1)", "SP_O = SP_O+1",
                   "Op.Threshold(OTemp(SP_O-1), zo_R, zv_N, 255)", "SP_O = 0"}},
        LinesCase{"in_out_bas", ExportVB6Com, "bas", kInOut,
                  {"Call Op.Threshold(zo_R, OTemp(0), zv_N, 255)", "Set zo_R = Nothing", "Set zo_R = OTemp(0)",
                   "Call Op.CountObj(zo_R, zv_N)"}},
        LinesCase{"exception_data_cs", ExportCSharpCom, "cs", kExceptionData,
                  {"GetExceptionData(zv_E,\"error_code\",out zv_Code);",
                   "  public void GetExceptionData(object exception, object name, out object value)\n"}},
        LinesCase{"exception_data_vb", ExportVBNetCom, "vb", kExceptionData,
                  {"GetExceptionData(zv_E,\"error_code\",zv_Code)", "Public Sub GetExceptionData("}},
        LinesCase{"definite_assignment_cs", ExportCSharpCom, "cs", kDefinite,
                  {"ZUntypedObjectX zo_R=null;", "object zv_N, zv_A=null, zv_Row=null, zv_Col=null;\n    object zv_M=null;"}},
        LinesCase{"suppressed_cs", ExportCSharpCom, "cs", kSuppressed,
                  // The error variable lives in its working copy.
                  {"    // Local control variables \n    object  ExpTmpLocalVar_Err = null;\n",
                   "// (dev_)set_check (\"~give_error\")", "ExpTmpLocalVar_Err = 2;",
                   "catch(System.Runtime.InteropServices.COMException e)",
                   "ExpTmpLocalVar_Err = e.ErrorCode - sys.ErrorBaseZarvik;",
                   "int error = e.ErrorCode - sys.ErrorBaseZarvik;", "TmpIndex = Convert.ToInt32(2);",
                   "ExtendVar(ref zv_T,TmpIndex);", "((Array)zv_T).SetValue(ExpTmpLocalVar_Err, TmpIndex);"}},
        LinesCase{"suppressed_vb", ExportVBNetCom, "vb", kSuppressed,
                  {"  ' Local control variables \n  Dim  ExpTmpLocalVar_Err\n", "ExpTmpLocalVar_Err = 2"}},
        // Visual Basic 6 has no exceptions: the try block runs, the catch
        // block is a comment.
        LinesCase{"try_bas", ExportVB6Com, "bas",
                  {"try", "gen_rectangle1 (R, 0, 0, 9, 9)", "catch (E)", "count_obj (R, N)", "endtry"},
                  {"  ' try\n", "  Call Op.GenRectangle1(zo_R, 0, 0, 9, 9)\n", "  ' catch (E)\n",
                   "  ' count_obj (R, N)\n", "  ' endtry\n"}},
        LinesCase{"in_place_bas", ExportVB6Com, "bas", {"gen_rectangle1 (R, 0, 0, 9, 9)", "connection (R, R)"},
                  {"Call Op.Connection(zo_R, OTemp(0))\n  Set zo_R = Nothing\n  Set zo_R = OTemp(0)\n"}},
        LinesCase{"set_check_bas", ExportVB6Com, "bas", {"set_check ('~give_error')", "stop ()"},
                  {"Call Op.SetCheck(\"~give_error\")", "  ' stop ()\n"}},
        LinesCase{"global_clear_bas", ExportVB6Com, "bas",
                  {"global def object G", "gen_rectangle1 (G, 0, 0, 9, 9)", "dev_clear_obj (G)"},
                  {"  Dim ExpTmpLocalVarClearObject As ZUntypedObjectX\n"
                   "  Call Op.GenEmptyObj(ExpTmpLocalVarClearObject)\n"
                   "  Call ExpSetGlobalVar_G(ExpTmpLocalVarClearObject)\n"}},
        // A return releases the copies and the local objects first.
        LinesCase{"return_cs", ExportCSharpCom, "cs",
                  {"gen_rectangle1 (R, 0, 0, 9, 9)", "count_obj (R, N)", "if (N > 0)", "return ()", "endif"},
                  {"      if (zo_R != null) Marshal.ReleaseComObject(zo_R);\n\n      return;\n"}},
        LinesCase{"return_vb", ExportVBNetCom, "vb",
                  {"gen_rectangle1 (R, 0, 0, 9, 9)", "count_obj (R, N)", "if (N > 0)", "return ()", "endif"},
                  {"    If zo_R IsNot Nothing Then Marshal.ReleaseComObject(zo_R)\n\n    Exit Sub\n",
                   "  ' Initialize local and output iconic variables \n  Op.GenEmptyObj(zo_R)\n"}},
        // Constants of every kind as Visual Basic literals of their values; the
        // empty tuple is the null value.
        LinesCase{"literals_vb", ExportVBNetCom, "vb", {"A := 0x1F", "B := 017", "C := 5.", "E := []"},
                  {"zv_A = 31\n", "zv_B = 15\n", "zv_C = 5.0\n", "zv_E = System.DBNull.Value\n"}},
        LinesCase{"literals_bas", ExportVB6Com, "bas", {"A := 0x1F", "E := []"}, {"zv_A = 31\n", "zv_E = Null\n"}},
        LinesCase{"suppressed_bas", ExportVB6Com, "bas", kSuppressed,
                  {"  Dim ZephExpDefaultErrVar As Long\n  Dim  ExpTmpLocalVar_Err As Variant\n",
                   "On Error Goto ErrorHandler\n", "ExpTmpLocalVar_Err = ZephExpDefaultErrVar",
                   "ZephExpDefaultErrVar = 2", "Call ReplaceElements(zv_T,2,ExpTmpLocalVar_Err)", "  Exit Sub\n  ErrorHandler:\n", "    Resume Next\n",
                   "Public Sub ReplaceElements(ByRef values As Variant, _"}}),
    [](const ::testing::TestParamInfo<LinesCase> &info) { return std::string(info.param.name); });

TEST(ComMethodName, CapitalisesEachPart) {
  const std::pair<const char *, const char *> cases[] = {
      {"gen_empty_obj", "GenEmptyObj"}, {"read_image", "ReadImage"}, {"affine_trans_point_3d", "AffineTransPoint3D"},
      {"_leading", "Leading"}, {"a__b", "AB"}};
  for (const auto &c : cases)
    EXPECT_EQ(ZuiExportHelperCOM::ComMethodName(c.first), c.second) << c.first;
}

// Visual Basic strings: quotes doubled, control characters joined in.
TEST(BasicStringLiteral, JoinsControlCharactersIn) {
  const std::pair<const char *, const char *> cases[] = {
      {"plain", "\"plain\""},
      {"a\nb", "\"a\" + Chr(10) + \"b\""},
      {"\n", "\"\" + Chr(10)"},
      {"x\r\ny", "\"x\" + Chr(13) + Chr(10) + \"y\""},
      {"tab\t", "\"tab\" + Chr(9)"},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      // A doubled quote right before a control character stays a quote.
      {"x\"\n", "\"x\"\"\" + Chr(10)"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(BasicStringLiteral(c.first), c.second) << c.first;
}

TEST(BasicRealText, ReadsAsADouble) {
  EXPECT_EQ(BasicRealText(2.5), "2.5");
  EXPECT_EQ(BasicRealText(16.0), "16.0");
  EXPECT_EQ(BasicRealText(1e300), "1.0000000000000001e+300");
}

} // namespace

namespace {

// The frames of the Visual Basic writers: guards and Sub Main outside the
// template project, its entry RunZarvik inside it.
struct BasicFrameCase {
  const char *name;
  int language;
  const char *extension;
  bool useTemplate;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

class BasicFrame : public ExportProgramTest, public ::testing::WithParamInterface<BasicFrameCase> {};

TEST_P(BasicFrame, FitsTheTemplateChoice) {
  const BasicFrameCase &c = GetParam();
  Load(ProgramText{"frame",
                   {"dev_error_var (Err, 1)", "dev_error_var (Other, 1)", "gen_rectangle1 (R, 0, 0, 9, 9)",
                    "stop ()", "Err := [Err, Other]"},
                   {}});
  file_test::TempDir dir;
  const std::string file = dir.File(std::string("frame.") + c.extension);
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
}

INSTANTIATE_TEST_SUITE_P(
    Variants, BasicFrame,
    ::testing::Values(
        BasicFrameCase{"vb6_application",
                       ExportVB6Com,
                       "bas",
                       false,
                       {"#If Not NO_EXPORT_MAIN Then\n", "Sub Main()\n  Call InitZarvik\n  Call action\n",
                        "Public  COMExpWinHandleStack As New ZephWindowStackX\n",
                        "  ' Attention: Only one error variable is supported\n", "  ' stop ()\n"},
                       {"RunZarvik", "ZephrelStop"}},
        BasicFrameCase{"vb6_template",
                       ExportVB6Com,
                       "bas",
                       true,
                       {"Sub RunZarvik(ByRef Window as ZWindowX)\n", "Public  zv_ExpDefaultWinHandle As Variant\n",
                        "Public Sub ZephrelStop()\n", "  ZephrelStop\n"},
                       {"#If", "Sub Main()"}},
        BasicFrameCase{"vbnet_application",
                       ExportVBNetCom,
                       "vb",
                       false,
                       {"Imports System\nImports Microsoft.VisualBasic\n", "#If Not NO_EXPORT_APP_MAIN Then\n",
                        "Sub Main(ByVal args() As String)\n", "Dim  COMExpWinHandleStack As New ZephWindowStackX()\n"},
                       {"RunZarvik", "ZephrelStop"}},
        BasicFrameCase{"vbnet_template",
                       ExportVBNetCom,
                       "vb",
                       true,
                       {"Sub RunZarvik(ByRef Window as ZWindowX)\n", "Public Sub ZephrelStop()\n", "  ZephrelStop\n"},
                       {"Imports System\n", "Sub Main(", "#If"}}),
    [](const ::testing::TestParamInfo<BasicFrameCase> &info) { return std::string(info.param.name); });

} // namespace
