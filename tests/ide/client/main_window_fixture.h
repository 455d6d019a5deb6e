// Starts and closes main windows the way the program does, on a settings
// file of the test's own, so that a restart sees what the last run saved.
#ifndef ZEPH_TESTS_IDE_CLIENT_MAIN_WINDOW_FIXTURE_H
#define ZEPH_TESTS_IDE_CLIENT_MAIN_WINDOW_FIXTURE_H

#include "window_test_support.h"

#include "client/mainwindow/ZuiDockingConfig.h"
#include "client/mainwindow/ZuiMainWnd.h"
#include "client/actionhandler/ZuiProgActionHandler.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowKinds.h"
#include "windows/ZuiWindowManager.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    window_test::ClearSettings();
    ConfigureDocking();
  }
  void TearDown() override {
    if (window)
      delete window.data();
    Flush();
  }
  static void Flush() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  /// A new run: the main window of the last one is gone.
  ZuiMainWnd *Start() {
    ZuiWindowManager::ResetRunState();
    window = new ZuiMainWnd(new ZuiProgActionHandler());
    Flush();
    return window;
  }
  /// Closes the window as the user does; it deletes itself.
  void Close() {
    ASSERT_TRUE(window->close());
    Flush();
    Flush();
    ASSERT_TRUE(window.isNull());
  }
public:
  /// The open sub windows that host windows of a kind.
  static QList<ZuiSubWindow *> SubWindowsOf(int kind) {
    QList<ZuiSubWindow *> result;
    for (ZuiSubWindow *sub : ZuiWindowManager::AllSubWindows())
      if (!sub->isClosed() && WindowClassNameOf(sub->GetWidget()) == WindowClassNameList(kind))
        result.append(sub);
    return result;
  }

protected:
  QPointer<ZuiMainWnd> window;
};

#endif
