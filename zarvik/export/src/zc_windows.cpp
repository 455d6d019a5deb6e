// The window stack of exported programs: the windows dev_open_window
// opened, the active one on top. One stack per process, as the
// environment has one set of graphics windows; threads share it. The
// stack holds copies of the handle tuples, so a handle stays valid while
// it is on the stack.

#include "ZarvikC.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace {

struct WindowStack {
  std::mutex lock;
  std::vector<Ztuple> windows;
};

WindowStack& Stack() {
  static WindowStack* stack = new WindowStack;
  return *stack;
}

Ztuple Empty() {
  Ztuple t;
  std::memset(&t, 0, sizeof t);
  return t;
}

Zphandle HandleOf(const Ztuple& window) { return window.length > 0 ? ZctGetH(&window, 0, 0) : nullptr; }

}  // namespace

extern "C" int zeph_window_stack_is_open(void) {
  std::lock_guard<std::mutex> guard(Stack().lock);
  return !Stack().windows.empty();
}

extern "C" void zeph_window_stack_push(Ztuple window) {
  Ztuple copy = Empty();
  if (!HandleOf(window) || zc_copy(window, &copy) != Z_MSG_TRUE)
    return;
  std::lock_guard<std::mutex> guard(Stack().lock);
  Stack().windows.push_back(copy);
}

extern "C" void zeph_window_stack_pop(Ztuple* window) {
  zc_clear(window);
  std::lock_guard<std::mutex> guard(Stack().lock);
  std::vector<Ztuple>& windows = Stack().windows;
  if (windows.empty())
    return;
  *window = windows.back();  // the stack's copy moves out
  windows.pop_back();
}

extern "C" void zeph_window_stack_get_active(Ztuple* window) {
  std::lock_guard<std::mutex> guard(Stack().lock);
  const std::vector<Ztuple>& windows = Stack().windows;
  if (windows.empty())
    zc_clear(window);
  else
    zc_copy(windows.back(), window);
}

extern "C" void zeph_window_stack_set_active(Ztuple window) {
  const Zphandle handle = HandleOf(window);
  std::lock_guard<std::mutex> guard(Stack().lock);
  std::vector<Ztuple>& windows = Stack().windows;
  for (size_t i = 0; i < windows.size(); ++i)
    if (HandleOf(windows[i]) == handle) {
      Ztuple found = windows[i];
      windows.erase(windows.begin() + static_cast<long>(i));
      windows.push_back(found);
      return;
    }
}
