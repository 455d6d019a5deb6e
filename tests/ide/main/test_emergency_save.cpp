// After SIGTERM the event loop stops the execution threads and saves what
// would be lost into rescue files of the user's own directory.
#include "ZuiEmergencySave.h"
#include "ZuiRescueFiles.h"
#include "ZuiSignalHandlers.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenEngine.h"
#include "temp_dir_support.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class EmergencySaveTest : public ::testing::Test {
protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A death test's child runs the test again from the start: it takes
    // the parent's directory, handed down in the environment.
    if (const char *inherited = getenv("ZARVIKTEMP"))
      path = inherited;
    else
      setenv("ZARVIKTEMP", (path = dir.path).c_str(), 1);
    rescue = path + "/zephrel-" + std::to_string(getuid());
  }
  void TearDown() override {
    if (path == dir.path)
      unsetenv("ZARVIKTEMP");
  }

  /// A process with an unnamed, modified main program receives SIGTERM
  /// while its event loop runs.
  static void TerminatedWithUnsavedProgram() {
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    InstallSignalHandlers();
    ZenProgram *program = ZenEngine::Instance()->CreateProgram();
    program->GetMainProcedure()->AddLineFromText("Rescued := 42", 0);
    program->GetMainProcedure()->MarkModified(); // as an edit command does
    QTimer::singleShot(0, [] { raise(SIGTERM); });
    app.exec();
  }

  file_test::TempDir dir;
  std::string path;
  std::string rescue;
};

TEST_F(EmergencySaveTest, TerminationSavesTheProgramUnderTheNextFreeNumber) {
  EXPECT_EXIT(TerminatedWithUnsavedProgram(), ::testing::ExitedWithCode(255),
              "received signal 15(.|\n)*saved program at: .*/zephrel_000\\.zeph");
  EXPECT_EXIT(TerminatedWithUnsavedProgram(), ::testing::ExitedWithCode(255),
              "saved program at: .*/zephrel_001\\.zeph");

  struct stat info {};
  ASSERT_EQ(0, stat(rescue.c_str(), &info));
  EXPECT_EQ(0700u, info.st_mode & 0777u) << "the rescue directory is the user's alone";
  ZenProgram loaded;
  ZenProgLoader loader(rescue + "/zephrel_000.zeph", &loaded, 0);
  loader.ReadProgram(true);
  ASSERT_GE(loaded.GetMainProcedure()->GetLineCount(), 1u);
  EXPECT_EQ("Rescued := 42", loaded.GetMainProcedure()->GetLine(0)->GetText());
}

TEST_F(EmergencySaveTest, ACrashSignalOnlyReportsAndIsRaisedAgain) {
  auto crash = [] {
    int argc = 1;
    char name[] = "test";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    InstallSignalHandlers();
    raise(SIGSEGV);
  };
  EXPECT_EXIT(crash(), ::testing::KilledBySignal(SIGSEGV),
              "Abnormal program termination: received signal 11\n");
}

TEST_F(EmergencySaveTest, ARescueDirectoryThatIsALinkIsRefused) {
  std::filesystem::create_directory(path + "/elsewhere");
  std::filesystem::create_directory_symlink(path + "/elsewhere", rescue);
  QString reason;
  EXPECT_TRUE(RescueDirectory(&reason).isEmpty());
  EXPECT_TRUE(reason.contains(QStringLiteral("not a directory"))) << reason.toStdString();
}

TEST_F(EmergencySaveTest, ReservedNamesAreNeverTakenTwice) {
  const QString directory = RescueDirectory();
  ASSERT_FALSE(directory.isEmpty());
  file_test::WriteText(rescue + "/p_000.dev", "x");
  EXPECT_TRUE(ReserveRescueFile(directory, "p", ".dev").endsWith("/p_001.dev"));
  EXPECT_TRUE(ReserveRescueFile(directory, "p", ".dev").endsWith("/p_002.dev"));
}

} // namespace
