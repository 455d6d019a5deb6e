// The program's scratch directories: private to the user, never a link or
// another user's directory, numbered backups, and clean-up that deletes
// only inside the program's own directories.
#include "gui/ZuiProgramDirs.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {
class ProgramDirs : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(base.isValid());
    qputenv("ZARVIKTEMP", base.path().toUtf8());
    ResetProgramDirsForTest();
  }
  void TearDown() override {
    qunsetenv("ZARVIKTEMP");
    ResetProgramDirsForTest();
  }
  QString OwnName() const { return QString("zephrel-%1").arg(geteuid()); }
  void Touch(const QString &path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QTemporaryDir base;
};

TEST_F(ProgramDirs, PrivateDirectoryBelowTheBase) {
  QDir temp = GetTempDir();
  EXPECT_TRUE(IsTempDirUsable());
  EXPECT_EQ(temp.absolutePath(), QDir(base.path()).filePath(OwnName()));
  struct stat info;
  ASSERT_EQ(stat(QFile::encodeName(temp.absolutePath()).constData(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(ProgramDirs, FilesLinksAndOpenDirectoriesAreSkipped) {
  QDir dir(base.path());
  Touch(dir.filePath(OwnName()));                                   // a plain file
  ASSERT_EQ(symlink("/tmp", QFile::encodeName(dir.filePath(OwnName() + "1")).constData()), 0);
  ASSERT_TRUE(dir.mkdir(OwnName() + "2"));                          // open to others
  chmod(QFile::encodeName(dir.filePath(OwnName() + "2")).constData(), 0777);
  EXPECT_EQ(GetTempDir().dirName(), OwnName() + "3");
}

TEST_F(ProgramDirs, NumberedBackupsAndCleanUp) {
  EXPECT_EQ(CreateNumberedProcsSubdir().dirName(), "0001");
  EXPECT_EQ(CreateNumberedProcsSubdir().dirName(), "0002");
  QDir third = CreateNumberedProcsSubdir();
  EXPECT_EQ(third.dirName(), "0003");
  EXPECT_EQ(GetProcsTempDir().dirName(), "#procs#1");
  Touch(third.filePath("old.zpo"));
  CleanProcsTempDir();
  EXPECT_FALSE(QDir(QDir(base.path()).filePath(OwnName())).exists());
  EXPECT_EQ(CreateNumberedProcsSubdir().dirName(), "0001");
}

TEST_F(ProgramDirs, CleanUpKeepsWhatIsNotOurs) {
  QDir procs = GetProcsTempDir();
  ASSERT_TRUE(procs.mkdir("keep"));
  Touch(procs.filePath("keep/file.txt"));
  CleanProcsTempDir();
  EXPECT_TRUE(QFile::exists(procs.filePath("keep/file.txt")));
}

TEST_F(ProgramDirs, RecoveryFilesAreListedAndDeletedWithoutSubdirectories) {
  QDir temp = GetTempDir();
  Touch(temp.filePath("rescue_a.zeph"));
  Touch(temp.filePath("rescue_b.zeph"));
  GetProcsTempDir();
  EXPECT_EQ(ListRecoverFiles().size(), 2);
  DeleteRecoverFiles();
  EXPECT_TRUE(ListRecoverFiles().isEmpty());
  EXPECT_TRUE(GetProcsTempDir().exists());
}

TEST_F(ProgramDirs, DocumentationDirectoryIsPerProcess) {
  QDir docu = GetProcDocuDir();
  EXPECT_EQ(docu.dirName(), QString::number(QCoreApplication::applicationPid()));
  EXPECT_TRUE(docu.exists());
  EXPECT_EQ(QString::fromStdString(GetProcDocuDirUtf8()), docu.absolutePath());
}
} // namespace
