// Procedure contexts of callers and the step-by-step call interface of
// compiled code.
#include "core/library_state.h"
#include "core/object_hooks.h"
#include "core/operator_table.h"
#include "core/tuple_record.h"
#include "proc_internal.h"

#include <zarvik/zerror.h>
#include <zarvik/zoperators.h>
#include <zarvik/ztuple.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

struct Zli_call_rec {
  static constexpr uint32_t kMagic = 0x5A4C4943u;  // "ZLIC"
  uint32_t magic = kMagic;
  int op = -1;
  std::vector<Zkey> in_obj;
  std::vector<Zctuple> in_ctrl;  // owned copies
  std::vector<Zkey> out_obj;
  std::vector<Zctuple> out_ctrl;
  bool called = false;
};

namespace {

std::mutex g_contexts_mutex;
std::set<Zproc_handle>& Contexts() {
  static auto* contexts = new std::set<Zproc_handle>;
  return *contexts;
}

std::atomic<int> g_protected_depth{0};

bool Valid(Zli_proc_handle p) { return p && p->magic == Zli_call_rec::kMagic; }

void ReleaseInputs(Zli_call_rec* p) {
  for (auto& t : p->in_ctrl) {
    F_destroy_tuple(&t);
    zarvik::ResetTupleRecord(&t);
  }
}

void ReleaseOutputs(Zli_call_rec* p) {
  for (auto& k : p->out_obj) {
    zarvik::ClearObjectKey(k);
    k = Z_KEY_NOT_PRODUCED;
  }
  for (auto& t : p->out_ctrl) {
    if (!zarvik::TupleNotProduced(t)) F_destroy_tuple(&t);
    zarvik::MarkTupleNotProduced(&t);
  }
  p->called = false;
}

}  // namespace

extern "C" {

Zerror ZCreateHProc(int /*reserved*/, Zproc_handle* ph) {
  if (!ph) return Z_ERR_WRONG_VALUE_BASE + 2;
  zarvik::InitialiseLibrary();
  auto* rec = new Zproc_rec();
  rec->owner = std::this_thread::get_id();
  std::lock_guard<std::mutex> lock(g_contexts_mutex);
  Contexts().insert(rec);
  *ph = rec;
  return Z_MSG_TRUE;
}

Zerror ZDeleteHProc(Zproc_handle ph, int /*reserved*/, int /*mode*/) {
  {
    std::lock_guard<std::mutex> lock(g_contexts_mutex);
    if (Contexts().erase(ph) == 0) return Z_ERR_BAD_HANDLE;
  }
  delete ph;
  return Z_MSG_TRUE;
}

Zerror ZLICreateProcedure(int op, Zli_proc_handle* proc) {
  if (!proc) return Z_ERR_WRONG_VALUE_BASE + 2;
  const zarvik::ParamCounts* n = zarvik::OperatorParamCounts(op);
  if (!n) return Z_ERR_WRONG_OPERATOR;
  auto* p = new Zli_call_rec;
  p->op = op;
  p->in_obj.assign(n->n[0], Z_NO_OBJECT);
  p->in_ctrl.resize(n->n[2]);
  for (auto& t : p->in_ctrl) zarvik::ResetTupleRecord(&t);
  p->out_obj.assign(n->n[1], Z_KEY_NOT_PRODUCED);
  p->out_ctrl.resize(n->n[3]);
  for (auto& t : p->out_ctrl) zarvik::MarkTupleNotProduced(&t);
  *proc = p;
  return Z_MSG_TRUE;
}

Zerror ZLISetInputObject(Zli_proc_handle p, int index, Zkey key) {
  if (!Valid(p)) return Z_ERR_BAD_HANDLE;
  if (index < 1 || index > static_cast<int>(p->in_obj.size())) return Z_ERR_INDEX_RANGE;
  p->in_obj[index - 1] = key;
  return Z_MSG_TRUE;
}

Zerror CLIStoreICTEnc(Zli_proc_handle p, int index, const Zctuple* tuple, int /*flags*/) {
  if (!Valid(p)) return Z_ERR_BAD_HANDLE;
  if (index < 0 || index >= static_cast<int>(p->in_ctrl.size())) return Z_ERR_INDEX_RANGE;
  if (!tuple) return Z_ERR_WRONG_VALUE_BASE + 1 + index;
  Zctuple copy;
  zarvik::ResetTupleRecord(&copy);
  Zerror err = ZctCopyElem(ZTSProcHandle(), &copy, tuple, Z_ALLOC_TUPLE);
  if (err != Z_MSG_TRUE) {
    F_destroy_tuple(&copy);
    return err;
  }
  Zctuple& slot = p->in_ctrl[index];
  F_destroy_tuple(&slot);
  zarvik::ResetTupleRecord(&slot);
  zarvik::MoveTupleRecord(&slot, &copy);
  return Z_MSG_TRUE;
}

Zerror ZLIInitOCT(Zli_proc_handle p, int index) {
  if (!Valid(p)) return Z_ERR_BAD_HANDLE;
  if (index < 0 || index >= static_cast<int>(p->out_ctrl.size())) return Z_ERR_INDEX_RANGE;
  return Z_MSG_TRUE;
}

Zerror ZLICallProcedure(Zli_proc_handle p) {
  if (!Valid(p)) return Z_ERR_BAD_HANDLE;
  if (p->called) ReleaseOutputs(p);
  Zerror err = zarvik::CallOperator(p->op, p->in_obj.data(), p->out_obj.data(), p->in_ctrl.data(),
                                    p->out_ctrl.data());
  p->called = true;
  return err;
}

Zerror ZLIGetOutputObject(Zli_proc_handle p, int index, Zkey* key) {
  if (!Valid(p)) return Z_ERR_BAD_HANDLE;
  if (index < 1 || index > static_cast<int>(p->out_obj.size())) return Z_ERR_INDEX_RANGE;
  if (!key) return Z_ERR_WRONG_VALUE_BASE + 3;
  // The key changes hands: it is no longer released with the call.
  *key = p->out_obj[index - 1];
  p->out_obj[index - 1] = Z_KEY_NOT_PRODUCED;
  return Z_MSG_TRUE;
}

Zerror ZLIGetOutputTupleEnc(Zli_proc_handle p, int index, int /*reserved*/, Zctuple** record, int /*flags*/) {
  if (!Valid(p)) return Z_ERR_BAD_HANDLE;
  if (index < 0 || index >= static_cast<int>(p->out_ctrl.size())) return Z_ERR_INDEX_RANGE;
  if (!record) return Z_ERR_WRONG_VALUE_BASE + 4;
  Zctuple& t = p->out_ctrl[index];
  *record = zarvik::TupleNotProduced(t) ? nullptr : &t;
  return Z_MSG_TRUE;
}

Zerror ZLIClearAllIOCT(Zli_proc_handle p) {
  if (!Valid(p)) return Z_ERR_BAD_HANDLE;
  ReleaseInputs(p);
  ReleaseOutputs(p);
  return Z_MSG_TRUE;
}

Zerror ZLIDestroyProcedure(Zli_proc_handle p) {
  if (!Valid(p)) return Z_ERR_BAD_HANDLE;
  ReleaseInputs(p);
  ReleaseOutputs(p);
  p->magic = 0;
  delete p;
  return Z_MSG_TRUE;
}

Zerror ZLICopyObject(Zkey key, Zkey* slot) {
  if (!slot) return Z_ERR_WRONG_VALUE_BASE + 2;
  *slot = zarvik::CopyObjectKey(key);
  return Z_MSG_TRUE;
}

Zerror ZAccessGlVar(Zli_proc_handle /*proc*/, int variable, int /*mode*/, Zlong* value, Zlong /*reserved1*/,
                    Zlong /*reserved2*/) {
  if (variable != 174) return Z_ERR_WRONG_VALUE_BASE + 2;
  if (!value) return Z_ERR_WRONG_VALUE_BASE + 4;
  *value = 0;  // handles are returned as handles
  return Z_MSG_TRUE;
}

void __sS_t_dA(int on) {
  if (on)
    g_protected_depth.fetch_add(1);
  else if (g_protected_depth.load() > 0)
    g_protected_depth.fetch_sub(1);
}

}  // extern "C"
