#include "infra/ZbException.h"
#include "infra/threads/ZbThread.h"
#include "infra_test_support.h"
#include "utilities/events/ZenEventLogger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include <sys/syscall.h>
#include <unistd.h>

namespace {

using zeph_test::WaitUntil;

TEST(ZbThread, RunningStatesAcrossStartBodyAndJoin) {
  ZbWaitCondition release;
  std::atomic<int> runs{0};
  std::atomic<uint64_t> bodyThread{0};
  ZbThread thread([&] {
    bodyThread = static_cast<uint64_t>(syscall(SYS_gettid));
    ++runs;
    release.Wait();
    return 7u;
  });
  EXPECT_FALSE(thread.IsRunning());
  EXPECT_EQ(thread.GetThreadId(), 0u);
  thread.Join(); // never started: nothing happens

  ASSERT_TRUE(thread.Start());
  EXPECT_TRUE(thread.IsRunning());
  EXPECT_NE(thread.GetThreadId(), 0u);
  release.Signal();
  EXPECT_TRUE(WaitUntil([&] { return !thread.IsRunning(); }));
  EXPECT_EQ(thread.GetThreadId(), bodyThread.load());

  // A second start joins the first run and begins afresh.
  ASSERT_TRUE(thread.Start());
  EXPECT_TRUE(WaitUntil([&] { return runs.load() == 2; }));
  thread.Join();
  thread.Join();
  EXPECT_FALSE(thread.IsRunning());
}

TEST(ZbThread, FailedCreationReportsFalse) {
  ZenEventLogger::Instance(); // its thread must not be the one that fails
  ZbThread thread([] { return 0u; });
  zeph_test::ThreadCreateFailure failure;
  EXPECT_FALSE(thread.Start());
  EXPECT_FALSE(thread.IsRunning());
}

TEST(ZbThread, ExceptionLeavingBodyIsLoggedAndEndsOnlyThatRun) {
  auto consumer = zeph_test::MakeConsumer(true);
  struct Case {
    std::function<unsigned()> body;
    const char *text;
  };
  const Case cases[] = {
      {[]() -> unsigned { throw ZbException(__FILE__, __LINE__, 20010, std::string("body broke")); },
       "body broke"},
      {[]() -> unsigned { throw std::runtime_error("standard failure"); }, "standard failure"},
      {[]() -> unsigned { throw 42; }, "unknown exception"},
  };
  for (const Case &c : cases) {
    ZbThread thread(c.body);
    ASSERT_TRUE(thread.Start());
    EXPECT_TRUE(WaitUntil([&] { return !thread.IsRunning(); })) << c.text;
    EXPECT_TRUE(WaitUntil([&] {
      for (const ZenEventLogEntry &e : consumer->AllEntries())
        if (e.category == ZenEventLogEntry::InternalError &&
            e.description.find(c.text) != std::string::npos)
          return true;
      return false;
    })) << c.text;
  }
  ZenEventLogger::Instance()->RemoveConsumer(consumer);
}

} // namespace
