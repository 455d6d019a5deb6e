// The test programs exported to C and C++ compile with stock compilers and
// warnings as errors, link against the library, and compute exactly what
// the engine computes for the same program.

#include "export_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "operatordb/ZenOperatorDB.h"
#include "operatordb/ZenGenExecuteDescr.h"
#include "operatordb/ZenParamDescr.h"

#include <cstdlib>
#include <zarvik/zobject.h>
#include <zarvik/zoperators.h>
#include <memory>
#include <filesystem>
#include <sys/wait.h>
#include <sstream>

namespace {

using export_test::ExportProgramTest;
using export_test::ProgramText;

std::string IncludeFlags() {
  std::string flags;
  std::stringstream dirs(ZEPH_EXPORT_INCLUDE_DIRS);
  for (std::string dir; std::getline(dirs, dir, ':');)
    flags += " -I'" + dir + "'";
  return flags;
}

/// Compiles `source` into `binary` (an object file with `objectOnly`); the
/// compiler's messages on failure.
std::string Compile(const std::string &source, const std::string &binary, bool cpp, bool objectOnly = false) {
  const std::string lib = ZEPH_EXPORT_LIB_DIR;
  const std::string log = binary + ".log";
  std::string command = std::string(cpp ? "g++ -std=c++17" : "gcc -std=c11") + " -Wall -Werror" +
                        // Catches double frees, reads of freed storage and
                        // leaks in the exported code and the calls it makes.
                        " " ZEPH_EXPORT_SANITIZE_FLAGS " -fno-omit-frame-pointer" +
                        IncludeFlags() + (objectOnly ? " -c" : "") + " '" + source + "' -o '" + binary + "'" +
                        (objectOnly ? std::string() : " -L'" + lib + "' -lzarvikc -lzarvik -Wl,-rpath,'" + lib + "'") +
                        " > '" + log + "' 2>&1";
  if (std::system(command.c_str()) == 0)
    return std::string();
  return "compile failed: " + command + "\n" + file_test::ReadText(log);
}

class ExportCompileRun : public ExportProgramTest,
                         public ::testing::WithParamInterface<std::tuple<size_t, bool>> {};

TEST_P(ExportCompileRun, ComputesWhatTheEngineComputes) {
  const ProgramText &text = export_test::Programs()[std::get<0>(GetParam())];
  const bool cpp = std::get<1>(GetParam());
  Load(text);
  file_test::TempDir engineDir, exportDir;
  // Exported before the engine runs it: as a program just loaded from file.
  const std::string source = exportDir.File(text.name + (cpp ? ".cpp" : ".c"));
  Export(source, cpp ? ExportCpp : ExportC);
  RunIn(engineDir.path);
  const std::string expected = file_test::ReadText(engineDir.File("result.tup"));
  ASSERT_FALSE(expected.empty()) << "the engine wrote no result";

  const std::string binary = exportDir.File(text.name);
  const std::string failure = Compile(source, binary, cpp);
  ASSERT_EQ(failure, "") << file_test::ReadText(source);
  const std::string run =
      "cd '" + exportDir.path + "' && ASAN_OPTIONS=detect_leaks=1 '" + binary + "' > run.log 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 0) << file_test::ReadText(exportDir.File("run.log"));
  EXPECT_EQ(file_test::ReadText(exportDir.File("result.tup")), expected) << file_test::ReadText(source);
}

/// A failure that no catch section takes ends the exported program with a
/// message and exit code 1 (as the engine stops the run), also when it
/// happens on a par_start thread.
TEST_F(ExportProgramTest, UncaughtFailuresEndTheProgramWithExitCodeOne) {
  Load({"failing",
        {"write_tuple (1, 'started.tup')", "par_start <T> : fails (3)", "par_join (T)",
         "write_tuple (2, 'not_reached.tup')"},
        {{"fails", {{}, {}, {"V"}, {}}, {"gen_rectangle1 (R, 0, 0, 1, 1)", "threshold (R, S, V, 'x')"}}}});
  for (bool cpp : {false, true}) {
    file_test::TempDir dir;
    const std::string source = dir.File(cpp ? "failing.cpp" : "failing.c");
    Export(source, cpp ? ExportCpp : ExportC);
    const std::string binary = dir.File("failing");
    ASSERT_EQ(Compile(source, binary, cpp), "");
    const std::string run = "cd '" + dir.path + "' && ASAN_OPTIONS=detect_leaks=1 '" + binary + "' > run.log 2>&1";
    int status = std::system(run.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(file_test::ReadText(dir.File("run.log")).find("Error #"), std::string::npos)
        << file_test::ReadText(dir.File("run.log"));
    EXPECT_TRUE(std::filesystem::exists(dir.File("started.tup")));
    EXPECT_FALSE(std::filesystem::exists(dir.File("not_reached.tup")));
  }
}

/// One procedure with its callees compiles on its own, without a main.
TEST_F(ExportProgramTest, CurrentProcedureCompilesWithItsCallees) {
  Load(export_test::Programs()[3]);
  ZenProcedure *current = program->FindProcedure("fail_inside", true, false, true);
  ASSERT_NE(current, nullptr);
  for (bool cpp : {false, true}) {
    file_test::TempDir dir;
    ZuiExportOptions options = export_test::BodiesExported();
    options.exportFileName = dir.File(cpp ? "proc.cpp" : "proc.c");
    options.exportLanguage = cpp ? ExportCpp : ExportC;
    ExportCurrentProcedure(current, options);
    const std::string text = file_test::ReadText(options.exportFileName);
    EXPECT_NE(text.find("void fail_inside ("), std::string::npos) << text;
    EXPECT_NE(text.find("void raise_it ("), std::string::npos) << text;
    EXPECT_EQ(text.find("action"), std::string::npos) << text;
    EXPECT_EQ(Compile(options.exportFileName, dir.File("proc.o"), cpp, true), "");
  }
}

/// External procedures export into one file of their own, or one alone;
/// with bodies off only their declarations are written.
TEST(ExportExternal, ProceduresCompileAsOneFileOrAlone) {
  auto scale = std::make_unique<ZenProcedure>(ZenProcedure::KindExternal, nullptr, "ext_scale");
  auto offset = std::make_unique<ZenProcedure>(ZenProcedure::KindExternal, nullptr, "ext_offset");
  for (ZenProcedure *procedure : {scale.get(), offset.get()}) {
    // As a procedure file leaves them: read and loaded.
    auto *descr = new ZenExternProcDescr("/procs/" + procedure->GetName() + ".zphp", procedure->GetName());
    descr->SetLoadState(ZenProcedure::Loaded);
    procedure->SetExternDescr(descr);
    procedure->GetInterface()->SetParam(2, 0, new ZenParamDescr(2, "In", ZenVarType(1, 0), "", ""));
    procedure->GetInterface()->SetParam(3, 0, new ZenParamDescr(3, "Out", ZenVarType(1, 0), "", ""));
  }
  ASSERT_NE(scale->AddLineFromText("Out := In * 3", 0), nullptr);
  ASSERT_NE(offset->AddLineFromText("Out := In + 3", 0), nullptr);
  for (bool cpp : {false, true}) {
    file_test::TempDir dir;
    ZuiExportOptions options = export_test::BodiesExported();
    options.exportLanguage = cpp ? ExportCpp : ExportC;
    options.exportFileName = dir.File(cpp ? "all.cpp" : "all.c");
    ExportExternalProcedures({scale.get(), offset.get()}, options);
    std::string text = file_test::ReadText(options.exportFileName);
    EXPECT_NE(text.find("void ext_offset ("), std::string::npos) << text;
    EXPECT_NE(text.find("void ext_scale ("), std::string::npos) << text;
    EXPECT_EQ(Compile(options.exportFileName, dir.File("all.o"), cpp, true), "");

    options.externalProcBodies = false;
    options.exportFileName = dir.File(cpp ? "decl.cpp" : "decl.c");
    ExportExternalProcedures({scale.get()}, options);
    text = file_test::ReadText(options.exportFileName);
    const std::string declaration =
        cpp ? "void ext_scale (ZTuple zv_In, ZTuple *zv_Out);" : "void ext_scale (Ztuple zv_In, Ztuple *zv_Out);";
    EXPECT_NE(text.find(declaration), std::string::npos) << text;
    EXPECT_EQ(text.find("{"), std::string::npos) << text;

    options.exportFileName = dir.File(cpp ? "one.cpp" : "one.c");
    ExportExternalProcedure(scale.get(), options);
    text = file_test::ReadText(options.exportFileName);
    EXPECT_NE(text.find(declaration + "\n\n"), std::string::npos) << text;

    options.externalProcBodies = true;
    ExportExternalProcedure(scale.get(), options);
    EXPECT_EQ(Compile(options.exportFileName, dir.File("one.o"), cpp, true), "");
  }
}

struct HarnessCase {
  bool cpp;
  int testMode;
  int verdict; // what the program sets AutoTestIsCorrect to
  const char *expected;
};

class ExportTestHarness : public ExportProgramTest, public ::testing::WithParamInterface<HarnessCase> {};

/// Test mode 1 appends "ok" to the file named on the command line; test
/// mode 2 writes a one-case report whose failures follow the program's
/// AutoTestIsCorrect.
TEST_P(ExportTestHarness, ReportsTheRunToTheHarness) {
  const HarnessCase &c = GetParam();
  Load({"harness", {"AutoTestIsCorrect := " + std::to_string(c.verdict)}, {}});
  file_test::TempDir dir;
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportFileName = dir.File(c.cpp ? "harness.cpp" : "harness.c");
  options.exportLanguage = c.cpp ? ExportCpp : ExportC;
  options.testMode = c.testMode;
  ExportProgram(program.get(), options);
  const std::string binary = dir.File("harness");
  ASSERT_EQ(Compile(options.exportFileName, binary, c.cpp), "") << file_test::ReadText(options.exportFileName);
  const std::string report = dir.File("report.txt");
  const std::string run = "ASAN_OPTIONS=detect_leaks=1 '" + binary + "' '" + report + "' > '" + dir.File("run.log") + "' 2>&1";
  EXPECT_EQ(std::system(run.c_str()), 0) << file_test::ReadText(dir.File("run.log"));
  EXPECT_NE(file_test::ReadText(report).find(c.expected), std::string::npos) << file_test::ReadText(report);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ExportTestHarness,
    ::testing::Values(HarnessCase{false, 1, 1, "ok"}, HarnessCase{true, 1, 1, "ok"},
                      HarnessCase{false, 2, 1, "<testsuites tests=\"1\" failures=\"0\" errors=\"0\" time=\""},
                      HarnessCase{false, 2, 0, "<testsuites tests=\"1\" failures=\"1\" errors=\"1\""},
                      HarnessCase{true, 2, 1, "<testsuites tests=\"1\" failures=\"0\" errors=\"0\" time=\""},
                      HarnessCase{true, 2, 0, "  <testsuite tests=\"1\" failures=\"1\" errors=\"1\""}));

std::string CaseName(const ::testing::TestParamInfo<std::tuple<size_t, bool>> &info) {
  return export_test::Programs()[std::get<0>(info.param)].name + (std::get<1>(info.param) ? "_cpp" : "_c");
}

INSTANTIATE_TEST_SUITE_P(Programs, ExportCompileRun,
                         ::testing::Combine(::testing::Range<size_t>(0, export_test::Programs().size()),
                                            ::testing::Bool()),
                         CaseName);

} // namespace

namespace {

/// What the window lines leave in the picture, and the window's identity.
const char *const kWindowResult =
    "decompose3 (Dump, Red, Green, Blue)\n"
    "get_domain (Red, Domain)\n"
    "intensity (Domain, Red, MeanRed, DevRed)\n"
    "intensity (Domain, Green, MeanGreen, DevGreen)\n"
    "intensity (Domain, Blue, MeanBlue, DevBlue)\n"
    "get_image_size (Dump, Width, Height)\n"
    "write_tuple ([MeanRed, MeanGreen, MeanBlue, DevRed, Width, Height, Same], 'result.tup')";

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

} // namespace

/// A program that opens windows, displays an image and regions in colours
/// and dumps the window exports to C and C++; the exported programs draw
/// into the library's memory windows without a display, and their picture
/// is the one the library draws for the same calls.
TEST_F(ExportProgramTest, WindowsDrawWhatTheLibraryDraws) {
  export_test::RegisterWindowOperators();
  ProgramText exported{"windows",
                       Lines("dev_open_tool ('x')\n"
                             "dev_open_window (0, 0, 320, 240, 'black', First)\n"
                             "dev_open_window (0, 0, 64, 48, 'blue', Second)\n"
                             "read_image (Image, 'ramp_disk')\n"
                             "dev_set_window (First)\n"
                             "dev_display (Image)\n"
                             "threshold (Image, Bright, 128, 255)\n"
                             "dev_set_color ('red')\n"
                             "dev_set_draw ('margin')\n"
                             "dev_display (Bright)\n"
                             "dev_get_window (Active)\n"
                             "Same := Active == First\n"
                             "dump_window_image (Dump, First)\n"
                             "dev_close_window ()\n"
                             "dev_close_window ()\n"
                             "dev_set_color ('green')\n"
                             "dev_close_window ()\n" +
                             std::string(kWindowResult)),
                       {}};
  ProgramText direct{"windows_direct",
                     Lines("set_window_attr ('background_color', 'black')\n"
                           "open_window (0, 0, 320, 240, 0, 'visible', '', First)\n"
                           "set_window_attr ('background_color', 'blue')\n"
                           "open_window (0, 0, 64, 48, 0, 'visible', '', Second)\n"
                           "read_image (Image, 'ramp_disk')\n"
                           "disp_obj (Image, First)\n"
                           "threshold (Image, Bright, 128, 255)\n"
                           "set_color (First, 'red')\n"
                           "set_draw (First, 'margin')\n"
                           "disp_obj (Bright, First)\n"
                           "Same := 1\n"
                           "dump_window_image (Dump, First)\n"
                           "close_window (First)\n"
                           "close_window (Second)\n" +
                           std::string(kWindowResult)),
                     {}};
  Load(direct);
  file_test::TempDir engineDir;
  RunIn(engineDir.path);
  const std::string expected = file_test::ReadText(engineDir.File("result.tup"));
  ASSERT_FALSE(expected.empty()) << "the engine wrote no result";

  ZenProcedure *main = program->GetMainProcedure();
  while (main->GetLineCount() > 0) {
    ZenProcLine *line = main->GetLine(0);
    main->RemoveLine(line);
    delete line;
  }
  Load(exported);
  for (bool cpp : {false, true}) {
    file_test::TempDir dir;
    const std::string source = dir.File(cpp ? "windows.cpp" : "windows.c");
    Export(source, cpp ? ExportCpp : ExportC);
    const std::string text = file_test::ReadText(source);
    // The tool of the environment has no counterpart; it stays a comment.
    EXPECT_EQ(text.find("OpenTool"), std::string::npos) << text;
    EXPECT_EQ(text.find("T_open_tool"), std::string::npos) << text;
    const std::string binary = dir.File("windows");
    ASSERT_EQ(Compile(source, binary, cpp), "") << text;
    // No display: the library's windows are drawn into memory.
    const std::string run = "cd '" + dir.path + "' && env -u DISPLAY -u WAYLAND_DISPLAY ASAN_OPTIONS=detect_leaks=1 '" +
                            binary + "' > run.log 2>&1";
    EXPECT_EQ(std::system(run.c_str()), 0) << file_test::ReadText(dir.File("run.log"));
    EXPECT_EQ(file_test::ReadText(dir.File("result.tup")), expected) << text;
  }
}

/// With the plug-in interface, exported C procedures build into a shared
/// library that the engine's plug-in loader loads; each procedure is then
/// an operator that computes what the procedure computes, and a failure
/// inside it is the operator's result, not a success.
TEST_F(ExportProgramTest, ProceduresBecomeUserOperatorsOfAPlugin) {
  Load({"plugin",
        {"plugin_triple (4, Y)"},
        {{"plugin_triple", {{}, {}, {"X"}, {"Y"}}, {"Y := X * 3"}},
         {"plugin_area", {{"Region"}, {"Copy"}, {}, {"Area"}}, {"area_center (Region, Area, Row, Col)", "copy_obj (Region, Copy, 1, 1)"}},
         {"plugin_fails", {{}, {}, {"V"}, {}}, {"gen_rectangle1 (R, 0, 0, 1, 1)", "threshold (R, S, V, 'x')"}}}});
  file_test::TempDir dir;
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportFileName = dir.File("plugin.c");
  options.exportLanguage = ExportC;
  options.opPluginCode = true;
  ExportProgram(program.get(), options);
  const std::string text = file_test::ReadText(options.exportFileName);
  EXPECT_NE(text.find("  plugin_area(io[0],&oo[0],&oc[0]);"), std::string::npos) << text;
  EXPECT_NE(text.find("\"<operator name='plugin_area(Region:Copy::Area)' func='_UserOp_plugin_area_'>\\n\""),
            std::string::npos)
      << text;

  const std::string lib = ZEPH_EXPORT_LIB_DIR;
  const std::string library = dir.File("plugin.so");
  const std::string command = "gcc -std=c11 -Wall -Werror -shared -fPIC -DNO_EXPORT_MAIN " ZEPH_EXPORT_PLUGIN_FLAGS +
                              IncludeFlags() + " '" + options.exportFileName + "' -o '" + library + "' -L'" + lib +
                              "' -lzarvikc -lzarvik -Wl,-rpath,'" + lib + "' > '" + library + ".log' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << file_test::ReadText(library + ".log") << text;
  ASSERT_EQ(ZenOperatorDB::Instance()->LoadPlugin(library), 3);

  auto operatorNamed = [](const char *name) {
    ZenOperationId id = ZenOperatorDB::Instance()->FindOperation(name);
    EXPECT_EQ(id.GetKind(), ZenOperationId::KindUserOperator) << name;
    return ZenOperatorDB::Instance()->GetOperatorDescr(id);
  };
  ZenTuple four(1, Zlong(4));
  Zctuple inputs[1] = {four};
  Zctuple outputs[1] = {};
  EXPECT_EQ(operatorNamed("plugin_triple")->CallFunction(nullptr, nullptr, inputs, outputs), Z_MSG_TRUE);
  ZenTuple tripled(outputs[0]);
  F_destroy_tuple(&outputs[0]);
  EXPECT_EQ(tripled.Length(), 1);
  EXPECT_EQ(tripled[0].GetL(), 12);

  Zobject rectangle = 0;
  ZenTuple corners[4] = {ZenTuple(1, Zlong(0)), ZenTuple(1, Zlong(0)), ZenTuple(1, Zlong(9)), ZenTuple(1, Zlong(19))};
  const Zctuple cornerRecords[4] = {corners[0], corners[1], corners[2], corners[3]};
  ASSERT_EQ(T_call_zarvik_by_id(ZFindProcNumber("gen_rectangle1"), nullptr, &rectangle, cornerRecords, nullptr),
            Z_MSG_TRUE);
  Zobject copies[1] = {0};
  Zctuple areas[1] = {};
  EXPECT_EQ(operatorNamed("plugin_area")->CallFunction(&rectangle, copies, nullptr, areas), Z_MSG_TRUE);
  ZenTuple area(areas[0]);
  F_destroy_tuple(&areas[0]);
  EXPECT_EQ(area[0].GetL(), 200);
  EXPECT_NE(copies[0], 0);
  clear_obj(copies[0]);
  clear_obj(rectangle);

  ZenTuple value(1, Zlong(10));
  Zctuple failing[1] = {value};
  EXPECT_NE(operatorNamed("plugin_fails")->CallFunction(nullptr, nullptr, failing, nullptr), Z_MSG_TRUE);
}
