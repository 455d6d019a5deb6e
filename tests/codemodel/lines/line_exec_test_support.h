// A procedure with a running frame for executing single lines.
#ifndef ZEPH_TESTS_CODEMODEL_LINE_EXEC_TEST_SUPPORT_H
#define ZEPH_TESTS_CODEMODEL_LINE_EXEC_TEST_SUPPORT_H

#include "../../execution/exec_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLineZarvikOp.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "operatordb/ZenOperatorDB.h"
#include "utilities/ZenTuple.h"
#include "utilities/ZenZobject.h"

#include <zarvik/zarvik.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace line_exec_test {

/// An instance whose wait override the test sets.
class WaitInst : public exec_test::Inst {
public:
  double GetWaitOverrideTime() const override { return waitTime; }
  int GetWaitOverrideMode() const override { return waitMode; }
  void AdjustCounter(bool up) override {
    waiting += up ? 1 : -1;
    ++adjustments;
  }
  double waitTime = 0;
  int waitMode = 0;
  int waiting = 0;
  int adjustments = 0;
};

/// A program whose main procedure holds the lines under test and has one
/// frame on a fake instance.
struct LineFrame : ::testing::Test {
  ZenProgram program;
  ZenProcedure *proc = program.GetMainProcedure();
  std::shared_ptr<WaitInst> inst = std::make_shared<WaitInst>();
  ZenProcCall *call = nullptr;

  void TearDown() override {
    while (!inst->stack.empty())
      inst->Pop();
  }

  /// A library-operator line with the parameter texts in group order,
  /// appended to the procedure.
  ZenProcLineZarvikOp *AddOp(const std::string &name,
                             const std::vector<std::string> &texts) {
    auto *line = new ZenProcLineZarvikOp(
        ZenOperatorDB::Instance()->FindOperation(name), name);
    SetTexts(line, texts);
    proc->GetBody()->InsertLine(line);
    EXPECT_TRUE(line->IsValid()) << line->GetText() << line->GetErrorText();
    return line;
  }
  /// Parameter texts in group order, before the line is attached.
  static void SetTexts(ZenProcLine *line, const std::vector<std::string> &texts) {
    size_t n = 0;
    for (int group = 0; group < 4; ++group)
      for (uint64_t i = 0; i < line->GetParamCount(group); ++i)
        line->SetParamText(group, i, texts.at(n++), false, false, false);
    EXPECT_EQ(n, texts.size()) << line->GetOperatorName();
  }
  /// Binds the frame once all lines are there.
  void Start() { call = inst->Push(proc); }
  /// Makes `line` the one the frame executes (else the call counts as
  /// finished).
  void Enter(ZenProcLine *line) {
    call->SetCurrentLine(line, false, true);
    call->SetExecutingLine(line);
    EXPECT_EQ(call->GetCurrentLine(), line)
        << line->GetText() << " flags " << line->GetErrorText();
  }
  int Run(ZenProcLine *line) {
    Enter(line);
    return line->Execute(call);
  }
  /// Ends the call as an abort does.
  void Abort() {
    inst->executionState = ZenExecInst::StateRunning;
    inst->stopMode = ZenExecInst::StopAbort;
  }

  ZenVariableInst *Var(const std::string &name) {
    ZenVariable *variable = proc->FindVariable(name);
    EXPECT_NE(variable, nullptr) << name;
    return variable ? variable->GetInstFor(call) : nullptr;
  }
  ZenTuple TupleOf(const std::string &name) {
    ZenTuple out;
    if (ZenVariableInst *inst = Var(name))
      inst->GetTuple(out);
    return out;
  }
  Zkey KeyOf(const std::string &name) {
    ZenVariableInst *inst = Var(name);
    return inst ? inst->GetValue().GetIconic().GetKey() : Z_NO_OBJECT;
  }
};

} // namespace line_exec_test

#endif
