// The parts of an exported file around the program lines: names, comments,
// signatures, the choice of language, refusals and the batch conversion.

#include "export_test_support.h"

#include "codemodel/files/ZenLoaderBase.h"
#include "infra/ZbException.h"
#include "presentation/export/ZuiExportHelper.h"
#include "presentation/export/ZuiExporter.h"

namespace {

using export_test::ExportProgramTest;
using file_test::ReadText;
using file_test::TempDir;
using file_test::WriteText;

TEST(ExportNames, MethodNamesAreCamelCase) {
  const std::pair<const char *, const char *> cases[] = {
      {"read_image", "ReadImage"}, {"get_image_pointer1", "GetImagePointer1"},
      {"threshold", "Threshold"}, {"_abc", "Abc"}, {"a__b", "AB"}};
  for (const auto &c : cases)
    EXPECT_EQ(ZuiExportHelper::ConvertToMethodName(c.first), c.second) << c.first;
}

TEST(ExportNames, NamespaceSplitsAtTheFirstSeparatorKindItHolds) {
  const std::pair<const char *, std::vector<std::string>> cases[] = {
      {"", {}},
      {"Vision", {"Vision"}},
      {"a.b:c", {"a", "b:c"}},
      {"a::b", {"a", "b"}},
      {"x/y\\z", {"x", "y\\z"}}};
  for (const auto &c : cases)
    EXPECT_EQ(ZuiExporter::SplitNamespace(c.first), c.second) << c.first;
}

TEST(ExportNames, EndOfTheDestinationPicksTheLanguage) {
  const std::pair<const char *, int> cases[] = {
      {"a.txt", ExportText}, {"a.c", ExportC}, {"dir.d/a.cpp", ExportCpp}, {"a.bas", ExportVB6Com},
      {"a.vb", ExportVBNetDotNet}, {"a.cs", ExportCSharpDotNet}, {"a.zeph", ExportText},
      // Plain end tests with regard to case.
      {"OUT.CPP", ExportText}, {"a.doc", ExportC}, {"-cpp", ExportCpp}};
  for (const auto &c : cases)
    EXPECT_EQ(ExportLanguageForFileName(c.first, false), c.second) << c.first;
  EXPECT_EQ(ExportLanguageForFileName("a.vb", true), ExportVBNetCom);
}

TEST(ExportNames, DestinationWithoutDotNamesOnlyTheType) {
  EXPECT_EQ(EffectiveDestination("dir/prog.zeph", "cpp"), "dir/prog.cpp");
  EXPECT_EQ(EffectiveDestination("prog", "c"), "prog.c");
  EXPECT_EQ(EffectiveDestination("prog.zeph", "out/prog.c"), "out/prog.c");
  EXPECT_EQ(EffectiveDestination("prog.zeph", "-cpp"), "-cpp");
}

class ExportFrame : public ExportProgramTest {
protected:
  std::string Exported(int language, const std::string &extension) {
    Export(dir.File("out." + extension), language);
    return ReadText(dir.File("out." + extension));
  }
  TempDir dir;
};

TEST_F(ExportFrame, TextSignatureShowsEveryGroupEvenWhenEmpty) {
  Load({"p", {"noop ()"}, {{"noop", {{}, {}, {}, {}}, {"A := 1"}}, {"full", {{"I"}, {"O"}, {"A", "B"}, {"R"}}, {"R := A + B"}}}});
  std::string text = Exported(ExportText, "txt");
  EXPECT_NE(text.find("procedure noop (: : : )\n"), std::string::npos) << text;
  EXPECT_NE(text.find("procedure full (I: O: A, B: R)\n"), std::string::npos) << text;
}

TEST_F(ExportFrame, CommentsCannotEndTheGeneratedComment) {
  Load({"p", {"* ends */ here and /* opens", "* path C:\\data\\"}, {}});
  std::string c = Exported(ExportC, "c");
  EXPECT_NE(c.find("/*ends (*)/ here and /(*) opens*/"), std::string::npos) << c;
  // A C++ line comment ending in a backslash would swallow the next line.
  std::string cpp = Exported(ExportCpp, "cpp");
  EXPECT_NE(cpp.find("//path C:\\data\\ \n"), std::string::npos) << cpp;
}

TEST_F(ExportFrame, NamespaceWrapsTheCppFileAndQualifiesMain) {
  Load({"p", {"A := 1"}, {}});
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportFileName = dir.File("ns.cpp");
  options.exportLanguage = ExportCpp;
  options.namespaceName = "Outer.Inner";
  ExportProgram(program.get(), options);
  std::string cpp = ReadText(options.exportFileName);
  EXPECT_NE(cpp.find("// Note: Nested namespace definition requires C++17\nnamespace Outer::Inner\n{\n"),
            std::string::npos);
  EXPECT_NE(cpp.find("    Outer::Inner::action();\n"), std::string::npos) << cpp;
}

TEST_F(ExportFrame, LocalEncodingIsNamedInTheHeaderAndSetInMain) {
  Load({"p", {"A := 1"}, {}});
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportFileName = dir.File("local.c");
  options.exportLanguage = ExportC;
  options.encoding = 0;
  ExportProgram(program.get(), options);
  std::string c = ReadText(options.exportFileName);
  EXPECT_NE(c.find(" * Non-ASCII strings in this file are encoded in local-8-bit encoding ("), std::string::npos);
  EXPECT_NE(c.find("SetZcInterfaceStringEncodingIsUtf8(FALSE) at the beginning of the program"), std::string::npos);
  EXPECT_NE(c.find("  SetZcInterfaceStringEncodingIsUtf8(FALSE);\n"), std::string::npos);
}

TEST_F(ExportFrame, ConstructsWithoutExportedFormAreRefusedAndTheTargetIsKept) {
  // An operator's output that is a vector element has no exported form yet.
  Load({"p", {"gen_rectangle1 (R, 0, 0, 1, 1)", "O := {R}", "gen_rectangle1 (O.at(1), 0, 0, 2, 2)"}, {}});
  for (int language : {ExportC, ExportCpp}) {
    const std::string file = dir.File(language == ExportC ? "kept.c" : "kept.cpp");
    WriteText(file, "previous contents");
    ZuiExportOptions options = export_test::BodiesExported();
    options.exportFileName = file;
    options.exportLanguage = language;
    int code = 0;
    try {
      ExportProgram(program.get(), options);
    } catch (const ZbException &e) {
      code = e.GetCode();
    }
    EXPECT_EQ(code, 20011) << language;
    EXPECT_EQ(ReadText(file), "previous contents");
  }
}

TEST_F(ExportFrame, UnknownLanguageIsRefusedBeforeAnythingIsOpened) {
  Load({"p", {"A := 1"}, {}});
  ZuiExportOptions options = export_test::BodiesExported();
  options.exportFileName = dir.File("never.txt");
  for (int language : {-1, 9}) {
    options.exportLanguage = language;
    int code = 0;
    try {
      ExportProgram(program.get(), options);
    } catch (const ZbException &e) {
      code = e.GetCode();
    }
    EXPECT_EQ(code, 20011);
  }
  EXPECT_FALSE(std::filesystem::exists(options.exportFileName));
}

TEST_F(ExportFrame, ConversionOfAProgramFileWritesEachLanguage) {
  Load(export_test::Programs()[2]);
  const std::string source = dir.File("procs.zeph");
  program->SetFileName(source, false);
  ZenProgSaver saver(program.get(), true, false);
  ASSERT_EQ(saver.Write(), 0);
  for (const char *extension : {"txt", "c", "cpp", "cs", "vb", "bas"}) {
    std::string error;
    const std::string target = dir.File(std::string("converted.") + extension);
    EXPECT_EQ(ConvertProgramFile(source, target, export_test::BodiesExported(), error), 0) << error;
    EXPECT_NE(ReadText(target).find("measure"), std::string::npos) << extension;
  }
  std::string error;
  EXPECT_EQ(ConvertProgramFile(source, "txt", export_test::BodiesExported(), error), 0) << error;
  EXPECT_TRUE(std::filesystem::exists(dir.File("procs.txt")));
  EXPECT_EQ(ConvertProgramFile(dir.File("missing.zeph"), dir.File("y.c"), export_test::BodiesExported(), error), -1);
  EXPECT_NE(error.find("Loading of program"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.File("y.c")));
}

TEST_F(ExportFrame, LockedProceduresKeepTheirBodiesAndAreNotConverted) {
  Load(export_test::Programs()[2]);
  ZenProcedure *twice = program->FindProcedure("twice", true, false, true);
  ASSERT_EQ(twice->SetPassword("secret", false), 0);
  ASSERT_EQ(twice->Lock(false), 0);
  ASSERT_TRUE(twice->IsLocked());
  // Exported from the environment: signature and a note instead of the body.
  std::string text = Exported(ExportC, "c");
  EXPECT_NE(text.find("At least one protected procedure could not be exported."), std::string::npos);
  size_t head = text.find("void twice (Ztuple zv_X, Ztuple *zv_Y)\n{");
  ASSERT_NE(head, std::string::npos) << text;
  EXPECT_NE(text.find("/* procedure body not exported */", head), std::string::npos);
  EXPECT_EQ(text.find("zv_X, zc_t1, &(*zv_Y)"), std::string::npos) << "the body leaked";

  // The batch conversion refuses a locked program.
  const std::string source = dir.File("locked.zeph");
  program->SetFileName(source, false);
  ZenProgSaver saver(program.get(), true, false);
  ASSERT_EQ(saver.Write(), 0);
  std::string error;
  EXPECT_EQ(ConvertProgramFile(source, dir.File("locked.c"), export_test::BodiesExported(), error), 1);
  EXPECT_NE(error.find("-unlock or -unprotect"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(dir.File("locked.c")));
}

} // namespace
