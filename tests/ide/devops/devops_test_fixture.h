// A main window with its graphics windows and a program of the engine's
// main instance whose dev_ lines reach that window: the program runs on
// the instance's own thread while the test's GUI thread serves the calls.
#ifndef ZEPH_TESTS_IDE_DEVOPS_DEVOPS_TEST_FIXTURE_H
#define ZEPH_TESTS_IDE_DEVOPS_DEVOPS_TEST_FIXTURE_H

#include "program_text_fixture.h"
#include "window_test_support.h"

#include "client/mainwindow/ZuiDockingConfig.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/actionhandler/ZuiProgActionHandler.h"
#include "devops/ZuiDevOperatorHandler.h"
#include "graphics/ZuiWindowPainting.h"
#include "graphicswindow/display/ZuiZarvikWdg.h"
#include "windows/ZuiWindowManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>

class DevOpsTest : public exec_test::ProgramTextTest {
protected:
  void SetUp() override {
    ProgramTextTest::SetUp();
    ZuiDevOperatorHandler::CreateInstance();
    window_test::ClearSettings();
    ConfigureDocking();
  }
  void TearDown() override {
    inst.reset();
    if (window)
      delete window.data();
    Flush();
    ProgramTextTest::TearDown();
  }
  static void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  ZuiMainWnd *StartMainWindow() {
    ZuiWindowManager::ResetRunState();
    window = new ZuiMainWnd(new ZuiProgActionHandler());
    Flush();
    return window;
  }
  /// Closes the graphics windows the restored layout opened.
  void CloseAllGraphicsWindows() {
    for (QWidget *widget : window->GetGraphicsWindows())
      if (auto *graphics = qobject_cast<ZuiGraphicsWnd *>(widget))
        window->CloseGraphicsWndByHandle(graphics->GetWindowHandle());
    Flush();
    Flush();
  }
  /// Runs the program to its end while this (GUI) thread serves its calls.
  void RunToEnd() {
    Start();
    const size_t ends = log->Only({ZenExecInstMain::ChangeAllStopped}).size();
    inst->StartRun(ZenExecInst::RunContinuous, true);
    QElapsedTimer timer;
    timer.start();
    while (log->Only({ZenExecInstMain::ChangeAllStopped}).size() <= ends) {
      ASSERT_LT(timer.elapsed(), 20000) << "program did not end";
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    Flush();
  }
  ZenTuple ValueOf(const char *name) {
    ZenTuple value;
    if (ZenVariableInst *var = mainProc->FindVariableInst(name, 0))
      var->GetTuple(value);
    return value;
  }
  /// The colour the library window shows at an image point.
  static QColor ImagePixel(ZuiGraphicsWnd *wnd, double row, double column) {
    ZuiZarvikWdg *w = wnd->GetZarvikWdg();
    double r1, c1, r2, c2;
    w->GetPart(r1, c1, r2, c2);
    const int x = int((column - c1 + 0.5) * w->ZoomX()), y = int((row - r1 + 0.5) * w->ZoomY());
    const QImage picture = GrabWindowImage(wnd->GetWindowHandle());
    if (picture.isNull() || x >= picture.width() || y >= picture.height())
      return QColor();
    return QColor(picture.pixel(x, y)).toRgb();
  }

  QPointer<ZuiMainWnd> window;
};

#endif
