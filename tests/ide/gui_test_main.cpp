// Runs the user-interface tests inside one QApplication on the offscreen
// platform (unless the environment chose another, e.g. Xvfb's "xcb").
#include "gui/ZuiGuiGlobals.h"
#include "../gui_sanitizer_options.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  InitGuiGlobals();
  return RUN_ALL_TESTS();
}
