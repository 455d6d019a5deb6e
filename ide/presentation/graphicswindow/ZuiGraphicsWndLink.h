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

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ZbPublisher;
class ZenProcedure;
class ZuiGraphicsWnd;

/// One parameter text of a generated program line.
struct ZuiGeneratedParam {
  int group;      ///< 0 iconic inputs, 1 iconic outputs, 2 control inputs, 3 control outputs
  uint64_t index; ///< position within the group
  std::string text;
};

/// A generated program line: the operator it calls and the parameter texts
/// that differ from the operator's defaults.
struct ZuiGeneratedLine {
  std::string op;
  std::vector<ZuiGeneratedParam> params;
};
using ZuiGeneratedLines = std::vector<ZuiGeneratedLine>;

class ZuiGraphicsWndLink {
public:
  struct Hooks {
    /// The main window records interactions as program lines.
    std::function<bool()> isRecording;
    /// Inserts the lines, in order, from the active procedure's current
    /// line on as one undo step named "Code generation by graphics context
    /// menu"; nothing without an active, unlocked procedure. A line that
    /// cannot be made keeps the whole block out.
    std::function<void(const ZuiGeneratedLines &lines)> insertCodeLines;
    /// The procedure generated lines go into (for free variable names and
    /// the variables a display list names); null when there is none.
    std::function<ZenProcedure *()> activeProcedure;
    /// The window is going away: drop it from the window lists.
    std::function<void(ZuiGraphicsWnd *)> windowDestroyed;
    /// A running program switched window updates off (dev_update_window).
    std::function<bool()> windowUpdatesOff;
    /// The program's preferences "graphics_window_mouse_wheel" and
    /// "graphics_window_tool_tip" (on while unset).
    std::function<bool()> mouseWheelEnabled;
    std::function<bool()> toolTipEnabled;
  };

  static void Set(Hooks hooks);
  static const Hooks &Get();
  /// The graphics-window publisher (change codes 2001 to 2072).
  static ZbPublisher &Publisher();
  /// Interactions are recorded and there is somewhere to put the lines.
  static bool IsRecording();
};

#endif
