// The start-up message for directories that cannot be made, and when the
// web engine's sandbox is switched off.
#include "startup/ZuiStartupEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {
TEST(StartupEnvironment, OneMessageListsEveryPathOnItsOwnLine) {
  const QString message = StartupDirectoriesMessage({"/a/settings", "/b/logs"});
  EXPECT_TRUE(message.startsWith("Zephrel could not start.\n"));
  EXPECT_TRUE(message.endsWith("write access.\n\n/a/settings\n/b/logs\n"));
}

TEST(StartupEnvironment, SandboxStaysOnUnlessRootOrAskedFor) {
  qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
  EXPECT_EQ(NeedsWebEngineSandboxOff(), geteuid() == 0);
  qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  EXPECT_TRUE(NeedsWebEngineSandboxOff());
  qunsetenv("QTWEBENGINE_DISABLE_SANDBOX");
}
} // namespace
