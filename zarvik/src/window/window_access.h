// Window handles (kind "window") and locked access to their windows.
#ifndef ZARVIK_WINDOW_WINDOW_ACCESS_H
#define ZARVIK_WINDOW_WINDOW_ACCESS_H

#include "window/window.h"

#include <zarvik/zhandle.h>

#include <functional>
#include <memory>

namespace zarvik {

class OpCall;

extern const Zhandle_type kWindowHandleType;

// A new window in a new handle (one reference, the caller's).
Zerror CreateWindowHandle(std::shared_ptr<Window> window, Zphandle* handle);

// The window of the first element of control input i. Extra elements are
// accepted only with `allow_extra`. 1201+i: no handle there;
// Z_ERR_WRONG_HANDLE_TYPE: another kind; Z_ERR_BAD_HANDLE: closed.
Zerror GetWindowOf(const OpCall& call, int i, std::shared_ptr<Window>* window, bool allow_extra = false);

enum class WindowUse {
  Read,   // settings and queries
  Draw,   // changes the picture: flushed when the window flushes
  Flush,  // changes the picture and always flushes
};

// Runs `fn` on the window of control input i under the window's lock. A
// window that another thread closed meanwhile answers Z_ERR_BAD_HANDLE.
// After a successful drawing use the content-update callback is called,
// outside the lock, when the picture was flushed.
Zerror WithWindow(const OpCall& call, int i, WindowUse use, const std::function<Zerror(Window&)>& fn,
                  bool allow_extra = false);

}  // namespace zarvik

#endif
