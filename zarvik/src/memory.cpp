// The library allocator. Blocks come from malloc; the checking variants also
// keep a record of each live block with its allocation site, and the general
// allocations are counted against the procedure context that made them.
#include "proc_internal.h"

#include <zarvik/zerror.h>
#include <zarvik/zmemory.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

int ZTraceMemory = 0;

namespace {

struct BlockRecord {
  size_t size;
  const char* file;
  int line;
  int kind;
};

// Records of blocks allocated through a checking variant. The count is kept
// apart so that plain frees skip the lock while nothing is recorded.
std::mutex g_records_lock;
std::atomic<int64_t> g_record_count{0};

std::unordered_map<void*, BlockRecord>& Records() {
  static auto* records = new std::unordered_map<void*, BlockRecord>();  // outlives static teardown
  return *records;
}

void Record(void* ptr, size_t size, const char* file, int line, int kind) {
  std::lock_guard<std::mutex> guard(g_records_lock);
  auto [it, inserted] = Records().insert_or_assign(ptr, BlockRecord{size, file, line, kind});
  (void)it;
  if (inserted) g_record_count.fetch_add(1, std::memory_order_relaxed);
}

// Drops the record of `ptr` if there is one.
void Unrecord(void* ptr) {
  if (g_record_count.load(std::memory_order_relaxed) == 0) return;
  std::lock_guard<std::mutex> guard(g_records_lock);
  if (Records().erase(ptr) != 0) g_record_count.fetch_sub(1, std::memory_order_relaxed);
}

// Removes the record of `ptr` into *record; false when there was none.
bool TakeRecord(void* ptr, BlockRecord* record) {
  if (g_record_count.load(std::memory_order_relaxed) == 0) return false;
  std::lock_guard<std::mutex> guard(g_records_lock);
  auto it = Records().find(ptr);
  if (it == Records().end()) return false;
  *record = it->second;
  Records().erase(it);
  g_record_count.fetch_sub(1, std::memory_order_relaxed);
  return true;
}

// Injected failures: after `g_fail_skip` more allocations, `g_fail_count`
// allocations fail. The armed flag keeps the lock off the normal path.
std::atomic<bool> g_fail_armed{false};
std::mutex g_fail_lock;
int g_fail_skip = 0;
int g_fail_count = 0;

bool InjectedFailure() {
  if (!g_fail_armed.load(std::memory_order_relaxed)) return false;
  std::lock_guard<std::mutex> guard(g_fail_lock);
  if (g_fail_skip > 0) {
    --g_fail_skip;
    return false;
  }
  if (g_fail_count <= 0) return false;
  if (--g_fail_count == 0) g_fail_armed.store(false, std::memory_order_relaxed);
  return true;
}

// Zero-sized requests still get a distinct block, as callers may free them.
void* RawAlloc(size_t size) {
  if (InjectedFailure()) return nullptr;
  return std::malloc(std::max<size_t>(size, 1));
}

void NoteAlloc(Zproc_handle ph, void* ptr, bool freeing) {
  if (!ptr || !zarvik::IsProc(ph)) return;
  int64_t size = static_cast<int64_t>(malloc_usable_size(ptr));
  zarvik::ProcNoteAlloc(ph, freeing ? -size : size);
}

}  // namespace

extern "C" {

Zerror ZXAlloc(size_t size, void** result) {
  if (!result) return Z_ERR_WRONG_VALUE_BASE + 2;
  void* ptr = RawAlloc(size);
  if (!ptr) return Z_ERR_NO_MEMORY;
  *result = ptr;
  return Z_MSG_TRUE;
}

Zerror ZXAllocMemCheck(size_t size, void** result, const char* file, int line, int kind) {
  Zerror err = ZXAlloc(size, result);
  if (err == Z_MSG_TRUE) Record(*result, size, file, line, kind);
  return err;
}

Zerror ZXFree(void* ptr) {
  if (!ptr) return Z_MSG_TRUE;
  Unrecord(ptr);  // a block may have been allocated while tracing was on
  std::free(ptr);
  return Z_MSG_TRUE;
}

Zerror ZXFreeMemCheck(void* ptr, const char* /*file*/, int /*line*/) { return ZXFree(ptr); }

Zerror ZXRealloc(void* old_ptr, size_t size, void** result, const char* file, int line) {
  if (!result) return Z_ERR_WRONG_VALUE_BASE + 3;
  if (InjectedFailure()) return Z_ERR_NO_MEMORY;
  BlockRecord old_record{};
  bool was_recorded = old_ptr && TakeRecord(old_ptr, &old_record);
  void* ptr = std::realloc(old_ptr, std::max<size_t>(size, 1));
  if (!ptr) {  // the old block stays valid, and so does its record
    if (was_recorded) Record(old_ptr, old_record.size, old_record.file, old_record.line, old_record.kind);
    return Z_ERR_NO_MEMORY;
  }
  if (was_recorded || ZTraceMemory) Record(ptr, size, file, line, old_record.kind);
  *result = ptr;
  return Z_MSG_TRUE;
}

Zerror ZXAllocGeneral(Zproc_handle ph, int alloc_class, size_t size, void* slot_address, const char* file,
                      int line) {
  if (!slot_address) return Z_ERR_WRONG_VALUE_BASE + 4;
  void* ptr = RawAlloc(size);
  if (!ptr) return Z_ERR_NO_MEMORY;
  if (ZTraceMemory) Record(ptr, size, file, line, alloc_class);
  NoteAlloc(ph, ptr, false);
  *static_cast<void**>(slot_address) = ptr;
  return Z_MSG_TRUE;
}

Zerror ZXFreeGeneral(Zproc_handle ph, void* ptr) {
  if (!ptr) return Z_MSG_TRUE;
  NoteAlloc(ph, ptr, true);
  return ZXFree(ptr);
}

Zerror ZXFreeGeneralMemCheck(Zproc_handle ph, void* ptr, const char* /*file*/, int /*line*/) {
  return ZXFreeGeneral(ph, ptr);
}

int64_t ZMemCheckLiveBlocks(void) { return g_record_count.load(std::memory_order_relaxed); }

void ZMemFailNextAllocations(int count) { ZMemFailAllocationsAfter(0, count); }

void ZMemFailAllocationsAfter(int skip, int count) {
  std::lock_guard<std::mutex> guard(g_fail_lock);
  g_fail_skip = skip < 0 ? 0 : skip;
  g_fail_count = count < 0 ? 0 : count;
  g_fail_armed.store(g_fail_count > 0, std::memory_order_relaxed);
}

}  // extern "C"
