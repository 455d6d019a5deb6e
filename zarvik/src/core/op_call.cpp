// OpCall: typed access to an operator's inputs and outputs.
#include "core/object_hooks.h"
#include "core/operator_registry.h"
#include "core/tuple_record.h"

#include <zarvik/zerror.h>
#include <zarvik/zhandle.h>
#include <zarvik/zstop.h>
#include <zarvik/ztuple.h>

#include <cassert>
#include <cmath>

namespace zarvik {
namespace {

// Integral reals are accepted where integers are expected, as long as they
// are exactly representable.
bool AsInt(const Zcpar& e, Zlong* out) {
  if (e.type == Z_TYPE_INT) {
    *out = e.par.l;
    return true;
  }
  if (e.type == Z_TYPE_REAL && std::isfinite(e.par.d) && std::trunc(e.par.d) == e.par.d &&
      std::fabs(e.par.d) < 9.2e18) {
    *out = static_cast<Zlong>(e.par.d);
    return true;
  }
  return false;
}

bool AsReal(const Zcpar& e, double* out) {
  if (e.type == Z_TYPE_REAL) {
    *out = e.par.d;
    return true;
  }
  if (e.type == Z_TYPE_INT) {
    *out = static_cast<double>(e.par.l);
    return true;
  }
  return false;
}

template <typename T, typename Conv>
Zerror ReadAll(const Zctuple& t, int i, std::vector<T>* values, Conv conv) {
  values->clear();
  values->reserve(static_cast<size_t>(t.length));
  for (Zlong k = 0; k < t.length; ++k) {
    T v{};
    if (!conv(ZctGetCPar(&t, k), &v)) return OpCall::WrongType(i);
    values->push_back(std::move(v));
  }
  return Z_MSG_TRUE;
}

template <typename T, typename Conv>
Zerror ReadOne(const Zctuple& t, int i, T* value, Conv conv) {
  if (t.length != 1) return OpCall::WrongCount(i);
  return conv(ZctGetCPar(&t, 0), value) ? Z_MSG_TRUE : OpCall::WrongType(i);
}

bool AsString(const Zcpar& e, std::string* out) {
  if (e.type != Z_TYPE_STRING) return false;
  *out = e.par.s ? e.par.s : "";
  return true;
}

bool AsHandle(const Zcpar& e, Zphandle* out) {
  if (e.type != Z_TYPE_HANDLE) return false;
  *out = e.par.h;
  return true;
}

}  // namespace

OpCall::OpCall(const OperatorSpec& spec, Zproc_handle ph, const Zkey* in_obj, Zkey* out_obj,
               const Zctuple* in_ctrl, Zctuple* out_ctrl)
    : spec_(spec),
      ph_(ph),
      in_obj_(in_obj),
      out_obj_(out_obj),
      in_ctrl_(in_ctrl),
      out_ctrl_(out_ctrl),
      obj_produced_(ParamCount(spec, ParamClass::OutputObject), false),
      ctrl_produced_(ParamCount(spec, ParamClass::OutputControl), false) {}

Zerror OpCall::GetInt(int i, Zlong* value) const { return ReadOne(InCtrl(i), i, value, AsInt); }
Zerror OpCall::GetReal(int i, double* value) const { return ReadOne(InCtrl(i), i, value, AsReal); }
Zerror OpCall::GetString(int i, std::string* value) const { return ReadOne(InCtrl(i), i, value, AsString); }
Zerror OpCall::GetHandle(int i, Zphandle* value) const { return ReadOne(InCtrl(i), i, value, AsHandle); }
Zerror OpCall::GetInts(int i, std::vector<Zlong>* values) const { return ReadAll(InCtrl(i), i, values, AsInt); }
Zerror OpCall::GetReals(int i, std::vector<double>* values) const { return ReadAll(InCtrl(i), i, values, AsReal); }
Zerror OpCall::GetStrings(int i, std::vector<std::string>* values) const {
  return ReadAll(InCtrl(i), i, values, AsString);
}

void OpCall::SetOutObj(int i, Zkey key) {
  assert(i >= 0 && i < static_cast<int>(obj_produced_.size()));
  if (obj_produced_[i] && out_obj_[i] != key) ClearObjectKey(out_obj_[i]);
  out_obj_[i] = key;
  obj_produced_[i] = true;
}

Zctuple* OpCall::OutCtrl(int i) {
  assert(i >= 0 && i < static_cast<int>(ctrl_produced_.size()));
  Zctuple* t = &out_ctrl_[i];
  if (!ctrl_produced_[i]) {
    ResetTupleRecord(t);
    ctrl_produced_[i] = true;
  }
  return t;
}

namespace {
Zctuple* FreshOut(OpCall& call, int i) {
  bool was_produced = call.OutCtrlProduced(i);
  Zctuple* t = call.OutCtrl(i);
  if (was_produced) {
    F_destroy_tuple(t);
    ResetTupleRecord(t);
  }
  return t;
}
}  // namespace

void OpCall::SetOutInt(int i, Zlong value) { SetOutInts(i, {value}); }
void OpCall::SetOutReal(int i, double value) { SetOutReals(i, {value}); }
void OpCall::SetOutString(int i, const std::string& value) { SetOutStrings(i, {value}); }

void OpCall::SetOutInts(int i, const std::vector<Zlong>& values) {
  ZctCopyElemL(ph_, FreshOut(*this, i), values.data(), static_cast<Zlong>(values.size()), Z_ALLOC_TUPLE);
}

void OpCall::SetOutReals(int i, const std::vector<double>& values) {
  ZctCopyElemD(ph_, FreshOut(*this, i), values.data(), static_cast<Zlong>(values.size()), Z_ALLOC_TUPLE);
}

void OpCall::SetOutStrings(int i, const std::vector<std::string>& values) {
  std::vector<char*> ptrs;
  ptrs.reserve(values.size());
  for (const auto& v : values) ptrs.push_back(const_cast<char*>(v.c_str()));
  ZctCopyElemS(ph_, FreshOut(*this, i), ptrs.data(), static_cast<Zlong>(ptrs.size()), Z_ALLOC_TUPLE);
}

void OpCall::SetOutHandle(int i, Zphandle handle) {
  // The tuple takes its own reference; the caller's is released.
  ZctCopyElemH(ph_, FreshOut(*this, i), &handle, 1, Z_ALLOC_TUPLE);
  ZHandleClear(ph_, handle);
}

bool OpCall::OutObjProduced(int i) const { return obj_produced_.at(i); }
bool OpCall::OutCtrlProduced(int i) const { return ctrl_produced_.at(i); }

void OpCall::PrepareOutputs() {
  for (size_t i = 0; i < obj_produced_.size(); ++i) {
    out_obj_[i] = Z_KEY_NOT_PRODUCED;
    obj_produced_[i] = false;
  }
  for (size_t i = 0; i < ctrl_produced_.size(); ++i) {
    MarkTupleNotProduced(&out_ctrl_[i]);
    ctrl_produced_[i] = false;
  }
}

void OpCall::ReleaseOutputs() {
  for (size_t i = 0; i < obj_produced_.size(); ++i) {
    if (obj_produced_[i]) ClearObjectKey(out_obj_[i]);
    out_obj_[i] = Z_KEY_NOT_PRODUCED;
    obj_produced_[i] = false;
  }
  for (size_t i = 0; i < ctrl_produced_.size(); ++i) {
    if (ctrl_produced_[i]) F_destroy_tuple(&out_ctrl_[i]);
    MarkTupleNotProduced(&out_ctrl_[i]);
    ctrl_produced_[i] = false;
  }
}

Zerror OpCall::CheckStop() { return ZStopRequested() ? Z_ERR_STOPPED : Z_MSG_TRUE; }

Zerror OpCall::CheckDrawStop() { return ZStopRequested() == Z_STOP_HARD ? Z_ERR_STOPPED_DRAW : Z_MSG_TRUE; }

const ParamSpec& OpCall::InCtrlSpec(int i) const {
  const ParamSpec* p = ParamOfClass(spec_, ParamClass::InputControl, i);
  assert(p);
  return *p;
}

int OpCall::NumInCtrl() const { return ParamCount(spec_, ParamClass::InputControl); }
int OpCall::NumOutCtrl() const { return static_cast<int>(ctrl_produced_.size()); }

}  // namespace zarvik
