// Fatal batch errors: reported on standard error in batch runs, exit code 2.
#include "infra/ZbException.h"
#include "widgets/ZuiFatalReport.h"

#include <gtest/gtest.h>

namespace {
TEST(FatalReport, BatchRunsReportOnStandardErrorAndExitWithTwo) {
  SetGuiApplicationRunning(true);
  EXPECT_FALSE(FatalReportsGoToConsole());
  SetNoMessageBoxes(true);
  EXPECT_TRUE(FatalReportsGoToConsole());
  ZbException error(__FILE__, __LINE__, 20019, std::string("cannot read prog.zeph"));
  EXPECT_EQ(FatalReportText(error, "export stopped"), "cannot read prog.zeph\nexport stopped\n");
  EXPECT_EXIT(ReportFatalExceptionAndExit(error, "export stopped"), ::testing::ExitedWithCode(2),
              "cannot read prog.zeph\nexport stopped");
}
} // namespace
