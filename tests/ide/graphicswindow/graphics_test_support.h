// Images, regions and pictures for the graphics-window tests.
#ifndef ZEPH_TESTS_IDE_GRAPHICSWINDOW_GRAPHICS_TEST_SUPPORT_H
#define ZEPH_TESTS_IDE_GRAPHICSWINDOW_GRAPHICS_TEST_SUPPORT_H

#include "../../utilities/zobject_test_support.h"

#include "graphics/ZuiWindowPainting.h"
#include "graphicswindow/ZuiGraphicsWndLink.h"
#include "gui/ZuiLibraryCall.h"
#include "infra/settings/ZuiMemorySettings.h"
#include "infra/settings/ZuiSettingsAccess.h"

#include <QColor>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

// A byte image of one gray value.
inline Zkey GrayImage(Zlong width, Zlong height, double gray) {
  TestKey zero(ConstImage("byte", width, height));
  return Gen("scale_image", {zero}, {Reals({1.0}), Reals({gray})});
}

// The colour of a window pixel (row, column) in the library's picture.
inline QColor WindowPixel(const ZenTuple &window, int row, int column) {
  const QImage picture = GrabWindowImage(window);
  if (picture.isNull() || column >= picture.width() || row >= picture.height())
    return QColor();
  return QColor(picture.pixel(column, row)).toRgb();
}

// A library buffer window of its own, closed at scope end.
struct TestWindow {
  ZenTuple handle;
  explicit TestWindow(Zlong width = 64, Zlong height = 64) {
    const ZenTuple zero = IntTuple(0), w = IntTuple(width), h = IntTuple(height), mode("buffer"),
                   machine("");
    ZuiLibraryOutputs out;
    EXPECT_EQ(CallLibraryOperator("open_window", {}, {&zero, &zero, &w, &h, &zero, &mode, &machine},
                                  &out),
              Z_MSG_TRUE);
    if (!out.control.empty())
      handle = out.control[0];
  }
  TestWindow(const TestWindow &) = delete;
  ~TestWindow() { CallLibraryOperator("close_window", {}, {&handle}); }
};

// Records the program lines that graphics windows generate, as
// "op(text,text)", into `lines`.
inline void RecordGeneratedLines(std::vector<std::string> &lines) {
  ZuiGraphicsWndLink::Hooks hooks;
  hooks.isRecording = [] { return true; };
  hooks.insertCodeLines = [&lines](const ZuiGeneratedLines &generated) {
    for (const ZuiGeneratedLine &g : generated) {
      std::string line = g.op + "(";
      for (const ZuiGeneratedParam &p : g.params)
        line += (p.index ? "," : "") + p.text;
      lines.push_back(line + ")");
    }
  };
  ZuiGraphicsWndLink::Set(hooks);
}

// Settings kept in memory for the duration of a test.
inline void UseMemorySettings() {
  ZuiSettingsAccess::Install(std::make_unique<ZuiMemorySettings>());
}

#endif
