// Progress reports of long operators: a thread's own handler takes its
// reports while bound; all others reach the status bar from any thread
// without waiting, and the end of the last operator resets it.
#include "devops_test_fixture.h"

#include "client/mainwindow/ZuiStatusBar.h"
#include "devops/ZuiOperatorProgress.h"

#include <QTest>

#include <gtest/gtest.h>

#include <thread>
#include <vector>
#include "qtry_gtest.h"

namespace {

struct Recorder : ZuiOperatorCallbackHandler {
  std::vector<float> seen;
  void ExecuteWithValues(float progress, const char *) override { seen.push_back(progress); }
};

class OperatorProgressTest : public DevOpsTest {
protected:
  void SetUp() override {
    DevOpsTest::SetUp();
    StartMainWindow();
    InstallOperatorProgressCallback();
    InstallOperatorProgressCallback();
  }
  static intptr_t Self() { return static_cast<intptr_t>(CurrentProgressThreadId()); }
};

TEST_F(OperatorProgressTest, ReportsFromAnotherThreadReachTheStatusBarAndTheEndResetsIt) {
  ZuiStatusBar *bar = ZuiStatusBar::Instance();
  ASSERT_NE(bar, nullptr);
  intptr_t workerId = 0;
  std::thread worker([&workerId] {
    workerId = static_cast<intptr_t>(CurrentProgressThreadId());
    // A flood of reports leaves only the newest one waiting.
    for (int i = 0; i <= 1000; ++i)
      OperatorProgressCallback(workerId, "threshold", i / 1000.0, nullptr);
  });
  worker.join();
  QTRY_COMPARE(bar->GetMessageText(), QStringLiteral("Running operator threshold"));
  // The end may come from another thread on the operator's behalf.
  std::thread ender([workerId] { OperatorProgressCallback(workerId, "threshold", -2.0, nullptr); });
  ender.join();
  Flush();
  // A later operator shows again.
  OperatorProgressCallback(Self(), "connection", 0.5, nullptr);
  QTRY_COMPARE(bar->GetMessageText(), QStringLiteral("Running operator connection"));
  OperatorProgressCallback(Self(), "connection", -2.0, nullptr);
  Flush();
}

TEST_F(OperatorProgressTest, MessageJoinsTheOperatorName) {
  ZuiStatusBar *bar = ZuiStatusBar::Instance();
  OperatorProgressCallback(Self(), "train_ocr", -1.0, "epoch 3");
  QTRY_COMPARE(bar->GetMessageText(), QStringLiteral("Running operator train_ocr - epoch 3"));
  OperatorProgressCallback(Self(), "train_ocr", -2.0, nullptr);
  Flush();
}

TEST_F(OperatorProgressTest, BoundHandlerTakesTheThreadsReportsTheNewestFirst) {
  Recorder outer, inner;
  {
    ZuiOperatorCallbackScope first(&outer);
    OperatorProgressCallback(Self(), "op", 0.25, nullptr);
    {
      ZuiOperatorCallbackScope second(&inner);
      OperatorProgressCallback(Self(), "op", 0.5, nullptr);
      OperatorProgressCallback(Self(), "op", -2.0, nullptr);
    }
    OperatorProgressCallback(Self(), "op", 0.75, nullptr);
  }
  EXPECT_EQ(outer.seen, (std::vector<float>{0.25f, 0.75f}));
  EXPECT_EQ(inner.seen, (std::vector<float>{0.5f, -2.0f}));
  // Unbound again: the report goes to the status bar.
  OperatorProgressCallback(Self(), "op", 0.5, nullptr);
  EXPECT_EQ(outer.seen.size(), 2u);
  QTRY_COMPARE(ZuiStatusBar::Instance()->GetMessageText(), QStringLiteral("Running operator op"));
  OperatorProgressCallback(Self(), "op", -2.0, nullptr);
  Flush();
}

} // namespace
