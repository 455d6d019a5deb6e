// Calling operators: the output protocol, failure reporting and the
// tuple-mode convenience.
#include "core/object_hooks.h"
#include "core/operator_table.h"
#include "core/tuple_record.h"
#include "proc_internal.h"

#include <zarvik/zerror.h>
#include <zarvik/zoperators.h>
#include <zarvik/zproc.h>
#include <zarvik/ztuple.h>

#include <opencv2/core.hpp>

#include <algorithm>
#include <cassert>
#include <new>

namespace zarvik {
namespace {

Zerror RunGuarded(const OperatorSpec& spec, OpCall& call) {
  try {
    return spec.function(call);
  } catch (const std::bad_alloc&) {
    return Z_ERR_NO_MEMORY;
  } catch (const cv::Exception& e) {
    // OpenCV reports a failed pixel allocation as an exception of its own.
    return e.code == cv::Error::StsNoMem ? Z_ERR_NO_MEMORY : Z_MSG_FAIL;
  } catch (...) {
    return Z_MSG_FAIL;
  }
}

/// A call's argument records: inline for the usual handful, so that the
/// library's own calls through the tuple mode (object comparisons on every
/// iconic store among them) allocate nothing; zeroed like a new vector.
template <class T>
class ArgBuffer {
 public:
  explicit ArgBuffer(size_t n) : m_size(n) {
    if (n > kInline)
      m_heap.resize(n);
    else
      std::fill_n(m_inline, n, T{});
  }
  T* data() { return m_size > kInline ? m_heap.data() : m_inline; }
  T& operator[](size_t i) { return data()[i]; }

 private:
  static constexpr size_t kInline = 8;
  T m_inline[kInline];
  std::vector<T> m_heap;
  size_t m_size;
};

}  // namespace

Zerror CallOperator(int index, const Zkey* in_obj, Zkey* out_obj, const Zctuple* in_ctrl, Zctuple* out_ctrl) {
  const OperatorSpec* spec = OperatorByIndex(index);
  if (!spec) return Z_ERR_WRONG_OPERATOR;
  const ParamCounts& n = *OperatorParamCounts(index);
  if ((n.n[0] && !in_obj) || (n.n[1] && !out_obj) || (n.n[2] && !in_ctrl) || (n.n[3] && !out_ctrl))
    return Z_ERR_WRONG_OPERATOR;

  Zproc_handle ph = ZTSProcHandle();
  OpCall call(*spec, ph, in_obj, out_obj, in_ctrl, out_ctrl);
  call.PrepareOutputs();
  ProcBeginCall(ph);
  Zerror err = RunGuarded(*spec, call);
  ProcEndCall(ph);
  if (err != Z_MSG_TRUE) {
    call.ReleaseOutputs();
    ZSetExtendedErrorOperator(ph, spec->name, err, ZErrText(err));
  }
  return err;
}

Zerror CallOperatorByName(const char* name, const std::vector<Zkey>& in_obj, std::vector<Zkey>* out_obj,
                          const std::vector<const Zctuple*>& in_ctrl, std::vector<Zctuple>* out_ctrl) {
  int index = OperatorIndex(name);
  if (index < 0) return Z_ERR_WRONG_OPERATOR;
  const ParamCounts& n = *OperatorParamCounts(index);
  if (static_cast<int>(in_obj.size()) != n.n[0] || static_cast<int>(in_ctrl.size()) != n.n[2])
    return Z_ERR_WRONG_OPERATOR;
  for (const Zctuple* t : in_ctrl)
    if (!t) return Z_ERR_WRONG_OPERATOR;
  // Bytewise copies of the input records: readers never follow the element
  // pointer of an inline tuple, so the copies read like the originals.
  std::vector<Zctuple> inputs(in_ctrl.size());
  for (size_t i = 0; i < in_ctrl.size(); ++i) inputs[i] = *in_ctrl[i];
  std::vector<Zkey> keys_out(n.n[1]);
  std::vector<Zctuple> tuples_out(n.n[3]);
  Zerror err = CallOperator(index, in_obj.data(), keys_out.data(), inputs.data(), tuples_out.data());
  if (out_obj) {
    *out_obj = std::move(keys_out);
  } else {
    for (Zkey k : keys_out) ClearObjectKey(k);
  }
  if (out_ctrl) {
    out_ctrl->clear();
    out_ctrl->resize(tuples_out.size());
    for (size_t i = 0; i < tuples_out.size(); ++i) MoveTupleRecord(&(*out_ctrl)[i], &tuples_out[i]);
    if (err != Z_MSG_TRUE)
      for (auto& t : *out_ctrl) MarkTupleNotProduced(&t);
  } else {
    for (auto& t : tuples_out)
      if (!TupleNotProduced(t)) F_destroy_tuple(&t);
  }
  return err;
}

Zerror CallTupleMode(const char* name, std::initializer_list<Zkey> in_obj, std::initializer_list<Zkey*> out_obj,
                     std::initializer_list<const Zctuple*> in_ctrl, std::initializer_list<Zctuple*> out_ctrl) {
  return CallTupleMode(OperatorIndex(name), in_obj, out_obj, in_ctrl, out_ctrl);
}

Zerror CallTupleMode(int index, std::initializer_list<Zkey> in_obj, std::initializer_list<Zkey*> out_obj,
                     std::initializer_list<const Zctuple*> in_ctrl, std::initializer_list<Zctuple*> out_ctrl) {
  if (index < 0) return Z_ERR_WRONG_OPERATOR;
  const ParamCounts& n = *OperatorParamCounts(index);
  if (static_cast<int>(in_obj.size()) != n.n[0] || static_cast<int>(out_obj.size()) != n.n[1] ||
      static_cast<int>(in_ctrl.size()) != n.n[2] || static_cast<int>(out_ctrl.size()) != n.n[3])
    return Z_ERR_WRONG_OPERATOR;
  for (Zkey* k : out_obj)
    if (!k) return Z_ERR_WRONG_OPERATOR;
  for (Zctuple* t : out_ctrl)
    if (!t) return Z_ERR_WRONG_OPERATOR;
  for (const Zctuple* t : in_ctrl)
    if (!t) return Z_ERR_WRONG_OPERATOR;

  ArgBuffer<Zkey> keys_in(in_obj.size());
  size_t i = 0;
  for (Zkey k : in_obj) keys_in[i++] = k;
  ArgBuffer<Zctuple> inputs(in_ctrl.size());
  i = 0;
  for (const Zctuple* t : in_ctrl) inputs[i++] = *t;
  ArgBuffer<Zkey> keys_out(static_cast<size_t>(n.n[1]));
  ArgBuffer<Zctuple> tuples_out(static_cast<size_t>(n.n[3]));
  Zerror err = CallOperator(index, keys_in.data(), keys_out.data(), inputs.data(), tuples_out.data());
  if (err != Z_MSG_TRUE) return err;  // outputs were released by CallOperator

  i = 0;
  for (Zkey* slot : out_obj) {
    Zkey k = keys_out[i++];
    *slot = k == Z_KEY_NOT_PRODUCED ? Z_NO_OBJECT : k;
  }
  i = 0;
  for (Zctuple* slot : out_ctrl) {
    Zctuple& produced = tuples_out[i++];
    F_destroy_tuple(slot);
    if (TupleNotProduced(produced))
      ResetTupleRecord(slot);
    else
      MoveTupleRecord(slot, &produced);
  }
  return Z_MSG_TRUE;
}

}  // namespace zarvik

extern "C" Zerror T_call_zarvik_by_id(int op, const Zkey* in_obj, Zkey* out_obj, const Zctuple* in_ctrl,
                                      Zctuple* out_ctrl) {
  return zarvik::CallOperator(op, in_obj, out_obj, in_ctrl, out_ctrl);
}
