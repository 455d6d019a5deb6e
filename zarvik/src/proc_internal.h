// Procedure contexts inside the library.
//
// Every thread gets one context (ZTSProcHandle) on first use; it is freed
// when the thread ends. A context carries the extended error information of
// the last failed operator and the allocation figures from which the peak
// allocation of an operator call is taken:
//
//   memory functions   ProcNoteAlloc(ph, +size) / ProcNoteAlloc(ph, -size)
//   call machinery     ProcBeginCall(ph) ... operator ... ProcEndCall(ph)
//
// after which ZPHGet_PreviousMaxAlloc(ph) answers the highest number of
// bytes the call had allocated beyond what was live when it began.
#ifndef ZARVIK_SRC_PROC_INTERNAL_H
#define ZARVIK_SRC_PROC_INTERNAL_H

#include <zarvik/zproc.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

struct Zproc_rec {
  static constexpr uint32_t kMagic = 0x5A50524Fu;  // "ZPRO"
  uint32_t magic = kMagic;
  std::thread::id owner;  // the thread whose context this is

  // Allocation figures. Only the owning thread changes them; other threads
  // may read them, hence atomics.
  std::atomic<int64_t> current_alloc{0};  // bytes live through this context
  std::atomic<int64_t> peak_alloc{0};     // highest current_alloc since the call began
  std::atomic<int64_t> call_base{0};      // current_alloc when the call began
  std::atomic<int64_t> previous_max_alloc{-1};  // -1: no call has ended yet

  // Operator number given to ZTSHProcIndepend (-1: none); names the operator
  // when ZSetExtendedErrorInfo records information without one.
  std::atomic<int64_t> indep_operator{-1};

  // Extended error information of the last failed operator. Another thread
  // may set it (see ZTSHProcIndepend), so it has its own lock.
  std::mutex ext_lock;
  bool ext_set = false;
  std::string ext_operator;
  int64_t ext_code = 0;
  std::string ext_message;
};

// Per-thread system information of an execution thread (opaque to callers).
struct Zsysinfo_rec {
  static constexpr uint32_t kMagic = 0x5A535953u;  // "ZSYS"
  uint32_t magic = kMagic;
  uint64_t id = 0;       // unique in the process, starting at 1
  int refs = 0;          // creator + threads that hold it current
  bool cleared = false;  // ZClearTSPSysInfoHandle was called
  // "tsp_clip_region" of the threads on which this record is current:
  // -1 not set (the process-wide "clip_region" holds), 0 off, 1 on.
  std::atomic<int> clip_region{-1};
};

namespace zarvik {

// Context of the calling thread (same as ZTSProcHandle).
Zproc_handle CurrentProc();

// True when `ph` looks like a live context (null is not).
inline bool IsProc(Zproc_handle ph) { return ph != nullptr && ph->magic == Zproc_rec::kMagic; }

// Records `delta` bytes allocated (positive) or freed (negative) through `ph`.
inline void ProcNoteAlloc(Zproc_handle ph, int64_t delta) {
  if (!ph) return;
  int64_t now = ph->current_alloc.fetch_add(delta, std::memory_order_relaxed) + delta;
  int64_t peak = ph->peak_alloc.load(std::memory_order_relaxed);
  while (now > peak && !ph->peak_alloc.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
}

// Brackets one operator call on `ph`.
inline void ProcBeginCall(Zproc_handle ph) {
  if (!ph) return;
  int64_t now = ph->current_alloc.load(std::memory_order_relaxed);
  ph->call_base.store(now, std::memory_order_relaxed);
  ph->peak_alloc.store(now, std::memory_order_relaxed);
}
inline void ProcEndCall(Zproc_handle ph) {
  if (!ph) return;
  int64_t peak = ph->peak_alloc.load(std::memory_order_relaxed) - ph->call_base.load(std::memory_order_relaxed);
  ph->previous_max_alloc.store(peak < 0 ? 0 : peak, std::memory_order_relaxed);
}

// The system information current on the calling thread: the one pushed
// last, else the one the thread created, else null.
Zsysinfo_handle CurrentSysInfo();

}  // namespace zarvik

#endif
