// The export command: offered once start-up has said how the export dialog
// opens, and opening it when triggered.
#include "main_window_fixture.h"

#include "client/mainwindow/ZuiNotAvailableYet.h"

#include <QAction>

namespace {

class ExportCommandTest : public MainWindowTest {
protected:
  void TearDown() override {
    ZuiProgActionHandler::ExportDialogOpener = nullptr;
    MainWindowTest::TearDown();
  }
};

TEST_F(ExportCommandTest, WithoutAnOpenerTheCommandIsNotAvailableYet) {
  Start();
  QAction *action = window->GetForm()->actionExport;
  EXPECT_FALSE(action->isEnabled());
  EXPECT_TRUE(IsMarkedNotAvailableYet(action));
}

TEST_F(ExportCommandTest, TheCommandOpensTheExportDialog) {
  int opened = 0;
  ZuiProgActionHandler::ExportDialogOpener = [&opened] { ++opened; };
  Start();
  QAction *action = window->GetForm()->actionExport;
  EXPECT_TRUE(action->isEnabled());
  EXPECT_FALSE(IsMarkedNotAvailableYet(action));
  action->trigger();
  EXPECT_EQ(opened, 1);
}

} // namespace
