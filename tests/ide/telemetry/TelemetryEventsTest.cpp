// The vocabulary of usage events, and reporting without a tracker.
#include "telemetry/TelemetryEvents.h"

#include <gtest/gtest.h>

TEST(TelemetryEvents, NamesFollowTheirTablesAndUnknownValuesSaySo) {
  EXPECT_EQ(OptionName(0), "Zephrel usage statistics");
  EXPECT_EQ(OptionName(2), "ZARVIK Library statistics");
  EXPECT_EQ(OptionName(3), "Option::Undefined");
  EXPECT_STREQ(OptionDescription(1), "User flow, visited pages, and used search terms.");
  EXPECT_STREQ(OptionDescription(-1), "");
  struct Case {
    int action;
    const char *text;
  } actions[] = {{Telemetry::OpenViaMenu, "OpenViaMenu"}, {Telemetry::Activated, "Activated"},
                 {Telemetry::ProjectCSharp, "Project.C#"},  {Telemetry::LanguageVB6, "Language.VB6"},
                 {Telemetry::DataCorruption, "DataCorruption"}, {42, "Name::Undefined"}, {-1, "Name::Undefined"}};
  for (const Case &c : actions)
    EXPECT_EQ(TelemetryActionName(c.action), c.text) << c.action;
  EXPECT_EQ(LoadUrlTypeName(Telemetry::Proc), "Proc");
  EXPECT_EQ(LoadUrlTypeName(8), "LoadUrlType::Undefined");
}

TEST(TelemetryEvents, ReportingWithoutATrackerDoesNothingAndTheSearchPayloadNeedsATerm) {
  TrackTelemetryEvent(0, "Zephrel", Telemetry::Start);
  TrackTelemetryEventDouble(0, "Canvas", Telemetry::Activated, 3);
  TrackTelemetryEventJson(2, "Program", Telemetry::Load, QJsonDocument());
  QJsonDocument payload;
  EXPECT_FALSE(TrackSearchTelemetry(payload, QString()));
  ASSERT_TRUE(TrackSearchTelemetry(payload, QStringLiteral("threshold")));
  EXPECT_EQ(payload.toJson(QJsonDocument::Compact), QByteArray("{\"SearchTerm\":\"threshold\",\"V\":1}"));
}
