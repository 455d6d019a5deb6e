// What start-up opens once the main window exists: the program the command
// line names (environment references expanded), or the most recent program,
// or nothing when the start dialog is to be shown.

#include "ide/execution/exec_gui_support.h"
#include "main_window_fixture.h"
#include "temp_dir_support.h"

#include "LoadAndExportClient.h"
#include "ZuiArguments.h"
#include "client/ZuiProgramFiles.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZuiExecMngr.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QFile>

namespace {

class StartupFilesTest : public MainWindowTest {
protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    Start();
    example = QString::fromStdString(dir.File("startup_example.zeph"));
    QFile::remove(example);
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZEPH_EXAMPLES_DIR "/count_blobs.zeph"), example));
  }
  void TearDown() override {
    ZuiProgramFiles::CurrentProgram()->ClearModified();
    ZuiProgramFiles::CurrentProgram()->Clear();
    MainWindowTest::TearDown();
  }
  /// Runs the start-up step with these settings; the file the current
  /// program came from, or "" when none was opened.
  std::string Load(const ZuiArguments &args, bool showStartSetting, bool autoLoadSetting,
                   bool *showStartDialog = nullptr) {
    ZuiSettingsStore store;
    WriteSettingValue(store, QStringLiteral("ShowStartDialog"), showStartSetting, false);
    WriteSettingValue(store, QStringLiteral("AutoLoadLatestProgAtStart"), autoLoadSetting, false);
    WriteSettingStringList(store, QStringLiteral("RecentPrograms"), QStringList{example}, false);
    LoadAndExportClientImpl client;
    bool show = false;
    args.LoadStartupFiles(client, ZuiProgActionHandler::Instance(), QString(), store, show);
    if (showStartDialog)
      *showStartDialog = show;
    Flush();
    return ZuiProgramFiles::CurrentProgram()->GetFileNameOrName(false);
  }

  file_test::TempDir dir;
  QString example;
};

TEST_F(StartupFilesTest, TheStartDialogWinsOverTheRecentProgram) {
  ZuiArguments args;
  args.loadRecentProgram = 1;
  bool show = false;
  EXPECT_EQ(Load(args, true, true, &show), "");
  EXPECT_TRUE(show);
}

TEST_F(StartupFilesTest, RecentProgramByOptionOrSetting) {
  struct Case {
    int option;
    bool autoLoad;
    bool opens;
  };
  for (const Case c : {Case{1, false, true}, Case{0, true, false}, Case{-1, true, true},
                       Case{-1, false, false}}) {
    SCOPED_TRACE(std::to_string(c.option) + (c.autoLoad ? " auto" : ""));
    ZuiProgramFiles::CurrentProgram()->Clear();
    ZuiArguments args;
    args.loadRecentProgram = c.option;
    bool show = true;
    const std::string opened = Load(args, false, c.autoLoad, &show);
    EXPECT_FALSE(show);
    EXPECT_EQ(!opened.empty(), c.opens) << opened;
  }
}

TEST_F(StartupFilesTest, TheNamedProgramWithEnvironmentReferences) {
  qputenv("ZEPH_STARTUP_FILES_DIR", dir.File("").c_str());
  ZuiArguments args;
  args.programFile = QStringLiteral("%ZEPH_STARTUP_FILES_DIR%/startup_example.zeph");
  args.loadRecentProgram = 0;
  const std::string opened = Load(args, true, false);
  EXPECT_NE(opened.find("startup_example.zeph"), std::string::npos) << opened;
  qunsetenv("ZEPH_STARTUP_FILES_DIR");
}


TEST_F(StartupFilesTest, RunStartsTheNamedProgram) {
  ZuiArguments args;
  args.programFile = example;
  args.runProgram = true;
  args.loadRecentProgram = 0;
  Load(args, true, false);
  std::shared_ptr<ZenExecInstMain> instance = ZuiProgramFiles::CurrentProgram()->GetExecInst(0);
  exec_gui_test::WaitUntil([&] { return instance->GetStopMode() == ZenExecInst::StopEnd; }, 20000);
  EXPECT_EQ(instance->GetStopMode(), ZenExecInst::StopEnd);
  exec_gui_test::WaitUntil([] { return !ZuiExecMngr::Instance()->IsRunning(); }, 20000);
}

} // namespace
