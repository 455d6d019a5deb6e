// What start-up opens once the main window exists: the program the command
// line names (environment references expanded), or the most recent program,
// or nothing when the start dialog is to be shown.

#include "ide/execution/exec_gui_support.h"
#include "main_window_fixture.h"
#include "temp_dir_support.h"

#include "LoadAndExportClient.h"
#include "ZuiArguments.h"
#include "programwindow/ZuiProgWnd.h"

#include <QApplication>
#include "client/actionhandler/ZuiProgramFiles.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenEngine.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstMain.h"
#include "execution/ZuiExecMngr.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QFile>

namespace {

/// Empties the current program the way New Program does.
void ClearProgram() {
  ZenProgram *program = ZuiProgramFiles::CurrentProgram();
  ZuiProgramFiles::ReplaceContent(program, [program] { program->Clear(); });
}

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
    ClearProgram();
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
    ClearProgram();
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

TEST_F(StartupFilesTest, AProcedureFileIsOpenedAndShownThenTheRecentProgramRuleHolds) {
  const std::string path = dir.File("startup_helper.zphp");
  {
    std::unique_ptr<ZenProcedure> written(new ZenProcedure(path, "", true));
    ASSERT_NE(written->AddLineFromText("X := 1", 0), nullptr);
    ZenExternProcSaver(written.get(), true, false).Write();
  }
  struct Case {
    int option;
    bool programOpened;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.option);
    ClearProgram();
    ZuiArguments args;
    args.programFile = QString::fromStdString(path);
    args.loadRecentProgram = c.option;
    const std::string opened = Load(args, false, false);
    if (!c.programOpened) {
      // The program window shows the procedure of the file.
      ZuiProgWnd *view = nullptr;
      for (QWidget *widget : QApplication::allWidgets())
        if (auto *found = qobject_cast<ZuiProgWnd *>(widget))
          view = found;
      ASSERT_NE(view, nullptr);
      ZenProcedure *shown = view->GetEditorProcedure();
      ASSERT_NE(shown, nullptr);
      EXPECT_TRUE(shown->IsExternal());
      EXPECT_EQ(shown->GetFilePath(), path);
    }
    EXPECT_EQ(!opened.empty(), c.programOpened) << opened;
  }
  ZenEngine::GetExternProcMngr()->CloseAllProcedures();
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
