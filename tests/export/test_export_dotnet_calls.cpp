// The frame of every call on the .NET interface (C# and Visual Basic
// .NET): outputs are released before they are overwritten, computed
// arguments live in a dispose block, an output the call also reads (or an
// element of a vector) goes through a temporary, and the environment's
// window operators work on the exported program's window stack. Each case
// is a small program and the text its call line must become; the C# cases
// also compile against the interface's declarations.

#include "export_test_support.h"

#include <cstdlib>
#include <filesystem>

namespace {

using export_test::ExportProgramTest;

struct CallCase {
  const char *name;
  std::vector<std::string> lines;
  int language;
  bool useTemplate;
  /// Consecutive lines of the export (indentation of the main procedure).
  const char *expected;
};

class DotNetCall : public ExportProgramTest, public ::testing::WithParamInterface<CallCase> {};

bool HaveCompiler() { return std::system("command -v mcs >/dev/null 2>&1") == 0; }

TEST_P(DotNetCall, WritesTheCallFrame) {
  const CallCase &c = GetParam();
  export_test::RegisterWindowOperators();
  Load(export_test::ProgramText{c.name, c.lines, {}});
  file_test::TempDir dir;
  const bool csharp = c.language == ExportCSharpDotNet || c.language == ExportCSharpCom;
  const std::string file =
      dir.File(std::string(c.name) + (csharp ? ".cs" : c.language == ExportVB6Com ? ".bas" : ".vb"));
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportFileName = file;
  options.exportLanguage = c.language;
  options.useTemplate = c.useTemplate;
  try {
    ExportProgram(program.get(), options);
  } catch (const ZbException &e) {
    FAIL() << e.GetMessage();
  }
  const std::string text = file_test::ReadText(file);
  EXPECT_NE(text.find(c.expected), std::string::npos) << "expected:\n" << c.expected << "\nin:\n" << text;
  if (!csharp || !HaveCompiler())
    return;
  const std::string stubs = std::string(ZEPH_TEST_DATA_DIR) +
                            (c.language == ExportCSharpCom ? "/export/com/ZarvikCom.cs" : "/export/dotnet/ZarvikDotNet.cs");
  const std::string command = "mcs -target:library -nowarn:162,219 -warnaserror -out:" + dir.File("out.dll") + " " +
                              stubs + " " + file + " > " + dir.File("mcs.log") + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << file_test::ReadText(dir.File("mcs.log")) << text;
}

constexpr int CS = ExportCSharpDotNet;
constexpr int VB = ExportVBNetDotNet;
constexpr int CS_COM = ExportCSharpCom;
constexpr int VB_COM = ExportVBNetCom;
constexpr int VB6 = ExportVB6Com;

const CallCase kCases[] = {
    // A plain output is released before the call; nothing else is needed.
    {"plain_output", {"read_image (Image, 'a')", "threshold (Image, Region, 1, 2)"}, CS, true,
     "    zo_Region.Dispose();\n"
     "    ZOperatorSet.Threshold(zo_Image, out zo_Region, new ZTuple(1), new ZTuple(2));\n"},
    {"plain_output", {"read_image (Image, 'a')", "threshold (Image, Region, 1, 2)"}, VB, true,
     "  zo_Region.Dispose()\n"
     "  ZOperatorSet.Threshold(zo_Image, zo_Region, new ZTuple(1), new ZTuple(2))\n"},
    // Several releases share one line in C#.
    {"released_together", {"gen_rectangle1 (R, 1, 2, 3, 4)", "area_center (R, A, Row, Col)"}, CS, true,
     "    zv_A.Dispose();zv_Row.Dispose();zv_Col.Dispose();\n"
     "    ZOperatorSet.AreaCenter(zo_R, out zv_A, out zv_Row, out zv_Col);\n"},
    // An object read and written by the same call goes through a temporary
    // in a block of its own.
    {"in_place_object", {"gen_rectangle1 (R, 1, 2, 3, 4)", "dilation_rectangle1 (R, R, 3, 3)"}, CS, true,
     "    {\n"
     "      ZObject ExpTmpOutVar_0;\n"
     "      ZOperatorSet.DilationRectangle1(zo_R, out ExpTmpOutVar_0, new ZTuple(3), new ZTuple(3));\n"
     "      zo_R.Dispose();\n"
     "      zo_R = ExpTmpOutVar_0;\n"
     "    }\n"},
    {"in_place_object", {"gen_rectangle1 (R, 1, 2, 3, 4)", "dilation_rectangle1 (R, R, 3, 3)"}, VB, true,
     "  If True Then\n"
     "    Dim ExpTmpOutVar_0 As ZObject = Nothing\n"
     "    ZOperatorSet.DilationRectangle1(zo_R,  ExpTmpOutVar_0, new ZTuple(3), new ZTuple(3))\n"
     "    zo_R.Dispose()\n"
     "    zo_R = ExpTmpOutVar_0\n"
     "  End If\n"},
    // A control output that an input expression reads: temporary, and the
    // computed input puts the call into the dispose block.
    {"output_read_by_input", {"A := 1", "open_file ('f' + A, 'output', A)"}, CS, true,
     "    using (ZephDisposeHelper dh = new ZephDisposeHelper())\n"
     "    {\n"
     "      ZTuple ExpTmpOutVar_0;\n"},
    {"output_read_by_input", {"A := 1", "open_file ('f' + A, 'output', A)"}, VB, true,
     "  Using dh As New ZephDisposeHelper()\n"
     "    Dim ExpTmpOutVar_0 As ZTuple = Nothing\n"},
    {"output_read_by_input", {"A := 1", "open_file ('f' + A, 'output', A)"}, VB, true,
     "    zv_A.Dispose()\n"
     "    zv_A = ExpTmpOutVar_0\n"
     "  End Using\n"},
    // An element of an object vector receives a copy of the temporary.
    {"element_output", {"gen_empty_obj (E)", "O := {E}", "gen_rectangle1 (O.at(0), 0, 0, 4, 4)"}, CS, true,
     "    {\n"
     "      ZObject ExpTmpOutVar_0;\n"
     "      ZOperatorSet.GenRectangle1(out ExpTmpOutVar_0, new ZTuple(0), new ZTuple(0), \n"
     "          new ZTuple(4), new ZTuple(4));\n"
     "      zvec_O[0].O = ExpTmpOutVar_0;\n"
     "      ExpTmpOutVar_0.Dispose();\n"
     "    }\n"},
    {"element_output", {"gen_empty_obj (E)", "O := {E}", "gen_rectangle1 (O.at(0), 0, 0, 4, 4)"}, VB, true,
     "    ZOperatorSet.GenRectangle1( ExpTmpOutVar_0, new ZTuple(0), new ZTuple(0), new ZTuple(4),  _\n"
     "        new ZTuple(4))\n"
     "    zvec_O(0).O = ExpTmpOutVar_0\n"
     "    ExpTmpOutVar_0.Dispose()\n"
     "  End If\n"},
    // Every local object starts as an empty object, so the first release
    // has something to release.
    {"initialised_objects", {"read_image (Image, 'a')"}, CS, true,
     "    // Initialize local and output iconic variables \n"
     "    ZOperatorSet.GenEmptyObj(out zo_Image);\n"},
    {"initialised_objects", {"read_image (Image, 'a')"}, VB, true,
     "  ' Initialize local and output iconic variables \n"
     "  ZOperatorSet.GenEmptyObj(zo_Image)\n"},
    // Assignments release the old value; a value that reads the target is
    // made in a temporary first; a variable is copied, not shared.
    {"assign_copy", {"A := 1", "B := A"}, CS, true,
     "    zv_B.Dispose();\n"
     "    zv_B = new ZTuple(zv_A);\n"},
    {"assign_reads_target", {"A := 1", "A := A + 1"}, CS, true,
     "    using (ZephDisposeHelper dh = new ZephDisposeHelper())\n"
     "    {\n"
     "      {\n"
     "        ZTuple \n"
     "          ExpTmpLocalVar_A = zv_A.TupleAdd(new ZTuple(1));\n"
     "        zv_A.Dispose();\n"
     "        zv_A = ExpTmpLocalVar_A;\n"
     "      }\n"
     "    }\n"},
    {"assign_reads_target", {"A := 1", "A := A + 1"}, VB, true,
     "  Using dh As New ZephDisposeHelper()\n"
     "    If True Then\n"
     "      Dim ExpTmpLocalVar_A As ZTuple = Nothing\n"
     "      ExpTmpLocalVar_A = zv_A.TupleAdd(new ZTuple(1))\n"
     "      zv_A.Dispose()\n"
     "      zv_A = ExpTmpLocalVar_A\n"
     "    End If\n"
     "  End Using\n"},
    // An object is copied too; its old value is released first.
    {"assign_object", {"gen_empty_obj (E)", "F := E"}, CS, true,
     "    zo_F.Dispose();\n"
     "    zo_F = new ZObject(zo_E);\n"},
    {"assign_object", {"gen_empty_obj (E)", "F := E"}, VB, true,
     "  zo_F.Dispose()\n"
     "  zo_F = new ZObject(zo_E)\n"},
    // Appending to the target needs no copy of it, and keeps its old value.
    {"assign_append", {"A := 1", "B := 2", "A := [A, B]"}, CS, true,
     "    // A := [A, B]\n"
     "    using (ZephDisposeHelper dh = new ZephDisposeHelper())\n"
     "    {\n"
     "      zv_A = zv_A.TupleConcat(zv_B);\n"
     "    }\n"},
    // A constant of several elements fills the emptied target element by
    // element; a concatenation appends runs of variables and of constants.
    {"build_constant", {"T := [1, 2, 3]"}, CS, true,
     "    zv_T.Dispose();\n"
     "    zv_T = new ZTuple();\n"
     "    zv_T[0] = 1;\n"
     "    zv_T[1] = 2;\n"
     "    zv_T[2] = 3;\n"},
    {"build_constant", {"T := [1, 2, 3]"}, VB, true,
     "  zv_T.Dispose()\n"
     "  zv_T = ((new ZTuple(1)).TupleConcat(2)).TupleConcat(3)\n"},
    {"build_variables", {"X := 1", "Y := 2", "T := [X, Y]"}, CS, true,
     "    zv_T.Dispose();\n"
     "    using (ZephDisposeHelper dh = new ZephDisposeHelper())\n"
     "    {\n"
     "      zv_T = new ZTuple();\n"
     "      zv_T = zv_T.TupleConcat(zv_X, zv_Y);\n"
     "    }\n"},
    {"build_mixed", {"X := 1", "T := [1, 2, X, 'a', 'b', 3.5, X + 1]"}, CS, true,
     "      zv_T = new ZTuple();\n"
     "      zv_T[0] = 1;\n"
     "      zv_T[1] = 2;\n"
     "      zv_T = zv_T.TupleConcat(zv_X);\n"
     "      zv_T = zv_T.TupleConcat(new ZTuple(\"a\", \"b\"), 3.5);\n"
     "      zv_T = zv_T.TupleConcat(zv_X.TupleAdd(new ZTuple(1)));\n"
     "    }\n"},
    // Appending keeps the target's old value.
    {"build_append", {"T := 1", "X := 2", "T := [T, X, 4, 5]"}, CS, true,
     "    // T := [T, X, 4, 5]\n"
     "    using (ZephDisposeHelper dh = new ZephDisposeHelper())\n"
     "    {\n"
     "      zv_T = zv_T.TupleConcat(zv_X);\n"
     "      zv_T = zv_T.TupleConcat(new ZTuple(4, 5));\n"
     "    }\n"},
    {"assign_append", {"A := 1", "B := 2", "A := [A, B]"}, VB, true,
     "  ' A := [A, B]\n"
     "  Using dh As New ZephDisposeHelper()\n"
     "    zv_A = zv_A.TupleConcat(zv_B)\n"
     "  End Using\n"},
    // A value that reads the target otherwise is made whole first.
    {"build_reads_target", {"T := 1", "T := [1, T + 1]"}, CS, true,
     "      ExpTmpLocalVar_T = "},
    // A window handle stored into an element of a tuple vector.
    {"open_window_element", {"V := {1}", "dev_open_window (0, 0, 32, 24, 'black', V.at(0))"}, CS, false,
     "    ZOperatorSet.SetWindowAttr(\"background_color\",new ZTuple(\"black\"));\n"
     "    {\n"
     "      ZTuple TmpWinHandle;\n"
     "      ZOperatorSet.OpenWindow(new ZTuple(0),new ZTuple(0),new ZTuple(32),new ZTuple(24),0,\"visible\",\"\",out "
     "TmpWinHandle);\n"
     "      zvec_V[0].T = TmpWinHandle;\n"
     "    }\n"
     "    ZephWindowStack.Push(zvec_V[0].T);\n"},
    {"open_window_element", {"V := {1}", "dev_open_window (0, 0, 32, 24, 'black', V.at(0))"}, VB, false,
     "  ZOperatorSet.OpenWindow(new ZTuple(0),new ZTuple(0),new ZTuple(32),new ZTuple(24),0,\"visible\",\"\","
     "zvec_V(0).T)\n"
     "  ZephWindowStack.Push(zvec_V(0).T)\n"},
    {"get_window_element",
     {"dev_open_window (0, 0, 32, 24, 'black', W)", "V := {1}", "dev_get_window (V.at(0))"}, CS, false,
     "      zvec_V[0].T = ZephWindowStack.GetActive();\n"},
    // The window stack.
    {"open_window", {"dev_open_window (0, 0, 320, 240, 'black', W)"}, CS, false,
     "    ZOperatorSet.SetWindowAttr(\"background_color\",new ZTuple(\"black\"));\n"
     "    ZOperatorSet.OpenWindow(new ZTuple(0),new ZTuple(0),new ZTuple(320),new ZTuple(240),0,\"visible\",\"\",out "
     "zv_W);\n"
     "    ZephWindowStack.Push(zv_W);\n"},
    {"open_window", {"dev_open_window (0, 0, 320, 240, 'black', W)"}, VB, false,
     "  ZOperatorSet.SetWindowAttr(\"background_color\",new ZTuple(\"black\"))\n"
     "  ZOperatorSet.OpenWindow(new ZTuple(0),new ZTuple(0),new ZTuple(320),new ZTuple(240),0,\"visible\",\"\",zv_W)\n"
     "  ZephWindowStack.Push(zv_W)\n"},
    {"close_window", {"dev_close_window ()"}, CS, false, "    ZOperatorSet.CloseWindow(ZephWindowStack.Pop());\n"},
    {"close_window", {"dev_close_window ()"}, VB, false, "  ZOperatorSet.CloseWindow(ZephWindowStack.Pop())\n"},
    {"window_get_set",
     {"dev_open_window (0, 0, 32, 24, 'black', W)", "dev_get_window (A)", "dev_set_window (A)"},
     CS, false,
     "    if (ZephWindowStack.IsOpen())\n"
     "    {\n"
     "      // dev_get_window (A)\n"
     "      zv_A = ZephWindowStack.GetActive();\n"
     "    }\n"},
    {"window_get_set",
     {"dev_open_window (0, 0, 32, 24, 'black', W)", "dev_get_window (A)", "dev_set_window (A)"},
     CS, false, "    ZephWindowStack.SetActive(zv_A);\n"},
    // Display operators draw into the active window while one is open.
    {"display", {"read_image (Image, 'a')", "dev_set_color ('red')", "dev_display (Image)"}, CS, false,
     "    if (ZephWindowStack.IsOpen())\n"
     "    {\n"
     "      // dev_set_color ('red')\n"
     "      ZOperatorSet.SetColor(ZephWindowStack.GetActive(), new ZTuple(\"red\"));\n"
     "    }\n"
     "    if (ZephWindowStack.IsOpen())\n"
     "    {\n"
     "      // dev_display (Image)\n"
     "      ZOperatorSet.DispObj(zo_Image, ZephWindowStack.GetActive());\n"
     "    }\n"},
    {"display", {"read_image (Image, 'a')", "dev_set_color ('red')", "dev_display (Image)"}, VB, false,
     "  If (ZephWindowStack.IsOpen()) Then\n"
     "    ' dev_display (Image)\n"
     "    ZOperatorSet.DispObj(zo_Image, ZephWindowStack.GetActive())\n"
     "  End If\n"},
    // The template project owns its window: no guard, no stack.
    {"template_display", {"read_image (Image, 'a')", "dev_display (Image)"}, CS, true,
     "    // dev_display (Image)\n"
     "    ZOperatorSet.DispObj(zo_Image, zv_ExpDefaultWinHandle);\n"},
    {"template_open", {"dev_open_window (0, 0, 32, 24, 'black', W)"}, CS, true, "    //dev_open_window(...);\n"},
    // The same on the COM interface.
    {"com_display", {"read_image (Image, 'a')", "dev_set_color ('red')", "dev_display (Image)"}, CS_COM, false,
     "    if (COMExpWinHandleStack.IsOpen() != 0)\n"
     "    {\n"
     "      // dev_display (Image)\n"
     "      Op.DispObj(zo_Image, COMExpWinHandleStack.GetActive());\n"
     "    }\n"},
    {"com_display", {"read_image (Image, 'a')", "dev_set_color ('red')"}, VB_COM, false,
     "  If COMExpWinHandleStack.IsOpen() Then\n"},
    {"com_display", {"read_image (Image, 'a')", "dev_display (Image)"}, VB6, false,
     "  If COMExpWinHandleStack.IsOpen() Then\n"
     "    ' dev_display (Image)\n"
     "    Call Op.DispObj(zo_Image, COMExpWinHandleStack.GetActive())\n"
     "  End If\n"},
    {"com_template_display", {"read_image (Image, 'a')", "dev_display (Image)"}, CS_COM, true,
     "    Op.DispObj(zo_Image, zv_ExpDefaultWinHandle);\n"},
    {"com_open_window", {"dev_open_window (0, 0, 32, 24, 'black', W)", "dev_close_window ()"}, CS_COM, false,
     "    Op.SetWindowAttr(\"background_color\",\"black\");\n"
     "    Op.OpenWindow(0,0,32,24,0,\"\",\"\",out zv_W);\n"
     "    COMExpWinHandleStack.Push(zv_W);\n"},
    {"com_open_window", {"dev_open_window (0, 0, 32, 24, 'black', W)", "dev_close_window ()"}, CS_COM, false,
     "    Op.CloseWindow(COMExpWinHandleStack.Pop());\n"},
    {"com_open_window", {"dev_open_window (0, 0, 32, 24, 'black', W)"}, VB_COM, false,
     "  Op.SetWindowAttr(\"background_color\",\"black\")\n"
     "  Op.OpenWindow(0,0,32,24,0,\"\",\"\",zv_W)\n"
     "  COMExpWinHandleStack.Push(zv_W)\n"},
    {"com_open_window", {"dev_open_window (0, 0, 32, 24, 'black', W)"}, VB6, false,
     "  Call Op.SetWindowAttr(\"background_color\",\"black\")\n"
     "  Call Op.OpenWindow(0,0,32,24,0,\"\",\"\",zv_W)\n"
     "  COMExpWinHandleStack.Push(zv_W)\n"},
    {"com_get_window", {"dev_open_window (0, 0, 32, 24, 'black', W)", "dev_get_window (A)", "dev_set_window (A)"},
     VB_COM, false,
     "  If COMExpWinHandleStack.IsOpen() Then\n"
     "    ' dev_get_window (A)\n"
     "    zv_A = COMExpWinHandleStack.GetActive()\n"
     "  End If\n"},
    {"com_get_window", {"dev_open_window (0, 0, 32, 24, 'black', W)", "dev_get_window (A)", "dev_set_window (A)"},
     CS_COM, false, "    COMExpWinHandleStack.SetActive(zv_A);\n"},
    {"com_template_open", {"dev_open_window (0, 0, 32, 24, 'black', W)"}, VB_COM, true,
     "  'dev_open_window(...);\n"},
    // Environment operators without a library counterpart stay comments.
    {"tool", {"dev_open_tool ('x')"}, CS, false, "    // dev_open_tool ('x')\n"},
};

INSTANTIATE_TEST_SUITE_P(Programs, DotNetCall, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CallCase> &info) {
                           return std::string(info.param.name) +
                                  "_" + std::to_string(info.param.language) + "_" +
                                  std::to_string(info.index);
                         });

} // namespace
