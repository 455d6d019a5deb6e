// Reference-counted library objects. A handle carries its kind, the payload
// and a process-unique id; the last reference destroys the payload. Live
// handles are kept in a registry so that ZHandleIsValid can answer for any
// pointer without reading freed memory.
#include "handle_internal.h"

#include <zarvik/zerror.h>
#include <zarvik/zhandle.h>

#include <atomic>
#include <mutex>
#include <new>
#include <unordered_map>
#include <unordered_set>

struct Zhandle_rec {
  std::atomic<int64_t> refs{1};
  const Zhandle_type* type;
  void* payload;
  int64_t id;
};

namespace {

std::atomic<int64_t> g_next_id{1};
std::mutex g_registry_lock;

std::unordered_set<Zhandle_rec*>& Registry() {
  static auto* live = new std::unordered_set<Zhandle_rec*>();  // outlives static teardown
  return *live;
}

// Open checks per kind; guarded by g_registry_lock.
std::unordered_map<const Zhandle_type*, int (*)(void*)>& OpenChecks() {
  static auto* checks = new std::unordered_map<const Zhandle_type*, int (*)(void*)>();
  return *checks;
}

void Destroy(Zhandle_rec* rec) {
  {
    std::lock_guard<std::mutex> guard(g_registry_lock);
    Registry().erase(rec);
  }
  // Outside the lock: a payload may release further handles.
  if (rec->type->destroy) rec->type->destroy(rec->payload);
  delete rec;
}

}  // namespace

extern "C" {

Zerror ZHandleCreate(const Zhandle_type* type, void* payload, Zphandle* handle) {
  if (!type || !handle) return Z_ERR_BAD_HANDLE;
  auto* rec = new (std::nothrow) Zhandle_rec;
  if (!rec) return Z_ERR_NO_MEMORY;
  rec->type = type;
  rec->payload = payload;
  rec->id = g_next_id.fetch_add(1, std::memory_order_relaxed);
  try {
    std::lock_guard<std::mutex> guard(g_registry_lock);
    Registry().insert(rec);
  } catch (const std::bad_alloc&) {
    delete rec;
    return Z_ERR_NO_MEMORY;
  }
  *handle = rec;
  return Z_MSG_TRUE;
}

Zphandle ZHandleCopy(Zphandle handle) {
  if (handle) handle->refs.fetch_add(1, std::memory_order_relaxed);
  return handle;
}

Zerror ZHandleClear(Zproc_handle /*ph*/, Zphandle handle) {
  if (!handle) return Z_MSG_TRUE;
  if (handle->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) Destroy(handle);
  return Z_MSG_TRUE;
}

int64_t ZHandleRefCount(Zphandle handle) { return handle ? handle->refs.load(std::memory_order_acquire) : 0; }

const Zhandle_type* ZHandleType(Zphandle handle) { return handle ? handle->type : nullptr; }

void* ZHandlePayload(Zphandle handle) { return handle ? handle->payload : nullptr; }

int ZHandleIsValid(Zphandle handle) {
  if (!handle) return 0;
  std::lock_guard<std::mutex> guard(g_registry_lock);
  if (Registry().count(handle) == 0 || handle->refs.load(std::memory_order_acquire) <= 0) return 0;
  auto check = OpenChecks().find(handle->type);
  return check == OpenChecks().end() || check->second(handle->payload) ? 1 : 0;
}

Zhandle ZHandleToLong(Zproc_handle /*ph*/, Zphandle handle) { return handle ? handle->id : 0; }

}  // extern "C"

namespace zarvik {

void SetHandleOpenCheck(const Zhandle_type* type, int (*is_open)(void* payload)) {
  std::lock_guard<std::mutex> guard(g_registry_lock);
  OpenChecks()[type] = is_open;
}

}  // namespace zarvik
