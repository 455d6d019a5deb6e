// The file service on Qt: whole-file writes, the three failure messages,
// and texts translated with their arguments.
#include "common/ZPQtFileService.h"
#include "common/ZPTranslateI18N.h"

#include "../../temp_dir_support.h"

#include <gtest/gtest.h>

#include <filesystem>

using ZPCommon::FileServiceIOException;

namespace {

std::string MessageOf(const std::function<void()> &action) {
  try {
    action();
  } catch (const FileServiceIOException &error) {
    EXPECT_EQ(error.GetMessage().GetContext(), "QtFileService");
    return ZPCommon::UntranslatedI18NString(error.GetMessage());
  }
  return "no exception";
}

} // namespace

TEST(QtFileServiceTest, WritesReadsAndReportsWithThePath) {
  file_test::TempDir dir;
  ZPCommonGUI::QtFileService files;
  const std::string nested = dir.File("a/b/c.txt");
  EXPECT_EQ(MessageOf([&] { files.WriteFile(nested, std::string("x")); }),
            "File " + nested + " can not be opened for writing.");
  EXPECT_TRUE(files.CreateDirectories(dir.File("a/b")));
  EXPECT_TRUE(files.CreateDirectories(dir.File("a/b")));
  files.WriteFile(nested, std::string("a much longer first content"));
  std::stringstream shorter;
  shorter << std::string("new\0bytes", 9);
  files.WriteFile(nested, shorter);
  EXPECT_EQ(files.ReadFile(nested), std::string("new\0bytes", 9));
  EXPECT_TRUE(files.Exists(nested));
  EXPECT_TRUE(files.RemoveFile(nested));
  EXPECT_FALSE(files.RemoveFile(nested));
  EXPECT_EQ(MessageOf([&] { files.ReadFile(nested); }),
            "File " + nested + " can not be opened for reading.");
  const std::string utf8 = dir.File("\xC3\xA4rger.txt");
  files.WriteFile(utf8, std::string("ok"));
  EXPECT_TRUE(std::filesystem::exists(utf8));
}

TEST(TranslateI18NStringTest, ArgumentsFollowTheText) {
  const ZPCommon::I18NString text("Can not write %1.", "ProjectExport");
  EXPECT_EQ(TranslateI18NString(ZPCommon::I18NString(text).Arg("/x/y")),
            QStringLiteral("Can not write /x/y."));
  EXPECT_EQ(I18NStringToQString(ZPCommon::I18NString("ctx", "%1 of %2", {"a", "b"})),
            QStringLiteral("a of b"));
}
