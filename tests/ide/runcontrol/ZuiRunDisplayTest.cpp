// Programs run from the main window draw into its graphics windows in the
// colours they set; wrong operator parameters and failing operators stop
// the program with the exception box naming the line.

#include "run_control_fixture.h"

#include "graphics/ZuiWindowPainting.h"
#include "graphicswindow/ZuiGraphicsWnd.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
#include "client/mainwindow/ZuiStatusBar.h"
#include "library_input_support.h"

#include <QMenuBar>
#include <QTest>

#include <QImage>

namespace {

using namespace run_control_test;

class RunDisplayTest : public RunControlTest {
protected:
  /// Runs to the end, answering each exception box with Ok.
  QStringList RunToEnd() {
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    EXPECT_TRUE(Command("actionRun"));
    Flush();
    return answerer.texts;
  }
  void CloseAllGraphicsWindows() {
    for (QWidget *widget : window->GetGraphicsWindows())
      if (auto *graphics = qobject_cast<ZuiGraphicsWnd *>(widget))
        window->CloseGraphicsWndByHandle(graphics->GetWindowHandle());
    Flush();
    Flush();
  }
  /// Runs a program whose `draw_rectangle1` waits in its window; the
  /// window once the library takes input there, null on a time-out.
  ZuiGraphicsWnd *RunToWaitingDrawing() {
    OpenLines({QStringLiteral("dev_open_window (0, 0, 160, 120, 'black', W)"),
               QStringLiteral("draw_rectangle1 (W, Row1, Column1, Row2, Column2)"), QStringLiteral("Done := 1")});
    Action("actionRun")->trigger();
    if (!exec_gui_test::WaitUntil([&] { return window->IsInteractiveDrawing(); }, 20000))
      return nullptr;
    ZuiGraphicsWnd *drawing = window->GetActiveGraphicsWnd();
    if (!drawing)
      return nullptr;
    const ZenTuple handle = drawing->GetWindowHandle();
    // The operator waits on the program's thread; the window passes input on.
    if (!exec_gui_test::WaitUntil(
            [&] { return window_test::SendMouseToLibrary(handle, "send_mouse_drag_event", 1, 1, 0); }, 20000))
      return nullptr;
    return drawing;
  }
};

TEST_F(RunDisplayTest, TheExampleShowsItsImageAndRegionsInTheColoursItSet) {
  Open(Examples + QStringLiteral("/display_regions.zeph"));
  const QStringList errors = RunToEnd();
  EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(instance->GetStopMode(), ZenExecInst::StopEnd);
  ZuiGraphicsWnd *wnd = window->GetActiveGraphicsWnd();
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(window->FindGraphicsWndByHandle(ValueOf("WindowHandle")), wnd);
  const QImage dump = GrabWindowImage(wnd->GetWindowHandle());
  ASSERT_FALSE(dump.isNull());
  // Sampled at the centre of every image pixel, the large regions are red.
  const ZenTuple area = ValueOf("Area");
  ASSERT_GE(area.Length(), 1);
  long long regionPixels = 0;
  for (Zlong i = 0; i < area.Length(); ++i)
    regionPixels += area[i].GetL();
  const Zlong width = ValueOf("Width")[0].GetL(), height = ValueOf("Height")[0].GetL();
  const double zoomX = wnd->GetZarvikWdg()->ZoomX(), zoomY = wnd->GetZarvikWdg()->ZoomY();
  long long red = 0;
  for (Zlong row = 0; row < height; ++row)
    for (Zlong column = 0; column < width; ++column) {
      const int x = int((column + 0.5) * zoomX), y = int((row + 0.5) * zoomY);
      if (x < dump.width() && y < dump.height() && (dump.pixel(x, y) & 0xFFFFFF) == 0xFF0000)
        ++red;
    }
  EXPECT_NEAR(double(red), double(regionPixels), regionPixels / 50.0 + 2);
  // The image's own gray values where no region lies.
  const Zlong corner = ValueOf("Corner")[0].GetL();
  ASSERT_LT(corner, 128);
  EXPECT_EQ(QColor(dump.pixel(int(zoomX / 2), int(zoomY / 2))).toRgb(), QColor(int(corner), int(corner), int(corner)));
}

TEST_F(RunDisplayTest, AWrongWidthStopsTheProgramNamingTheParameter) {
  OpenLines({QStringLiteral("dev_open_window (0, 0, 'a', 512, 'black', W)"), QStringLiteral("B := 1")});
  const QStringList boxes = RunToEnd();
  ASSERT_EQ(boxes.size(), 1);
  const QString text = boxes.first();
  EXPECT_TRUE(text.contains(QStringLiteral("21063"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("3 ('Width')"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("line: 1"))) << text.toStdString();
  EXPECT_EQ(Pc(), std::make_pair(std::string("main"), 0));
  EXPECT_EQ(ValueOf("B").Length(), 0);
}

TEST_F(RunDisplayTest, AFailingOperatorShowsTheExceptionBoxNamingItsLine) {
  OpenLines({QStringLiteral("A := 1"), QStringLiteral("read_image (Image, 'no_such_image_anywhere')"),
             QStringLiteral("B := 1")});
  const QStringList boxes = RunToEnd();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes.first().contains(QStringLiteral("read_image"))) << boxes.first().toStdString();
  EXPECT_TRUE(boxes.first().contains(QStringLiteral("line: 2"))) << boxes.first().toStdString();
  EXPECT_EQ(Pc(), std::make_pair(std::string("main"), 1));
}

TEST_F(RunDisplayTest, GetWindowWithoutAWindowGivesMinusOne) {
  CloseAllGraphicsWindows();
  OpenLines({QStringLiteral("dev_get_window (W)")});
  EXPECT_TRUE(RunToEnd().isEmpty());
  EXPECT_EQ(ValueOf("W").ToString(), ZenTuple(1, Zlong(-1)).ToString());
}

TEST_F(RunDisplayTest, CloseWindowOfTheEnvironmentClosesItThroughTheMainWindow) {
  OpenLines({QStringLiteral("dev_open_window (0, 0, 100, 100, 'black', W)"), QStringLiteral("close_window (W)"),
             QStringLiteral("dev_get_window (After)")});
  EXPECT_TRUE(RunToEnd().isEmpty());
  EXPECT_EQ(window->FindGraphicsWndByHandle(ValueOf("W")), nullptr);
  EXPECT_EQ(execution->GetPendingWindowOperatorCount(), 0u);
}

TEST_F(RunDisplayTest, WindowExtentsOfAnEnvironmentWindowAreItsDisplaySize) {
  OpenLines({QStringLiteral("dev_open_window (0, 0, 160, 120, 'black', W)"),
             QStringLiteral("get_window_extents (W, Row, Column, Width, Height)")});
  EXPECT_TRUE(RunToEnd().isEmpty());
  ZuiGraphicsWnd *wnd = window->FindGraphicsWndByHandle(ValueOf("W"));
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(ValueOf("Width")[0].GetL(), wnd->GetZarvikWdg()->width());
  EXPECT_EQ(ValueOf("Height")[0].GetL(), wnd->GetZarvikWdg()->height());
}

TEST_F(RunDisplayTest, ARunningDrawingWaitsInItsWindowUntilDrawnOrCancelled) {
  for (const bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "Escape" : "drawn");
    MessageBoxAnswerer answerer(QMessageBox::Ok);
    QSignalSpy stopped(execution, &ZuiExecMngr::HasStopped);
    ZuiGraphicsWnd *drawing = RunToWaitingDrawing();
    ASSERT_NE(drawing, nullptr);
    const ZenTuple handle = drawing->GetWindowHandle();
    EXPECT_TRUE(drawing->GetZarvikWdg()->IsInDrawMode());
    EXPECT_TRUE(window->GetStatusBar()->GetMessageText().startsWith(
        QStringLiteral("Draw a region with the left mouse button in graphics window ")));
    EXPECT_FALSE(window->GetForm()->menuBar->isEnabled());
    EXPECT_TRUE(Action("actionStop")->isEnabled()) << "a running program can still be stopped";
    if (cancel) {
      QTest::keyClick(drawing->GetZarvikWdg(), Qt::Key_Escape);
    } else {
      window_test::DragLeftInLibrary(handle, 5, 6, 50, 60);
      window_test::SendMouseToLibrary(handle, "send_mouse_down_event", 70, 70, 4);
    }
    ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return stopped.count() > 0 && !execution->IsRunning(); }, 20000));
    Flush();
    EXPECT_TRUE(answerer.texts.isEmpty()) << answerer.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(window->IsInteractiveDrawing());
    EXPECT_FALSE(drawing->GetZarvikWdg()->IsInDrawMode());
    EXPECT_TRUE(window->GetForm()->menuBar->isEnabled());
    if (cancel) {
      EXPECT_EQ(Pc().second, 1) << "the drawing runs again on the next run";
      EXPECT_EQ(ValueOf("Done").Length(), 0);
    } else {
      EXPECT_EQ(ValueOf("Row1")[0].GetD(), 5);
      EXPECT_EQ(ValueOf("Column2")[0].GetD(), 60);
      EXPECT_EQ(ValueOf("Done").Length(), 1);
    }
  }
}

TEST_F(RunDisplayTest, ClosingTheWindowOfAWaitingDrawingCancelsTheDrawing) {
  MessageBoxAnswerer answerer(QMessageBox::Ok);
  QSignalSpy stopped(execution, &ZuiExecMngr::HasStopped);
  QPointer<ZuiGraphicsWnd> drawing = RunToWaitingDrawing();
  ASSERT_FALSE(drawing.isNull());
  drawing->close();
  ASSERT_TRUE(exec_gui_test::WaitUntil([&] { return stopped.count() > 0 && !execution->IsRunning(); }, 20000));
  Flush();
  // Cancelled like Escape: no error box, and the drawing line runs again.
  EXPECT_TRUE(answerer.texts.isEmpty()) << answerer.texts.join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(window->IsInteractiveDrawing());
  EXPECT_TRUE(window->GetForm()->menuBar->isEnabled());
  EXPECT_EQ(Pc().second, 1);
}

} // namespace
