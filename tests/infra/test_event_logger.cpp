#include "infra_test_support.h"
#include "utilities/events/ZenEventLogger.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using zeph_test::CollectingConsumer;
using zeph_test::WaitUntil;

ZenEventLogEntry Entry(const std::string &title, bool unique = false) {
  return ZenEventLogEntry(ZenEventLogEntry::FileInfo, title, "description of " + title, false,
                          unique);
}

std::vector<int64_t> Numbers(const std::vector<ZenEventLogEntry> &entries) {
  std::vector<int64_t> numbers;
  for (const ZenEventLogEntry &e : entries)
    numbers.push_back(e.number);
  return numbers;
}

std::vector<std::string> Titles(const std::vector<ZenEventLogEntry> &entries) {
  std::vector<std::string> titles;
  for (const ZenEventLogEntry &e : entries)
    titles.push_back(e.title);
  return titles;
}

// Every test starts with a fresh logger whose numbering starts at 0.
class ZenEventLoggerTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZenEventLogger::Shutdown();
    logger = ZenEventLogger::Instance();
  }
  void TearDown() override { ZenEventLogger::Shutdown(); }

  bool HistoryReaches(std::size_t size) {
    return WaitUntil([&] { return logger->GetHistory().size() == size; });
  }

  ZenEventLogger *logger = nullptr;
};

TEST_F(ZenEventLoggerTest, EntryDefaults) {
  ZenEventLogEntry entry;
  EXPECT_EQ(entry.number, 0);
  EXPECT_EQ(entry.category, ZenEventLogEntry::None);
  EXPECT_GT(entry.time, 1600000000);
  EXPECT_FALSE(entry.consoleOnly);
  EXPECT_FALSE(entry.unique);
}

TEST_F(ZenEventLoggerTest, LateConsumerGetsNumberedHistoryFirst) {
  for (const char *title : {"a", "b", "c"})
    logger->Post(Entry(title));
  ASSERT_TRUE(HistoryReaches(3));
  auto consumer = zeph_test::MakeConsumer(false);
  ASSERT_TRUE(WaitUntil([&] { return consumer->CountBatches() == 1; }));
  std::vector<ZenEventLogEntry> first = consumer->Batches()[0];
  EXPECT_EQ(Numbers(first), (std::vector<int64_t>{0, 1, 2}));
  EXPECT_EQ(Titles(first), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(first[1].description, "description of b");
}

TEST_F(ZenEventLoggerTest, HistoryKeepsNewestThousand) {
  for (int i = 0; i < 1001; ++i)
    logger->Post(Entry("e" + std::to_string(i)));
  ASSERT_TRUE(WaitUntil([&] {
    ZenEventLogEntryList history = logger->GetHistory();
    return !history.empty() && history.back().number == 1000;
  }));
  auto consumer = zeph_test::MakeConsumer(false);
  ASSERT_TRUE(WaitUntil([&] { return consumer->CountBatches() == 1; }));
  std::vector<ZenEventLogEntry> first = consumer->Batches()[0];
  ASSERT_EQ(first.size(), 1000u);
  EXPECT_EQ(first.front().number, 1);
  EXPECT_EQ(first.back().number, 1000);
}

TEST_F(ZenEventLoggerTest, OneBatchPerRequestCollectsWhileWaiting) {
  auto consumer = zeph_test::MakeConsumer(false);
  logger->Post(Entry("first"));
  ASSERT_TRUE(WaitUntil([&] { return consumer->CountBatches() == 1; }));
  logger->Post(Entry("second"));
  logger->Post(Entry("third"));
  ASSERT_TRUE(HistoryReaches(3));
  EXPECT_EQ(consumer->CountBatches(), 1u) << "no batch before it asks";
  consumer->RequestMore();
  ASSERT_TRUE(WaitUntil([&] { return consumer->CountBatches() == 2; }));
  EXPECT_EQ(Titles(consumer->Batches()[0]), std::vector<std::string>{"first"});
  EXPECT_EQ(Titles(consumer->Batches()[1]), (std::vector<std::string>{"second", "third"}));
  // A request with nothing pending delivers nothing, but the next entry comes at once.
  consumer->RequestMore();
  logger->Post(Entry("fourth"));
  ASSERT_TRUE(WaitUntil([&] { return consumer->CountBatches() == 3; }));
  EXPECT_EQ(Titles(consumer->Batches()[2]), std::vector<std::string>{"fourth"});
}

TEST_F(ZenEventLoggerTest, UniqueEntriesQueuedOncePerConsumer) {
  auto consumer = zeph_test::MakeConsumer(false);
  logger->Post(Entry("opening"));
  ASSERT_TRUE(WaitUntil([&] { return consumer->CountBatches() == 1; }));
  logger->Post(Entry("dup", true));
  logger->Post(Entry("dup", true));
  logger->Post(Entry("plain"));
  logger->Post(Entry("plain"));
  ASSERT_TRUE(HistoryReaches(5));
  consumer->RequestMore();
  ASSERT_TRUE(WaitUntil([&] { return consumer->CountBatches() == 2; }));
  EXPECT_EQ(Titles(consumer->Batches()[1]), (std::vector<std::string>{"dup", "plain", "plain"}));
  ZenEventLogEntryList history = logger->GetHistory();
  EXPECT_EQ(Titles({history.begin(), history.end()}),
            (std::vector<std::string>{"opening", "dup", "dup", "plain", "plain"}));
}

TEST_F(ZenEventLoggerTest, RemovedAndVanishedConsumersGetNothing) {
  auto removed = zeph_test::MakeConsumer(true);
  auto kept = zeph_test::MakeConsumer(true);
  auto vanished = zeph_test::MakeConsumer(true);
  std::weak_ptr<CollectingConsumer> watch = vanished;
  vanished.reset();
  // The logger thread may still hold it for the batch of its registration.
  ASSERT_TRUE(WaitUntil([&] { return watch.expired(); }));
  logger->RemoveConsumer(removed);
  logger->RemoveConsumer(std::make_shared<CollectingConsumer>()); // never added
  logger->Post(Entry("x"));
  ASSERT_TRUE(WaitUntil([&] { return kept->AllEntries().size() == 1; }));
  EXPECT_TRUE(removed->AllEntries().empty());
}

TEST_F(ZenEventLoggerTest, ReRegisteringReplaysHistory) {
  logger->Post(Entry("a"));
  ASSERT_TRUE(HistoryReaches(1));
  auto consumer = zeph_test::MakeConsumer(false);
  ASSERT_TRUE(WaitUntil([&] { return consumer->CountBatches() == 1; }));
  logger->AddConsumer(consumer);
  ASSERT_TRUE(WaitUntil([&] { return consumer->CountBatches() == 2; }));
  EXPECT_EQ(Titles(consumer->Batches()[1]), std::vector<std::string>{"a"});
}

struct ThrowingConsumer : ZenEventConsumer {
  void HandleEvents(ZenEventLogEntryList &, std::weak_ptr<ZenEventStreamControl>) override {
    ++calls;
    throw std::runtime_error("consumer broke");
  }
  std::atomic<int> calls{0};
};

TEST_F(ZenEventLoggerTest, ThrowingConsumerDoesNotStopTheJournal) {
  auto broken = std::make_shared<ThrowingConsumer>();
  logger->AddConsumer(broken);
  auto healthy = zeph_test::MakeConsumer(true);
  logger->Post(Entry("one"));
  logger->Post(Entry("two"));
  ASSERT_TRUE(WaitUntil([&] { return healthy->AllEntries().size() == 3; }));
  int failures = 0;
  for (const ZenEventLogEntry &e : healthy->AllEntries())
    if (e.title == "Internal Error") {
      ++failures;
      EXPECT_EQ(e.category, ZenEventLogEntry::InternalError);
      EXPECT_EQ(e.description, "Event consumer failed: consumer broke");
    }
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(broken->calls.load(), 1) << "waits for its own request like any consumer";
}

TEST_F(ZenEventLoggerTest, ShutdownTwiceAndRestartNumbersFromZero) {
  logger->Post(Entry("before"));
  ZenEventLogger::Shutdown();
  ZenEventLogger::Shutdown();
  logger = ZenEventLogger::Instance();
  logger->Post(Entry("after"));
  ASSERT_TRUE(HistoryReaches(1));
  EXPECT_EQ(logger->GetHistory().front().number, 0);
  EXPECT_EQ(logger->GetHistory().front().title, "after");
}

} // namespace
