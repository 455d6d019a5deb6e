// Calls from worker threads run on the GUI thread and hand their exceptions
// back; nothing hangs once the GUI event loop has ended.
#include "gui/ZuiGlobal.h"
#include "gui/ZuiSyncToGuiHelper.h"
#include "infra/ZenException.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {
class RecordingHelper : public ZuiSyncToGuiHelper {
public:
  std::function<void()> action = [] {};
  std::atomic<int> runs{0};
  std::atomic<bool> ranOnGuiThread{false};

protected:
  void DoAction() override {
    ++runs;
    ranOnGuiThread = IsGuiThread();
    action();
  }
};

// Runs `work` on a worker thread while the GUI thread serves events.
void RunOnWorker(const std::function<void()> &work) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  QElapsedTimer timer;
  timer.start();
  while (!done && timer.elapsed() < 10000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  worker.join();
}

TEST(SyncToGui, CallsBeforeTheConnectorExistAreDropped) {
  RecordingHelper helper;
  RunOnWorker([&] { helper.Execute(); });
  EXPECT_EQ(helper.runs, 0);
}

TEST(SyncToGui, OnTheGuiThreadTheActionRunsDirectly) {
  CreateSyncToGuiConnector();
  RecordingHelper helper;
  helper.Execute();
  EXPECT_EQ(helper.runs, 1);
  EXPECT_TRUE(helper.ranOnGuiThread);
}

TEST(SyncToGui, WorkerCallRunsOnGuiThreadAndGetsItsExceptionBack) {
  CreateSyncToGuiConnector();
  RecordingHelper helper;
  helper.action = [] {
    throw ZenException(__FILE__, __LINE__, "main", 3, 21001, 0, "thrown on the GUI thread");
  };
  int code = 0;
  std::string message;
  bool engineType = false;
  RunOnWorker([&] {
    try {
      helper.Execute();
    } catch (const ZenException &error) {
      engineType = true;
      code = error.GetCode();
      message = error.GetMessage();
    } catch (const ZbException &error) {
      code = error.GetCode();
    }
  });
  EXPECT_EQ(helper.runs, 1);
  EXPECT_TRUE(helper.ranOnGuiThread);
  EXPECT_TRUE(engineType);
  EXPECT_EQ(code, 21001);
  EXPECT_EQ(message, "thrown on the GUI thread");

  // The next call starts without the old exception.
  helper.action = [] {};
  bool threw = true;
  RunOnWorker([&] {
    try {
      helper.Execute();
      threw = false;
    } catch (...) {
    }
  });
  EXPECT_FALSE(threw);
  EXPECT_EQ(helper.runs, 2);
}

TEST(SyncToGui, ForeignExceptionsReachTheCallerAsInternalErrors) {
  CreateSyncToGuiConnector();
  RecordingHelper helper;
  helper.action = [] { throw std::runtime_error("not an engine error"); };
  int code = 0;
  std::string message;
  RunOnWorker([&] {
    try {
      helper.Execute();
    } catch (const ZbException &error) {
      code = error.GetCode();
      message = error.GetMessage();
    }
  });
  EXPECT_EQ(code, 20011);
  EXPECT_EQ(message, "not an engine error");
}

TEST(SyncToGui, NoHangOnceTheEventLoopHasEnded) {
  CreateSyncToGuiConnector();
  SetGuiEventLoopFinished();
  RecordingHelper helper;
  std::atomic<bool> threw{false};
  auto start = std::chrono::steady_clock::now();
  // The GUI thread serves no events at all here.
  std::thread worker([&] {
    try {
      helper.Execute();
    } catch (const ZbException &error) {
      threw = error.GetCode() == 20011;
    }
  });
  worker.join();
  EXPECT_TRUE(threw);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(helper.runs, 0);
}

TEST(SyncToGui, ContextHelperHandsItsContextToTheAction) {
  CreateSyncToGuiConnector();
  struct ContextHelper : ZuiSyncToGuiWithContextHelper {
    void *seen = nullptr;
    void DoAction() override { seen = GetContext(); }
  } helper;
  int context = 7;
  RunOnWorker([&] { helper.Execute(&context); });
  EXPECT_EQ(helper.seen, &context);
}
} // namespace

namespace {
TEST(SyncToGui, CallsLeftQueuedByAGivenUpWaitAreDroppedLater) {
  CreateSyncToGuiConnector();
  SetGuiEventLoopFinished();
  int runs = 0;
  {
    RecordingHelper helper;
    helper.action = [&] { ++runs; };
    std::thread worker([&] {
      try {
        helper.Execute();
      } catch (const ZbException &) {
      }
    });
    worker.join();
  } // the helper is gone; its queued call is still posted
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 0);
}
} // namespace
