// Each running instance has a scratch directory of its own: two instances
// (two objects, or this process and another holding a lock) never share
// one, an instance's clean-up leaves the other's backups, and the directory
// of an ended instance goes with the next clean-up.
#include "gui/ZuiProcsScratchDir.h"
#include "gui/ZuiProgramDirs.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
class ProcsScratchDir : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(base.isValid()); }
  QString Path(const QString &name) const { return QDir(base.path()).filePath(name); }
  /// A backup file in a numbered directory of `scratch`.
  QString Backup(const QString &scratch) {
    QDir dir(scratch);
    mkdir(QFile::encodeName(dir.filePath("0001")).constData(), 0700);
    const QString file = dir.filePath("0001/old.zpo");
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    return file;
  }
  /// What an instance that ended without its clean-up leaves behind.
  QString EndedInstanceDir(const QString &name) {
    const QString dir = Path(name);
    EXPECT_EQ(mkdir(QFile::encodeName(dir).constData(), 0700), 0);
    QFile lock(QDir(dir).filePath(".lock"));
    EXPECT_TRUE(lock.open(QIODevice::WriteOnly));
    Backup(dir);
    return dir;
  }
  QTemporaryDir base;
};

TEST_F(ProcsScratchDir, TwoInstancesGetDifferentDirectoriesAndKeepThem) {
  ZuiProcsScratchDir first, second;
  const QString one = first.Claim(base.path());
  const QString two = second.Claim(base.path());
  EXPECT_EQ(QDir(one).dirName(), "#procs#1");
  EXPECT_EQ(QDir(two).dirName(), "#procs#2");
  EXPECT_EQ(first.Claim(base.path()), one);
  // A number given up is free for the next instance.
  first.Release();
  ZuiProcsScratchDir third;
  EXPECT_EQ(third.Claim(base.path()), one);
}

TEST_F(ProcsScratchDir, CleanUpLeavesTheOtherInstancesBackups) {
  ZuiProcsScratchDir first, second;
  const QString own = Backup(first.Claim(base.path()));
  const QString other = Backup(second.Claim(base.path()));
  first.Clean(base.path());
  EXPECT_FALSE(QFile::exists(own));
  EXPECT_FALSE(QDir(Path("#procs#1")).exists());
  EXPECT_TRUE(QFile::exists(other));
  second.Clean(base.path());
  EXPECT_TRUE(QDir(base.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                  .isEmpty());
}

TEST_F(ProcsScratchDir, EndedInstancesDirectoriesGoWithTheNextCleanUp) {
  const QString ended = EndedInstanceDir("#procs#3");
  ZuiProcsScratchDir live, cleaner;
  const QString kept = Backup(live.Claim(base.path()));
  // Not a scratch directory by its name: never touched.
  ASSERT_TRUE(QDir(base.path()).mkpath("#procs#x/0001"));
  cleaner.Clean(base.path());
  EXPECT_FALSE(QDir(ended).exists());
  EXPECT_TRUE(QFile::exists(kept));
  EXPECT_TRUE(QDir(Path("#procs#x/0001")).exists());
}

// Another process holds the lock of "#procs#1" as a running instance does;
// once it has ended, its directory is an ended instance's.
TEST_F(ProcsScratchDir, AnotherProcessesLockKeepsItsDirectory) {
  const QString flock = QStandardPaths::findExecutable("flock");
  if (flock.isEmpty())
    GTEST_SKIP() << "flock is not installed";
  const QString theirs = EndedInstanceDir("#procs#1");
  QProcess other;
  // Holds the lock until its input closes.
  other.start(flock, {"-n", "-o", QDir(theirs).filePath(".lock"), "sh", "-c", "echo held; read x"});
  ASSERT_TRUE(other.waitForReadyRead(10000));
  ZuiProcsScratchDir own;
  EXPECT_EQ(QDir(own.Claim(base.path())).dirName(), "#procs#2");
  own.Clean(base.path());
  EXPECT_TRUE(QFile::exists(QDir(theirs).filePath("0001/old.zpo")));
  other.closeWriteChannel();
  ASSERT_TRUE(other.waitForFinished(10000));
  own.Clean(base.path());
  EXPECT_FALSE(QDir(theirs).exists());
}

// The program's own scratch directory follows the same rule.
TEST_F(ProcsScratchDir, ProgramCleanUpLeavesAnotherInstancesBackups) {
  qputenv("ZARVIKTEMP", base.path().toUtf8());
  ResetProgramDirsForTest();
  const QString temp = GetTempDir().absolutePath();
  ZuiProcsScratchDir other;
  const QString theirs = Backup(other.Claim(temp));
  EXPECT_EQ(GetProcsTempDir().dirName(), "#procs#2");
  CreateNumberedProcsSubdir();
  CleanProcsTempDir();
  EXPECT_FALSE(QDir(QDir(temp).filePath("#procs#2")).exists());
  EXPECT_TRUE(QFile::exists(theirs));
  qunsetenv("ZARVIKTEMP");
  ResetProgramDirsForTest();
}
} // namespace
