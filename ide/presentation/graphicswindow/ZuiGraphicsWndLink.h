//===- ZuiGraphicsWndLink.h - What graphics windows need of the main window -*- C++ -*-===//
//
// Graphics windows publish their changes on one publisher that the main
// window owns, ask whether the user's interactions are being recorded and
// hand generated program lines to the program actions. The main window
// fills these hooks when it is built; before that nothing is recorded and
// the publisher has no subscribers.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GRAPHICSWINDOW_ZUIGRAPHICSWNDLINK_H
#define ZEPH_IDE_GRAPHICSWINDOW_ZUIGRAPHICSWNDLINK_H

#include <functional>
#include <string>

class ZbPublisher;
class ZuiGraphicsWnd;

class ZuiGraphicsWndLink {
public:
  struct Hooks {
    /// The main window records interactions as program lines.
    std::function<bool()> isRecording;
    /// Inserts "<operator> (<parameters>)" into the active procedure as one
    /// undo step named "Code generation by graphics context menu".
    std::function<void(const std::string &op, const std::string &params)> insertCodeLine;
    /// The window is going away: drop it from the window lists.
    std::function<void(ZuiGraphicsWnd *)> windowDestroyed;
    /// A running program switched window updates off (dev_update_window).
    std::function<bool()> windowUpdatesOff;
  };

  static void Set(Hooks hooks);
  static const Hooks &Get();
  /// The graphics-window publisher (change codes 2001 to 2072).
  static ZbPublisher &Publisher();
};

#endif
