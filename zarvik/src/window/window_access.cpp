#include "window/window_access.h"

#include "core/operator_registry.h"
#include "handle_internal.h"

#include <zarvik/zerror.h>
#include <zarvik/ztuple.h>

namespace zarvik {
namespace {

using WindowRef = std::shared_ptr<Window>;

void DestroyWindowRef(void* payload) { delete static_cast<WindowRef*>(payload); }

int WindowIsOpen(void* payload) { return !(*static_cast<WindowRef*>(payload))->closed.load() ? 1 : 0; }

}  // namespace

const Zhandle_type kWindowHandleType = {"window", &DestroyWindowRef};

Zerror CreateWindowHandle(std::shared_ptr<Window> window, Zphandle* handle) {
  static const bool registered = [] {
    SetHandleOpenCheck(&kWindowHandleType, &WindowIsOpen);
    return true;
  }();
  (void)registered;
  auto* ref = new WindowRef(std::move(window));
  Zerror err = ZHandleCreate(&kWindowHandleType, ref, handle);
  if (err != Z_MSG_TRUE) delete ref;
  return err;
}

Zerror GetWindowOf(const OpCall& call, int i, std::shared_ptr<Window>* window, bool allow_extra) {
  const Zctuple& t = call.InCtrl(i);
  if (t.length < 1 || (!allow_extra && t.length != 1)) return OpCall::WrongCount(i);
  const Zcpar e = ZctGetCPar(&t, 0);
  if (e.type != Z_TYPE_HANDLE) return OpCall::WrongType(i);
  if (ZHandleType(e.par.h) != &kWindowHandleType) return Z_ERR_WRONG_HANDLE_TYPE;
  if (!ZHandleIsValid(e.par.h)) return Z_ERR_BAD_HANDLE;
  *window = *static_cast<WindowRef*>(ZHandlePayload(e.par.h));
  return Z_MSG_TRUE;
}

Zerror WithWindow(const OpCall& call, int i, WindowUse use, const std::function<Zerror(Window&)>& fn,
                  bool allow_extra) {
  WindowRef window;
  Zerror err = GetWindowOf(call, i, &window, allow_extra);
  if (err != Z_MSG_TRUE) return err;
  ContentUpdateCallback callback = nullptr;
  void* context = nullptr;
  {
    std::lock_guard<std::mutex> lock(window->mutex);
    if (window->closed) return Z_ERR_BAD_HANDLE;
    err = fn(*window);
    if (err != Z_MSG_TRUE) return err;
    if (use == WindowUse::Flush || (use == WindowUse::Draw && window->FlushEnabled())) {
      window->Flush();
      callback = window->callback;
      context = window->callback_context;
    }
  }
  // Outside the lock: the callback may well read the window back.
  if (callback) callback(context);
  return Z_MSG_TRUE;
}

}  // namespace zarvik
