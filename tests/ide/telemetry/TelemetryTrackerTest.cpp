// The telemetry gate: which events reach the back end, the session log, and
// when the back end is rebuilt. A recording back end stands in for a
// service; the program itself only ever uses the null back end.
#include "telemetry/TelemetryTracker.h"
#include "telemetry/agreed_tracker.h"

#include <QDate>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>

namespace {
struct Record {
  int created = 0;
  int started = 0;
  int destroyed = 0;
  int saves = 0;
  std::vector<std::string> events;
};

class RecordingImpl : public Telemetry::ITrackerImpl {
public:
  explicit RecordingImpl(Record &record) : m_record(record) {}
  ~RecordingImpl() override { ++m_record.destroyed; }
  bool Start() override {
    ++m_record.started;
    return true;
  }
  bool Stop() override { return true; }
  const ReachOutMessage *CurrentReachOutMessage() override { return &ProcessReachOutMessage(); }
  void RequestReachOut() override { ClearReachOutReady(); }
  void TrackEvent(const std::string &name, const std::string &action) override {
    m_record.events.push_back(name + "/" + action);
  }
  void TrackEventNumeric(const std::string &name, const std::string &action, double) override {
    m_record.events.push_back(name + "/" + action + "#");
  }
  void TrackEventText(const std::string &name, const std::string &action,
                      const std::string &text) override {
    m_record.events.push_back(name + "/" + action + ":" + text);
  }

private:
  Record &m_record;
};

class RecordingFactory : public Telemetry::ITrackerFactory {
public:
  explicit RecordingFactory(Record &record) : m_record(record) {}
  Telemetry::ITrackerImpl *Create(const TelemetryConfig &) override {
    ++m_record.created;
    return new RecordingImpl(m_record);
  }

private:
  Record &m_record;
};

class FixedSource : public Telemetry::ITelemetryConfigSource {
public:
  FixedSource(Record &record, TelemetryConfig config) : m_record(record), m_config(config) {}
  TelemetryConfig Load() override { return m_config; }
  void Save(const TelemetryConfig &) override { ++m_record.saves; }

private:
  Record &m_record;
  TelemetryConfig m_config;
};

using telemetry_test::Agreed;

std::unique_ptr<Telemetry::TelemetryTracker> MakeTracker(Record &record, TelemetryConfig config) {
  return std::make_unique<Telemetry::TelemetryTracker>(
      std::make_unique<RecordingFactory>(record), std::make_unique<FixedSource>(record, config));
}

TEST(TelemetryTracker, OnlyAgreedCategoriesAtReducedOrFullAreReported) {
  struct Case {
    const char *what;
    void (*change)(TelemetryConfig &);
    bool reported;
  };
  const Case cases[] = {
      {"agreed", [](TelemetryConfig &) {}, true},
      {"undecided", [](TelemetryConfig &c) { c.OptIn = 0; }, false},
      {"declined", [](TelemetryConfig &c) { c.OptIn = 2; }, false},
      {"category off", [](TelemetryConfig &c) { c.Options = 2; }, false},
      {"minimal", [](TelemetryConfig &c) { c.RequestedData = RequestedDataLevel::Minimal; }, false},
      {"reduced", [](TelemetryConfig &c) { c.RequestedData = RequestedDataLevel::Reduced; }, true},
      {"no level", [](TelemetryConfig &c) { c.RequestedData = RequestedDataLevel::None; }, false},
  };
  for (const Case &c : cases) {
    Record record;
    TelemetryConfig config = Agreed();
    c.change(config);
    auto tracker = MakeTracker(record, config);
    tracker->TrackEvent(1, "Help", "Show");
    EXPECT_EQ(record.events.size(), c.reported ? 1u : 0u) << c.what;
    EXPECT_EQ(tracker->GetSessionData().empty(), !c.reported) << c.what;
  }
}

TEST(TelemetryTracker, AskLaterRunsTheBackEndButDropsEvents) {
  Record record;
  TelemetryConfig config = Agreed();
  config.OptIn = 0;
  config.AskMeLaterStatus = 1;
  auto tracker = MakeTracker(record, config);
  EXPECT_EQ(record.created, 1);
  EXPECT_EQ(record.started, 1);
  tracker->TrackEventText(1, "Window", "Open", "{}");
  EXPECT_TRUE(record.events.empty());
  EXPECT_EQ(tracker->CurrentReachOutMessage(), nullptr);
}

TEST(TelemetryTracker, SessionLogLinesAndItsBound) {
  Record record;
  auto tracker = MakeTracker(record, Agreed());
  tracker->TrackEvent(1, "Help", "Show");
  tracker->TrackEventNumeric(1, "Zoom", "Factor", 1.0);
  std::string log = tracker->GetSessionData();
  ASSERT_EQ(log.size(), std::string("hh:mm:ss|[Help]|Show|\nhh:mm:ss|[Zoom]|Factor|1\n").size());
  EXPECT_EQ(log.substr(8, 14), "|[Help]|Show|\n");
  EXPECT_NE(log.find("|[Zoom]|Factor|1\n"), std::string::npos);

  for (int i = 0; i < 5000; ++i)
    tracker->TrackEventText(1, "E", std::to_string(i), "x");
  log = tracker->GetSessionData();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 5000);
  EXPECT_EQ(log.find("[Help]"), std::string::npos);
  EXPECT_EQ(log.find("[Zoom]"), std::string::npos);
  EXPECT_NE(log.find("|[E]|0|x"), std::string::npos);
}

TEST(TelemetryTracker, ChangedConfigurationsAreSavedAndRebuildTheBackEnd) {
  Record record;
  auto tracker = MakeTracker(record, Agreed());
  QSignalSpy spy(tracker.get(), &Telemetry::TelemetryTracker::ConfigurationChanged);
  tracker->ChangeConfig(Agreed());
  EXPECT_EQ(record.saves, 0);
  EXPECT_EQ(spy.count(), 0);
  EXPECT_EQ(record.created, 1);

  TelemetryConfig later = Agreed();
  later.DialogLastShown = QDate::currentDate().toString(Qt::TextDate).toStdString();
  tracker->ChangeConfig(later);
  EXPECT_EQ(record.saves, 1);
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(record.created, 2);
  EXPECT_EQ(record.destroyed, 1);
  EXPECT_EQ(tracker->GetConfig(), later);
}

TEST(TelemetryTracker, ProgramUsesTheNullBackEnd) {
  Record record;
  Telemetry::TelemetryTracker tracker(std::make_unique<Telemetry::NullTrackerFactory>(),
                                      std::make_unique<FixedSource>(record, Agreed()));
  tracker.TrackEvent(1, "Help", "Show"); // logged for the user, sent nowhere
  EXPECT_EQ(tracker.CurrentReachOutMessage(), nullptr);
  Telemetry::NullTrackerImpl null;
  EXPECT_TRUE(null.Start());
  EXPECT_TRUE(null.Stop());
  EXPECT_EQ(TelemetryTrackerInstance().Tracker(), nullptr);
}

TEST(TelemetryConfigRules, LevelsDatesAndTheConsentDialog) {
  EXPECT_EQ(RequestedDataFromString("FULL"), RequestedDataLevel::Full);
  EXPECT_EQ(RequestedDataFromString("partial"), RequestedDataLevel::None);
  EXPECT_EQ(RequestedDataToString(static_cast<RequestedDataLevel>(7)), "");

  auto daysAgo = [](int days) {
    TelemetryConfig config;
    config.DialogLastShown =
        QDate::currentDate().addDays(-days).toString(Qt::TextDate).toStdString();
    return config;
  };
  EXPECT_TRUE(TelemetryConfig().AskLaterElapsed());
  EXPECT_FALSE(daysAgo(8).AskLaterElapsed());
  EXPECT_TRUE(daysAgo(9).AskLaterElapsed());
  EXPECT_FALSE(daysAgo(-3).AskLaterElapsed());
  TelemetryConfig garbage;
  garbage.DialogLastShown = "not a date";
  EXPECT_FALSE(garbage.AskLaterElapsed());

  TelemetryConfig config;
  config.TelemetryOn = false;
  EXPECT_FALSE(ShouldShowTelemetryDialog(config));
  config = Agreed();
  EXPECT_FALSE(ShouldShowTelemetryDialog(config));
  config.OptIn = 0;
  EXPECT_TRUE(ShouldShowTelemetryDialog(config));
}

TEST(ReachOut, MessagesAndTheReadyFlag) {
  EXPECT_EQ(ReachOutReady(), 1);
  EXPECT_EQ(ProcessReachOutMessage().Text[0], 0);
  ReachOutHandler(nullptr, "  640px", "-480", 3, "https://example.invalid/news");
  EXPECT_EQ(ReachOutReady(), 0);
  EXPECT_EQ(ProcessReachOutMessage().Width, 640);
  EXPECT_EQ(ProcessReachOutMessage().Height, -480);
  EXPECT_STREQ(ProcessReachOutMessage().Text, "https://example.invalid/news");
  const std::string tooLong(1025, 'u');
  ReachOutHandler(nullptr, "1", "2", 4, tooLong.c_str());
  EXPECT_STREQ(ProcessReachOutMessage().Text, "https://example.invalid/news");
  EXPECT_EQ(ProcessReachOutMessage().ThirdValue, 4);
  const std::string exact(1024, 'e');
  ReachOutHandler(nullptr, "1", "2", 5, exact.c_str());
  EXPECT_EQ(std::memcmp(ProcessReachOutMessage().Text, exact.data(), 1024), 0);
}
} // namespace
