// Pointer and key input of a window: the events a user interface sends,
// the queries of the pointer state and the operators that wait for input
// (get_mbutton, read_char, and draw_rectangle1, which takes the last drag
// with the left button once the right button ends the drawing).
#include "window/window_access.h"
#include "window/window_params.h"

#include <zarvik/zerror.h>
#include <zarvik/zstop.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace zarvik {
namespace {

constexpr const char* kChapter = "Graphics";
constexpr const char* kMouseShapes[] = {"arrow",   "default",   "crosshair", "Size All",      "Size WE",
                                        "Size NESW", "Size S",  "Size NWSE", "Vertical Arrow", "invisible"};

struct MouseEvent {
  double row = 0, col = 0;
  Zlong code = 0;
};

Zerror ReadMouseEvent(OpCall& call, MouseEvent* event) {
  Zerror err = call.GetReal(1, &event->row);
  if (err != Z_MSG_TRUE) return err;
  if ((err = call.GetReal(2, &event->col)) != Z_MSG_TRUE) return err;
  if ((err = call.GetInt(3, &event->code)) != Z_MSG_TRUE) return err;
  if (!std::isfinite(event->row)) return OpCall::WrongValue(1);
  if (!std::isfinite(event->col)) return OpCall::WrongValue(2);
  if (event->code < 0 || event->code > 63) return OpCall::WrongValue(3);
  return Z_MSG_TRUE;
}

// Runs `change` on the window's input and wakes waiting operators. The
// event counts as processed when an operator waits for input there and the
// window takes events ("event_handling_on").
Zerror SendEvent(OpCall& call, const std::function<void(WindowInput&)>& change) {
  bool processed = false;
  Zerror err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    change(w.input);
    processed = w.input.waiters > 0 && w.Param("event_handling_on");
    w.input_changed.notify_all();
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  call.SetOutString(0, processed ? "true" : "false");
  return Z_MSG_TRUE;
}

Zerror MouseOp(OpCall& call, const std::function<void(WindowInput&, const MouseEvent&)>& apply) {
  MouseEvent event;
  Zerror err = ReadMouseEvent(call, &event);
  if (err != Z_MSG_TRUE) return err;
  return SendEvent(call, [&](WindowInput& in) {
    in.row = event.row;
    in.col = event.col;
    apply(in, event);
  });
}

Zerror SendMouseDown(OpCall& call) {
  return MouseOp(call, [](WindowInput& in, const MouseEvent& e) {
    const int button = static_cast<int>(e.code) & kMouseButtonBits;
    // A press of no button is how a user interface says the pointer left.
    if (button == 0) {
      in.inside = false;
      in.buttons = 0;
      return;
    }
    in.inside = true;
    in.buttons = (in.buttons & kMouseButtonBits) | static_cast<int>(e.code);
    in.last_press = static_cast<int>(e.code);
    in.press_row = e.row;
    in.press_col = e.col;
    ++in.presses;
    if (button & 1) {
      ++in.left_presses;
      in.drag_row1 = in.drag_row2 = e.row;
      in.drag_col1 = in.drag_col2 = e.col;
    }
    if (button & 4) ++in.right_presses;
  });
}

// The end of a left drag follows the pointer while the button is held.
void FollowLeftDrag(WindowInput& in, const MouseEvent& e) {
  in.drag_row2 = e.row;
  in.drag_col2 = e.col;
}

Zerror SendMouseUp(OpCall& call) {
  return MouseOp(call, [](WindowInput& in, const MouseEvent& e) {
    in.inside = true;
    if ((in.buttons & 1) && (e.code & 1)) FollowLeftDrag(in, e);
    in.buttons &= ~(static_cast<int>(e.code) & kMouseButtonBits);
    in.buttons = (in.buttons & kMouseButtonBits) | (static_cast<int>(e.code) & ~kMouseButtonBits);
  });
}

Zerror SendMouseDrag(OpCall& call) {
  return MouseOp(call, [](WindowInput& in, const MouseEvent& e) {
    in.inside = true;
    if ((in.buttons & 1) && (e.code & 1)) FollowLeftDrag(in, e);
    in.buttons = static_cast<int>(e.code);
  });
}

Zerror SendMouseDoubleClick(OpCall& call) {
  return MouseOp(call, [](WindowInput& in, const MouseEvent&) { in.inside = true; });
}

Zerror KeyOp(OpCall& call, bool press) {
  std::string text;
  Zerror err = call.GetString(1, &text);
  if (err != Z_MSG_TRUE) return err;
  Zlong code = 0;
  if ((err = call.GetInt(2, &code)) != Z_MSG_TRUE) return err;
  if (code < 0 || code > 6) return OpCall::WrongValue(2);
  return SendEvent(call, [&](WindowInput& in) {
    if (!press) return;
    in.last_key = text;
    in.last_key_code = static_cast<int>(code);
    ++in.keys;
  });
}

Zerror SendKeyPress(OpCall& call) { return KeyOp(call, true); }
Zerror SendKeyRelease(OpCall& call) { return KeyOp(call, false); }

Zlong Round(double v) { return static_cast<Zlong>(std::floor(v + 0.5)); }

Zerror GetMposition(OpCall& call) {
  WindowInput in;
  Zerror err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    in = w.input;
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  if (!in.inside) return Z_ERR_MOUSE_OUTSIDE;
  call.SetOutInt(0, Round(in.row));
  call.SetOutInt(1, Round(in.col));
  call.SetOutInt(2, in.buttons);
  return Z_MSG_TRUE;
}

// Waits until `arrived` holds for the window's input; a hard stop cancels
// the wait, closing the window ends it with an invalid handle.
Zerror WaitForInput(OpCall& call, const std::function<bool(const WindowInput&)>& arrived,
                    const std::function<void(const WindowInput&)>& take) {
  std::shared_ptr<Window> window;
  Zerror err = GetWindowOf(call, 0, &window);
  if (err != Z_MSG_TRUE) return err;
  std::unique_lock<std::mutex> lock(window->mutex);
  ++window->input.waiters;
  err = Z_MSG_TRUE;
  for (;;) {
    if (window->closed) {
      err = Z_ERR_BAD_HANDLE;
      break;
    }
    if (arrived(window->input)) {
      take(window->input);
      break;
    }
    if ((err = OpCall::CheckDrawStop()) != Z_MSG_TRUE) break;
    window->input_changed.wait_for(lock, std::chrono::milliseconds(10));
  }
  --window->input.waiters;
  return err;
}

// Waits for the next event that `count` counts (presses or keys) after the
// call started, and hands over the input state at that event.
Zerror WaitForNext(OpCall& call, uint64_t WindowInput::*count, WindowInput* got) {
  uint64_t start = 0;
  Zerror err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    start = w.input.*count;
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  return WaitForInput(
      call, [&](const WindowInput& in) { return in.*count != start; },
      [&](const WindowInput& in) { *got = in; });
}

Zerror GetMbutton(OpCall& call) {
  WindowInput got;
  Zerror err = WaitForNext(call, &WindowInput::presses, &got);
  if (err != Z_MSG_TRUE) return err;
  call.SetOutInt(0, Round(got.press_row));
  call.SetOutInt(1, Round(got.press_col));
  call.SetOutInt(2, got.last_press);
  return Z_MSG_TRUE;
}

Zerror ReadChar(OpCall& call) {
  WindowInput got;
  Zerror err = WaitForNext(call, &WindowInput::keys, &got);
  if (err != Z_MSG_TRUE) return err;
  static const char* const kCodes[] = {"none", "left", "right", "up", "down", "insert", "character"};
  call.SetOutString(0, got.last_key);
  call.SetOutString(1, kCodes[got.last_key_code]);
  return Z_MSG_TRUE;
}

// draw_rectangle1: the user drags the rectangle with the left button (a
// new drag replaces it) and ends with the right button. Without a drag
// the rectangle is the point of the right click.
Zerror DrawRectangle1(OpCall& call) {
  uint64_t left = 0, right = 0;
  Zerror err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    left = w.input.left_presses;
    right = w.input.right_presses;
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  double r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  err = WaitForInput(
      call, [&](const WindowInput& in) { return in.right_presses != right; },
      [&](const WindowInput& in) {
        if (in.left_presses == left) {
          r1 = r2 = in.press_row;
          c1 = c2 = in.press_col;
          return;
        }
        r1 = std::min(in.drag_row1, in.drag_row2);
        r2 = std::max(in.drag_row1, in.drag_row2);
        c1 = std::min(in.drag_col1, in.drag_col2);
        c2 = std::max(in.drag_col1, in.drag_col2);
      });
  if (err != Z_MSG_TRUE) return err;
  call.SetOutReal(0, r1);
  call.SetOutReal(1, c1);
  call.SetOutReal(2, r2);
  call.SetOutReal(3, c2);
  return Z_MSG_TRUE;
}

Zerror SetMshape(OpCall& call) {
  std::string shape;
  Zerror err = call.GetString(1, &shape);
  if (err != Z_MSG_TRUE) return err;
  if (std::find(std::begin(kMouseShapes), std::end(kMouseShapes), shape) == std::end(kMouseShapes))
    return OpCall::WrongValue(1);
  return WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    w.input.mshape = shape;
    return Z_MSG_TRUE;
  });
}

Zerror GetMshape(OpCall& call) {
  std::string shape;
  Zerror err = WithWindow(call, 0, WindowUse::Read, [&](Window& w) {
    shape = w.input.mshape;
    return Z_MSG_TRUE;
  });
  if (err != Z_MSG_TRUE) return err;
  call.SetOutString(0, shape);
  return Z_MSG_TRUE;
}

Zerror QueryMshape(OpCall& call) {
  Zerror err = WithWindow(call, 0, WindowUse::Read, [](Window&) { return Z_MSG_TRUE; });
  if (err != Z_MSG_TRUE) return err;
  call.SetOutStrings(0, std::vector<std::string>(std::begin(kMouseShapes), std::end(kMouseShapes)));
  return Z_MSG_TRUE;
}

ParamSpec InRow() { return InCtl("Row", "point.y", "real", "0", "", "Image row of the pointer."); }
ParamSpec InColumn() { return InCtl("Column", "point.x", "real", "0", "", "Image column of the pointer."); }
ParamSpec InButton(const char* desc) {
  return InCtl("Button", "integer", "integer", "1", "0,1,2,4,9,17,33", desc);
}
ParamSpec OutProcessed() {
  return OutCtl("Processed", "string", "string",
                "\"true\" when an operator waiting for input in the window took the event.");
}
ParamSpec InKey() { return InCtl("Key", "string", "string", "", "", "Text of the key (UTF-8), empty for other keys."); }
ParamSpec InKeyCode() {
  return InCtl("KeyCode", "integer", "integer", "6", "0,1,2,3,4,5,6",
               "6 a key with text, 1 left, 2 right, 3 up, 4 down, 5 insert, 0 any other key.");
}

const OperatorRegistrar reg_send_mouse_down_event({
    "send_mouse_down_event", kChapter, "Mouse", "Send a mouse button press to a window.", "foundation",
    {InWindow(), InRow(), InColumn(),
     InButton("Pressed button (1 left, 2 middle, 4 right) plus modifiers (8 Shift, 16 Ctrl, 32 Alt); 0 says that "
              "the pointer left the window."),
     OutProcessed()},
    &SendMouseDown});

const OperatorRegistrar reg_send_mouse_up_event({
    "send_mouse_up_event", kChapter, "Mouse", "Send a mouse button release to a window.", "foundation",
    {InWindow(), InRow(), InColumn(), InButton("Released button plus modifiers."), OutProcessed()},
    &SendMouseUp});

const OperatorRegistrar reg_send_mouse_drag_event({
    "send_mouse_drag_event", kChapter, "Mouse", "Send a mouse movement to a window.", "foundation",
    {InWindow(), InRow(), InColumn(), InButton("Buttons held plus modifiers."), OutProcessed()},
    &SendMouseDrag});

const OperatorRegistrar reg_send_mouse_double_click_event({
    "send_mouse_double_click_event", kChapter, "Mouse", "Send a mouse double click to a window.", "foundation",
    {InWindow(), InRow(), InColumn(), InButton("Clicked button."), OutProcessed()},
    &SendMouseDoubleClick});

const OperatorRegistrar reg_send_key_press_event({
    "send_key_press_event", kChapter, "Mouse", "Send a key press to a window.", "foundation",
    {InWindow(), InKey(), InKeyCode(), OutProcessed()},
    &SendKeyPress});

const OperatorRegistrar reg_send_key_release_event({
    "send_key_release_event", kChapter, "Mouse", "Send a key release to a window.", "foundation",
    {InWindow(), InKey(), InKeyCode(), OutProcessed()},
    &SendKeyRelease});

const OperatorRegistrar reg_get_mposition({
    "get_mposition", kChapter, "Mouse", "Query the mouse position.", "foundation",
    {InWindow(), OutCtl("Row", "point.y", "integer", "Image row of the pointer."),
     OutCtl("Column", "point.x", "integer", "Image column of the pointer."),
     OutCtl("Button", "integer", "integer", "Buttons held (1 left, 2 middle, 4 right) plus modifiers.")},
    &GetMposition});

const OperatorRegistrar reg_get_mbutton({
    "get_mbutton", kChapter, "Mouse", "Wait until a mouse button is pressed.", "foundation",
    {InWindow(), OutCtl("Row", "point.y", "integer", "Image row of the press."),
     OutCtl("Column", "point.x", "integer", "Image column of the press."),
     OutCtl("Button", "integer", "integer", "Pressed button plus modifiers.")},
    &GetMbutton});

const OperatorRegistrar reg_read_char({
    "read_char", kChapter, "Mouse", "Wait until a key is pressed in a window.", "foundation",
    {InWindow(), OutCtl("Char", "string", "string", "Text of the key, empty for keys without text."),
     OutCtl("Code", "string", "string", "\"character\", \"left\", \"right\", \"up\", \"down\", \"insert\" or \"none\".")},
    &ReadChar});

const OperatorRegistrar reg_draw_rectangle1({
    "draw_rectangle1", kChapter, "Drawing",
    "Interactive drawing of a rectangle parallel to the coordinate axes.", "foundation",
    {InWindow(), OutCtl("Row1", "rectangle.origin.y", "real", "Row of the upper left corner."),
     OutCtl("Column1", "rectangle.origin.x", "real", "Column of the upper left corner."),
     OutCtl("Row2", "rectangle.corner.y", "real", "Row of the lower right corner."),
     OutCtl("Column2", "rectangle.corner.x", "real", "Column of the lower right corner.")},
    &DrawRectangle1});

const OperatorRegistrar reg_set_mshape({
    "set_mshape", kChapter, "Mouse", "Set the mouse pointer shape of a window.", "foundation",
    {InWindow(), InCtl("Cursor", "string", "string", "arrow",
                       "arrow,default,crosshair,Size All,Size WE,Size NESW,Size S,Size NWSE,Vertical Arrow,invisible",
                       "Pointer shape; the user interface shows it.")},
    &SetMshape});

const OperatorRegistrar reg_get_mshape({
    "get_mshape", kChapter, "Mouse", "Query the mouse pointer shape of a window.", "foundation",
    {InWindow(), OutCtl("Cursor", "string", "string", "Pointer shape.")},
    &GetMshape});

const OperatorRegistrar reg_query_mshape({
    "query_mshape", kChapter, "Mouse", "Query the available mouse pointer shapes.", "foundation",
    {InWindow(), OutCtl("ShapeNames", "string", "string", "Pointer shapes.")},
    &QueryMshape});

}  // namespace
}  // namespace zarvik
