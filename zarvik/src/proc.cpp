// Per-thread procedure contexts, per-thread system information and the clock.
#include "proc_internal.h"

#include <zarvik/zerror.h>

#include <chrono>
#include <cmath>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace {

// Owns the calling thread's context and releases it when the thread ends.
struct ThreadProc {
  Zproc_rec* rec = nullptr;
  ~ThreadProc() {
    delete rec;
    rec = nullptr;
  }
};
thread_local ThreadProc t_proc;

// System-information records are reference counted under one lock: the
// creator holds one reference until ZClearTSPSysInfoHandle, and every thread
// on which a record is current holds one, so a record cleared on one thread
// while pushed on another stays valid until it is popped there.
std::mutex g_sysinfo_lock;
std::unordered_set<Zsysinfo_rec*>& LiveSysInfo() {
  static auto* live = new std::unordered_set<Zsysinfo_rec*>();  // outlives thread teardown
  return *live;
}
uint64_t g_next_sysinfo_id = 1;

void ReleaseLocked(Zsysinfo_rec* rec, int count = 1) {
  rec->refs -= count;
  if (rec->refs == 0) {
    LiveSysInfo().erase(rec);
    delete rec;
  }
}

struct ThreadSysInfo {
  Zsysinfo_rec* own = nullptr;        // created on this thread
  std::vector<Zsysinfo_rec*> pushed;  // made current by ZPushTSPSysInfoHandle
  ~ThreadSysInfo() {
    std::lock_guard<std::mutex> guard(g_sysinfo_lock);
    for (Zsysinfo_rec* rec : pushed) ReleaseLocked(rec);
    pushed.clear();
    if (own) ReleaseLocked(own);
    own = nullptr;
  }
};
thread_local ThreadSysInfo t_sysinfo;

bool IsLiveLocked(Zsysinfo_rec* rec) { return rec && LiveSysInfo().count(rec) != 0 && !rec->cleared; }

}  // namespace

namespace zarvik {

Zproc_handle CurrentProc() {
  if (!t_proc.rec) {
    t_proc.rec = new Zproc_rec();
    t_proc.rec->owner = std::this_thread::get_id();
  }
  return t_proc.rec;
}

Zsysinfo_handle CurrentSysInfo() {
  std::lock_guard<std::mutex> guard(g_sysinfo_lock);
  if (!t_sysinfo.pushed.empty()) return t_sysinfo.pushed.back();
  return t_sysinfo.own && !t_sysinfo.own->cleared ? t_sysinfo.own : nullptr;
}

}  // namespace zarvik

extern "C" {

Zproc_handle ZTSProcHandle(void) { return zarvik::CurrentProc(); }

int64_t ZPHGet_PreviousMaxAlloc(Zproc_handle ph) {
  // No context: nothing was allocated through one.
  if (!zarvik::IsProc(ph)) return 0;
  return ph->previous_max_alloc.load(std::memory_order_relaxed);
}

Zerror ZCreateTSPSysInfoHandle(Zsysinfo_handle* handle) {
  if (!handle) return Z_ERR_SYSINFO;
  auto* rec = new Zsysinfo_rec();
  std::lock_guard<std::mutex> guard(g_sysinfo_lock);
  rec->id = g_next_sysinfo_id++;
  rec->refs = 2;  // creator and the creating thread
  LiveSysInfo().insert(rec);
  if (t_sysinfo.own) ReleaseLocked(t_sysinfo.own);
  t_sysinfo.own = rec;
  *handle = rec;
  return Z_MSG_TRUE;
}

Zerror ZClearTSPSysInfoHandle(Zsysinfo_handle handle) {
  std::lock_guard<std::mutex> guard(g_sysinfo_lock);
  if (!IsLiveLocked(handle)) return Z_ERR_SYSINFO;
  handle->cleared = true;
  int drop = 1;  // the creator's reference
  if (t_sysinfo.own == handle) {
    t_sysinfo.own = nullptr;
    ++drop;
  }
  ReleaseLocked(handle, drop);
  return Z_MSG_TRUE;
}

Zerror ZPushTSPSysInfoHandle(Zsysinfo_handle handle) {
  std::lock_guard<std::mutex> guard(g_sysinfo_lock);
  if (!IsLiveLocked(handle)) return Z_ERR_SYSINFO;
  ++handle->refs;
  t_sysinfo.pushed.push_back(handle);
  return Z_MSG_TRUE;
}

Zerror ZPopTSPSysInfoHandle(void) {
  std::lock_guard<std::mutex> guard(g_sysinfo_lock);
  if (t_sysinfo.pushed.empty()) return Z_ERR_SYSINFO;
  Zsysinfo_rec* rec = t_sysinfo.pushed.back();
  t_sysinfo.pushed.pop_back();
  ReleaseLocked(rec);
  return Z_MSG_TRUE;
}

double ZElapsedSeconds(void) {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Zatan2(double a, double b) { return std::atan2(a, b); }

}  // extern "C"
