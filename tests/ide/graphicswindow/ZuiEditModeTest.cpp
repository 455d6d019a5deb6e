// The edit modes of a graphics window driven by mouse and key events:
// click selection walking through overlapping objects, panning, rubber-band
// zoom, the magnifier, the arrow keys, the pixel information, and the
// events reaching the library window.
#include "graphicswindow/ZuiGraphicsWnd.h"

#include "graphicswindow/editmodes/ZuiEditMode.h"
#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
#include "graphicswindow/editmodes/ZuiZoomEditMode.h"

#include "graphics_test_support.h"
#include "infra/settings/ZuiGlobalSwitches.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>

namespace {
class EditModeTest : public ::testing::Test {
protected:
  void SetUp() override {
    UseMemorySettings();
    wnd = std::make_unique<ZuiGraphicsWnd>("black", "EditModeTest");
    wnd->resize(560, 460);
    wnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.get()));
    w = wnd->GetZarvikWdg();
    TestKey image(GrayImage(200, 150, 100));
    wnd->DisplayObject(image, "Image", nullptr, true, false, false);
    // Key events sent by earlier tests leave their modifiers as the
    // application's keyboard state.
    QKeyEvent reset(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier);
    QApplication::sendEvent(w, &reset);
  }
  void TearDown() override { ZuiGraphicsWndLink::Set({}); }

  QPoint ToWindow(double row, double column) const {
    double r1, c1, r2, c2;
    w->GetPart(r1, c1, r2, c2);
    return QPoint(int((column - c1 + 0.5) * w->ZoomX()), int((row - r1 + 0.5) * w->ZoomY()));
  }
  std::vector<Zlong> Part() const {
    Zlong r1, c1, r2, c2;
    w->GetPart(&r1, &c1, &r2, &c2);
    return {r1, c1, r2, c2};
  }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QMouseEvent event(type, at, w->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
  }
  void Click(QPoint at) {
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
  void Drag(QPoint from, QPoint to) {
    Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
  bool Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(w, &event);
    return event.isAccepted();
  }

  std::unique_ptr<ZuiGraphicsWnd> wnd;
  ZuiZarvikWdg *w = nullptr;
};

TEST_F(EditModeTest, RepeatedClicksWalkDownThroughOverlappingRegions) {
  TestKey a(Rectangle(40, 40, 80, 80)), b(Rectangle(50, 50, 90, 90)), c(Rectangle(60, 60, 100, 100));
  wnd->DisplayObject(a, "A", nullptr, true, false, false);
  wnd->DisplayObject(b, "B", nullptr, true, false, false);
  wnd->DisplayObject(c, "C", nullptr, true, false, false);
  const QPoint at = ToWindow(70, 70);
  std::vector<std::string> picked;
  for (int i = 0; i < 4; ++i) {
    Click(at + QPoint(i % 2, 0)); // within 2 pixels
    picked.push_back(wnd->GetSelectedEntry().mName);
  }
  EXPECT_EQ(picked, (std::vector<std::string>{"C[1]", "B[1]", "A[1]", ""}));
  EXPECT_TRUE(wnd->windowTitle().endsWith("- Image")) << wnd->windowTitle().toStdString();

  // The full background image is never picked.
  Click(ToWindow(10, 180));
  EXPECT_FALSE(wnd->GetSelectedEntry().mObject.HasKey());
}

TEST_F(EditModeTest, ATupleEntryIsSteppedThroughBeforeTheNextEntry) {
  TestKey r1(Rectangle(40, 40, 60, 60)), r2(Rectangle(45, 45, 65, 65));
  TestKey both(Gen("concat_obj", {r1, r2}, {}));
  TestKey under(Rectangle(30, 30, 70, 70));
  wnd->DisplayObject(under, "Under", nullptr, true, false, false);
  wnd->DisplayObject(both, "Pair", nullptr, true, false, false);
  const QPoint at = ToWindow(50, 50);
  std::vector<std::string> picked;
  for (int i = 0; i < 3; ++i) {
    Click(at);
    picked.push_back(wnd->GetSelectedEntry().mName);
  }
  EXPECT_EQ(picked, (std::vector<std::string>{"Pair[1]", "Pair[2]", "Under[1]"}));
  // The selection is outlined in white.
  EXPECT_EQ(WindowPixel(wnd->GetWindowHandle(), ToWindow(30, 50).y(), ToWindow(30, 50).x()),
            QColor(255, 255, 255));
}

TEST_F(EditModeTest, MoveDragShiftsThePartRelativeToThePress) {
  wnd->MoveSlot();
  ASSERT_EQ(w->GetEditModeType(), 4);
  const std::vector<Zlong> before = Part();
  const double columnsPerPixel = (before[3] - before[1] + 1.0) / w->width();
  Drag(QPoint(200, 200), QPoint(190, 200));
  const Zlong shift = static_cast<Zlong>(10 * columnsPerPixel);
  EXPECT_EQ(Part(), (std::vector<Zlong>{before[0], before[1] + shift, before[2], before[3] + shift}));

  // A double click centres the clicked point.
  const QPoint at = ToWindow(100, 50);
  Mouse(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
  EXPECT_NEAR(w->CenterRow(), 100.5, 1.0);
  EXPECT_NEAR(w->CenterColumn(), 50.5, 1.0);
}

TEST_F(EditModeTest, ZoomModeClicksStepAndRubberBandsZoomIntoTheRectangle) {
  wnd->ZoomInSlot();
  ASSERT_EQ(w->GetEditModeType(), 2);
  const double zoom = w->ZoomX();
  Click(QPoint(200, 200));
  EXPECT_NEAR(w->ZoomX(), zoom * std::sqrt(2.0), 0.01 * zoom);

  wnd->ImageSizeFitWindowSlot();
  // A 3x3 band counts as a click.
  Drag(QPoint(100, 100), QPoint(102, 102));
  EXPECT_NEAR(w->ZoomX(), zoom * std::sqrt(2.0), 0.01 * zoom);

  wnd->ImageSizeFitWindowSlot();
  const QPointF topLeft = w->WindowToImage(QPointF(100, 100));
  Drag(QPoint(100, 100), QPoint(200, 180));
  double r1, c1, r2, c2;
  w->GetPart(r1, c1, r2, c2);
  EXPECT_NEAR(r1, topLeft.y(), 1e-6);
  EXPECT_NEAR(c1, topLeft.x(), 1e-6);

  // Ctrl inverts the direction while held.
  auto *mode = w->GetEditMode();
  // As from a keyboard: the press of Ctrl itself does not carry Ctrl yet.
  Key(Qt::Key_Control);
  EXPECT_FALSE(static_cast<ZoomEditMode *>(mode)->IsZoomingIn());
  wnd->ImageSizeFitWindowSlot();
  const double fitted = w->ZoomX();
  Click(QPoint(200, 200));
  EXPECT_NEAR(w->ZoomX(), fitted / std::sqrt(2.0), 0.01 * fitted);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  EXPECT_EQ(mode->Type(), 2);
}

TEST_F(EditModeTest, MagnifierShowsWhilePressedAroundTheCursor) {
  wnd->MagnifySlot();
  ASSERT_EQ(w->GetEditModeType(), 5);
  w->SetImageSize(512, 512);
  w->SetPart(Zlong(0), Zlong(0), Zlong(w->height() - 1), Zlong(w->width() - 1));
  const QPoint at(150, 120);
  Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  ZuiZarvikWdg *magnifier = w->GetMagnifier();
  ASSERT_NE(magnifier, nullptr);
  EXPECT_TRUE(magnifier->isVisible());
  EXPECT_EQ(magnifier->size(), QSize(200, 200));
  Zlong r1, c1, r2, c2;
  magnifier->GetPart(&r1, &c1, &r2, &c2);
  const QPointF image = w->WindowToImage(at);
  EXPECT_EQ(c1, Zlong(image.x()) - 25);
  EXPECT_EQ(c2, Zlong(image.x()) + 25);
  EXPECT_FALSE(w->IsPaintSuppressed());
  Mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  EXPECT_FALSE(magnifier->isVisible());
}

TEST_F(EditModeTest, ArrowKeysScrollWithCtrlAndNoneModePassesEverythingOn) {
  const std::vector<Zlong> before = Part();
  Key(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(Part(), (std::vector<Zlong>{before[0], before[1] + 1, before[2], before[3] + 1}));
  Key(Qt::Key_Left, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(Part(), (std::vector<Zlong>{before[0], before[1] - 9, before[2], before[3] - 9}));

  w->SetEditMode(0);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  w->GetEditMode()->MousePress(&press);
  EXPECT_FALSE(press.isAccepted());
  EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(EditModeTest, WheelZoomsOnlyWhileThePreferenceAllowsIt) {
  bool wheel = false;
  ZuiGraphicsWndLink::Hooks hooks;
  hooks.mouseWheelEnabled = [&] { return wheel; };
  ZuiGraphicsWndLink::Set(hooks);
  const double zoom = w->ZoomX();
  QWheelEvent off(QPointF(100, 100), QPointF(w->mapToGlobal(QPoint(100, 100))), QPoint(), QPoint(0, 120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &off);
  EXPECT_FALSE(off.isAccepted());
  EXPECT_DOUBLE_EQ(w->ZoomX(), zoom);
  wheel = true;
  QWheelEvent on(QPointF(100, 100), QPointF(w->mapToGlobal(QPoint(100, 100))), QPoint(), QPoint(0, 120),
                 Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(w, &on);
  EXPECT_NEAR(w->ZoomX(), zoom * std::sqrt(2.0), 0.01 * zoom);
}

TEST_F(EditModeTest, PixelInformationNamesTheImageAndItsValues) {
  TestKey image(GrayImage(200, 150, 100));
  TestKey three(Gen("concat_obj", {image, image}, {}));
  TestKey all(Gen("concat_obj", {three, image}, {}));
  wnd->DisplayObject(all, "img", nullptr, true, false, false);
  MousePrecisionValue = 0;
  wnd->SetMouseImagePosition(QPointF(7.49, 12.5), false);
  QString text = w->PixelInfoText();
  EXPECT_TRUE(text.contains("<td>13, 7</td>")) << text.toStdString();
  EXPECT_TRUE(text.contains("img [1/3]:")) << text.toStdString();
  EXPECT_TRUE(text.contains("<td>100</td>")) << text.toStdString();
  MousePrecisionValue = 2;
  wnd->SetMouseImagePosition(QPointF(7.49, 12.5), false);
  EXPECT_TRUE(w->PixelInfoText().contains("<td>12.50, 7.49</td>"));
  MousePrecisionValue = 0;
  // Off the image there is only the position.
  wnd->SetMouseImagePosition(QPointF(500, 500), false);
  EXPECT_FALSE(w->PixelInfoText().contains("img ["));

  ZuiPixelInfo pair;
  pair.channels = 2;
  pair.types = IntTuple(12);
  pair.types.Append(IntTuple(1));
  pair.values = RealTuple(1.5);
  pair.values.Append(RealTuple(2.5));
  pair.values.Append(IntTuple(7));
  std::string values;
  FormatPixelValueText(pair, values, 20);
  EXPECT_EQ(values, "(1.5,2.5),7");
  FormatPixelValueText(pair, values, 2);
  EXPECT_EQ(values, "(1.5,2.5)...");
}

TEST_F(EditModeTest, MouseAndKeysReachTheLibraryWindow) {
  const QPoint at = ToWindow(30, 40);
  Mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
  const ZenTuple window = wnd->GetWindowHandle();
  ZuiLibraryOutputs out;
  ASSERT_EQ(CallLibraryOperator("get_mposition", {}, {&window}, &out), Z_MSG_TRUE);
  EXPECT_EQ(out.control[0].GetL(0), 30);
  EXPECT_EQ(out.control[1].GetL(0), 40);
  Mouse(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
  out.Reset();
  ASSERT_EQ(CallLibraryOperator("get_mposition", {}, {&window}, &out), Z_MSG_TRUE);
  EXPECT_EQ(out.control[2].GetL(0), 4);
  Mouse(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(w, &leave);
  out.Reset();
  EXPECT_EQ(CallLibraryOperator("get_mposition", {}, {&window}, &out), Z_ERR_MOUSE_OUTSIDE);
}

} // namespace

namespace {
TEST_F(EditModeTest, PixelLabelShowsOverTheWindowOnlyWithThePreferenceAndOutsideZoomModes) {
  wnd->activateWindow();
  QCursor::setPos(w->mapToGlobal(QPoint(100, 100)));
  wnd->SetMouseImagePosition(w->WindowToImage(QPointF(100, 100)), false);
  QWidget *label = w->GetInfoLabel();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->isVisible());

  bool toolTips = false;
  ZuiGraphicsWndLink::Hooks hooks;
  hooks.toolTipEnabled = [&] { return toolTips; };
  ZuiGraphicsWndLink::Set(hooks);
  wnd->SetMouseImagePosition(QPointF(10, 10), false);
  EXPECT_FALSE(label->isVisible());
  toolTips = true;

  wnd->ZoomInSlot();
  wnd->SetMouseImagePosition(QPointF(10, 10), false);
  EXPECT_FALSE(label->isVisible());
  wnd->SelectSlot();
  wnd->SetMouseImagePosition(QPointF(10, 10), false);
  EXPECT_TRUE(label->isVisible());
  QCursor::setPos(QPoint(-500, -500));
  wnd->SetMouseImagePosition(QPointF(10, 10), false);
  EXPECT_FALSE(label->isVisible());
}
} // namespace

namespace {
TEST_F(EditModeTest, SpaceWorksAsTheLeftButtonAtTheMousePosition) {
  TestKey region(Rectangle(40, 40, 80, 80));
  wnd->DisplayObject(region, "R", nullptr, true, false, false);
  wnd->SetMouseImagePosition(QPointF(60, 60), false);
  Key(Qt::Key_Space);
  EXPECT_TRUE(wnd->IsSpaceHeld());
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  EXPECT_FALSE(wnd->IsSpaceHeld());
  EXPECT_EQ(wnd->GetSelectedEntry().mName, "R[1]");
  // Auto-repeated presses do not count.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(" "), true);
  QApplication::sendEvent(w, &repeat);
  EXPECT_FALSE(wnd->IsSpaceHeld());
}
} // namespace
