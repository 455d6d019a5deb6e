// Bookmarks and breakpoints set from the commands land in the engine's
// managers; toggles follow the rules of mixed selections.
#include "client/program_model_fixture.h"
#include "qt_gtest_print.h"

#include "lineactions/ZuiLineMarkCommands.h"
#include "lineactions/ZuiProgLineActions.h"

#include "execution/ZenBookmark.h"
#include "execution/ZenBookmarkMngr.h"
#include "execution/ZenBreakpointMngr.h"
#include "execution/ZenLineBreakpoint.h"

#include <QAction>

namespace {

using client_test::ProgramModelTest;

class LineMarkTest : public ProgramModelTest {
protected:
  void SetUp() override {
    ProgramModelTest::SetUp();
    ZenBookmarkMngr::CreateInstance();
    ZenBreakpointMngr::CreateInstance();
    Write({"A := 1", "B := 2", "C := 3", "D := 4"});
  }
  void TearDown() override {
    ZenBookmarkMngr::Instance()->ClearAll();
    ZenBreakpointMngr::Instance()->ClearAll();
    ProgramModelTest::TearDown();
  }
  std::vector<ZenProcLine *> Lines(std::initializer_list<uint64_t> indices) {
    std::vector<ZenProcLine *> lines;
    for (uint64_t i : indices)
      lines.push_back(Line(i));
    return lines;
  }
};

TEST_F(LineMarkTest, ToggleBookmarkClearsAllWhenOneIsSet) {
  Line(1)->SetBookmark(true);
  ZuiLineMarkCommands::ToggleBookmarks(Lines({0, 1, 2}));
  EXPECT_EQ(ZenBookmarkMngr::Instance()->GetCount(), 0u);
  ZuiLineMarkCommands::ToggleBookmarks(Lines({0, 1, 2}));
  EXPECT_EQ(ZenBookmarkMngr::Instance()->GetCount(), 3u);
  EXPECT_TRUE(Line(0)->IsBookmarked() && Line(1)->IsBookmarked() && Line(2)->IsBookmarked());
  ZuiLineMarkCommands::ClearAllBookmarks();
  EXPECT_FALSE(Line(0)->IsBookmarked());
}

TEST_F(LineMarkTest, NextBookmarkWrapsAcrossProcedures) {
  ZenProcedure *other = program->AddProcedure("other");
  Write(other, {"X := 1", "Y := 2"});
  Line(2)->SetBookmark(true);
  other->GetLine(1)->SetBookmark(true);
  ZenBookmark *next = ZuiLineMarkCommands::FindBookmark(mainProc, 2, true);
  ASSERT_NE(next, nullptr);
  ZenBookmark *again = ZuiLineMarkCommands::FindBookmark(next->GetProcedure(),
                                                         next->GetLineIndex(), true);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(next->GetLine(), again->GetLine());
  ZenBookmark *third =
      ZuiLineMarkCommands::FindBookmark(again->GetProcedure(), again->GetLineIndex(), true);
  EXPECT_EQ(third->GetLine(), next->GetLine());
}

TEST_F(LineMarkTest, BreakpointsLandInTheManager) {
  ZuiLineMarkCommands::SetBreakpoints(Lines({0, 2}), true);
  EXPECT_EQ(ZenBreakpointMngr::Instance()->GetCount(), 2u);
  ZuiLineMarkCommands::ToggleBreakpoints(Lines({1, 2}));
  EXPECT_EQ(ZenBreakpointMngr::Instance()->GetCount(), 1u);
  ZuiLineMarkCommands::ToggleBreakpoints(Lines({1, 2}));
  EXPECT_EQ(ZenBreakpointMngr::Instance()->GetCount(), 3u);
  ZuiLineMarkCommands::SetBreakpoints(Lines({0}), false);
  EXPECT_EQ(Line(0)->GetBreakpoint(), nullptr);
  ZuiLineMarkCommands::ClearAllBreakpoints();
  EXPECT_EQ(ZenBreakpointMngr::Instance()->GetCount(), 0u);
}

TEST_F(LineMarkTest, ToggleActivationFollowsTheMixedRule) {
  ZuiLineMarkCommands::SetBreakpoints(Lines({0, 1}), true);
  Line(1)->GetBreakpoint()->SetEnabled(false);
  ZuiLineMarkCommands::ToggleBreakpointActivation(Lines({0, 1, 2}));
  EXPECT_FALSE(Line(0)->GetBreakpoint()->IsEnabled());
  EXPECT_FALSE(Line(1)->GetBreakpoint()->IsEnabled());
  EXPECT_EQ(Line(2)->GetBreakpoint(), nullptr);
  ZuiLineMarkCommands::ToggleBreakpointActivation(Lines({0, 1, 2}));
  EXPECT_TRUE(Line(0)->GetBreakpoint()->IsEnabled());
  EXPECT_TRUE(Line(1)->GetBreakpoint()->IsEnabled());
}

TEST_F(LineMarkTest, FormActionsReachTheSlots) {
  QObject form;
  auto *toggle = new QAction(&form);
  toggle->setObjectName("actionToggleBreakpoint");
  auto *bookmark = new QAction(&form);
  bookmark->setObjectName("actionToggleBookmark");
  ZuiProgLineActions actions;
  ZuiProgLineActions::Context context;
  context.selectedLines = [this] { return Lines({3}); };
  actions.SetContext(context);
  actions.ConnectActions(&form);
  toggle->trigger();
  bookmark->trigger();
  EXPECT_NE(Line(3)->GetBreakpoint(), nullptr);
  EXPECT_TRUE(Line(3)->IsBookmarked());
}

} // namespace
