// File-name parameters: kinds of operators, paths turned into program text,
// dialog filters from the library's extension information, and the
// remembered directory of the file choosers.
#include "gui/ZuiOperatorFileParams.h"

#include "gui/ZuiFileDialogs.h"
#include "infra/settings/ZuiMemorySettings.h"
#include "infra/settings/ZuiSettingsAccess.h"

#include "utilities/ZenTuple.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
ZenTuple Texts(std::initializer_list<const char *> texts) {
  ZenTuple t;
  for (const char *text : texts)
    t.Append(ZenTuple(text));
  return t;
}

class OperatorFileParamsTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto settings = std::make_unique<ZuiMemorySettings>();
    memory = settings.get();
    ZuiSettingsAccess::Install(std::move(settings));
    savedDir = QDir::currentPath();
  }
  void TearDown() override {
    QDir::setCurrent(savedDir);
    ZuiFileDialogBackend::Current() = ZuiFileDialogBackend::Standard();
  }
  ZuiMemorySettings *memory = nullptr;
  QString savedDir;
};

TEST_F(OperatorFileParamsTest, OperatorsBelongToTheirKinds) {
  EXPECT_TRUE(IsImageFileOperator("read_image"));
  EXPECT_TRUE(IsImageFileOperator("!image"));
  EXPECT_TRUE(IsCalibFileOperator("find_caltab"));
  EXPECT_TRUE(IsLutFileOperator("set_lut"));
  EXPECT_TRUE(Is3dModelFileOperator("read_object_model_3d"));
  EXPECT_FALSE(IsOcrFileOperator(""));
  EXPECT_TRUE(OperatorFileDirectory("read_cam_par").endsWith("calib/"));
  EXPECT_TRUE(OperatorFileDirectory("threshold").isEmpty());
}

TEST_F(OperatorFileParamsTest, PathsStayAbsoluteUnlessRelativePathsAreWanted) {
  QString out;
  // Native separators are already "/" here; quoted input stays quoted.
  EXPECT_FALSE(ConvertPathForProgramCode("'/work/a.png'", out, false, "read_image"));
  EXPECT_EQ(out, "'/work/a.png'");
  memory->Write("ExpUserRelFilePaths", true, false);
  QTemporaryDir root;
  QDir(root.path()).mkpath("work/proj");
  QDir(root.path()).mkpath("work/data");
  QDir::setCurrent(root.path() + "/work/proj");
  const QString file = root.path() + "/work/data/a.png";
  EXPECT_TRUE(ConvertPathForProgramCode(file, out, false, "threshold"));
  EXPECT_EQ(out, "../data/a.png");
  EXPECT_TRUE(ConvertPathForProgramCode("'" + file + "'", out, false, "threshold"));
  EXPECT_EQ(out, "'../data/a.png'");
  // Another top directory than the current one stays absolute.
  EXPECT_FALSE(ConvertPathForProgramCode("/elsewhere/b.png", out, false, "threshold"));
  EXPECT_EQ(out, "/elsewhere/b.png");
  // A path in the kind's library directory is taken relative to it.
  const QString calib = OperatorFileDirectory("!calibration");
  EXPECT_TRUE(ConvertPathForProgramCode("'" + calib + "'", out, true, "!calibration"));
  EXPECT_EQ(out, "'.'");
}

TEST_F(OperatorFileParamsTest, FiltersGroupExtensionsByDescription) {
  QString selected;
  EXPECT_EQ(BuildSuitableFilesFilter(Texts({"dxf", "ply"}), Texts({"Models", "."}),
                                     "filename.read", selected),
            "Models (*.dxf *.ply);;");
  EXPECT_EQ(BuildSuitableFilesFilter(Texts({"tif", "dxf"}), Texts({"TIFF", "DXF"}),
                                     "filename.read", selected),
            "Suitable Files ( *.dxf *.tif);;DXF (*.dxf);;TIFF (*.tif);;");
  EXPECT_TRUE(selected.isEmpty());
  BuildSuitableFilesFilter(Texts({"tif", "dxf"}), Texts({"TIFF", "DXF"}), "filename.write",
                           selected);
  EXPECT_EQ(selected, "All Files (*)");
  EXPECT_EQ(BuildSuitableFilesFilter(Texts({"tif", "dxf"}), Texts({"TIFF"}), "filename.read",
                                     selected),
            "");
}

TEST_F(OperatorFileParamsTest, ChoosersRememberTheLastDirectory) {
  ZuiFileDialogBackend fake = ZuiFileDialogBackend::Standard();
  QString seenFilter;
  fake.openFileName = [&](QWidget *, const QString &, const QString &, const QString &filter,
                          QString *, QFileDialog::Options) {
    seenFilter = filter;
    return QString("C:\\pictures\\board.png");
  };
  fake.existingDirectory = [](QWidget *, const QString &, const QString &, QFileDialog::Options) {
    return QString("/data/shots");
  };
  ZuiFileDialogBackend::Current() = fake;
  EXPECT_EQ(ChooseFileToRead("", "*.png", "PNG", nullptr), "'C:/pictures/board.png'");
  EXPECT_EQ(seenFilter, "PNG (*.png);;All Files (*)");
  EXPECT_EQ(memory->Read("OperatorLastDir", QString()).toString(), "C:/pictures/");
  EXPECT_EQ(ChooseFileForOperatorParam("'x'", "filename.read", "read_image", "", nullptr, true),
            "'/data/shots'");
  EXPECT_EQ(memory->Read("OperatorLastDir", QString()).toString(), "/data/shots");
}
} // namespace
