// What a user interface told a window about its pointer and keyboard.
//
// The library draws into memory and has no input of its own: the program
// that shows a window passes the mouse and key events on with the
// send_mouse_*/send_key_* operators. Queries (get_mposition) read the
// state; waiting operators (get_mbutton, read_char) sleep on the window's
// condition until a later press arrives or a hard stop cancels them.
#ifndef ZARVIK_WINDOW_WINDOW_INPUT_H
#define ZARVIK_WINDOW_WINDOW_INPUT_H

#include <cstdint>
#include <string>

namespace zarvik {

// Button codes of the events: left 1, middle 2, right 4; Shift adds 8,
// Ctrl 16, Alt 32.
constexpr int kMouseButtonBits = 1 | 2 | 4;

struct WindowInput {
  bool inside = false;       // the pointer is over the window
  double row = 0, col = 0;   // last pointer position, image coordinates
  int buttons = 0;           // held buttons and modifiers
  uint64_t presses = 0;      // counts button presses
  int last_press = 0;        // button code of the last press
  double press_row = 0, press_col = 0;
  uint64_t keys = 0;         // counts key presses
  std::string last_key;      // text of the last key press
  int last_key_code = 0;     // 6 text, 1-4 arrows, 5 Insert, 0 other
  // The last drag with the left button: where it was pressed, and where
  // the pointer is (or was let go); drawing operators read it.
  uint64_t left_presses = 0, right_presses = 0;
  double drag_row1 = 0, drag_col1 = 0, drag_row2 = 0, drag_col2 = 0;
  int waiters = 0;           // operators waiting for input in this window
  std::string mshape = "arrow";
};

}  // namespace zarvik

#endif
