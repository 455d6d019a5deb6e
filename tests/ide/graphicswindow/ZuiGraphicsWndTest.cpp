// A graphics window shows images and regions in the colours of its
// context, keeps its display list bounded, replays it after a resize and
// changes its part on the size and zoom commands.
#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/display/ZuiTextEntry.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "graphics_test_support.h"
#include "graphicswindow/ZuiGraphicsWndLink.h"

#include "roi/ZuiRoiCollection.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>
#include "qtry_gtest.h"

namespace {
class GraphicsWndTest : public ::testing::Test {
protected:
  void SetUp() override {
    UseMemorySettings();
    wnd = std::make_unique<ZuiGraphicsWnd>("black", "GraphicsWndTest");
    wnd->resize(560, 460);
    wnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
  }
  void TearDown() override { ZuiGraphicsWndLink::Set({}); }

  // Window position of an image point under the current part.
  QPoint ToWindow(double row, double column) const {
    ZuiZarvikWdg *w = wnd->GetZarvikWdg();
    double r1, c1, r2, c2;
    w->GetPart(r1, c1, r2, c2);
    return QPoint(int((column - c1 + 0.5) * w->ZoomX()), int((row - r1 + 0.5) * w->ZoomY()));
  }
  QColor PixelAt(double row, double column) const {
    const QPoint p = ToWindow(row, column);
    return WindowPixel(wnd->GetWindowHandle(), p.y(), p.x());
  }
  void ShowImageAndTwoRegions() {
    TestKey image(GrayImage(200, 150, 100));
    TestKey left(Rectangle(20, 20, 60, 60)), right(Rectangle(80, 120, 120, 180));
    wnd->DisplayObject(image, "Image", nullptr, true, false, false);
    ZuiObjGraphicsContext red(wnd->GetGraphicsContext());
    red.SetColor("red", true);
    ZuiObjGraphicsContext green(red);
    green.SetColor("green", true);
    wnd->DisplayObject(left, "Left", &red, true, false, false);
    wnd->DisplayObject(right, "Right", &green, true, false, false);
  }

  std::unique_ptr<ZuiGraphicsWnd> wnd;
};

TEST_F(GraphicsWndTest, NewWindowShowsSelectModeAndDefaultSizeActions) {
  EXPECT_TRUE(wnd->FindAction("actionSelect")->isChecked());
  EXPECT_EQ(wnd->GetZarvikWdg()->GetEditModeType(), 1);
  auto *imageButton = wnd->findChild<QToolButton *>("ZuiGraphicsWndactionImageSizeFitWindow");
  (void)imageButton;
  EXPECT_TRUE(wnd->windowTitle().startsWith("Graphics Window: ")) << wnd->windowTitle().toStdString();
  EXPECT_EQ(wnd->GetResizeMode(), 1);
  EXPECT_FALSE(wnd->FindAction("actionWindowSize100")->isEnabled());
  EXPECT_TRUE(wnd->FindAction("actionClearWindow")->toolTip().endsWith("(C)"));
  wnd->SetResizeMode(7);
  EXPECT_TRUE(wnd->FindAction("actionResizeModeKeepPart")->isChecked());
  wnd->SetDebugWindow(true);
  EXPECT_TRUE(wnd->windowTitle().startsWith("Debug Graphics Window:"));
}

TEST_F(GraphicsWndTest, ImageAndRegionsShowInTheColoursSet) {
  ShowImageAndTwoRegions();
  EXPECT_EQ(wnd->DisplayListSize(), 3u);
  EXPECT_EQ(wnd->GetImageWidth(), 200);
  EXPECT_EQ(PixelAt(40, 40), QColor(255, 0, 0));
  EXPECT_EQ(PixelAt(100, 150), QColor(0, 255, 0));
  EXPECT_EQ(PixelAt(130, 10), QColor(100, 100, 100));
  EXPECT_TRUE(wnd->windowTitle().endsWith("- Image")) << wnd->windowTitle().toStdString();
}

TEST_F(GraphicsWndTest, DisplayListReplaysAfterResizeAndZoom) {
  ShowImageAndTwoRegions();
  const QSize before = wnd->GetZarvikWdg()->size();
  wnd->resize(760, 520);
  QTRY_VERIFY(wnd->GetZarvikWdg()->size() != before);
  EXPECT_EQ(PixelAt(40, 40), QColor(255, 0, 0));
  EXPECT_EQ(PixelAt(100, 150), QColor(0, 255, 0));

  wnd->ImageSize200Slot();
  EXPECT_DOUBLE_EQ(wnd->GetZarvikWdg()->ZoomX(), 2.0);
  EXPECT_DOUBLE_EQ(wnd->GetZarvikWdg()->ZoomY(), 2.0);
  EXPECT_EQ(PixelAt(75, 100), QColor(100, 100, 100));
  wnd->ImageSizeFitWindowSlot();
  EXPECT_TRUE(wnd->GetZarvikWdg()->IsWholeImageFitted());
  EXPECT_EQ(PixelAt(100, 150), QColor(0, 255, 0));
}

TEST_F(GraphicsWndTest, ListKeepsTheImageAndTheNewestFortyNineObjects) {
  TestKey image(GrayImage(64, 64, 50));
  wnd->DisplayObject(image, "Image", nullptr, true, false, false);
  for (int i = 0; i < 51; ++i) {
    TestKey region(Rectangle(i, 0, i, 10));
    wnd->DisplayObject(region, "R" + std::to_string(i), nullptr, i == 50, false, false);
  }
  EXPECT_EQ(wnd->GetReferenceEntry(true), wnd->GetDisplayList().front());
  size_t objects = 0;
  for (ZuiZObjEntry *entry : wnd->GetDisplayList())
    objects += entry->IsText() ? 0 : 1;
  EXPECT_EQ(objects, 50u);
  EXPECT_EQ(wnd->GetDisplayList().front()->mName, "Image");
  EXPECT_EQ(wnd->GetDisplayList().back()->mName, "R50");
  EXPECT_EQ((*std::next(wnd->GetDisplayList().begin()))->mName, "R2");

  // A second full image replaces everything.
  TestKey again(GrayImage(64, 64, 70));
  wnd->DisplayObject(again, "Again", nullptr, true, false, false);
  EXPECT_EQ(wnd->DisplayListSize(), 1u);
}

TEST_F(GraphicsWndTest, SmallerReducedImageKeepsTheWindowImageSize) {
  TestKey image(GrayImage(300, 200, 50));
  wnd->DisplayObject(image, "Image", nullptr, true, false, false);
  TestKey small(GrayImage(100, 80, 10));
  TestKey domain(Rectangle(0, 0, 10, 10));
  TestKey reduced(Gen("reduce_domain", {small, domain}, {}));
  wnd->DisplayObject(reduced, "Reduced", nullptr, true, false, false);
  EXPECT_EQ(wnd->DisplayListSize(), 2u);
  EXPECT_EQ(wnd->GetImageWidth(), 300);
  EXPECT_EQ(wnd->GetImageHeight(), 200);
}

TEST_F(GraphicsWndTest, ClearEmptiesTheWindowAndRecordsTheLine) {
  std::vector<std::string> lines;
  ZuiGraphicsWndLink::Hooks hooks;
  hooks.isRecording = [] { return true; };
  std::vector<ZuiGeneratedParam> lastParams;
  hooks.insertCodeLines = [&](const ZuiGeneratedLines &generated) {
    for (const ZuiGeneratedLine &line : generated) {
      lines.push_back(line.op);
      lastParams = line.params;
    }
  };
  ZuiGraphicsWndLink::Set(hooks);
  ShowImageAndTwoRegions();
  wnd->FindAction("actionClearWindow")->trigger();
  EXPECT_EQ(wnd->DisplayListSize(), 0u);
  EXPECT_EQ(lines, std::vector<std::string>{"dev_clear_window"});
  EXPECT_TRUE(lastParams.empty());
  wnd->InsertSetWindowParamLine(2, "'display_grid'", "true");
  ASSERT_EQ(lastParams.size(), 3u);
  EXPECT_EQ(lastParams[0].text.front(), '[');
  EXPECT_EQ(lastParams[1].text, "'display_grid'");
  EXPECT_EQ(lastParams[2].text, "'true'");
  wnd->InsertSetWindowParamLine(2, "'display_grid'", "");
  EXPECT_EQ(lastParams.size(), 2u);
  EXPECT_EQ(WindowPixel(wnd->GetWindowHandle(), 5, 5), QColor(0, 0, 0));
}

TEST_F(GraphicsWndTest, PartEntryRestoresThePreviousPart) {
  TestKey image(GrayImage(200, 150, 100));
  wnd->DisplayObject(image, "Image", nullptr, true, false, false);
  Zlong before[4];
  wnd->GetZarvikWdg()->GetPart(&before[0], &before[1], &before[2], &before[3]);
  TestKey part(GrayImage(40, 30, 200));
  wnd->DisplayObjectPart(part, "Part");
  Zlong during[4];
  wnd->GetZarvikWdg()->GetPart(&during[0], &during[1], &during[2], &during[3]);
  EXPECT_EQ(during[2], 29);
  EXPECT_EQ(during[3], 39);
  wnd->DisplayObjectPart(Z_NO_OBJECT, "");
  Zlong after[4];
  wnd->GetZarvikWdg()->GetPart(&after[0], &after[1], &after[2], &after[3]);
  EXPECT_EQ(std::vector<Zlong>(after, after + 4), std::vector<Zlong>(before, before + 4));
}

TEST_F(GraphicsWndTest, ToolOverlaysDrawOverTheListAndGoAway) {
  TestKey image(GrayImage(200, 150, 100));
  wnd->DisplayObject(image, "Image", nullptr, true, false, false);
  ZuiObjGraphicsContext blue(wnd->GetGraphicsContext());
  blue.SetColor("blue", true);
  int tool = 0;
  TestKey region(Rectangle(50, 50, 90, 90));
  EXPECT_TRUE(wnd->SetToolOverlay(&tool, region, "Tool", blue, 2, true));
  EXPECT_EQ(PixelAt(70, 70), QColor(0, 0, 255));
  wnd->RemoveToolOverlay(&tool);
  EXPECT_EQ(PixelAt(70, 70), QColor(100, 100, 100));
}

} // namespace

namespace {
class GraphicsWndSizeTest : public GraphicsWndTest {
protected:
  void SetUp() override {
    GraphicsWndTest::SetUp();
    RecordGeneratedLines(lines);
    TestKey image(GrayImage(640, 480, 100));
    wnd->DisplayObject(image, "Image", nullptr, true, false, false);
  }
  QSize Display() const { return wnd->GetZarvikWdg()->size(); }
  std::vector<std::string> lines;
};

TEST_F(GraphicsWndSizeTest, WindowSizesFollowTheImageAndRecordTheExtents) {
  wnd->setMinimumWidth(120);
  wnd->WindowSize50Slot();
  EXPECT_EQ(Display(), QSize(320, 240));
  EXPECT_TRUE(wnd->GetZarvikWdg()->IsWholeImageFitted());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].rfind("dev_set_window_extents(", 0), 0u) << lines[0];
  EXPECT_NE(lines[0].find(",320,240)"), std::string::npos) << lines[0];

  wnd->WindowSizeDoubleSlot();
  EXPECT_EQ(Display(), QSize(640, 480));
  // At the image size already: no resize, but the part is fitted and the
  // line recorded.
  wnd->WindowSize100Slot();
  EXPECT_EQ(Display(), QSize(640, 480));
  EXPECT_EQ(lines.size(), 3u);

  // Aspect: zooms 2 (horizontal) and 1 (vertical) halve the width.
  wnd->GetZarvikWdg()->SetPart(0.0, 0.0, 479.0, 319.0);
  wnd->WindowSizeAspectSlot();
  EXPECT_EQ(Display(), QSize(320, 480));
  EXPECT_DOUBLE_EQ(wnd->GetZarvikWdg()->ZoomX(), 1.0);

  lines.clear();
  wnd->SetWindowExtents(-1, -1, -1, -1, 0);
  EXPECT_EQ(Display(), QSize(320, 480));
}

TEST_F(GraphicsWndSizeTest, NarrowWindowsKeepTheirMinimumWidthAndTheScale) {
  wnd->setMinimumWidth(400);
  wnd->SetWindowSizePercent(50);
  EXPECT_EQ(Display().height(), 240);
  EXPECT_GE(Display().width(), 400);
  // The vertical zoom is the scale asked for; the extra width shows more.
  EXPECT_DOUBLE_EQ(wnd->GetZarvikWdg()->ZoomY(), 0.5);
  wnd->setMinimumWidth(300);
  wnd->SetWindowExtents(-1, -1, 100, 50, 7);
  EXPECT_EQ(Display().width(), 302);
}

TEST_F(GraphicsWndSizeTest, ImageSizesRecordThePart) {
  wnd->ImageSize100Slot();
  ASSERT_EQ(lines.size(), 1u);
  Zlong r1, c1, r2, c2;
  wnd->GetZarvikWdg()->GetPart(&r1, &c1, &r2, &c2);
  EXPECT_EQ(lines[0], "dev_set_part(" + std::to_string(r1) + "," + std::to_string(c1) + "," +
                          std::to_string(r2) + "," + std::to_string(c2) + ")");
  const double zoom = wnd->GetZarvikWdg()->ZoomX();
  wnd->ZoomInImageSlot();
  EXPECT_GT(wnd->GetZarvikWdg()->ZoomX(), zoom);
  EXPECT_EQ(lines.size(), 1u); // stepping zooms are not recorded
}
} // namespace

namespace {
TEST_F(GraphicsWndTest, DrawRoiMenuListsTheCollectionsAndFollowsTheChosenOne) {
  auto first = std::make_unique<ZuiRoiCollection>(0, "cells");
  ZuiRoiCollection second(1, "");
  wnd->ShowDrawRoiMenuSlot();
  QList<QAction *> items = wnd->GetDrawRoiMenu()->actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->text(), "Draw New ROI");
  EXPECT_TRUE(items[0]->isChecked());
  EXPECT_EQ(items[1]->text(), "Edit cells");
  EXPECT_EQ(items[2]->text(), "Edit XLD");
  QAction *drawRoi = wnd->FindAction("actionDrawRoi");
  EXPECT_TRUE(drawRoi->toolTip().endsWith(" (r)"));

  wnd->TriggeredDrawRoiMenuSlot(items[1]);
  EXPECT_EQ(wnd->GetRoiTool(), first.get());
  EXPECT_TRUE(drawRoi->isChecked());
  EXPECT_EQ(drawRoi->toolTip(), "Edit the ROI: cells (r)");
  EXPECT_TRUE(wnd->windowTitle().endsWith(" - cells")) << wnd->windowTitle().toStdString();
  wnd->ShowDrawRoiMenuSlot();
  items = wnd->GetDrawRoiMenu()->actions();
  EXPECT_FALSE(items[0]->isChecked());
  EXPECT_TRUE(items[1]->isChecked());

  // The collection goes away: the window lets go of it.
  first.reset();
  EXPECT_EQ(wnd->GetRoiTool(), nullptr);
  EXPECT_FALSE(drawRoi->isChecked());
  EXPECT_EQ(drawRoi->toolTip(), "Create a new ROI (r)");
  EXPECT_FALSE(wnd->windowTitle().contains("cells"));
}
} // namespace
