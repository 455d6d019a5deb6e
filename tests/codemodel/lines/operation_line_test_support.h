#ifndef ZEPH_TESTS_CODEMODEL_OPERATION_LINE_TEST_SUPPORT_H
#define ZEPH_TESTS_CODEMODEL_OPERATION_LINE_TEST_SUPPORT_H

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/operations/ZenProcLineOperation.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenProcCall.h"
#include "operatordb/ZenInternalOps.h"
#include "operatordb/ZenOperatorDB.h"
#include "parser/ZenParser.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace oplines_test {

/// An instance that never runs a loop: lines are executed directly on the
/// test thread. Records what lines tell it.
template <class Base> class FakeInstOf : public Base {
public:
  ZenProgram *GetProgram() const override { return nullptr; }
  std::string GetDisplayName() const override { return "fake"; }
  bool IsMainInst() const override { return true; }
  ZenExecInstMain *GetMainInst() override { return nullptr; }
  std::recursive_mutex *GetMainInstLock() override { return nullptr; }
  void Reset() override {}
  int GetExceptionDataNames(std::vector<std::string> &out) override {
    out.clear();
    return 0;
  }
  int GetExceptionDataFields(std::vector<int> &out) override {
    out.clear();
    return 0;
  }
  bool GetUpdateCallStack() const override { return false; }
  bool GetUpdatePc() const override { return false; }
  void SetUpdatePc(bool) override {}
  bool GetUpdateTime() const override { return false; }
  void SetUpdateTime(bool) override {}
  bool GetReservedFlag() const override { return true; }
  bool IsProfilerActive() const override { return false; }
  bool GetStopOverride() const override { return stopOverride; }
  double GetStopOverrideTime() const override { return stopOverrideTime; }
  double GetWaitOverrideTime() const override { return 0; }
  int GetWaitOverrideMode() const override { return 0; }
  bool IsCounterPositive() override { return waits > 0; }
  void AdjustCounter(bool up) override {
    waits += up ? 1 : -1;
    waitEvents.push_back(up);
  }
  void PublishDeadLock(ZenDeadLockContext *) override {}
  void PublishException(ZenExceptionContext *) override {}
  void PublishExecution(ZenExecutionContext *) override {}
  void Notify(ZenExecInst *object, int code, bool force) override {
    notified.push_back({object, code, force});
    if (onNotify)
      onNotify();
  }
  /// Lines run one at a time, as a single step would run them.
  int GetRunMode() const override { return ZenExecInst::RunSingleLine; }

  struct Notice {
    ZenExecInst *object;
    int code;
    bool force;
  };
  bool stopOverride = false;
  double stopOverrideTime = 0;
  int waits = 0;
  std::vector<bool> waitEvents;
  std::vector<Notice> notified;
  std::function<void()> onNotify;
};

using FakeInst = FakeInstOf<ZenExecInst>;

inline ZenOperationId InternalId(int index) {
  return ZenOperationId(ZenOperationId::KindInternalOperation, index);
}

/// A line of the internal operation `name` made by the factory.
inline ZenProcLine *MakeOperation(const std::string &name) {
  ZenOperationId id = ZenOperatorDB::Instance()->FindOperation(name);
  return ZenProcLineOperation::Create(id, name, nullptr);
}

/// Gives parameter (group, index) the text and a tree parsed from it, even
/// where setting the text alone does not parse.
inline void SetParam(ZenProcLine *line, int group, uint64_t index,
                     const std::string &text) {
  line->SetParamText(group, index, text, false, false, false);
  ZenProcLineParam *param = line->GetParam(group, index);
  if (param->GetTree() || line->IsComment())
    return;
  ZenParseTree *tree = nullptr;
  ZenParseTreeErrorList errors(true);
  ZenParseExpressionText(text, tree, &errors);
  ASSERT_NE(tree, nullptr) << text;
  param->SetTree(tree);
  param->ResolveVariables();
}

/// A program whose main procedure gets lines and one call frame.
struct ProgramFixture : ::testing::Test {
  ZenProgram program;
  ZenProcedure *proc = program.GetMainProcedure();
  std::shared_ptr<FakeInst> inst = std::make_shared<FakeInst>();
  ZenProcCall *call = nullptr;

  /// Adds a line of operation `name`; `texts` fill groups 2 and 3 in
  /// order.
  ZenProcLine *Add(const std::string &name, std::vector<std::string> texts) {
    ZenProcLine *line = MakeOperation(name);
    size_t next = 0;
    for (int group = 2; group < 4; ++group)
      for (uint64_t i = 0; i < line->GetParamCount(group) && next < texts.size();
           ++i)
        SetParam(line, group, i, texts[next++]);
    proc->GetBody()->InsertLine(line);
    return line;
  }
  /// The frame, made on first use (after the lines made the variables).
  ZenProcCall *Frame() {
    if (!call)
      call = proc->AcquireCall(inst.get());
    return call;
  }
  int Run(ZenProcLine *line) { return line->Execute(Frame()); }
  /// The text of a variable's value in the frame; "<none>" when it has no
  /// instance.
  std::string Value(const std::string &name) {
    ZenVariableInst *inst = proc->FindVariableInst(name, Frame()->GetCallIndex());
    if (!inst)
      return "<none>";
    std::string text;
    inst->GetValue().ToString(text, ZenValueTextFormat());
    return text;
  }
  void SetValue(const std::string &name, const ZenTuple &value) {
    ZenVariableInst *inst = proc->FindVariableInst(name, Frame()->GetCallIndex());
    ASSERT_NE(inst, nullptr) << name;
    inst->SetValue(value);
  }
  void TearDown() override {
    if (call)
      call->EndCall();
  }
};

} // namespace oplines_test

#endif
