// Exports of less than a program (the current procedure with its callees,
// external procedures together or alone) are whole files in the .NET and
// COM languages too: C# compiles, the Visual Basic modules are closed, and
// the helper routines a procedure needs come along.

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "export_test_support.h"

#include <cstdlib>
#include <memory>

namespace {

using export_test::ExportProgramTest;

bool HaveCompiler() { return std::system("command -v mcs >/dev/null 2>&1") == 0; }

struct PartialCase {
  int language;
  const char *extension;
  /// Declarations the C# text compiles against; null for Visual Basic.
  const char *stubs;
  /// What closes the file, and a helper routine the bodies need.
  const char *end;
  const char *helper;
};

std::string Check(const PartialCase &c, const file_test::TempDir &dir, const std::string &file) {
  const std::string text = file_test::ReadText(file);
  std::string problems;
  if (text.find(c.end) == std::string::npos)
    problems += std::string("no '") + c.end + "'\n";
  if (c.helper && text.find(c.helper) == std::string::npos)
    problems += std::string("no '") + c.helper + "'\n";
  if (c.stubs && HaveCompiler()) {
    const std::string command = "mcs -target:library -nowarn:162,219 -warnaserror -out:" + dir.File("out.dll") + " " +
                                std::string(ZEPH_TEST_DATA_DIR) + "/export/" + c.stubs + " " + file + " > " +
                                dir.File("mcs.log") + " 2>&1";
    if (std::system(command.c_str()) != 0)
      problems += file_test::ReadText(dir.File("mcs.log"));
  }
  return problems.empty() ? problems : problems + text;
}

class PartialExport : public ExportProgramTest, public ::testing::WithParamInterface<PartialCase> {};

TEST_P(PartialExport, CurrentProcedureWithItsCallees) {
  const PartialCase &c = GetParam();
  Load(export_test::Programs()[2]); // procedures: measure, bump, twice
  ZenProcedure *current = program->FindProcedure("measure", true, false, true);
  ASSERT_NE(current, nullptr);
  file_test::TempDir dir;
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportFileName = dir.File(std::string("proc.") + c.extension);
  options.exportLanguage = c.language;
  ASSERT_NO_THROW(ExportCurrentProcedure(current, options));
  PartialCase plain = c;
  plain.helper = nullptr;
  EXPECT_EQ(Check(plain, dir, options.exportFileName), "");
}

TEST_P(PartialExport, ExternalProceduresTogetherAndAlone) {
  const PartialCase &c = GetParam();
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
  ASSERT_NE(offset->AddLineFromText("Out := In", 0), nullptr);
  ASSERT_NE(offset->AddLineFromText("Out[1] := 3", 0), nullptr);
  for (ZenProcedure *procedure : {scale.get(), offset.get()})
    procedure->RevalidateVariables(true, 0);
  file_test::TempDir dir;
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportLanguage = c.language;
  options.exportFileName = dir.File(std::string("all.") + c.extension);
  ASSERT_NO_THROW(ExportExternalProcedures({scale.get(), offset.get()}, options));
  EXPECT_EQ(Check(c, dir, options.exportFileName), "");
  options.exportFileName = dir.File(std::string("one.") + c.extension);
  ASSERT_NO_THROW(ExportExternalProcedure(scale.get(), options));
  PartialCase alone = c;
  alone.helper = nullptr;
  EXPECT_EQ(Check(alone, dir, options.exportFileName), "");
}

std::string LanguageName(const ::testing::TestParamInfo<PartialCase> &info) {
  static const char *const names[] = {"", "", "", "vb6", "vbnet_com", "csharp_com", "vbnet", "csharp"};
  return names[info.param.language];
}

// (The external procedures write an element, which the COM writers do
// through a helper routine.)
INSTANTIATE_TEST_SUITE_P(
    Languages, PartialExport,
    ::testing::Values(PartialCase{ExportCSharpDotNet, "cs", "dotnet/ZarvikDotNet.cs", "\n}\n", nullptr},
                      PartialCase{ExportVBNetDotNet, "vb", nullptr, "End Module\n", nullptr},
                      PartialCase{ExportCSharpCom, "cs", "com/ZarvikCom.cs", "\n}\n", "ExtendVar(ref object values"},
                      PartialCase{ExportVBNetCom, "vb", nullptr, "End Module\n", "Public Sub ExtendVar("},
                      PartialCase{ExportVB6Com, "bas", nullptr, "Attribute VB_Name", nullptr}),
    LanguageName);

} // namespace
