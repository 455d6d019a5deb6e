// Calling operators: output protocol, error numbers of the readers, the
// step-by-step interface, tuple mode and stop requests.
#include "core/operator_registry.h"
#include "op_test_tuples.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using zarvik::OpCall;
using zarvik::ParamClass;

// IC0 selects the behaviour: "ok" produces OO0 and OC0 only; "fail" produces
// them too and then fails with 1302; "poll" returns what the stop poll says.
Zerror Probe(OpCall& call) {
  std::string mode;
  Zerror err = call.GetString(0, &mode);
  if (err != Z_MSG_TRUE) return err;
  if (mode == "poll") return OpCall::CheckStop();
  if (mode == "draw") return OpCall::CheckDrawStop();
  call.SetOutObj(0, mode == "ok" ? call.InObj(0) : Z_NO_OBJECT);
  call.SetOutStrings(0, {"first", "second"});
  call.SetOutInt(0, 7);  // replaces the strings
  Zlong extra = 0;
  if (call.InCtrl(1).length == 1 && call.GetInt(1, &extra) == Z_MSG_TRUE) call.SetOutInt(0, 7 + extra);
  return mode == "ok" ? Z_MSG_TRUE : OpCall::WrongValue(1);
}

const zarvik::OperatorRegistrar reg_probe({
    "zzt_probe", "Test", "Calls", "Operator that produces some of its outputs.", "test",
    {{ParamClass::InputObject, "In", "object", "object", "", "", "Input.", false, ""},
     {ParamClass::OutputObject, "Out1", "object", "object", "", "", "Produced.", false, ""},
     {ParamClass::OutputObject, "Out2", "object", "object", "", "", "Never produced.", false, ""},
     {ParamClass::InputControl, "Mode", "string", "string", "ok", "ok,fail,poll,draw", "Behaviour.", false, ""},
     {ParamClass::InputControl, "Extra", "integer", "integer", "0", "", "Added to 7.", false, ""},
     {ParamClass::OutputControl, "Value", "integer", "integer", "", "", "Produced.", false, ""},
     {ParamClass::OutputControl, "Unused", "integer", "integer", "", "", "Never produced.", false, ""}},
    &Probe});

// Reads every input with the reader named by IC0.
Zerror Reader(OpCall& call) {
  std::string kind;
  Zerror err = call.GetString(0, &kind);
  if (err != Z_MSG_TRUE) return err;
  Zlong l;
  double d;
  std::string s;
  std::vector<Zlong> ls;
  std::vector<std::string> ss;
  if (kind == "int") return call.GetInt(1, &l);
  if (kind == "real") return call.GetReal(1, &d);
  if (kind == "string") return call.GetString(1, &s);
  if (kind == "ints") return call.GetInts(1, &ls);
  if (kind == "strings") return call.GetStrings(1, &ss);
  return OpCall::WrongValue(0);
}

const zarvik::OperatorRegistrar reg_reader({
    "zzt_reader", "Test", "Calls", "Operator that reads its second input.", "test",
    {{ParamClass::InputControl, "Reader", "string", "string", "int", "int,real,string,ints,strings", "Reader.",
      false, ""},
     {ParamClass::InputControl, "Value", "any", "string", "", "", "Value read.", false, ""}},
    &Reader});

struct ProbeArrays {
  Zkey in_obj[1] = {42};
  Zkey out_obj[2];
  Zctuple in_ctrl[2];
  Zctuple out_ctrl[2];
  Tup mode, extra;
  ProbeArrays(const char* m, Tup extra_value) : mode(Tup::S(m)), extra(std::move(extra_value)) {
    std::memset(out_obj, 0xAB, sizeof out_obj);  // the caller does not initialise outputs
    std::memset(out_ctrl, 0xAB, sizeof out_ctrl);
    in_ctrl[0] = mode.get();
    in_ctrl[1] = extra.get();
  }
  Zerror Call() { return T_call_zarvik_by_id(ZFindProcNumber("zzt_probe"), in_obj, out_obj, in_ctrl, out_ctrl); }
};

TEST(CallById, SuccessMarksOnlyTheOutputsNotProduced) {
  ProbeArrays a("ok", Tup::I(3));
  ASSERT_EQ(a.Call(), Z_MSG_TRUE);
  EXPECT_EQ(a.out_obj[0], 42);
  EXPECT_EQ(a.out_obj[1], Z_KEY_NOT_PRODUCED);
  EXPECT_EQ(a.out_ctrl[0].length, 1);
  EXPECT_EQ(F_get_i(&a.out_ctrl[0], 0), 10);
  EXPECT_EQ(a.out_ctrl[1].capacity, Z_CAPACITY_NOT_PRODUCED);
  EXPECT_EQ(a.out_ctrl[1].length, 0);
  F_destroy_tuple(&a.out_ctrl[0]);  // the produced tuple is the caller's
  EXPECT_GE(ZPHGet_PreviousMaxAlloc(ZTSProcHandle()), 0);  // the call was accounted
}

TEST(CallById, ErrorReleasesAndMarksEveryOutputAndNamesTheOperator) {
  ProbeArrays a("fail", Tup::I(0));
  ASSERT_EQ(a.Call(), 1302);
  for (Zkey k : a.out_obj) EXPECT_EQ(k, Z_KEY_NOT_PRODUCED);
  for (const Zctuple& t : a.out_ctrl) EXPECT_EQ(t.capacity, Z_CAPACITY_NOT_PRODUCED);
  Tup name, code, message;
  ASSERT_EQ(T_get_extended_error_info(name.p(), code.p(), message.p()), Z_MSG_TRUE);
  EXPECT_EQ(name.s(), "zzt_probe");
  EXPECT_EQ(code.i(), 1302);
}

TEST(CallById, UnknownOperatorNumberIsRefused) {
  Zkey k = 0;
  Zctuple t{};
  EXPECT_EQ(T_call_zarvik_by_id(-1, &k, &k, &t, &t), Z_ERR_WRONG_OPERATOR);
  EXPECT_EQ(T_call_zarvik_by_id(ZGVGet_NumOp(), &k, &k, &t, &t), Z_ERR_WRONG_OPERATOR);
}

TEST(CallById, StopRequestsEndPollingOperators) {
  struct Case {
    const char* mode;
    int stop;
    Zerror expected;
  } cases[] = {
      {"poll", 0, Z_MSG_TRUE},          {"poll", Z_STOP_SOFT, Z_ERR_STOPPED},
      {"poll", Z_STOP_HARD, Z_ERR_STOPPED}, {"draw", Z_STOP_SOFT, Z_MSG_TRUE},
      {"draw", Z_STOP_HARD, Z_ERR_STOPPED_DRAW},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.stop));
    if (c.stop) ZephStop(c.stop, c.stop == Z_STOP_HARD);
    ProbeArrays a(c.mode, Tup::I(0));
    EXPECT_EQ(a.Call(), c.expected);
    ZephReleaseStop();
    if (c.expected == Z_MSG_TRUE) continue;
    for (const Zctuple& t : a.out_ctrl) EXPECT_EQ(t.capacity, Z_CAPACITY_NOT_PRODUCED);
  }
}

TEST(OpCallReaders, ReportTypeValueAndCountOfTheParameter) {
  struct Case {
    const char* reader;
    Tup value;
    Zerror expected;
  };
  std::vector<Case> cases;
  cases.push_back({"int", Tup::I(5), Z_MSG_TRUE});
  cases.push_back({"int", Tup::D(5.0), Z_MSG_TRUE});  // integral real
  cases.push_back({"int", Tup::D(5.5), 1202});
  cases.push_back({"int", Tup::S("5"), 1202});
  cases.push_back({"int", Tup::Ints({1, 2}), 1402});
  cases.push_back({"int", Tup(), 1402});
  cases.push_back({"real", Tup::I(5), Z_MSG_TRUE});
  cases.push_back({"real", Tup::S("x"), 1202});
  cases.push_back({"string", Tup::S("x"), Z_MSG_TRUE});
  cases.push_back({"string", Tup::I(1), 1202});
  cases.push_back({"ints", Tup(), Z_MSG_TRUE});
  cases.push_back({"ints", Tup::Ints({1, 2, 3}), Z_MSG_TRUE});
  cases.push_back({"strings", Tup::Strings({"a", "b"}), Z_MSG_TRUE});
  cases.push_back({"strings", Tup::Ints({1}), 1202});
  cases.push_back({"bogus", Tup(), 1301});
  for (auto& c : cases) {
    SCOPED_TRACE(c.reader);
    Tup kind = Tup::S(c.reader);
    Zctuple in[2] = {kind.get(), c.value.get()};
    EXPECT_EQ(T_call_zarvik_by_id(ZFindProcNumber("zzt_reader"), nullptr, nullptr, in, nullptr), c.expected);
  }
  Tup number = Tup::I(1);
  Zctuple in[2] = {number.get(), number.get()};
  EXPECT_EQ(T_call_zarvik_by_id(ZFindProcNumber("zzt_reader"), nullptr, nullptr, in, nullptr), 1201);
}

TEST(StepwiseCall, CopiesInputsAndHandsOverOutputs) {
  const int op = ZFindProcNumber("zzt_probe");
  Zli_proc_handle proc = nullptr;
  ASSERT_EQ(ZLICreateProcedure(op, &proc), Z_MSG_TRUE);
  EXPECT_EQ(ZLISetInputObject(proc, 0, 1), Z_ERR_INDEX_RANGE);  // 1-based
  ASSERT_EQ(ZLISetInputObject(proc, 1, 77), Z_MSG_TRUE);
  Tup mode = Tup::S("ok");
  Tup extra = Tup::I(5);
  ASSERT_EQ(CLIStoreICTEnc(proc, 0, mode.p(), 1), Z_MSG_TRUE);
  ASSERT_EQ(CLIStoreICTEnc(proc, 1, extra.p(), 1), Z_MSG_TRUE);
  EXPECT_EQ(CLIStoreICTEnc(proc, 2, extra.p(), 1), Z_ERR_INDEX_RANGE);
  F_init_i(extra.p(), 100);  // the stored copy is not affected
  for (int i = 0; i < 2; ++i) ASSERT_EQ(ZLIInitOCT(proc, i), Z_MSG_TRUE);
  ASSERT_EQ(ZLICallProcedure(proc), Z_MSG_TRUE);

  Zkey key = 0;
  ASSERT_EQ(ZLIGetOutputObject(proc, 1, &key), Z_MSG_TRUE);
  EXPECT_EQ(key, 77);
  ASSERT_EQ(ZLIGetOutputObject(proc, 2, &key), Z_MSG_TRUE);
  EXPECT_EQ(key, Z_KEY_NOT_PRODUCED);

  Zctuple* record = nullptr;
  ASSERT_EQ(ZLIGetOutputTupleEnc(proc, 0, 0, &record, 1), Z_MSG_TRUE);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(F_get_i(record, 0), 12);
  Tup taken;
  taken.raw() = *record;  // move the contents out, leave the record empty
  if (taken.raw().capacity == 0) taken.raw().elem = taken.p();
  *record = Zctuple{};
  record->elem = record;
  EXPECT_EQ(taken.i(), 12);
  ASSERT_EQ(ZLIGetOutputTupleEnc(proc, 1, 0, &record, 1), Z_MSG_TRUE);
  EXPECT_EQ(record, nullptr);

  EXPECT_EQ(ZLIClearAllIOCT(proc), Z_MSG_TRUE);
  EXPECT_EQ(ZLIDestroyProcedure(proc), Z_MSG_TRUE);
  EXPECT_EQ(ZLICreateProcedure(-1, &proc), Z_ERR_WRONG_OPERATOR);
}

TEST(StepwiseCall, GlobalsAndCopies) {
  Zlong value = -5;
  EXPECT_EQ(ZAccessGlVar(nullptr, 174, 1, &value, 0, 0), Z_MSG_TRUE);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ZAccessGlVar(nullptr, 1, 1, &value, 0, 0), 1302);
  Zkey slot = 0;
  EXPECT_EQ(ZLICopyObject(Z_NO_OBJECT, &slot), Z_MSG_TRUE);
  EXPECT_EQ(ZLICopyObject(Z_NO_OBJECT, nullptr), 1302);
  __sS_t_dA(1);
  __sS_t_dA(0);
}

TEST(TupleMode, OutputsAreWrittenOnlyOnSuccess) {
  Tup out = Tup::S("keep");
  Tup unknown = Tup::S("no_such_parameter");
  EXPECT_EQ(T_get_system(unknown.get(), out.p()), 1301);
  EXPECT_EQ(out.s(), "keep");
  Tup query = Tup::S("file_version");
  ASSERT_EQ(T_get_system(query.get(), out.p()), Z_MSG_TRUE);
  EXPECT_EQ(out.s(), "23.05");
  EXPECT_EQ(out.size(), 1);
  // An output that aliases an input is read before it is replaced.
  Tup same = Tup::S("file_version");
  ASSERT_EQ(T_get_system(same.get(), same.p()), Z_MSG_TRUE);
  EXPECT_EQ(same.s(), "23.05");
}

TEST(TupleMode, CallByNameChecksTheArgumentCounts) {
  std::vector<Zkey> keys;
  std::vector<Zctuple> outs;
  EXPECT_EQ(zarvik::CallOperatorByName("no_such_operator", {}, &keys, {}, &outs), Z_ERR_WRONG_OPERATOR);
  EXPECT_EQ(zarvik::CallOperatorByName("get_system", {}, &keys, {}, &outs), Z_ERR_WRONG_OPERATOR);
  Tup query = Tup::S("version");
  ASSERT_EQ(zarvik::CallOperatorByName("get_system", {}, &keys, {query.p()}, &outs), Z_MSG_TRUE);
  ASSERT_EQ(outs.size(), 1u);
  EXPECT_STREQ(F_get_s(&outs[0], 0), "23.05");
  F_destroy_tuple(&outs[0]);
}

}  // namespace
