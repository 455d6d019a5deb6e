// The canvas: zoom steps and limits, fitting, stacking and placing of the
// windows it holds.
#include "window_test_support.h"

#include "windows/ZuiCanvas.h"
#include "windows/ZuiCanvasChrome.h"
#include "windows/ZuiCanvasGraphicsView.h"
#include "windows/ZuiPlaceholderWnd.h"
#include "windows/ZuiWindowKinds.h"

#include <QApplication>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include "qtry_gtest.h"

namespace {

class CanvasViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    window_test::ClearSettings();
    view = new ZuiCanvasGraphicsView(20, 20, 20, 20, nullptr);
    view->setScene(&scene);
    view->resize(400, 300);
    view->show();
    QApplication::setActiveWindow(view);
    view->setFocus();
    QTRY_VERIFY(view->hasFocus());
  }
  void TearDown() override { delete view; }

  QGraphicsScene scene;
  ZuiCanvasGraphicsView *view = nullptr;
};

} // namespace

TEST_F(CanvasViewTest, ZoomStepsSnapToTensAndStopAtTheLimits) {
  EXPECT_DOUBLE_EQ(view->GetZoom(), 100.0);
  EXPECT_FALSE(view->GetZoomLabel()->isVisible());
  view->ZoomInSlot();
  EXPECT_DOUBLE_EQ(view->GetZoom(), 110.0);
  EXPECT_NEAR(view->transform().m11(), 1.1, 1e-9);
  EXPECT_EQ(view->GetZoomLabel()->text(), QStringLiteral("110%"));
  EXPECT_TRUE(view->GetZoomLabel()->isVisible());
  for (int i = 0; i < 60; ++i)
    view->ZoomInSlot();
  EXPECT_DOUBLE_EQ(view->GetZoom(), 500.0);

  view->ResetZoomSlot();
  EXPECT_DOUBLE_EQ(view->GetZoom(), 100.0);
  EXPECT_DOUBLE_EQ(view->transform().m11(), 1.0);
  view->ZoomOutSlot();
  EXPECT_DOUBLE_EQ(view->GetZoom(), 90.0);

  // With every item visible, zooming out stops at 10 %.
  scene.addRect(0, 0, 10, 10);
  for (int i = 0; i < 40; ++i)
    view->ZoomOutSlot();
  EXPECT_DOUBLE_EQ(view->GetZoom(), 10.0);
}

TEST_F(CanvasViewTest, WithoutTheFocusTheZoomStays) {
  view->clearFocus();
  QWidget other;
  other.show();
  QApplication::setActiveWindow(&other);
  QTRY_VERIFY(!view->hasFocus());
  view->ZoomInSlot();
  view->ZoomOutSlot();
  EXPECT_DOUBLE_EQ(view->GetZoom(), 100.0);
}

TEST_F(CanvasViewTest, FittingShrinksALargeSceneButNeverEnlargesBeyondHundredPercent) {
  QGraphicsRectItem *item = scene.addRect(0, 0, 4000, 3000);
  view->FitAllInView();
  EXPECT_LT(view->GetZoom(), 20.0);
  EXPECT_TRUE(view->GetZoomLabel()->isVisible());
  item->setRect(0, 0, 20, 20);
  view->FitAllInView();
  EXPECT_DOUBLE_EQ(view->GetZoom(), 100.0);
  EXPECT_DOUBLE_EQ(view->transform().m11(), 1.0);
}

namespace {

class CanvasTest : public ::testing::Test {
protected:
  void SetUp() override {
    window_test::ClearSettings();
    canvas = ZuiCanvas::Instance(0);
    canvas->resize(800, 600);
    canvas->show();
  }
  void TearDown() override {
    delete canvas;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  ZuiPlaceholderWnd *NewWindow() {
    auto *window = new ZuiPlaceholderWnd(Zui::WindowManager::GraphicsWnd, QStringLiteral("Graphics"));
    window->resize(200, 150);
    return window;
  }

  ZuiCanvas *canvas = nullptr;
};

} // namespace

TEST_F(CanvasTest, ThereIsOneCanvasWithItsTitleAndGrid) {
  EXPECT_EQ(ZuiCanvas::Instance(3), canvas);
  EXPECT_EQ(canvas->GetOpenMode(), 0);
  EXPECT_EQ(canvas->windowTitle(), QStringLiteral("Canvas"));
  EXPECT_EQ(canvas->objectName(), QStringLiteral("ZuiCanvas"));
  EXPECT_TRUE(canvas->IsGridVisible());
  EXPECT_TRUE(canvas->property("do_not_close_wnd_on_esc").toBool());
}

TEST_F(CanvasTest, WindowsAreStackedByActivationAndComeBackWhereTheyWere) {
  ZuiPlaceholderWnd *a = NewWindow();
  ZuiPlaceholderWnd *b = NewWindow();
  canvas->AddWindow(a, QRect(0, 0, 200, 150), false);
  EXPECT_EQ(canvas->GetZCounter(), 1);
  canvas->AddWindow(b, QRect(0, 0, 200, 150), false);
  EXPECT_TRUE(canvas->ContainsWindow(a));
  EXPECT_TRUE(canvas->ContainsWindow(b));
  EXPECT_TRUE(a->IsInCanvas() == false); // the manager marks it, not the canvas
  EXPECT_EQ(canvas->GetActiveWindow(), b);

  auto zOf = [this](QWidget *w) { return canvas->FindProxy(w)->parentItem()->zValue(); };
  EXPECT_GT(zOf(b), zOf(a));
  canvas->ActivateWindow(a);
  EXPECT_EQ(canvas->GetActiveWindow(), a);
  EXPECT_GT(zOf(a), zOf(b));

  canvas->FindProxy(a)->setPos(123, 45);
  canvas->RemoveWindow(a);
  EXPECT_FALSE(canvas->ContainsWindow(a));
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(a->GetCanvasPosition(), QPointF(123, 45));
  canvas->AddWindow(a, QRect(0, 0, 200, 150), false);
  EXPECT_EQ(canvas->FindProxy(a)->pos(), QPointF(123, 45));
  delete a;
  delete b;
}

TEST_F(CanvasTest, WindowFramesShowTitleBarsAndGrips) {
  ZuiPlaceholderWnd *a = NewWindow();
  canvas->AddWindow(a, QRect(0, 0, 200, 150), false);
  auto *bar = static_cast<ZuiCanvasTitleBarItem *>(canvas->FindProxy(a)->parentItem());
  EXPECT_EQ(bar->GetFrameMode(), 1);
  EXPECT_FALSE(bar->flags() & QGraphicsItem::ItemIsMovable);
  EXPECT_FALSE(canvas->FindProxy(a)->GetFrame()->GetSizeGrip()->isVisibleTo(canvas->FindProxy(a)->GetFrame()));
  canvas->ShowWindowFrames(true);
  EXPECT_EQ(bar->GetFrameMode(), 2);
  EXPECT_TRUE(bar->flags() & QGraphicsItem::ItemIsMovable);
  EXPECT_DOUBLE_EQ(bar->rect().height(), ZuiCanvasTitleBarItem::BarHeight);
  EXPECT_TRUE(canvas->FindProxy(a)->GetFrame()->GetSizeGrip()->isVisibleTo(canvas->FindProxy(a)->GetFrame()));
  delete a;
}

TEST_F(CanvasTest, DraggingWidensTheSceneAndItsEndShrinksItBack) {
  ZuiPlaceholderWnd *a = NewWindow();
  canvas->AddWindow(a, QRect(0, 0, 200, 150), false);
  canvas->SetDragging(true);
  EXPECT_EQ(canvas->GetScene()->sceneRect(), ZuiCanvas::DraggingRect);
  EXPECT_TRUE(canvas->GetScene()->signalsBlocked());
  canvas->SetDragging(false);
  EXPECT_NE(canvas->GetScene()->sceneRect(), ZuiCanvas::DraggingRect);
  EXPECT_FALSE(canvas->GetScene()->signalsBlocked());
  delete a;
}

TEST_F(CanvasTest, AutoZoomOutSwitchesTheScrollBarsOffAndBothOptionsDisableTheLabel) {
  canvas->SetAutoZoomOut(true);
  EXPECT_EQ(canvas->GetView()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_TRUE(canvas->GetView()->GetZoomLabel()->isEnabled());
  canvas->SetAutoZoomIn(true);
  EXPECT_FALSE(canvas->GetView()->GetZoomLabel()->isEnabled());
  canvas->SetAutoZoomOut(false);
  EXPECT_EQ(canvas->GetView()->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_TRUE(canvas->GetView()->GetZoomLabel()->isEnabled());
}
