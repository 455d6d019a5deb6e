// The display widget on its own: its fresh window, the part arithmetic and
// the repaint throttle of library content updates.
#include "graphicswindow/display/ZuiZarvikWdg.h"

#include "graphics_test_support.h"

#include "gui/ZuiLibraryCall.h"
#include "utilities/library/ZenZarvik.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace {
class ZarvikWdgTest : public ::testing::Test {
protected:
  void SetUp() override {
    UseMemorySettings();
    wdg = std::make_unique<ZuiZarvikWdg>(nullptr, "black");
  }
  void ShowAt(int width, int height) {
    wdg->resize(width, height);
    wdg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wdg.get()));
  }
  std::vector<Zlong> Part() const {
    Zlong r1, c1, r2, c2;
    wdg->GetPart(&r1, &c1, &r2, &c2);
    return {r1, c1, r2, c2};
  }
  std::unique_ptr<ZuiZarvikWdg> wdg;
};

TEST_F(ZarvikWdgTest, FreshWidgetReportsTheWindowsPart) {
  EXPECT_TRUE(wdg->IsWindowValid());
  EXPECT_EQ(wdg->ImageWidth(), 512);
  EXPECT_EQ(wdg->ImageHeight(), 512);
  EXPECT_EQ(wdg->GetEditModeType(), 0);
  wdg->SetEditMode(7);
  EXPECT_EQ(wdg->GetEditModeType(), 1);
}

TEST_F(ZarvikWdgTest, KeepAspectWidensTheShorterSide) {
  ShowAt(400, 400);
  wdg->SetImageSize(640, 480);
  wdg->SetResizeMode(1);
  wdg->AdaptToWindowSize(true, false);
  EXPECT_EQ(Part(), (std::vector<Zlong>{-80, 0, 559, 639}));
  EXPECT_DOUBLE_EQ(wdg->ZoomX(), 0.625);
  EXPECT_DOUBLE_EQ(wdg->ZoomY(), 0.625);
  EXPECT_TRUE(wdg->IsWholeImageFitted());
}

TEST_F(ZarvikWdgTest, PartOutside32BitsIsRefused) {
  ShowAt(200, 100);
  wdg->SetImageSize(200, 100);
  wdg->AdaptToWindowSize(true, false);
  const std::vector<Zlong> before = Part();
  EXPECT_EQ(wdg->SetPart(0.0, 0.0, 3e9, 10.0), 5);
  EXPECT_EQ(Part(), before);
  wdg->SetInDrawMode(true);
  EXPECT_EQ(wdg->SetPart(Zlong(0), Zlong(0), Zlong(9), Zlong(9)), 5);
  wdg->SetInDrawMode(false);
  // An inverted column range is repaired to the whole image width.
  EXPECT_EQ(wdg->SetPart(Zlong(0), Zlong(50), Zlong(99), Zlong(10)), 2);
  EXPECT_EQ(Part(), (std::vector<Zlong>{0, 0, 99, 199}));
}

TEST_F(ZarvikWdgTest, ZoomsClampAndZoomingAboutAPointKeepsIt) {
  ShowAt(200, 200);
  wdg->SetImageSize(100, 100);
  wdg->SetResizeMode(1);
  wdg->AdaptToWindowSize(true, false);
  wdg->SetImageZoom(0, -1);
  EXPECT_DOUBLE_EQ(wdg->ZoomY(), 0.01 * 200 / 200);
  wdg->SetImageZoom(2, -1);
  EXPECT_DOUBLE_EQ(wdg->ZoomX(), 2.0);
  const QPointF before = wdg->WindowToImage(QPointF(50, 60));
  wdg->ZoomInAt(QPoint(50, 60));
  wdg->ZoomInAt(QPoint(50, 60));
  // Two steps double the zoom (up to the one pixel the part's extent adds).
  EXPECT_NEAR(wdg->ZoomX(), 4.0, 0.05);
  const QPointF after = wdg->WindowToImage(QPointF(50, 60));
  EXPECT_NEAR(before.x(), after.x(), 0.25);
  EXPECT_NEAR(before.y(), after.y(), 0.25);
}

TEST_F(ZarvikWdgTest, CollapsedWidgetDoesNotDivideByZero) {
  ShowAt(200, 200);
  wdg->SetImageSize(100, 50);
  wdg->SetResizeMode(1);
  wdg->resize(200, 0);
  wdg->AdaptToWindowSize(true, false);
  EXPECT_EQ(Part(), (std::vector<Zlong>{0, 0, 49, 99}));
  wdg->resize(300, 150);
  QCoreApplication::processEvents();
  EXPECT_EQ(wdg->height(), 150);
}

TEST_F(ZarvikWdgTest, BurstOfContentUpdatesEndsInOneRepaint) {
  ShowAt(64, 64);
  QTest::qWait(40);
  const int start = wdg->RepaintCount();
  const ZenTuple window = wdg->GetWindowHandle();
  // Updates come from another thread, as from a running program.
  std::thread drawer([&window] {
    for (int i = 0; i < 20; ++i)
      CallLibraryOperator("clear_window", {}, {&window});
  });
  drawer.join();
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < 100)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const int repaints = wdg->RepaintCount() - start;
  EXPECT_GE(repaints, 1);
  EXPECT_LE(repaints, 2);
}

TEST(WindowFlushGuard, RestoresTheFlushSetting) {
  const ZenTuple name("flush_graphic");
  auto current = [&name] {
    ZenTuple value;
    ZenZarvik::GetSystem(name, value);
    return value[0].GetString();
  };
  ZenZarvik::SetSystem(name, ZenTuple("false"));
  TestWindow window(16, 16);
  {
    ZenZarvik::WindowFlushGuard guard(window.handle, true, true);
    EXPECT_EQ(current(), "true");
  }
  EXPECT_EQ(current(), "false");
  ZenZarvik::SetSystem(name, ZenTuple("true"));
  {
    ZenZarvik::WindowFlushGuard guard(window.handle, false, true);
    EXPECT_EQ(current(), "false");
  }
  EXPECT_EQ(current(), "true");
}
} // namespace
