#ifndef ZEPH_TESTS_CODEMODEL_RUNSTATS_TEST_SUPPORT_H
#define ZEPH_TESTS_CODEMODEL_RUNSTATS_TEST_SUPPORT_H

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"

#include <memory>
#include <string>
#include <vector>

namespace runstats_test {

/// A line that calls `callee` (may be null) and does nothing else.
class CallLine : public ZenProcLine {
public:
  explicit CallLine(ZenProcedure *callee)
      : ZenProcLine(ZenOperationId(), callee ? callee->GetName() : "x",
                    NoCounts()),
        callee(callee) {}
  CallLine(const CallLine &other) : ZenProcLine(other), callee(other.callee) {}
  ZenProcLine *Clone() const override { return new CallLine(*this); }
  int GetLineKind() const override { return 0; }
  int GetDisplayClass() const override { return 1; }
  ZenProcedure *GetCalledProcedure() const override { return callee; }

  ZenProcedure *callee;

private:
  static const int64_t *NoCounts() {
    static const int64_t none[4] = {0, 0, 0, 0};
    return none;
  }
};

/// A real execution instance (its own call stack, no thread) of `program`.
class TestInst : public ZenExecInst {
public:
  explicit TestInst(ZenProgram *program = nullptr) : program(program) {}
  ZenProgram *GetProgram() const override { return program; }
  std::string GetDisplayName() const override { return "test"; }
  bool IsMainInst() const override { return false; }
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
  bool GetStopOverride() const override { return false; }
  double GetStopOverrideTime() const override { return 0; }
  double GetWaitOverrideTime() const override { return 0; }
  int GetWaitOverrideMode() const override { return 0; }
  bool IsCounterPositive() override { return false; }
  void AdjustCounter(bool) override {}
  void PublishDeadLock(ZenDeadLockContext *) override {}
  void PublishException(ZenExceptionContext *) override {}
  void PublishExecution(ZenExecutionContext *) override {}
  void Notify(ZenExecInst *, int, bool) override {}

  ZenProgram *program;
};

} // namespace runstats_test

#endif
