// Executing a procedure call line pushes a frame of the callee with the
// evaluated inputs; the callee's end writes its outputs back, and running
// the line again only completes it.

#include "exec_test_support.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZenTuple.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// An instance that keeps its own call stack (the engine's).
class StackInst : public exec_test::FakeSettings<ZenExecInst> {
public:
  bool IsMainInst() const override { return true; }
};

ZenTuple Long(Zlong value) {
  ZenTuple tuple;
  tuple.Resize(1);
  tuple[0].TupleElementSetLong(value);
  return tuple;
}

class CallLineExec : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    helper = program->AddProcedure("helper");
    helper->GetInterface()->SetParam(
        2, 0, new ZenParamDescr(2, "In", ZenVarType(1, 0), "", ""));
    helper->GetInterface()->SetParam(
        3, 0, new ZenParamDescr(3, "Out", ZenVarType(1, 0), "", ""));
    helper->AddLineFromText("Out := In + 1", 0);
    main = program->GetMainProcedure();
    call = dynamic_cast<ZenProcLineProcedure *>(
        main->AddLineFromText("helper (X, Y)", 0));
    main->AddLineFromText("X := 5", 0);
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->GetCalledProcedure(), helper);
    frame = inst->PushFirstCall(main);
    ASSERT_NE(frame, nullptr);
  }
  void TearDown() override {
    inst->ClearCallStack();
    inst.reset();
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
  }

  ZenVariableInst *Var(ZenProcedure *procedure, const char *name,
                       ZenProcCall *in) {
    ZenVariable *variable = procedure->FindVariable(name);
    return variable ? variable->GetInst(in->GetCallIndex()) : nullptr;
  }
  Zlong Value(ZenProcedure *procedure, const char *name, ZenProcCall *in) {
    ZenTuple tuple;
    ZenVariableInst *var = Var(procedure, name, in);
    if (!var || !var->GetTuple(tuple))
      return -1;
    return tuple[0].GetL();
  }

  std::unique_ptr<ZenProgram> program{new ZenProgram()};
  ZenProcedure *helper = nullptr;
  ZenProcedure *main = nullptr;
  ZenProcLineProcedure *call = nullptr;
  std::shared_ptr<StackInst> inst = std::make_shared<StackInst>();
  ZenProcCall *frame = nullptr;
};

TEST_F(CallLineExec, PushesTheCalleeWithItsInputsOnce) {
  Var(main, "X", frame)->SetValue(Long(5));
  EXPECT_EQ(call->Execute(frame), 0);
  ASSERT_EQ(inst->GetCallDepth(), 2u);
  ZenProcCall *callee = inst->GetInnermostCall();
  EXPECT_EQ(callee->GetProcedure(), helper);
  EXPECT_EQ(callee->GetCaller(), frame);
  EXPECT_TRUE(frame->HasCallee());
  EXPECT_EQ(Value(helper, "In", callee), 5);

  // Run again while the callee's frame stands: completes, pushes nothing.
  EXPECT_EQ(call->Execute(frame), 0);
  EXPECT_EQ(inst->GetCallDepth(), 2u);
  EXPECT_FALSE(frame->HasCallee());
  EXPECT_FALSE(frame->IsInSubCall());
}

TEST_F(CallLineExec, ReturnCopiesTheOutputsBack) {
  Var(main, "X", frame)->SetValue(Long(41));
  ASSERT_EQ(call->Execute(frame), 0);
  ZenProcCall *callee = inst->GetInnermostCall();
  ASSERT_NE(callee, frame);
  Var(helper, "Out", callee)->SetValue(Long(42));
  EXPECT_EQ(callee->WriteBackOutputs(), 100);
  EXPECT_EQ(Value(main, "Y", frame), 42);
}

TEST_F(CallLineExec, StepsThroughTheCalleeAndBack) {
  // The frame stands on the call line; X gets its value directly.
  Var(main, "X", frame)->SetValue(Long(9));
  frame->SetCurrentLine(call, false, true);
  EXPECT_EQ(frame->ExecuteStep(), 0);
  ZenProcCall *callee = inst->GetInnermostCall();
  ASSERT_EQ(callee->GetProcedure(), helper);
  EXPECT_EQ(frame->GetCurrentLine(), call);
  EXPECT_EQ(Value(helper, "In", callee), 9);
  // Its one line, then its end: the outputs go back to the caller.
  EXPECT_EQ(callee->ExecuteStep(), 0);
  EXPECT_EQ(callee->ExecuteStep(), 100);
  inst->PopCall(false);
  EXPECT_EQ(Value(main, "Y", frame), 10);
  EXPECT_EQ(frame->ExecuteStep(), 0);
  EXPECT_EQ(inst->GetCallDepth(), 1u);
  EXPECT_NE(frame->GetCurrentLine(), call);
}

TEST_F(CallLineExec, NothingWithoutInstanceOrForInactiveLines) {
  EXPECT_EQ(call->Execute(nullptr), 1);
  call->SetActive(false, false);
  EXPECT_EQ(call->Execute(frame), 0);
  EXPECT_EQ(inst->GetCallDepth(), 1u);
}

} // namespace
