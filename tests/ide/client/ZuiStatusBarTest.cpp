// The status bar's fields, transient messages and progress from other
// threads.
#include "main_window_fixture.h"

#include "client/mainwindow/ZuiStatusBar.h"
#include "widgets/ZuiLabel.h"
#include "widgets/ZuiStatusIcons.h"

#include <QTest>

#include <thread>
#include "qtry_gtest.h"

TEST_F(MainWindowTest, TheStatusBarShowsItsFieldsInOrder) {
  Start();
  ZuiStatusBar *bar = ZuiStatusBar::Instance();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(window->statusBar(), bar);
  EXPECT_EQ(bar->objectName(), QStringLiteral("ZuiStatusBar"));
  EXPECT_EQ(bar->GetObjectInfoLabel()->GetFullText(), QStringLiteral("-"));
  EXPECT_EQ(bar->GetGrayValueLabel()->GetFullText(), QStringLiteral("-"));
  EXPECT_EQ(bar->GetPositionLabel()->GetFullText(), QStringLiteral("-, -"));
  EXPECT_EQ(bar->GetRunState(), 0);
  EXPECT_GE(bar->height(), 28);
  // Left to right: icon, message, object info, profiler time, gray value,
  // position.
  const int icon = bar->GetRunStateIcon()->mapTo(bar, QPoint()).x();
  const int message = bar->GetMessageLabel()->mapTo(bar, QPoint()).x();
  const int info = bar->GetObjectInfoLabel()->mapTo(bar, QPoint()).x();
  const int time = bar->GetProfilerTimeLabel()->mapTo(bar, QPoint()).x();
  const int gray = bar->GetGrayValueLabel()->mapTo(bar, QPoint()).x();
  const int position = bar->GetPositionLabel()->mapTo(bar, QPoint()).x();
  EXPECT_LT(icon, message);
  EXPECT_LT(message, info);
  EXPECT_LT(info, time);
  EXPECT_LT(time, gray);
  EXPECT_LT(gray, position);
}

TEST_F(MainWindowTest, TransientMessagesHideTheirItemsAndRestoringBringsBackTheSavedText) {
  Start();
  ZuiStatusBar *bar = ZuiStatusBar::Instance();
  bar->SetMessage(QStringLiteral("saved"));
  bar->ShowExclusiveMessage(QStringLiteral("Draw a rectangle"), 13);
  EXPECT_EQ(bar->GetMessageText(), QStringLiteral("Draw a rectangle"));
  EXPECT_FALSE(bar->GetRunStateIcon()->isVisible());
  EXPECT_FALSE(bar->GetObjectInfoLabel()->isVisible());
  EXPECT_FALSE(bar->GetGrayValueLabel()->isVisible());
  EXPECT_TRUE(bar->GetPositionLabel()->isVisible());
  EXPECT_TRUE(bar->GetProfilerTimeLabel()->isVisible());
  bar->SetProcessingTimeVisible(false);
  bar->RestoreItems();
  EXPECT_EQ(bar->GetMessageText(), QStringLiteral("saved"));
  EXPECT_TRUE(bar->GetRunStateIcon()->isVisible());
  EXPECT_TRUE(bar->GetObjectInfoLabel()->isVisible());
  EXPECT_TRUE(bar->GetGrayValueLabel()->isVisible());
  EXPECT_TRUE(bar->GetProfilerTimeLabel()->isVisible());
}

TEST_F(MainWindowTest, ProgressFromAnotherThreadArrivesOnTheGuiThread) {
  Start();
  ZuiStatusBar *bar = ZuiStatusBar::Instance();
  std::thread worker([bar] { bar->UpdateProgressSlot(0.5, QStringLiteral("Loading"), 0.0, 1.0); });
  worker.join();
  QTRY_COMPARE(bar->GetMessageText(), QStringLiteral("Loading"));
  bar->SetMessage(QStringLiteral("idle"));
  std::thread reset([bar] { bar->ResetProgressSlot(); });
  reset.join();
  QTRY_COMPARE(bar->GetMessageText(), QStringLiteral("idle"));
}

TEST_F(MainWindowTest, TheHistoryKeepsTheNewestSummariesAndTheEventLogShowsTheNewestShowableEntry) {
  Start();
  ZuiStatusBar *bar = ZuiStatusBar::Instance();
  for (int i = 0; i < 12; ++i)
    bar->AddToHistory(QString::number(i));
  EXPECT_EQ(bar->GetHistory().size(), 10);
  EXPECT_EQ(bar->GetHistory().first(), QStringLiteral("2"));
  EXPECT_EQ(bar->GetMessageLabel()->toolTip().count(QLatin1Char('\n')), 9);

  std::list<ZenEventLogEntry> entries;
  entries.emplace_back(0, "t", "older", false, false);
  entries.emplace_back(0, "t", "newer", false, false);
  entries.emplace_back(0, "t", "console only", true, false);
  bar->DisplayEvents(entries);
  EXPECT_EQ(bar->GetMessageText(), QStringLiteral("newer"));
}

TEST_F(MainWindowTest, RunStateTextsFollowTheThreads) {
  Start();
  ZuiStatusBar *bar = ZuiStatusBar::Instance();
  bar->ShowRunning(QStringLiteral("Run continuously"));
  EXPECT_EQ(bar->GetRunState(), 2);
  EXPECT_EQ(bar->GetMessageText(), QStringLiteral("Running... Run continuously"));
  EXPECT_EQ(bar->GetStartsCount(), 1);
  bar->ShowThreadStopped(true, QStringLiteral("T1"));
  EXPECT_EQ(bar->GetRunState(), 1);
  EXPECT_EQ(bar->GetMessageText(),
            QStringLiteral("Running... Run continuously - Thread T1 has stopped: wait for other threads to follow"));
  bar->ShowThreadStopped(false, QStringLiteral("T2"));
  EXPECT_EQ(bar->GetMessageText(), QStringLiteral("Running... Run continuously - Thread T2 has finished"));
}
