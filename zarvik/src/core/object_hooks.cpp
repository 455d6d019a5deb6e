#include "core/object_hooks.h"

#include <atomic>

namespace {
std::atomic<Zkey (*)(Zkey)> g_copy_hook{nullptr};
std::atomic<void (*)(Zkey)> g_clear_hook{nullptr};
std::atomic<Zerror (*)(Zlong, Zlong, Zlong)> g_reset_hook{nullptr};
}  // namespace

void ZSetObjectCopyHook(Zkey (*hook)(Zkey)) { g_copy_hook.store(hook); }
void ZSetObjectClearHook(void (*hook)(Zkey)) { g_clear_hook.store(hook); }
void ZSetResetObjDbHook(Zerror (*hook)(Zlong, Zlong, Zlong)) { g_reset_hook.store(hook); }

namespace zarvik {

Zkey CopyObjectKey(Zkey key) {
  auto hook = g_copy_hook.load();
  return hook ? hook(key) : key;
}

void ClearObjectKey(Zkey key) {
  if (key == Z_NO_OBJECT || key == Z_KEY_NOT_PRODUCED) return;
  if (auto hook = g_clear_hook.load()) hook(key);
}

Zerror ResetObjectStore(Zlong width, Zlong height, Zlong type) {
  auto hook = g_reset_hook.load();
  return hook ? hook(width, height, type) : Z_MSG_TRUE;
}

}  // namespace zarvik
