// A compiled procedure over its life: edits recompile it, breakpoints and
// code the generator cannot make keep it interpreted, and a stop request
// ends its compiled run.

#include "jit_run_fixture.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/variables/ZenGlobalVarMngr.h"
#include "codemodel/procedures/compiled/ZenJitCompilerContext.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "execution/ZenExecInst.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>
#include <thread>

namespace {

using JitLifecycle = jit_test::JitRunTest;

TEST_F(JitLifecycle, EditingRecompilesOnTheNextCall) {
  Build({"Out := In + 1"}, "1", true);
  jit_test::Outcome first = RunBuilt();
  EXPECT_EQ("[2]", first.output);
  EXPECT_TRUE(first.compiled);

  // The removed line is ours to delete.
  std::unique_ptr<ZenProcLine> removed(proc->GetBody()->GetLine(0));
  proc->RemoveLine(removed.get());
  Write(proc, {"Out := In + 10"});
  proc->RefreshAfterEdit();
  proc->MarkModified(); // as every edit of the program does
  EXPECT_FALSE(proc->GetJitProc()->IsCompiled());

  jit_test::Outcome second = RunBuilt();
  EXPECT_EQ("[11]", second.output);
  EXPECT_TRUE(second.compiled);
  EXPECT_EQ("", second.errors);
}

TEST_F(JitLifecycle, ABreakpointKeepsTheProcedureInterpretedUntilItIsGone) {
  Build({"Out := In + 1", "Out := Out * 2"}, "3", true);
  ZenProcLine *line = proc->GetBody()->GetLine(1);
  line->SetBreakpoint(true);
  RunBuilt();
  // The run stopped at the breakpoint inside p: p ran interpreted.
  EXPECT_EQ((std::pair<std::string, int>("p", 1)), Position());
  ZenJitProc *compiled = proc->GetJitProc();
  EXPECT_FALSE(compiled->IsCompiled());
  EXPECT_FALSE(compiled->IsCompilable());
  EXPECT_EQ(2, compiled->GetReasonLine());
  EXPECT_NE(std::string::npos, compiled->GetReasonText().find("(Breakpoint)"))
      << compiled->GetReasonText();

  line->SetBreakpoint(false);
  jit_test::Outcome after = RunBuilt();
  EXPECT_EQ("[8]", after.output);
  EXPECT_TRUE(after.compiled);
}

TEST_F(JitLifecycle, AProcedureTheGeneratorCannotCompileRunsInterpreted) {
  // dev_get_system has no compiled form that answers as the interpreter does.
  const std::vector<std::string> body = {"dev_get_system ('engine_environment', E)", "Out := In * 3"};
  {
    jit_test::Outcome interpreted = Run(body, "2", false);
    jit_test::Outcome tried = Run(body, "2", true);
    EXPECT_EQ("[6]", interpreted.output);
    EXPECT_EQ(interpreted.output, tried.output);
    EXPECT_EQ("", tried.errors);
    EXPECT_FALSE(tried.compiled);
    ZenJitProc *compiled = proc->GetJitProc();
    EXPECT_EQ(ZenJitProc::StateNo, compiled->GetEligibilityState());
    EXPECT_NE(std::string::npos, compiled->GetReasonText().find("dev_get_system"))
        << compiled->GetReasonText();
  }
}

TEST_F(JitLifecycle, AStopRequestEndsACompiledLoop) {
  Build({"I := 0", "while (1)", "I := I + 1", "endwhile", "Out := I"}, "0", true);
  Start();
  inst->StartRun(8, true);
  // Wait until the loop runs as compiled code.
  for (int i = 0; i < 200 && !proc->GetJitProc()->IsCompiled(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(proc->GetJitProc()->IsCompiled());
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  inst->RequestStop(ZenExecInst::StopUser);
  ASSERT_TRUE(log->WaitFor(ZenExecInstMain::ChangeAllStopped));
  EXPECT_TRUE(log->exceptions.empty());
  // Stopped on the call line, which runs p again when resumed; the output
  // was never written.
  EXPECT_EQ((std::pair<std::string, int>(mainProc->GetName(), 1)), Position());
  ZenTuple out;
  if (ZenVariableInst *var = mainProc->FindVariableInst("Out", 0))
    var->GetTuple(out);
  std::string text;
  out.ToString(text);
  EXPECT_EQ("[-1]", text);
}

/// What the main instance says about compiled execution, as "name yes" or
/// "name no line: reason".
class JitReports : public ZbSubscriber {
public:
  explicit JitReports(ZenExecInstMain &inst) {
    new ZbSubscriptionOC<JitReports, ZbChangeContext>(&inst.GetJitCompilerPublisher(), this,
                                                      &JitReports::OnReport);
  }
  ~JitReports() override { UnsubscribeAll(); }
  void OnReport(ZbChangeContext *context) {
    auto *report = dynamic_cast<ZenJitCompilerContext *>(context);
    std::lock_guard<std::mutex> guard(lock);
    if (!report) {
      said.push_back("?");
      return;
    }
    std::string text = report->procedureName + (report->compilable ? " yes" : " no");
    if (!report->compilable)
      text += report->variableBreakpoint        ? " variable breakpoint"
              : !report->blockingCallee.empty() ? " callee " + report->blockingCallee
                                                : " " + std::to_string(report->line) + ": " + report->reason;
    said.push_back(text);
  }
  std::vector<std::string> TakeAll() {
    std::lock_guard<std::mutex> guard(lock);
    std::vector<std::string> out;
    out.swap(said);
    return out;
  }

private:
  std::mutex lock;
  std::vector<std::string> said;
};

TEST_F(JitLifecycle, EachChangeOfTheAnswerIsSaidOnce) {
  using Said = std::vector<std::string>;
  Build({"Out := In + 1", "Out := Out * 2", "Out := Out - 1"}, "3", true);
  JitReports reports(Start());
  ZenProcLine *second = proc->GetBody()->GetLine(1);
  ZenProcLine *third = proc->GetBody()->GetLine(2);
  second->SetBreakpoint(true);
  RunBuilt();
  EXPECT_EQ(Said{"p no 2: Out := Out * 2(Breakpoint)"}, reports.TakeAll());
  RunBuilt();
  third->SetBreakpoint(true); // already not compilable: nothing new to say
  RunBuilt();
  EXPECT_EQ(Said{}, reports.TakeAll());

  second->SetBreakpoint(false);
  third->SetBreakpoint(false);
  EXPECT_EQ("[7]", RunBuilt().output);
  EXPECT_EQ(Said{"p yes"}, reports.TakeAll());
  RunBuilt();
  EXPECT_EQ(Said{}, reports.TakeAll());
}

TEST_F(JitLifecycle, ABlockingCalleeAndAnUncompilableBodyAreNamed) {
  Build({"h0 (In, Out)"}, "3", true, {{"dev_get_system ('engine_environment', E)", "Out := In"}});
  JitReports reports(Start());
  // The helper passes the line checks; it blocks p once the generator has
  // refused it.
  jit_test::Outcome run = RunBuilt();
  EXPECT_EQ("[3]", run.output) << run.errors;
  // p, interpreted, then calls h0, which is said not to compile for its own
  // line.
  EXPECT_EQ((std::vector<std::string>{
                "p no callee h0",
                "h0 no 0: JIT compilation of 'dev_get_system' lines is not supported"}),
            reports.TakeAll());
  EXPECT_FALSE(run.compiled);
}

TEST_F(JitLifecycle, AWatchedGlobalKeepsEveryProcedureInterpreted) {
  Build({"global tuple G", "G := In", "Out := G + 1"}, "3", true, {{"Out := In"}});
  ZenVariable *global = ZenGlobalVarMngr::Instance()->FindGlobal("G");
  ASSERT_NE(nullptr, global);
  global->SetBreakpoint(true);
  ASSERT_TRUE(global->IsBreakpointEnabled());
  ZenJitProc *compiled = proc->GetJitProc();
  EXPECT_FALSE(compiled->IsCompilable());
  EXPECT_TRUE(compiled->IsVarBreakpointReason());
  ZenProcedure *helper = program->FindProcedure("h0", true, false, true);
  ASSERT_NE(nullptr, helper);
  EXPECT_FALSE(helper->GetJitProc()->IsCompilable()); // does not declare G

  global->SetBreakpoint(false);
  jit_test::Outcome after = RunBuilt();
  EXPECT_EQ("[4]", after.output);
  EXPECT_TRUE(after.compiled);
}

} // namespace
