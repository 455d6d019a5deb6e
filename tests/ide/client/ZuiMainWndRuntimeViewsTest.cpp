// The main window's command for the output console, once the console's
// window kind is registered as the program does at start-up.

#include "main_window_fixture.h"

#include "outputconsole/ZuiEventLogWdg.h"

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

} // namespace
