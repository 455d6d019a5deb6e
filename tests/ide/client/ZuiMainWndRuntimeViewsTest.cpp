// The main window's commands for the runtime views: the output console and
// the execution window, once their window kinds are registered as the
// program does at start-up, and the program properties.

#include "main_window_fixture.h"

#include "modal_driver.h"

#include "execution/ZuiExecMngr.h"
#include "execwindow/ZuiExecWnd.h"
#include "outputconsole/ZuiEventLogWdg.h"
#include "programproperties/ZuiPropertyWnd.h"

#include <QAction>

namespace {

TEST_F(MainWindowTest, TheConsoleCommandOpensOneDockedConsole) {
  ZuiEventLogWdg::RegisterWindowKind();
  Start();
  auto *open = window->findChild<QAction *>("actionEventLog");
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->isEnabled());
  open->trigger();
  Flush();
  open->trigger();
  Flush();
  QList<ZuiSubWindow *> consoles = SubWindowsOf(Zui::WindowManager::EventLogWdg);
  ASSERT_EQ(consoles.size(), 1);
  EXPECT_EQ(consoles.first()->GetWidget(), ZuiEventLogWdg::Instance());
}

TEST_F(MainWindowTest, TheCallStackCommandOpensTheExecutionWindowOfTheMainInstance) {
  ZuiExecWnd::RegisterWindowKind();
  Start();
  // Without a program shown there is no instance: the command does nothing.
  window->findChild<QAction *>("actionCallStack")->trigger();
  Flush();
  EXPECT_TRUE(SubWindowsOf(Zui::WindowManager::ExecWnd).isEmpty());
  window->ShowCurrentProgram();
  Flush();
  ASSERT_TRUE(ZuiExecMngr::Instance());
  ASSERT_TRUE(ZuiExecMngr::Instance()->GetCurrentRootInst());
  auto *open = window->findChild<QAction *>("actionCallStack");
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->isEnabled());
  open->trigger();
  Flush();
  open->trigger();
  Flush();
  QList<ZuiSubWindow *> windows = SubWindowsOf(Zui::WindowManager::ExecWnd);
  ASSERT_EQ(windows.size(), 1);
  EXPECT_TRUE(qobject_cast<ZuiExecWnd *>(windows.first()->GetWidget()));
}

TEST_F(MainWindowTest, ThePropertiesCommandShowsTheProgramModally) {
  Start();
  auto *open = window->findChild<QAction *>("actionProperties");
  ASSERT_TRUE(open);
  EXPECT_TRUE(open->isEnabled());
  bool shown = false;
  QWidget *parent = nullptr;
  AnswerNextModal([&](QDialog *dialog) -> QAbstractButton * {
    shown = qobject_cast<ZuiPropertyWnd *>(dialog) != nullptr;
    parent = dialog->parentWidget();
    return nullptr;
  });
  open->trigger();
  Flush();
  EXPECT_TRUE(shown);
  EXPECT_EQ(parent, window.data());
  EXPECT_TRUE(window->findChildren<ZuiPropertyWnd *>().isEmpty()); // deleted on close
}

} // namespace
