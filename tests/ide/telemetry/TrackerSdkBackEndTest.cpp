// The SDK-backed tracker over a scripted SDK: which steps run, which results
// count as success, the failure texts, and that a half-built SDK instance is
// not left behind. The program's own SDK layer must accept the whole life
// cycle without sending anything.
#include "telemetry/SdkTelemetryTracker.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
class FakeAnalyticsSdk : public Telemetry::IAnalyticsSdk {
public:
  std::map<std::string, int32_t> results; ///< step name -> result, 0 when absent
  std::vector<std::string> calls;
  int live = 0;

  int32_t Answer(const std::string &step) {
    calls.push_back(step);
    auto found = results.find(step);
    return found == results.end() ? 0 : found->second;
  }

  Handle CreateInstance(bool) override {
    calls.push_back("CreateInstance");
    ++live;
    return this;
  }
  int32_t CreateConfig(Handle, const char *, const char *, const char *, const char *, int32_t,
                       const char *, bool, bool) override {
    return Answer("CreateConfig");
  }
  int32_t SetReachOutHandler(Handle, Telemetry::SdkReachOutHandler, Telemetry::SdkReachOutDone,
                             Telemetry::SdkReachOutReady, void *) override {
    return Answer("SetReachOutHandler");
  }
  int32_t OptOut(Handle) override { return Answer("OptOut"); }
  int32_t SetProductData(Handle, const char *, const char *, const char *, const char *) override {
    return Answer("SetProductData");
  }
  int32_t StartSdk(Handle) override { return Answer("StartSdk"); }
  int32_t StopSdk(Handle, int32_t wait) override {
    return Answer("StopSdk(" + std::to_string(wait) + ")");
  }
  int32_t DestroyInstance(Handle) override {
    --live;
    return Answer("DestroyInstance");
  }
  int32_t TrackEvent(Handle, const char *name, const char *action, const char *session) override {
    return Answer(std::string("TrackEvent ") + name + "/" + action + "/" + session);
  }
  int32_t TrackEventNumeric(Handle, const char *name, const char *, double value,
                            const char *) override {
    return Answer(std::string("TrackEventNumeric ") + name + "=" + std::to_string(int(value)));
  }
  int32_t TrackEventText(Handle, const char *name, const char *, const char *text,
                         const char *) override {
    return Answer(std::string("TrackEventText ") + name + "=" + text);
  }
  int32_t SetReachOutOnAutoSync(Handle, bool enabled) override {
    return Answer(std::string("SetReachOutOnAutoSync ") + (enabled ? "on" : "off"));
  }
};

std::string ConstructionFailure(FakeAnalyticsSdk &sdk, bool optOut) {
  try {
    SdkTelemetryTracker tracker(SdkProductConfig{}, "edition", optOut, sdk);
  } catch (const std::invalid_argument &error) {
    return error.what();
  }
  return "";
}
} // namespace

TEST(SdkTelemetryTracker, ConfiguresWithoutStartingAndReleasesOnDestruction) {
  FakeAnalyticsSdk sdk;
  {
    SdkTelemetryTracker tracker(SdkProductConfig{}, "edition", false, sdk);
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"CreateInstance", "CreateConfig",
                                                   "SetReachOutHandler", "SetProductData"}));
    sdk.calls.clear();
    EXPECT_TRUE(tracker.Start());
    tracker.TrackEvent("Window", "Open");
    tracker.TrackEventNumeric("Run", "Seconds", 12);
    tracker.TrackEventText("Export", "Language", "C++");
    EXPECT_EQ(tracker.CurrentReachOutMessage(), &ProcessReachOutMessage());
    sdk.calls.clear();
  }
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{"StopSdk(-1)", "DestroyInstance"}));
  EXPECT_EQ(sdk.live, 0);
}

TEST(SdkTelemetryTracker, EventsPassStraightThroughWithAnEmptySession) {
  FakeAnalyticsSdk sdk;
  SdkTelemetryTracker tracker(SdkProductConfig{}, "edition", true, sdk);
  sdk.calls.clear();
  tracker.TrackEvent("Window", "Open");
  tracker.TrackEventNumeric("Run", "Seconds", 12);
  tracker.TrackEventText("Export", "Language", "C++");
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{"TrackEvent Window/Open/",
                                                 "TrackEventNumeric Run=12",
                                                 "TrackEventText Export=C++"}));
}

TEST(SdkTelemetryTracker, WhichResultsEndTheConstruction) {
  struct Case {
    const char *step;
    int32_t result;
    bool optOut;
    const char *failure; ///< empty: the construction goes on
  };
  const Case cases[] = {
      {"OptOut", -332, true, ""},
      {"SetProductData", -332, false, ""},
      {"OptOut", -5, false, ""}, // never asked without opt-out
      {"CreateConfig", -332, false, "CreateConfig() has failed. -332\n"},
      {"SetReachOutHandler", -332, false, "SetReachOutHandler() has failed. -332\n"},
      {"OptOut", -140, true, "OptOut() has failed. SDK_INVALID_SERVER_URL(-140)\n"},
      {"SetProductData", 7, false, "SetProductData() has failed. 7\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.step) + " " + std::to_string(c.result));
    FakeAnalyticsSdk sdk;
    sdk.results[c.step] = c.result;
    EXPECT_EQ(ConstructionFailure(sdk, c.optOut), c.failure);
    // Whether it failed half-way or not, no SDK instance outlives the tracker.
    EXPECT_EQ(sdk.live, 0);
  }
}

TEST(SdkTelemetryTracker, StartAndStopResults) {
  const std::pair<int32_t, std::string> starts[] = {
      {0, ""},
      {-332, ""},
      {-100, "StartSdk() has failed. SDK_INVALID_SDK_OBJECT(-100)\n"},
      {-999, "StartSdk() has failed. -999\n"},
  };
  for (const auto &start : starts) {
    FakeAnalyticsSdk sdk;
    sdk.results["StartSdk"] = start.first;
    SdkTelemetryTracker tracker(SdkProductConfig{}, "edition", false, sdk);
    std::string failure;
    try {
      EXPECT_TRUE(tracker.Start());
    } catch (const std::invalid_argument &error) {
      failure = error.what();
    }
    EXPECT_EQ(failure, start.second);
    sdk.results["StopSdk(-1)"] = 3;
    EXPECT_FALSE(tracker.Stop());
  }
}

TEST(SdkTelemetryTracker, ReachOutRequestTurnsAutoSyncOffAndClearsTheReadyFlag) {
  FakeAnalyticsSdk sdk;
  SdkTelemetryTracker tracker(SdkProductConfig{}, "edition", false, sdk);
  sdk.calls.clear();
  tracker.RequestReachOut();
  EXPECT_EQ(sdk.calls, std::vector<std::string>{"SetReachOutOnAutoSync off"});
  EXPECT_EQ(ReachOutReady(), 0);
  SdkTelemetryTracker next(SdkProductConfig{}, "edition", false, sdk);
  EXPECT_EQ(ReachOutReady(), 0);
}

TEST(SdkTelemetryTracker, PageSizesOutOfRangeSaturate) {
  ReachOutHandler(nullptr, "99999999999", "-99999999999", 0, "https://example.invalid/");
  const ReachOutMessage copy = SnapshotReachOutMessage();
  EXPECT_EQ(copy.Width, INT32_MAX);
  EXPECT_EQ(copy.Height, INT32_MIN);
  ReachOutHandler(nullptr, "wide", nullptr, 0, nullptr);
  EXPECT_EQ(SnapshotReachOutMessage().Width, 0);
  EXPECT_EQ(SnapshotReachOutMessage().Text[0], 0);
}

TEST(SdkTelemetryTracker, TheProgramsOwnSdkLayerAcceptsTheWholeLifeCycle) {
  SdkTelemetryTracker tracker(SdkProductConfig{}, "edition", true);
  EXPECT_TRUE(tracker.Start());
  tracker.TrackEvent("Window", "Open");
  tracker.RequestReachOut();
  EXPECT_TRUE(tracker.Stop());
}
