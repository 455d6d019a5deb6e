// Mouse events for a library window, as a graphics window sends them: the
// tests stand in for the user of an operator that waits for input.
#ifndef ZEPH_TESTS_IDE_WINDOWS_LIBRARY_INPUT_SUPPORT_H
#define ZEPH_TESTS_IDE_WINDOWS_LIBRARY_INPUT_SUPPORT_H

#include "gui/ZuiLibraryCall.h"
#include "utilities/ZenTuple.h"

#include <string>

namespace window_test {

/// Sends `op` (send_mouse_down_event, ...) at the image position; true when
/// an operator waiting in the window took the event.
inline bool SendMouseToLibrary(const ZenTuple &handle, const char *op, double row, double column,
                               Zlong button) {
  const ZenTuple r = RealTuple(row), c = RealTuple(column), b = IntTuple(button);
  ZuiLibraryOutputs out;
  if (CallLibraryOperator(op, {}, {&handle, &r, &c, &b}, &out) != 2 || out.control.empty())
    return false;
  return std::string(out.control[0][0].GetS()) == "true";
}

/// A left drag from (row1, column1) to (row2, column2).
inline void DragLeftInLibrary(const ZenTuple &handle, double row1, double column1, double row2, double column2) {
  SendMouseToLibrary(handle, "send_mouse_down_event", row1, column1, 1);
  SendMouseToLibrary(handle, "send_mouse_drag_event", row2, column2, 1);
  SendMouseToLibrary(handle, "send_mouse_up_event", row2, column2, 1);
}

} // namespace window_test

#endif
