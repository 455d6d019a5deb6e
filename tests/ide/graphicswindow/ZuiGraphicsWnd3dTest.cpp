// The 3D plot mode of a graphics window: the tool bar's 2D and 3D sets,
// paint changes taken into the contexts, a program's plot parameters and
// the lines the controls record. The library draws no 3D plot: its
// set_paint refuses "3d_plot", which exercises the failure paths.
#include "graphicswindow/ZuiGraphicsWnd.h"

#include "codemodel/procedures/ZenProcedure.h"

#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "graphics_test_support.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbPublisher.h"
#include "infra/notify/ZbSubscriber.h"

#include <QAction>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class GraphicsWnd3dTest : public ::testing::Test {
protected:
  void SetUp() override {
    UseMemorySettings();
    RecordGeneratedLines(lines);
    wnd = std::make_unique<ZuiGraphicsWnd>("black", "GraphicsWnd3dTest");
    wnd->resize(560, 460);
    wnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
    lines.clear();
  }
  void TearDown() override {
    wnd.reset();
    ZuiGraphicsContext::CreateDefault()->SetDefaults();
    ZuiGraphicsWndLink::Set({});
  }
  // The 3D mode as a renderer would leave it.
  void Enter3d() {
    wnd->GetGraphicsContext().SetPaintMode("3d_plot");
    wnd->Sync3dControls();
  }
  bool Visible(const char *action) const { return wnd->FindAction(action)->isVisible(); }

  std::unique_ptr<ZuiGraphicsWnd> wnd;
  std::vector<std::string> lines;
};

TEST_F(GraphicsWnd3dTest, WithoutOpenGlTheToggleIsDisabledAndReturnsTo2d) {
  QAction *toggle = wnd->FindAction("actionToggle3DMode");
  EXPECT_FALSE(toggle->isEnabled());
  EXPECT_EQ(toggle->toolTip(), "3D Mode not available due to missing OpenGL support");
  EXPECT_EQ(wnd->SetPaint("histogram"), Z_MSG_TRUE);
  EXPECT_EQ(lines, std::vector<std::string>{"dev_set_paint(['histogram',256,256,2])"});
  Enter3d();
  toggle->setChecked(true);
  wnd->Toggle3dModeSlot(); // no OpenGL: back to the last 2D mode
  EXPECT_EQ(wnd->GetGraphicsContext().mPaintMode, "histogram");
  EXPECT_FALSE(toggle->isChecked());
}

TEST_F(GraphicsWnd3dTest, RefusedPaintRestoresBothContextsAndRecordsNothing) {
  wnd->SetOpenGlAvailable(true);
  ZuiGraphicsContext *defaults = ZuiGraphicsContext::CreateDefault();
  EXPECT_NE(wnd->SetPaint("3d_plot"), Z_MSG_TRUE);
  EXPECT_EQ(wnd->GetGraphicsContext().mPaintMode, "default");
  EXPECT_EQ(defaults->mPaintMode, "default");
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(Visible("actionMagnify"));
  ZenTuple bad("3d_plot");
  EXPECT_NE(wnd->SetPaintFromContext(bad, false), Z_MSG_TRUE);
  EXPECT_EQ(wnd->GetGraphicsContext().mPaintMode, "default");
}

TEST_F(GraphicsWnd3dTest, ToolBarSwapsItsItemsWithTheMode) {
  wnd->MagnifySlot();
  Enter3d();
  for (const char *hidden : {"actionMagnify", "actionImageSizeFitWindow", "actionWindowSize400",
                             "actionDrawRoi"})
    EXPECT_FALSE(Visible(hidden)) << hidden;
  for (const char *shown : {"actionShowAxes3DMode", "actionShowGrid3DMode"})
    EXPECT_TRUE(Visible(shown)) << shown;
  EXPECT_TRUE(wnd->FindAction("actionToggle3DMode")->isChecked());
  EXPECT_EQ(wnd->GetZarvikWdg()->GetEditModeType(), 1); // magnify gave way to select
  EXPECT_TRUE(wnd->FindAction("actionShowGrid3DMode")->isChecked());

  wnd->GetGraphicsContext().SetPaintMode("default");
  wnd->Sync3dControls();
  EXPECT_TRUE(Visible("actionMagnify"));
  EXPECT_FALSE(Visible("actionShowAxes3DMode"));
  EXPECT_TRUE(lines.empty()); // synchronising never records
}

TEST_F(GraphicsWnd3dTest, ControlsRecordOnlyIn3d) {
  QAction *grid = wnd->FindAction("actionShowGrid3DMode");
  grid->trigger(); // 2D: nothing
  EXPECT_TRUE(lines.empty());
  Enter3d();
  grid->setChecked(false);
  grid->trigger();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("set_window_param("), std::string::npos);
  EXPECT_NE(lines[0].find(",'display_grid','true')"), std::string::npos) << lines[0];
  EXPECT_TRUE(wnd->GetGraphicsContext().mDisplayGrid);
  grid->trigger();
  EXPECT_NE(lines[1].find(",'display_grid','false')"), std::string::npos) << lines[1];
}

TEST_F(GraphicsWnd3dTest, ProgramPlotParametersReachContextsAndControls) {
  Enter3d();
  ZuiGraphicsContext *defaults = ZuiGraphicsContext::CreateDefault();
  ZenTuple names("display_grid");
  EXPECT_EQ(wnd->ApplyPlotParams(names, ZenTuple("false")), Z_MSG_TRUE);
  EXPECT_FALSE(wnd->FindAction("actionShowGrid3DMode")->isChecked());
  EXPECT_FALSE(wnd->GetGraphicsContext().mDisplayGrid);
  EXPECT_FALSE(defaults->mDisplayGrid);

  // One value for several names goes to every name.
  ZenTuple both("display_axes");
  both.Append(ZenTuple("display_grid"));
  EXPECT_EQ(wnd->ApplyPlotParams(both, ZenTuple("true")), Z_MSG_TRUE);
  EXPECT_TRUE(wnd->GetGraphicsContext().mDisplayAxes);
  EXPECT_TRUE(wnd->GetGraphicsContext().mDisplayGrid);

  ZenTuple quality("plot_quality");
  EXPECT_EQ(wnd->ApplyPlotParams(quality, ZenTuple("low")), Z_MSG_TRUE);
  EXPECT_EQ(wnd->GetGraphicsContext().mPlotQuality, "low");
  EXPECT_TRUE(lines.empty());
}
TEST_F(GraphicsWnd3dTest, TheSettingsBlockOfA3dWindowTakesThePaintFromTheWindow) {
  ZenProcedure procedure(0, static_cast<ZenProgram *>(nullptr), "main");
  ZuiGraphicsWndLink::Hooks hooks = ZuiGraphicsWndLink::Get();
  hooks.activeProcedure = [&procedure] { return &procedure; };
  ZuiGraphicsWndLink::Set(hooks);
  Enter3d();
  ZuiGraphicsContext &gc = wnd->GetGraphicsContext();
  gc.SetColored(3, true);
  gc.mPlotQuality = "low";
  gc.mDisplayAxes = true;
  gc.mDisplayGrid = false;
  wnd->GenGraphicsContextCode(2);
  std::string handle;
  wnd->GetWindowHandle().ToString(handle);
  // The library refused the 3D paint: the window still paints "default".
  EXPECT_EQ(lines, (std::vector<std::string>{"comment(Current graphics context settings:)",
                                             "dev_set_colored(3)",
                                             "dev_set_draw('" + gc.mDraw + "')",
                                             "dev_set_line_width(" + std::to_string(gc.mLineWidth) + ")",
                                             "dev_set_shape('" + gc.mShape + "')",
                                             "dev_set_lut('" + gc.mLut + "')",
                                             "dev_set_paint(['default'])",
                                             "set_window_param(" + handle + ",'plot_quality','low')",
                                             "set_window_param(" + handle + ",'display_axes','true')",
                                             "set_window_param(" + handle + ",'display_grid','false')",
                                             "comment(End of graphics context settings)"}));
  // Without a procedure to write into nothing is generated.
  lines.clear();
  hooks.activeProcedure = [] { return nullptr; };
  ZuiGraphicsWndLink::Set(hooks);
  wnd->GenGraphicsContextCode(2);
  EXPECT_TRUE(lines.empty());
}
} // namespace
