// Calls from compiled code into the engine: library operators by number,
// give_error, the update switches, wait overrides, the stop check, exit and
// procedure calls that cannot be made.
#include "jit_runtime_test_support.h"

#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"

#include <zarvik/zobject.h>
#include <zarvik/zoperators.h>

#include <chrono>
#include <memory>

using jittest::Dump;

namespace {

class JitEngineCalls : public ::testing::Test {
protected:
  void SetUp() override {
    ownMutex = ZenExecInstEditMutex::Instance() == nullptr;
    ZenExecInstEditMutex::CreateInstance();
    program = std::make_unique<ZenProgram>();
    inst = program->GetExecInst(0);
    ctx = std::make_unique<ZenJitEngineContext>(inst.get());
  }
  void TearDown() override {
    ctx->GetTuplePool()->DestroyAll();
    ctx.reset();
    inst.reset();
    program.reset();
    if (ownMutex)
      delete ZenExecInstEditMutex::Instance();
  }
  int64_t Context() { return reinterpret_cast<int64_t>(ctx.get()); }

  bool ownMutex = false;
  std::unique_ptr<ZenProgram> program;
  std::shared_ptr<ZenExecInstMain> inst;
  std::unique_ptr<ZenJitEngineContext> ctx;
};

TEST_F(JitEngineCalls, LibraryOperatorByNumber) {
  const int add = get_operator_id("tuple_add");
  ASSERT_GE(add, 0);
  ZCTUPLE a(1, Zlong(2)), b(1, Zlong(40));
  Zctuple *sum = nullptr;
  ASSERT_EQ(2, ZenJitRtCallZarlibOp(Context(), 1, add, &a, &b, &sum));
  EXPECT_EQ("i42", Dump(sum));
  ZenJitRtTupFree(ctx.get(), sum);

  Zctuple *untouched = nullptr;
  EXPECT_EQ(1302, ZenJitRtCallZarlibOp(Context(), 1, add, &a, nullptr, &untouched));
  EXPECT_EQ(nullptr, untouched);
  EXPECT_EQ(8000, ZenJitRtCallZarlibOp(Context(), 1, -1));
}

TEST_F(JitEngineCalls, FailedOperatorLeavesDefinedOutputsWithGiveErrorOff) {
  const int add = get_operator_id("tuple_add");
  ZCTUPLE a(2, Zlong(1)), b(3, Zlong(1)); // lengths that do not pair
  Zctuple *out = nullptr;
  inst->SetGiveError(true);
  EXPECT_NE(2, ZenJitRtCallZarlibOp(Context(), 1, add, &a, &b, &out));
  EXPECT_EQ(nullptr, out) << "give_error on: outputs left as they were";
  inst->SetGiveError(false);
  EXPECT_NE(2, ZenJitRtCallZarlibOp(Context(), 1, add, &a, &b, &out));
  ASSERT_NE(nullptr, out);
  EXPECT_EQ(0, out->length);
  ZenJitRtTupFree(ctx.get(), out);
}

TEST_F(JitEngineCalls, GiveErrorSwitch) {
  ZCTUPLE off("~give_error"), on("give_error"), wrong("on"), number(1, Zlong(1));
  EXPECT_EQ(2, ZenJitRtSetGiveError(Context(), &off));
  EXPECT_EQ(0, ZenJitRtGetGiveError(Context()));
  EXPECT_EQ(2, ZenJitRtSetGiveError(Context(), &on));
  EXPECT_EQ(1, ZenJitRtGetGiveError(Context()));
  EXPECT_EQ(1301, ZenJitRtSetGiveError(Context(), &wrong));
  EXPECT_EQ(1201, ZenJitRtSetGiveError(Context(), &number));
  EXPECT_EQ(1, ZenJitRtGetGiveError(0)) << "no instance: on";
}

TEST_F(JitEngineCalls, UpdateSwitchesAndSystemQuery) {
  ZCTUPLE off("off"), two(2, Zlong(1)), other("maybe");
  EXPECT_EQ(2, ZenJitRtCallZephUpdatePc(Context(), &off));
  EXPECT_FALSE(inst->GetUpdatePc());
  EXPECT_EQ(1401, ZenJitRtCallZephUpdateTime(Context(), &two));
  EXPECT_EQ(1301, ZenJitRtCallZephUpdateTime(Context(), &other));
  EXPECT_EQ(1401, ZenJitRtCallZephUpdatePc(Context(), nullptr));
  EXPECT_EQ(1301, ZenJitRtCallZephUpdateTime(Context(), nullptr));
  EXPECT_EQ(2, ZenJitRtCallZephUpdatePc(0, nullptr)) << "no instance: nothing to do";

  ZCTUPLE env("engine_environment"), stack("call_stack");
  Zctuple *out = nullptr;
  ASSERT_EQ(2, ZenJitRtCallZephGetSystem(Context(), &env, &out));
  EXPECT_EQ("s'Zephrel'", Dump(out));
  ZenJitRtTupFree(ctx.get(), out);
  out = nullptr;
  inst->SetGiveError(false);
  // Never a placeholder text reported as success.
  EXPECT_EQ(1301, ZenJitRtCallZephGetSystem(Context(), &stack, &out));
  ASSERT_NE(nullptr, out);
  EXPECT_EQ(0, out->length);
  ZenJitRtTupFree(ctx.get(), out);
}

TEST_F(JitEngineCalls, WaitOverrideModes) {
  ZCTUPLE five(1, 5.0), text("x");
  inst->SetWaitOverrideMode(1);
  inst->SetWaitOverrideTime(0.01);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(2, ZenJitRtCallWaitSeconds(Context(), &five));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  inst->SetWaitOverrideMode(2);
  start = std::chrono::steady_clock::now();
  EXPECT_EQ(2, ZenJitRtCallWaitSeconds(Context(), &five));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(1201, ZenJitRtCallWaitSeconds(Context(), &text));
  EXPECT_EQ(1301, ZenJitRtCallWaitSeconds(Context(), nullptr));
}

TEST_F(JitEngineCalls, StopCheckExitAndFailedProcedureCall) {
  EXPECT_EQ(21, ZenJitRtIsExecStopped(Context())) << "the instance does not run";
  ZenJitRtCallExit(0); // no instance: nothing happens, the process goes on
  ZenJitRtCallExit(Context());

  // A call that cannot be made is an error tuple, never a silent success.
  Zctuple *result = ZenJitRtCallZephProcedure(Context(), 0);
  ASSERT_NE(nullptr, result);
  EXPECT_EQ(8, result->length);
  ZenJitRtTupFree(ctx.get(), result);
  // A line the generator has no lowering for: no compiled code.
  ASSERT_NE(nullptr, program->GetMainProcedure()->AddLineFromText("dev_set_check ('give_error')", 0));
  result = ZenJitRtCallZephProcedure(Context(),
                                     reinterpret_cast<int64_t>(program->GetMainProcedure()));
  ASSERT_NE(nullptr, result) << "the procedure has no compiled code";
  ZenJitRtTupFree(ctx.get(), result);
}

TEST_F(JitEngineCalls, DisplayAndExceptionTexts) {
  Zkey empty = 0;
  gen_empty_obj(&empty);
  EXPECT_EQ(4051, ZenJitRtCallZephDisplay(0, nullptr));
  SetJitDisplayCallback(nullptr);
  EXPECT_EQ(2, ZenJitRtCallZephDisplay(empty, nullptr));
  SetJitDisplayCallback([](Zkey, const std::string &name) {
    return name.empty() ? Zerror(7) : Zerror(2);
  });
  EXPECT_EQ(7, ZenJitRtCallZephDisplay(empty, nullptr));
  SetJitDisplayCallback(nullptr);
  clear_obj(empty);

  Zctuple *ex = nullptr;
  ZenJitRtBuildException(ctx.get(), 1, 6, 0, &ex);
  ZenJitRtExcSetErrMsg(ex, 1302, 21000);
  EXPECT_STREQ("ZARVIK operator error", ZctGetS(ex, 3, 0));
  ZenJitRtTupFree(ctx.get(), ex);
}

} // namespace
