// Every test program exported to plain text, C and C++ gives exactly the
// stored text. ZEPH_UPDATE_GOLDEN=1 rewrites the stored texts instead.

#include "export_test_support.h"

#include "utilities/ZenProgramVersion.h"

#include <cstdlib>
#include <filesystem>

namespace {

using export_test::ExportProgramTest;
using export_test::ProgramText;

std::string GoldenDir() { return std::string(ZEPH_TEST_DATA_DIR) + "/export/golden"; }

/// The version in the file header changes with every release; the stored
/// texts hold a placeholder.
std::string WithoutVersion(std::string text) {
  const std::string version = ZenGetProgramVersion();
  for (size_t pos = 0; (pos = text.find(version, pos)) != std::string::npos;)
    text.replace(pos, version.size(), "<version>");
  return text;
}

struct GoldenCase {
  const char *extension;
  int language;
  /// The stored texts' folder when it is not the extension (two
  /// interfaces share one).
  const char *folder = nullptr;
  const char *Folder() const { return folder ? folder : extension; }
};

class ExportGolden : public ExportProgramTest,
                     public ::testing::WithParamInterface<std::tuple<size_t, GoldenCase>> {};

TEST_P(ExportGolden, WritesTheStoredText) {
  const ProgramText &text = export_test::Programs()[std::get<0>(GetParam())];
  const GoldenCase &kind = std::get<1>(GetParam());
  Load(text);
  file_test::TempDir dir;
  const std::string file = dir.File(text.name + "." + kind.extension);
  Export(file, kind.language);
  const std::string written = WithoutVersion(file_test::ReadText(file));
  // One folder per language keeps the stored exports apart.
  const std::string folder = GoldenDir() + "/" + kind.Folder();
  const std::string golden = folder + "/" + text.name + "." + kind.extension;
  if (std::getenv("ZEPH_UPDATE_GOLDEN")) {
    std::filesystem::create_directories(folder);
    file_test::WriteText(golden, written);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
  EXPECT_EQ(written, file_test::ReadText(golden)) << "differs from " << golden;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<size_t, GoldenCase>> &info) {
  return export_test::Programs()[std::get<0>(info.param)].name + "_" + std::get<1>(info.param).Folder();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, ExportGolden,
    ::testing::Combine(::testing::Range<size_t>(0, export_test::Programs().size()),
                       ::testing::Values(GoldenCase{"txt", ExportText}, GoldenCase{"c", ExportC},
                                         GoldenCase{"cpp", ExportCpp})),
    CaseName);

// The .NET writers have no form yet for vectors and dictionaries; those
// programs are refused (test_export_dotnet.cpp).
INSTANTIATE_TEST_SUITE_P(DotNet, ExportGolden,
                         ::testing::Combine(::testing::Values<size_t>(0, 1, 2, 3, 4, 5, 7, 8, 9),
                                            ::testing::Values(GoldenCase{"cs", ExportCSharpDotNet},
                                                              GoldenCase{"vb", ExportVBNetDotNet})),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(DotNetThreads, ExportGolden,
                         ::testing::Combine(::testing::Values<size_t>(6),
                                            ::testing::Values(GoldenCase{"cs", ExportCSharpDotNet},
                                                              GoldenCase{"vb", ExportVBNetDotNet})),
                         CaseName);

// The COM interface has no vectors, dictionaries or threads (refused,
// test_export_com.cpp); Visual Basic 6 has no exceptions to throw, and
// only it has global variables.
INSTANTIATE_TEST_SUITE_P(VisualBasic6, ExportGolden,
                         ::testing::Combine(::testing::Values<size_t>(0, 1, 2, 4, 5, 9),
                                            ::testing::Values(GoldenCase{"bas", ExportVB6Com})),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Com, ExportGolden,
                         ::testing::Combine(::testing::Values<size_t>(0, 1, 2, 3, 4, 9),
                                            ::testing::Values(GoldenCase{"vb", ExportVBNetCom, "vb_com"},
                                                              GoldenCase{"cs", ExportCSharpCom, "cs_com"})),
                         CaseName);

} // namespace
