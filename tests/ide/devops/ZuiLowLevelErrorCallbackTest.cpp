// Low-level errors of the library: always logged; asked about on the GUI
// thread only when the user wants to see them, without ever blocking the
// GUI thread; a Stop answer requests the stop.
#include "devops/ZuiLowLevelErrorCallback.h"

#include "gui/ZuiLowErrorGuard.h"
#include "utilities/events/ZenEventLogger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include "qtry_gtest.h"

namespace {

class LowLevelErrorTest : public ::testing::Test {
protected:
  void SetUp() override {
    InstallLowLevelErrorCallback();
    SetLowLevelErrorAnswerer([this](const QString &message) {
      asked.push_back(message);
      askedOnGui = QThread::currentThread() == QCoreApplication::instance()->thread();
      return answer;
    });
    SetLowLevelErrorStopRequest([this] { ++stops; });
  }
  void TearDown() override {
    SetShowLowErrors(false);
    SetLowLevelErrorAnswerer(nullptr);
    SetLowLevelErrorStopRequest(nullptr);
    RemoveLowLevelErrorCallback();
  }
  static size_t LoggedWith(const std::string &text) {
    size_t n = 0;
    for (const ZenEventLogEntry &entry : ZenEventLogger::Instance()->GetHistory())
      n += entry.category == -35 && entry.description == text ? 1 : 0;
    return n;
  }

  QStringList asked;
  bool askedOnGui = false;
  bool answer = true;
  int stops = 0;
};

TEST_F(LowLevelErrorTest, HiddenErrorsAreOnlyLogged) {
  SetShowLowErrors(false);
  LowLevelCallback("hidden failure 1");
  QTRY_COMPARE(LoggedWith("hidden failure 1"), size_t(1));
  QCoreApplication::processEvents();
  EXPECT_TRUE(asked.isEmpty());
}

TEST_F(LowLevelErrorTest, ProgramThreadWaitsForTheAnswerAndStopRequestsTheStop) {
  SetShowLowErrors(true);
  answer = false;
  std::atomic<bool> returned{false};
  std::thread program([&] {
    LowLevelCallback("cannot create thread: test");
    returned = true;
  });
  QTRY_VERIFY(returned.load());
  program.join();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], QStringLiteral("cannot create thread: test"));
  EXPECT_TRUE(askedOnGui);
  EXPECT_EQ(stops, 1);
  QTRY_COMPARE(LoggedWith("cannot create thread: test"), size_t(1));
}

TEST_F(LowLevelErrorTest, OnTheGuiThreadTheQuestionIsPostedNotAwaited) {
  SetShowLowErrors(true);
  QElapsedTimer timer;
  timer.start();
  LowLevelCallback("gui one");
  LowLevelCallback("gui two");
  EXPECT_LT(timer.elapsed(), 500);
  EXPECT_TRUE(asked.isEmpty());
  QCoreApplication::processEvents();
  // Only the newest pending question is shown.
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked[0], QStringLiteral("gui two"));
  EXPECT_EQ(stops, 0);
}

TEST_F(LowLevelErrorTest, ALowErrorGuardSilencesTheQuestion) {
  SetShowLowErrors(true);
  {
    ZuiLowErrorGuard guard;
    LowLevelCallback("guarded");
    QCoreApplication::processEvents();
  }
  EXPECT_TRUE(asked.isEmpty());
  QTRY_COMPARE(LoggedWith("guarded"), size_t(1));
}

} // namespace
