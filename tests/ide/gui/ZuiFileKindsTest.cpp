// File kinds by name, image formats, the image-directory scan and the save
// filters that fit an iconic value.
#include "gui/ZuiFileKinds.h"
#include "gui/ZuiGuiGlobals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {
TEST(FileKinds, NamePredicates) {
  struct Case {
    const char *name;
    bool (*test)(const QString &);
    bool expected;
  };
  const Case cases[] = {
      {"model.ply", Is3dModelFileName, true},    {"model.PLY", Is3dModelFileName, false},
      {"data.json", IsDictFileName, true},       {"data.JSON", IsDictFileName, false},
      {"net.zdl", IsDlModelFileName, true},      {"train.TRF", IsOcrTrainingFileName, true},
      {"prog.ZEPH", IsProgramFileName, true},    {"prog.dev", IsProgramFileName, true},
      {"lib.KVTool", IsLibraryFileName, true},   {"proc.zpo", IsProcedureFileName, true},
      {"proc.zeph", IsProcedureFileName, false}, {"a.Png", IsImageFileName, true},
      {"a.zobj", IsImageFileName, true},         {"a.png.txt", IsImageFileName, false},
      {"scene.stl", IsReadableDataFile, true},   {"notes.txt", IsReadableDataFile, false},
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.test(c.name), c.expected) << c.name;
}

TEST(FileKinds, WriterFormats) {
  const std::pair<const char *, const char *> cases[] = {
      {"a.TIF", "tiff"}, {"a.tiff", "tiff"}, {"a.Png", "png best"}, {"a.jpeg", "jpeg"},
      {"a.jxr", "jpegxr"}, {"a.ps", "postscript"}, {"a.zobj", "zobj"}, {"a.gif", nullptr},
  };
  for (const auto &c : cases) {
    const char *format = GetImageFormatFromFileName(c.first);
    if (c.second)
      EXPECT_STREQ(format, c.second) << c.first;
    else
      EXPECT_EQ(format, nullptr) << c.first;
  }
}

TEST(FileKinds, ImageFiltersAndExtensions) {
  ASSERT_EQ(ImageFileExtensions().size(), 15u);
  EXPECT_EQ(ImageFileExtensions().front(), "tif");
  EXPECT_EQ(ImageFileExtensions().back(), "zobj");
  EXPECT_TRUE(ImageReadFileFilter().startsWith("Images ("));
  EXPECT_TRUE(ImageReadFileFilter().endsWith(";;All Files (*)"));
  EXPECT_TRUE(ImageWriteFileFilter().startsWith("TIFF (*.tif *.tiff);;BMP (*.bmp)"));
}

TEST(FileKinds, ImageDirectoriesAreFoundBelowAndLinkLoopsEnd) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QDir dir(root.path());
  ASSERT_TRUE(dir.mkpath("a/b"));
  EXPECT_FALSE(DirContainsImageFiles(root.path()));
  // A link back to the top would recurse without end if it were followed.
  ASSERT_EQ(symlink(root.path().toUtf8().constData(),
                    dir.filePath("a/b/loop").toUtf8().constData()), 0);
  EXPECT_FALSE(DirContainsImageFiles(root.path()));
  QFile image(dir.filePath("a/b/picture.PNG"));
  ASSERT_TRUE(image.open(QIODevice::WriteOnly));
  image.close();
  EXPECT_TRUE(DirContainsImageFiles(root.path()));
  EXPECT_FALSE(DirContainsImageFiles(dir.filePath("missing")));
}
} // namespace
