// The thread run-time of exported programs (see zarvikc/Zephthread.h).

#include "ZarvikC.h"
#include "zarvikc/Zephthread.h"
#include "zc_error_state.h"

#include <zarvik/zerror.h>

#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

struct ZcThreadCall {
  ZcThreadStub stub = nullptr;
  std::vector<Zobject> inObj, outObj;
  std::vector<Ztuple> inCtrl, outCtrl;
  std::vector<Zobject*> outObjTarget;
  std::vector<Ztuple*> outCtrlTarget;
  std::thread thread;
  // What the call left pending on its thread.
  bool failed = false;
  bool thrown = false;
  Zerror code = Z_MSG_TRUE;
  Ztuple thrownValue = ZTUPLE_INITIALIZER;
};

namespace {

std::mutex g_lock;
std::map<Zlong, ZcThreadCall*> g_calls;
Zlong g_next = 0;

void Release(ZcThreadCall* call) {
  for (Zobject& o : call->inObj) zc_obj_clear(&o);
  for (Zobject& o : call->outObj) zc_obj_clear(&o);
  for (Ztuple& t : call->inCtrl) zc_clear(&t);
  for (Ztuple& t : call->outCtrl) zc_clear(&t);
  zc_clear(&call->thrownValue);
  delete call;
}

void Run(ZcThreadCall* call) {
  call->stub(call);
  zarvikc::PendingError& error = zarvikc::ThreadError();
  if (error.pending) {
    call->failed = true;
    call->thrown = zc_take_pending(&call->thrownValue, &call->code) != 0;
  }
}

}  // namespace

extern "C" {

ZcThreadCall* zc_thread_create(ZcThreadStub stub, int in_obj, int out_obj, int in_ctrl, int out_ctrl) {
  auto* call = new ZcThreadCall;
  call->stub = stub;
  call->inObj.assign(in_obj, 0);
  call->outObj.assign(out_obj, 0);
  call->inCtrl.resize(in_ctrl);
  call->outCtrl.resize(out_ctrl);
  for (Ztuple& t : call->inCtrl) std::memset(&t, 0, sizeof t);
  for (Ztuple& t : call->outCtrl) std::memset(&t, 0, sizeof t);
  call->outObjTarget.assign(out_obj, nullptr);
  call->outCtrlTarget.assign(out_ctrl, nullptr);
  return call;
}

Zerror zc_thread_set_iobj(ZcThreadCall* call, int index, Zobject value) {
  return zc_obj_copy(value, &call->inObj.at(index));
}

Zerror zc_thread_set_ictrl(ZcThreadCall* call, int index, Ztuple value) {
  return zc_copy(value, &call->inCtrl.at(index));
}

void zc_thread_bind_oobj(ZcThreadCall* call, int index, Zobject* target) { call->outObjTarget.at(index) = target; }
void zc_thread_bind_octrl(ZcThreadCall* call, int index, Ztuple* target) { call->outCtrlTarget.at(index) = target; }

Zerror zc_thread_start(ZcThreadCall* call, Ztuple* handle) {
  Zlong id;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    id = ++g_next;
    g_calls[id] = call;
  }
  call->thread = std::thread(Run, call);
  zc_set_i(handle, id);
  return Z_MSG_TRUE;
}

Zobject zc_thread_iobj(ZcThreadCall* call, int index) { return call->inObj.at(index); }
Ztuple zc_thread_ictrl(ZcThreadCall* call, int index) { return call->inCtrl.at(index); }
Zobject* zc_thread_oobj(ZcThreadCall* call, int index) { return &call->outObj.at(index); }
Ztuple* zc_thread_octrl(ZcThreadCall* call, int index) { return &call->outCtrl.at(index); }

Zerror zc_par_join(Ztuple handles) {
  Zerror result = Z_MSG_TRUE;
  for (Zlong i = 0; i < handles.length; ++i) {
    ZcThreadCall* call = nullptr;
    {
      std::lock_guard<std::mutex> guard(g_lock);
      auto it = g_calls.find(F_get_i(&handles, i));
      if (it != g_calls.end()) {
        call = it->second;
        g_calls.erase(it);
      }
    }
    if (!call) {
      if (result == Z_MSG_TRUE) result = Z_ERR_WRONG_VALUE_BASE + 1;
      continue;
    }
    call->thread.join();
    if (!call->failed) {
      for (size_t k = 0; k < call->outObj.size(); ++k)
        if (call->outObjTarget[k]) zc_obj_move(call->outObjTarget[k], &call->outObj[k]);
      for (size_t k = 0; k < call->outCtrl.size(); ++k)
        if (call->outCtrlTarget[k]) {
          F_destroy_tuple(call->outCtrlTarget[k]);
          *call->outCtrlTarget[k] = call->outCtrl[k];
          std::memset(&call->outCtrl[k], 0, sizeof call->outCtrl[k]);
        }
    } else if (result == Z_MSG_TRUE) {
      // The first failure is the one par_join reports.
      if (call->thrown) {
        zc_throw(call->thrownValue);
        result = Z_MSG_FAIL;
      } else {
        result = call->code;
      }
    }
    Release(call);
  }
  return result;
}

}  // extern "C"
