// The frame of every call on the .NET interface (C# and Visual Basic
// .NET): outputs are released before they are overwritten, computed
// arguments live in a dispose block, an output the call also reads (or an
// element of a vector) goes through a temporary, and the environment's
// window operators work on the exported program's window stack; a global
// is read through its getter, written into its working copy and stored
// back through its setter after every statement that writes it. Each case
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
  /// The par_start lines lose their thread handle after loading (the text
  /// form always names one; a program built otherwise may not).
  bool withoutThreadHandle = false;
  /// Procedures the program calls.
  std::vector<export_test::ProcedureText> procedures = {};
};

class DotNetCall : public ExportProgramTest, public ::testing::WithParamInterface<CallCase> {};

bool HaveCompiler() { return std::system("command -v mcs >/dev/null 2>&1") == 0; }

TEST_P(DotNetCall, WritesTheCallFrame) {
  const CallCase &c = GetParam();
  export_test::RegisterWindowOperators();
  Load(export_test::ProgramText{c.name, c.lines, c.procedures});
  if (c.withoutThreadHandle)
    for (uint64_t i = 0; i < mainProc->GetLineCount(); ++i)
      if (mainProc->GetLine(i)->IsParStart())
        mainProc->GetLine(i)->SetThreadParam(false);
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

// A procedure that overwrites its input and returns early.
const export_test::ProcedureText kShrink = {
    "shrink", {{"Region"}, {"Out"}, {}, {}},
    {"connection (Region, Region)", "connection (Region, Parts)", "copy_obj (Parts, Out, 1, -1)", "return ()"}};
// A procedure with vector parameters that a thread runs.
const export_test::ProcedureText kScale = {
    "scale", {{"Objs/1"}, {}, {"Vals/1"}, {"Res/1", "Last"}}, {"Res := Vals", "Last := 0"}};
const std::vector<std::string> kThreadVectors = {
    "gen_rectangle1 (R, 0, 0, 9, 9)", "O := {R}", "V := {[1], [2]}", "W := {[]}", "Z := {[], []}",
    "par_start <T> : scale (O, V, W, L)", "par_start <T2> : scale (O, V, W, Z.at(1))", "par_join ([T, T2])"};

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
    // A global is read through its getter, written into the procedure's
    // working copy (declared only where the procedure writes the global)
    // and stored back through its setter after the statement.
    {"global_read_write", {"global def tuple G", "G := 1", "G := G + 1"}, CS, true,
     "    ZTuple ExpTmpLocalVar_G = new ZTuple();\n"},
    {"global_read_write", {"global def tuple G", "G := 1", "G := G + 1"}, CS, true,
     "    using (ZephDisposeHelper dh = new ZephDisposeHelper())\n"
     "    {\n"
     "      ExpTmpLocalVar_G = ExpGetGlobalVar_G().TupleAdd(new ZTuple(1));\n"
     "    }\n"
     "    ExpSetGlobalVar_G(ExpTmpLocalVar_G);\n"},
    {"global_read_write", {"global def tuple G", "G := 1", "G := G + 1"}, VB, true,
     "  ExpTmpLocalVar_G = new ZTuple(1)\n"
     "  ExpSetGlobalVar_G(ExpTmpLocalVar_G)\n"
     "  ' G := G + 1\n"
     "  Using dh As New ZephDisposeHelper()\n"
     "    ExpTmpLocalVar_G = ExpGetGlobalVar_G().TupleAdd(new ZTuple(1))\n"
     "  End Using\n"
     "  ExpSetGlobalVar_G(ExpTmpLocalVar_G)\n"},
    // The setter releases the global's old value: the call does not.
    {"global_call_output", {"global def tuple G", "gen_rectangle1 (R, 1, 2, 3, 4)", "area_center (R, G, Row, Col)"},
     CS, true,
     "    zv_Row.Dispose();zv_Col.Dispose();\n"
     "    ZOperatorSet.AreaCenter(zo_R, out ExpTmpLocalVar_G, out zv_Row, out zv_Col);\n"
     "    ExpSetGlobalVar_G(ExpTmpLocalVar_G);\n"},
    {"global_call_output", {"global def tuple G", "gen_rectangle1 (R, 1, 2, 3, 4)", "area_center (R, G, Row, Col)"},
     VB, true,
     "  Dim ExpTmpLocalVar_G As ZTuple = New ZTuple\n"},
    {"global_call_output", {"global def tuple G", "gen_rectangle1 (R, 1, 2, 3, 4)", "area_center (R, G, Row, Col)"},
     VB, true,
     "  zv_Col.Dispose()\n"
     "  ZOperatorSet.AreaCenter(zo_R, ExpTmpLocalVar_G, zv_Row, zv_Col)\n"
     "  ExpSetGlobalVar_G(ExpTmpLocalVar_G)\n"},
    // Read and written by one call: the input is the global, the output its
    // copy, so no temporary is needed.
    {"global_object", {"global def object S", "gen_rectangle1 (S, 1, 2, 3, 4)", "dilation_rectangle1 (S, S, 3, 3)"},
     CS, true,
     "    ZOperatorSet.DilationRectangle1(ExpGetGlobalVar_S(), out ExpTmpLocalVar_S, new ZTuple(3), \n"
     "        new ZTuple(3));\n"
     "    ExpSetGlobalVar_S(ExpTmpLocalVar_S);\n"},
    {"global_object_assign", {"global def object S", "gen_empty_obj (E)", "S := E"}, CS, true,
     "    // S := E\n"
     "    ExpTmpLocalVar_S = new ZObject(zo_E);\n"
     "    ExpSetGlobalVar_S(ExpTmpLocalVar_S);\n"},
    // The loop counts in the copy; the global takes each value first thing
    // in the body.
    {"global_for", {"global def tuple I", "S := 0", "for I := 1 to 3 by 1", "S := S + I", "endfor"}, CS, true,
     "    for (ExpTmpLocalVar_I=1; (int)ExpTmpLocalVar_I<=3; ExpTmpLocalVar_I = (int)ExpTmpLocalVar_I + 1)\n"
     "    {\n"
     "      ExpSetGlobalVar_I(ExpTmpLocalVar_I);\n"
     "      // S := S + I\n"},
    {"global_for", {"global def tuple I", "S := 0", "for I := 1 to 3 by 1", "S := S + I", "endfor"}, VB, true,
     "  For ExpTmpLocalVar_I=(new ZTuple(1)) To (new ZTuple(3)) Step (new ZTuple(1))\n"
     "  ExpSetGlobalVar_I(ExpTmpLocalVar_I)\n"
     "    ' S := S + I\n"
     "    Using dh As New ZephDisposeHelper()\n"
     "      If True Then\n"
     "        Dim ExpTmpLocalVar_S As ZTuple = Nothing\n"
     "        ExpTmpLocalVar_S = zv_S.TupleAdd(ExpGetGlobalVar_I())\n"},
    {"global_for_step", {"global def tuple I", "K := 2", "for I := 1 to 9 by K", "endfor"}, CS, true,
     "    for (ExpTmpLocalVar_I=new ZTuple(1); ExpTmpLocalVar_I.Continue(end_val2, step_val2); "
     "ExpTmpLocalVar_I = ExpTmpLocalVar_I.TupleAdd(step_val2))\n"
     "    {\n"
     "      ExpSetGlobalVar_I(ExpTmpLocalVar_I);\n"
     "    }\n"},
    // A loop with an internal index: C# evaluates the bounds on every pass,
    // Visual Basic counts in a variable of its own and hands each value on.
    {"global_for_internal", {"global def tuple I", "K := 1", "for I := 1 to 3 by K __use_internal_index__", "endfor"},
     CS, true,
     "    for (ExpTmpLocalVar_I=new ZTuple(1); ExpTmpLocalVar_I.Continue(new ZTuple(3), zv_K); "
     "ExpTmpLocalVar_I = ExpTmpLocalVar_I.TupleAdd(zv_K))\n"
     "    {\n"
     "      ExpSetGlobalVar_I(ExpTmpLocalVar_I);\n"
     "    }\n"},
    {"global_for_internal", {"global def tuple I", "K := 1", "for I := 1 to 3 by K __use_internal_index__", "endfor"},
     VB, true,
     "  Dim for_loop_var_2 As Object\n"
     "  For for_loop_var_2=((new ZTuple(1))).O() To ((new ZTuple(3))).O() Step (zv_K).O()\n"
     "  ExpSetGlobalVar_I(new ZTuple(for_loop_var_2))\n"},
    {"for_internal", {"K := 1", "for I := 1 to 3 by K __use_internal_index__", "endfor"}, VB, true,
     "  Dim for_loop_var_1 As Object\n"
     "  For for_loop_var_1=((new ZTuple(1))).O() To ((new ZTuple(3))).O() Step (zv_K).O()\n"
     "  zv_I = new ZTuple(for_loop_var_1)\n"},
    {"global_catch", {"global def tuple E", "try", "throw (1)", "catch (E)", "endtry"}, CS, true,
     "      catch (ZarvikException ZephExpDefaultException1)\n"
     "      {\n"
     "        ZephExpDefaultException1.ToZTuple(out ExpTmpLocalVar_E);\n"
     "        ExpSetGlobalVar_E(ExpTmpLocalVar_E);\n"
     "      }\n"},
    {"global_catch", {"global def tuple E", "try", "throw (1)", "catch (E)", "endtry"}, VB, true,
     "    Catch ZephExpDefaultException1 As ZarvikException\n"
     "      ZephExpDefaultException1.ToZTuple(ExpTmpLocalVar_E)\n"
     "      ExpSetGlobalVar_E(ExpTmpLocalVar_E)\n"
     "    End Try\n"},
    // An exception into an element of a tuple vector: C# receives it in a
    // temporary (an out argument cannot be an element).
    {"catch_element",
     {"V := {1}", "try", "throw (1)", "catch (V.at(0))", "dev_get_exception_data (V.at(0), 'error_code', V.at(0))",
      "endtry"},
     CS, true,
     "      catch (ZarvikException ZephExpDefaultException1)\n"
     "      {\n"
     "        {\n"
     "        ZTuple TmpExcData;\n"
     "        ZephExpDefaultException1.ToZTuple(out TmpExcData);\n"
     "        zvec_V[0].T = TmpExcData;\n"
     "        }\n"
     "        // dev_get_exception_data (V.at(0), 'error_code', V.at(0))\n"
     "        {\n"
     "        ZTuple TmpExcData;\n"
     "        ZarvikException.GetExceptionData(zvec_V[0].T,new ZTuple(\"error_code\"),out TmpExcData);\n"
     "        zvec_V[0].T = TmpExcData;\n"
     "        }\n"},
    {"catch_element", {"V := {1}", "try", "throw (1)", "catch (V.at(0))", "endtry"}, VB, true,
     "    Catch ZephExpDefaultException1 As ZarvikException\n"
     "      ZephExpDefaultException1.ToZTuple(zvec_V(0).T)\n"},
    {"global_exception_data",
     {"global def tuple C", "try", "throw (1)", "catch (E)", "dev_get_exception_data (E, 'error_code', C)", "endtry"},
     CS, true,
     "        ZarvikException.GetExceptionData(zv_E,new ZTuple(\"error_code\"),out ExpTmpLocalVar_C);\n"
     "        ExpSetGlobalVar_C(ExpTmpLocalVar_C);\n"},
    // A thread reads a global input through the getter, stores a global
    // output itself (bound by name, flagged global), and its handle goes
    // into the copy and back.
    {"global_thread",
     {"global def tuple G", "global def tuple T", "global def object S", "G := 1",
      "par_start <T> : gen_rectangle1 (S, G, 2, 10, 20)", "par_join (T)"},
     CS, true,
     "    devThread.SetInputCtrlParamTuple(0,ExpGetGlobalVar_G());\n"
     "    devThread.SetInputCtrlParamTuple(1,new ZTuple(2));\n"
     "    devThread.SetInputCtrlParamTuple(2,new ZTuple(10));\n"
     "    devThread.SetInputCtrlParamTuple(3,new ZTuple(20));\n"
     "    devThread.BindOutputIconicParamObject(0,true,S);\n"
     "\n"
     "    // Start proc line in thread\n"
     "    devThread.ParStart(out ExpTmpLocalVar_T);\n"
     "    ExpSetGlobalVar_T(ExpTmpLocalVar_T);\n"
     "\n"
     "    // par_join (T)\n"
     "    ZephThread.ParJoin(ExpGetGlobalVar_T());\n"},
    {"global_thread",
     {"global def tuple G", "global def tuple T", "global def object S", "G := 1",
      "par_start <T> : gen_rectangle1 (S, G, 2, 10, 20)", "par_join (T)"},
     VB, true,
     "  devThread.BindOutputIconicParamObject(0,True,S)\n"
     "\n"
     "  ' Start proc line in thread\n"
     "  devThread.ParStart(ExpTmpLocalVar_T)\n"
     "  ExpSetGlobalVar_T(ExpTmpLocalVar_T)\n"},
    {"global_thread_output",
     {"global def tuple A", "gen_rectangle1 (R, 1, 2, 3, 4)", "par_start <T> : area_center (R, A, Row, Col)",
      "par_join (T)"},
     CS, true,
     "    devThread.SetInputIconicParamObject(0,zo_R);\n"
     "    if (A == null)\n"
     "      A = new ZTuple();\n"
     "    devThread.BindOutputCtrlParamTuple(0,true,A);\n"},
    {"global_thread_output",
     {"global def tuple A", "gen_rectangle1 (R, 1, 2, 3, 4)", "par_start <T> : area_center (R, A, Row, Col)",
      "par_join (T)"},
     VB, true,
     "  If IsNothing(A) Then\n"
     "    A = New ZTuple\n"
     "  End If\n"
     "  devThread.BindOutputCtrlParamTuple(0,True,A)\n"},
    // The window stack is given the handle as the global now holds it.
    {"global_window", {"global def tuple W", "dev_open_window (0, 0, 32, 24, 'black', W)", "dev_get_window (W)"}, CS,
     false,
     "\"visible\",\"\",out ExpTmpLocalVar_W);\n"
     "    ExpSetGlobalVar_W(ExpTmpLocalVar_W);\n"
     "    ZephWindowStack.Push(ExpGetGlobalVar_W());\n"
     "    if (ZephWindowStack.IsOpen())\n"
     "    {\n"
     "      // dev_get_window (W)\n"
     "      ExpTmpLocalVar_W = ZephWindowStack.GetActive();\n"
     "      ExpSetGlobalVar_W(ExpTmpLocalVar_W);\n"
     "    }\n"},
    {"global_window", {"global def tuple W", "dev_open_window (0, 0, 32, 24, 'black', W)", "dev_get_window (W)"}, VB,
     false,
     "\"visible\",\"\",ExpTmpLocalVar_W)\n"
     "  ExpSetGlobalVar_W(ExpTmpLocalVar_W)\n"
     "  ZephWindowStack.Push(ExpGetGlobalVar_W())\n"},
    // A global error variable is set through its setter.
    {"global_error_var",
     {"global def tuple Err", "dev_set_check ('~give_error')", "dev_error_var (Err, 1)", "gen_rectangle1 (R, 1, 2, 3, 4)"},
     CS, true,
     "    // Error variable 'ExpGetGlobalVar_Err()' activated\n"
     "    ExpSetGlobalVar_Err(new ZTuple(2));\n"
     "    // gen_rectangle1 (R, 1, 2, 3, 4)\n"
     "    try\n"
     "    {\n"
     "      ExpSetGlobalVar_Err(2);\n"},
    {"global_error_var",
     {"global def tuple Err", "dev_set_check ('~give_error')", "dev_error_var (Err, 1)", "gen_rectangle1 (R, 1, 2, 3, 4)"},
     CS, true,
     "    catch(ZarvikException e)\n"
     "    {\n"
     "      ExpSetGlobalVar_Err(e.GetErrorCode());\n"
     "      if ((int)ExpGetGlobalVar_Err() < 0)\n"
     "        throw e;\n"},
    {"global_error_var",
     {"global def tuple Err", "dev_set_check ('~give_error')", "dev_error_var (Err, 1)", "gen_rectangle1 (R, 1, 2, 3, 4)"},
     VB, true,
     "  Catch e As ZarvikException\n"
     "    ExpSetGlobalVar_Err(new ZTuple(e.GetErrorCode()))\n"
     "    If ExpGetGlobalVar_Err().I() < 0 Then\n"},
    // An element is written into the global's own tuple; appending starts
    // from the global's value, not from a copy that may be stale.
    {"global_element", {"global def tuple G", "G := [1, 2]", "G[1] := 5", "G := [G, 3]"}, CS, true,
     "    // G[1] := 5\n"
     "    ExpTmpLocalVar_G = ExpGetGlobalVar_G();\n"
     "    if (ExpTmpLocalVar_G == null)\n"
     "      ExpTmpLocalVar_G = new ZTuple();\n"
     "    ExpTmpLocalVar_G[new ZTuple(1)] = new ZTuple(5);\n"
     "    ExpSetGlobalVar_G(ExpTmpLocalVar_G);\n"
     "    // G := [G, 3]\n"
     "    using (ZephDisposeHelper dh = new ZephDisposeHelper())\n"
     "    {\n"
     "      ExpTmpLocalVar_G = ExpGetGlobalVar_G().TupleConcat(3);\n"
     "    }\n"
     "    ExpSetGlobalVar_G(ExpTmpLocalVar_G);\n"},
    {"global_element", {"global def tuple G", "G := [1, 2]", "G[1] := 5"}, VB, true,
     "  ExpTmpLocalVar_G = ExpGetGlobalVar_G()\n"
     "  If IsNothing(ExpTmpLocalVar_G) Then\n"
     "    ExpTmpLocalVar_G = New ZTuple\n"
     "  End If\n"
     "  ExpTmpLocalVar_G(new ZTuple(1)) = new ZTuple(5)\n"
     "  ExpSetGlobalVar_G(ExpTmpLocalVar_G)\n"},
    {"global_append_pieces", {"global def tuple G", "X := 1", "G := [G, X, 4, 5]"}, CS, true,
     "      ExpTmpLocalVar_G = ExpGetGlobalVar_G().TupleConcat(zv_X);\n"
     "      ExpTmpLocalVar_G = ExpTmpLocalVar_G.TupleConcat(new ZTuple(4, 5));\n"
     "    }\n"
     "    ExpSetGlobalVar_G(ExpTmpLocalVar_G);\n"},
    // insert writes into a copy of its input, which keeps its value.
    {"insert_copies", {"T := [1, 2]", "insert (T, 9, 0, U)"}, CS, true,
     "    zv_U = new ZTuple(zv_T);\n"
     "    if (zv_U == null)\n"},
    {"global_insert_copies", {"global def tuple G", "T := [1, 2]", "insert (T, 9, 0, G)"}, VB, true,
     "  ExpTmpLocalVar_G = new ZTuple(zv_T)\n"
     "  If IsNothing(ExpTmpLocalVar_G) Then\n"
     "    ExpTmpLocalVar_G = New ZTuple\n"
     "  End If\n"
     "  ExpTmpLocalVar_G(new ZTuple(0)) = new ZTuple(9)\n"
     "  ExpSetGlobalVar_G(ExpTmpLocalVar_G)\n"},
    // The conversions between tuples and vectors; a global vector is
    // changed under its own name.
    {"global_convert", {"global def tuple G", "V := {1, 2}", "convert_vector_to_tuple (V, G)"}, CS, true,
     "    ExpTmpLocalVar_G = zvec_V.ConvertVectorToTuple();\n"
     "    ExpSetGlobalVar_G(ExpTmpLocalVar_G);\n"},
    {"global_convert", {"global def tuple G", "V := {1, 2}", "convert_vector_to_tuple (V, G)"}, VB, true,
     "  ExpTmpLocalVar_G = zvec_V.ConvertVectorToTuple()\n"
     "  ExpSetGlobalVar_G(ExpTmpLocalVar_G)\n"},
    {"global_convert",
     {"global def tuple vector(1) GV", "convert_tuple_to_vector_1d ([1, 2], 1, GV)", "N := GV.length()"}, CS, true,
     "    // convert_tuple_to_vector_1d ([1, 2], 1, GV)\n"
     "    GV = new ZTupleVector((new ZTuple(1)).TupleConcat(2),new ZTuple(1));\n"
     "    // N := GV.length()\n"},
    {"global_convert", {"global def tuple vector(1) GV", "convert_tuple_to_vector_1d ([1, 2], 1, GV)"}, VB, true,
     "  GV = new ZTupleVector((new ZTuple(1)).TupleConcat(2), new ZTuple(1))\n"},
    {"global_dict", {"global def tuple D", "D := dict{a: 1}"}, CS, true,
     "    ZOperatorSet.CreateDict(out ExpTmpLocalVar_D);\n"
     "    ExpSetGlobalVar_D(ExpTmpLocalVar_D);\n"
     "    // set_dict_tuple (D, ['a'], 1)\n"
     "    ZOperatorSet.SetDictTuple(ExpGetGlobalVar_D(), new ZTuple(\"a\"), new ZTuple(1));\n"},
    // The main procedure releases the objects it made at its end, and so
    // does every early return; outputs and globals stay.
    {"main_releases", {"global def object G", "connection (G, R)", "area_center (R, A, Row, Col)"}, CS, true,
     "    ZOperatorSet.AreaCenter(zo_R, out zv_A, out zv_Row, out zv_Col);\n"
     "    zo_R.Dispose();\n"
     "\n"
     "    zv_A.Dispose();\n"
     "    zv_Row.Dispose();\n"
     "    zv_Col.Dispose();\n"
     "\n"
     "  }\n"},
    {"main_releases", {"global def object G", "connection (G, R)", "area_center (R, A, Row, Col)"}, VB, true,
     "  ZOperatorSet.AreaCenter(zo_R, zv_A, zv_Row, zv_Col)\n"
     "  zo_R.Dispose()\n"
     "\n"
     "  zv_A.Dispose()\n"
     "  zv_Row.Dispose()\n"
     "  zv_Col.Dispose()\n"
     "\n"
     "End Sub\n"},
    {"return_releases", {"gen_rectangle1 (R, 1, 2, 3, 4)", "area_center (R, A, Row, Col)", "if (A > 0)", "return ()",
                         "endif"},
     CS, true,
     "    {\n"
     "      zo_R.Dispose();\n"
     "\n"
     "      zv_A.Dispose();\n"
     "      zv_Row.Dispose();\n"
     "      zv_Col.Dispose();\n"
     "\n"
     "      return;\n"
     "    }\n"},
    {"return_releases", {"gen_rectangle1 (R, 1, 2, 3, 4)", "area_center (R, A, Row, Col)", "if (A > 0)", "return ()",
                         "endif"},
     VB, true,
     "    zo_R.Dispose()\n"
     "\n"
     "    zv_A.Dispose()\n"
     "    zv_Row.Dispose()\n"
     "    zv_Col.Dispose()\n"
     "\n"
     "    Exit Sub\n"
     "  End If\n"},
    // A procedure's return releases the copy of the input it overwrote;
    // its output stays the caller's.
    {"return_copies", {"gen_rectangle1 (R, 1, 2, 3, 4)", "shrink (R, S)"}, CS, true,
     "    zo_Region_COPY_INP_TMP.Dispose();\n"
     "    zo_Parts.Dispose();\n"
     "\n"
     "\n"
     "    return;\n",
     false, {kShrink}},
    {"return_copies", {"gen_rectangle1 (R, 1, 2, 3, 4)", "shrink (R, S)"}, VB, true,
     "  zo_Region_COPY_INP_TMP.Dispose()\n"
     "  zo_Parts.Dispose()\n"
     "\n"
     "\n"
     "  Exit Sub\n",
     false, {kShrink}},
    // The template project owns its window: a handle only the opening
    // line uses is not released.
    {"window_handle_kept", {"dev_open_window (0, 0, 32, 24, 'black', W)", "gen_rectangle1 (R, 1, 2, 3, 4)"}, CS,
     true,
     "    zo_R.Dispose();\n"
     "\n"
     "\n"
     "  }\n"},
    // A program with exceptions: an exception that leaves a procedure
    // releases its objects and goes on.
    {"exception_frame", {"gen_rectangle1 (R, 1, 2, 3, 4)", "try", "area_center (R, A, Row, Col)", "catch (E)", "endtry"},
     CS, true,
     "    }\n"
     "    catch (ZarvikException ZephExpDefaultException)\n"
     "    {\n"
     "      zo_R.Dispose();\n"
     "\n"
     "      zv_A.Dispose();\n"
     "      zv_Row.Dispose();\n"
     "      zv_Col.Dispose();\n"
     "      zv_E.Dispose();\n"
     "\n"
     "      throw ZephExpDefaultException;\n"
     "    }\n"},
    {"exception_frame", {"gen_rectangle1 (R, 1, 2, 3, 4)", "try", "area_center (R, A, Row, Col)", "catch (E)", "endtry"},
     VB, true,
     "  Try\n"
     "    ' gen_rectangle1 (R, 1, 2, 3, 4)\n"},
    {"exception_frame", {"gen_rectangle1 (R, 1, 2, 3, 4)", "try", "area_center (R, A, Row, Col)", "catch (E)", "endtry"},
     VB, true,
     "  Catch ZephExpDefaultException As ZarvikException\n"
     "    zo_R.Dispose()\n"
     "\n"
     "    zv_A.Dispose()\n"
     "    zv_Row.Dispose()\n"
     "    zv_Col.Dispose()\n"
     "    zv_E.Dispose()\n"
     "\n"
     "    Throw ZephExpDefaultException\n"
     "  End Try\n"},
    // Error variables live in their working copies; a list of them longer
    // than a line is split into several declarations.
    {"error_variables",
     {"dev_error_var (FirstErrorCode, 1)", "dev_error_var (SecondErrorCode, 1)", "dev_error_var (ThirdErrorCode, 1)",
      "X := [FirstErrorCode, SecondErrorCode, ThirdErrorCode]"},
     CS, true,
     "    // Local control variables \n"
     "    ZTuple  ExpTmpLocalVar_FirstErrorCode = new ZTuple();\n"
     "    ZTuple  ExpTmpLocalVar_SecondErrorCode = new ZTuple();\n"
     "    ZTuple  ExpTmpLocalVar_ThirdErrorCode = new ZTuple();\n"
     "    ZTuple zv_X = new ZTuple();\n"},
    {"error_variables",
     {"dev_error_var (FirstErrorCode, 1)", "dev_error_var (SecondErrorCode, 1)", "dev_error_var (ThirdErrorCode, 1)",
      "X := [FirstErrorCode, SecondErrorCode, ThirdErrorCode]"},
     CS, true,
     "zv_X.TupleConcat(ExpTmpLocalVar_FirstErrorCode, ExpTmpLocalVar_SecondErrorCode, ExpTmpLocalVar_ThirdErrorCode);"},
    {"error_variables", {"dev_error_var (FirstErrorCode, 1)", "X := FirstErrorCode"}, VB, true,
     "  ' Local control variables \n"
     "  Dim  sys As New ZSystem\n"
     "  Dim  ExpTmpLocalVar_FirstErrorCode As ZTuple = New ZTuple\n"
     "  Dim zv_X As ZTuple = New ZTuple\n"},
    // The COM writers keep the window stack of the exported program; the
    // template project's window takes every window operation.
    {"com_window", {"dev_open_window (0, 0, 512, 512, 'black', W)", "gen_rectangle1 (R, 0, 0, 9, 9)",
                    "dev_display (R)", "dev_get_window (W2)", "dev_set_window (W)", "dev_close_window ()"},
     CS_COM, false,
     "    Op.SetWindowAttr(\"background_color\",\"black\");\n"
     "    Op.OpenWindow(0,0,512,512,0,\"\",\"\",out zv_W);\n"
     "    COMExpWinHandleStack.Push(zv_W);\n"},
    {"com_window", {"dev_open_window (0, 0, 512, 512, 'black', W)", "gen_rectangle1 (R, 0, 0, 9, 9)",
                    "dev_display (R)", "dev_get_window (W2)", "dev_set_window (W)", "dev_close_window ()"},
     CS_COM, true,
     "    // dev_display (R)\n"
     "    Op.DispObj(zo_R, zv_ExpDefaultWinHandle);\n"
     "    // dev_get_window (W2)\n"
     "    //dev_get_window(...);\n"},
    {"com_open_window", {"open_window (0, 0, 256, 256, 0, 'visible', '', W)", "gen_rectangle1 (R, 0, 0, 9, 9)"},
     CS_COM, true, "    //open_window(...);\n"},
    {"com_open_window", {"open_window (0, 0, 256, 256, 0, 'visible', '', W)", "gen_rectangle1 (R, 0, 0, 9, 9)"},
     VB_COM, true, "  'open_window(...);\n"},
    // Vectors go to a thread and come back from it as vectors; an output
    // into an element of a vector is bound with the element's indices.
    {"thread_vectors", kThreadVectors, CS, true,
     "        ZObjectVector cbzvec_Objs = devThreadCB.GetInputIconicParamVector(0);\n"
     "        ZTupleVector  cbzvec_Vals = devThreadCB.GetInputCtrlParamVector(1);\n"
     "\n"
     "        // Output parameters\n"
     "        ZTupleVector  cbzvec_Res;\n"
     "        ZTuple        cbzv_Last;\n",
     false, {kScale}},
    {"thread_vectors", kThreadVectors, CS, true,
     "        devThreadCB.StoreOutputCtrlParamVector(0,cbzvec_Res);\n"
     "        devThreadCB.StoreOutputCtrlParamTuple(1,cbzv_Last);\n",
     false, {kScale}},
    {"thread_vectors", kThreadVectors, CS, true,
     "    devThread.SetInputIconicParamVector(0,zvec_O);\n"
     "    devThread.SetInputCtrlParamVector(1,zvec_V);\n"
     "    devThread.BindOutputCtrlParamVector(0,false,zvec_W);\n"
     "    {ZTuple at_idx = new ZTuple();\n"
     "    at_idx[0] = 1;\n"
     "    devThread.BindOutputCtrlParamVector(1,false,zvec_Z,at_idx);\n"
     "    }\n",
     false, {kScale}},
    {"thread_vectors", kThreadVectors, VB, true,
     "      Dim cbzvec_Objs As ZObjectVector = devThreadCB.GetInputIconicParamVector(0)\n"
     "      Dim cbzvec_Vals As ZTupleVector  = devThreadCB.GetInputCtrlParamVector(1)\n"
     "\n"
     "      ' Output parameters\n"
     "      Dim cbzvec_Res As ZTupleVector = Nothing\n",
     false, {kScale}},
    {"thread_vectors", kThreadVectors, VB, true,
     "  devThread.BindOutputCtrlParamVector(0,False,zvec_W)\n"
     "  If True Then\n"
     "  Dim at_idx As ZTuple = new ZTuple()\n"
     "  at_idx(0) = 1\n"
     "  devThread.BindOutputCtrlParamVector(1,False,zvec_Z,at_idx)\n"
     "  End If\n",
     false, {kScale}},
    // A global error variable that a line also writes is declared once,
    // as its working copy.
    {"global_error_written", {"global def tuple Err", "dev_error_var (Err, 1)", "Err := 5"}, CS, true,
     "    // Local control variables \n"
     "    ZTuple  ExpTmpLocalVar_Err = new ZTuple();\n"
     "\n"},
    {"global_error_written", {"global def tuple Err", "dev_error_var (Err, 1)", "Err := 5"}, VB, true,
     "  ' Local control variables \n"
     "  Dim  sys As New ZSystem\n"
     "  Dim  ExpTmpLocalVar_Err As ZTuple = New ZTuple\n"
     "\n"},
    {"global_error_written",
     {"global def tuple Err", "dev_set_check ('~give_error')", "dev_error_var (Err, 1)", "Err := 5",
      "gen_rectangle1 (R, 0, 0, 9, 9)"},
     VB6, true,
     "  Dim ZephExpDefaultErrVar As Long\n"
     "  Dim  ExpTmpLocalVar_Err As Variant\n"
     "\n"},
    // A thread started without a handle; a handle stored into an element
    // of a tuple vector goes through a temporary.
    {"start_without_handle", {"gen_rectangle1 (R, 1, 2, 3, 4)", "par_start <T> : area_center (R, A, Row, Col)"},
     CS, true,
     "    // Start proc line in thread\n"
     "    devThread.Start();\n", true},
    {"start_without_handle", {"gen_rectangle1 (R, 1, 2, 3, 4)", "par_start <T> : area_center (R, A, Row, Col)"},
     VB, true,
     "  ' Start proc line in thread\n"
     "  devThread.Start()\n", true},
    {"handle_in_element",
     {"H := {[]}", "gen_rectangle1 (R, 1, 2, 3, 4)", "par_start <H.at(0)> : area_center (R, A, Row, Col)",
      "par_join (H.at(0))"},
     CS, true,
     "    // Start proc line in thread\n"
     "    {\n"
     "    ZTuple TmpThreadId;\n"
     "    devThread.ParStart(out TmpThreadId);\n"
     "    zvec_H[0].T = TmpThreadId;\n"
     "    }\n"},
    {"handle_in_element",
     {"H := {[]}", "gen_rectangle1 (R, 1, 2, 3, 4)", "par_start <H.at(0)> : area_center (R, A, Row, Col)",
      "par_join (H.at(0))"},
     VB, true,
     "  ' Start proc line in thread\n"
     "  If True Then\n"
     "  Dim TmpThreadId As ZTuple = new ZTuple()\n"
     "  devThread.ParStart(TmpThreadId)\n"
     "  zvec_H(0).T = TmpThreadId\n"
     "  End If\n"},
};

INSTANTIATE_TEST_SUITE_P(Programs, DotNetCall, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CallCase> &info) {
                           return std::string(info.param.name) +
                                  "_" + std::to_string(info.param.language) + "_" +
                                  std::to_string(info.index);
                         });

} // namespace
