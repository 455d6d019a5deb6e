// The tool registry: names and aliases, unique numbered ids stored on the
// windows, and finding windows by id or by name (newest instance first).
#include "windows/ZuiToolMngr.h"
#include "windows/ZuiToolUsageName.h"

#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ToolMngrTest : public ::testing::Test {
protected:
  void SetUp() override {
    ZuiToolMngr::DestroyInstance();
    ZuiToolMngr::SetAssistantTypes({"matching", "calibration"});
    mngr = ZuiToolMngr::Instance();
  }
  void TearDown() override {
    ZuiToolMngr::DestroyInstance();
    ZuiToolMngr::SetAssistantTypes({});
  }
  ZuiToolMngr *mngr = nullptr;
};

TEST_F(ToolMngrTest, NamesComeInRegistrationOrderOrSortedAndAliasesResolve) {
  std::list<std::string> names;
  mngr->GetToolNames(names, false);
  ASSERT_GE(names.size(), 29u);
  EXPECT_EQ(names.front(), "matching_assistant");
  EXPECT_EQ(*std::next(names.begin(), 2), "feature_histogram");
  EXPECT_EQ(names.back(), "zarvik_news");
  mngr->GetToolNames(names, true);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  mngr->GetDialogNames(names, false);
  EXPECT_EQ(names.front(), "about_dialog");
  EXPECT_EQ(names.size(), 10u);
  struct Alias {
    const char *given;
    const char *meant;
  };
  for (const Alias &a : {Alias{"program_listing", "program_window"}, Alias{"variable_view", "variable_window"},
                         Alias{"program_line_view", "quick_navigation"}, Alias{"gray_histogram", "gray_histogram"}}) {
    const ZuiToolMngr::ToolInfo *info = mngr->FindTool(QLatin1String(a.given));
    ASSERT_NE(info, nullptr) << a.given;
    EXPECT_EQ(info->name, QLatin1String(a.meant));
  }
  EXPECT_EQ(mngr->FindTool(QStringLiteral("Gray_Histogram")), nullptr);
  EXPECT_EQ(mngr->FindTool(QStringLiteral("about_dialog")), nullptr);
  EXPECT_NE(mngr->FindDialog(QStringLiteral("about_dialog")), nullptr);
  EXPECT_EQ(ToCamelCase(QStringLiteral("feature_histogram")), QStringLiteral("FeatureHistogram"));
  EXPECT_EQ(ToCamelCase(QStringLiteral("_a__b_")), QStringLiteral("AB"));
}

TEST_F(ToolMngrTest, IdsAreNumberedUniqueAndFoundByIdOrName) {
  QWidget first, second, fixed, again;
  EXPECT_EQ(mngr->RegisterTool(nullptr, QStringLiteral("gray_histogram"), false, false), QString());
  EXPECT_EQ(mngr->RegisterTool(&first, QStringLiteral("gray_histogram"), false, false),
            QStringLiteral("gray_histogram_01"));
  EXPECT_EQ(mngr->RegisterTool(&second, QStringLiteral("gray_histogram"), false, false),
            QStringLiteral("gray_histogram_02"));
  EXPECT_EQ(second.property("ToolID").toString(), QStringLiteral("gray_histogram_02"));
  EXPECT_EQ(mngr->RegisterTool(&fixed, QStringLiteral("quick_navigation"), true, false),
            QStringLiteral("quick_navigation"));
  // A name kept as is that is taken registers nothing.
  EXPECT_EQ(mngr->RegisterTool(&again, QStringLiteral("quick_navigation"), true, false),
            QStringLiteral("quick_navigation"));
  EXPECT_FALSE(again.property("ToolID").isValid());
  EXPECT_EQ(mngr->GetToolId(&first), QStringLiteral("gray_histogram_01"));
  EXPECT_EQ(mngr->FindToolWidget(QStringLiteral("gray_histogram_01")), &first);
  EXPECT_EQ(mngr->FindToolWidget(QStringLiteral("gray_histogram")), &second);
  EXPECT_EQ(mngr->FindToolWidget(QStringLiteral("breakpoints_dialog")), &fixed);
  EXPECT_EQ(mngr->FindToolWidget(QStringLiteral("no_such_tool")), nullptr);
  mngr->UnregisterTool(&second, false);
  EXPECT_EQ(mngr->FindToolWidget(QStringLiteral("gray_histogram")), &first);
  // The freed number is given again.
  QWidget third;
  EXPECT_EQ(mngr->RegisterTool(&third, QStringLiteral("gray_histogram"), false, false),
            QStringLiteral("gray_histogram_02"));
}

} // namespace
