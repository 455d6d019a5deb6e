// Programs whose main procedure calls `p (In, Out)`, run with compiled
// procedures switched on or off; what a run gives back is compared.
#ifndef ZEPH_TESTS_CODEMODEL_PROCEDURES_JIT_RUN_FIXTURE_H
#define ZEPH_TESTS_CODEMODEL_PROCEDURES_JIT_RUN_FIXTURE_H

#include "../../execution/program_text_fixture.h"

#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/ZenTuple.h"

#include <string>
#include <vector>

namespace jit_test {

struct Outcome {
  std::string output;
  std::string errors; ///< code/extended code/line/operator/procedure each
  bool compiled = false;
  std::string whyNot; ///< what kept p interpreted
};

class JitRunTest : public exec_test::ProgramTextTest {
protected:
  void TearDown() override {
    ZenProcLine::SetExecProcsJitCompiled(false);
    exec_test::ProgramTextTest::TearDown();
  }

  /// A fresh program: helpers h0, h1 ... and `p` (each In -> Out), and a
  /// main procedure that calls `p` with `input`.
  void Build(const std::vector<std::string> &body, const std::string &input, bool jit,
             const std::vector<std::vector<std::string>> &helpers = {}) {
    log.reset();
    inst.reset();
    program = std::make_unique<ZenProgram>();
    mainProc = program->GetMainProcedure();
    ZenProcLine::SetExecProcsJitCompiled(jit);
    for (size_t i = 0; i < helpers.size(); ++i) {
      ZenProcedure *helper = AddProcedure("h" + std::to_string(i), {"In"}, {"Out"});
      Write(helper, helpers[i]);
      helper->RefreshAfterEdit();
    }
    proc = AddProcedure("p", {"In"}, {"Out"});
    Write(proc, body);
    for (ZenProcedure *each : {proc, mainProc})
      each->RefreshAfterEdit(); // variable types, as after an edit
    std::vector<std::string> main = mainPrefix;
    main.push_back("Out := -1");
    main.push_back("p (" + input + ", Out)");
    Write(main);
  }

  /// Runs the built program from its start.
  Outcome RunBuilt() {
    if (!inst)
      Start();
    else
      inst->Reset();
    log->Clear();
    RunAndWait(8);
    Outcome outcome;
    for (const ZenException &error : log->exceptions)
      outcome.errors += std::to_string(error.GetCode()) + "/" +
                        std::to_string(error.GetExtCode()) + "/" +
                        std::to_string(error.line) + "/" + error.operationName + "/" +
                        error.procedureName + " ";
    ZenTuple out;
    if (ZenVariableInst *var = mainProc->FindVariableInst("Out", 0))
      var->GetTuple(out);
    out.ToString(outcome.output);
    outcome.compiled = proc->GetJitProc()->IsCompiled();
    outcome.whyNot = proc->GetJitProc()->GetReasonText();
    return outcome;
  }

  Outcome Run(const std::vector<std::string> &body, const std::string &input, bool jit,
              const std::vector<std::vector<std::string>> &helpers = {}) {
    Build(body, input, jit, helpers);
    return RunBuilt();
  }

  ZenProcedure *proc = nullptr;
  /// Lines the main procedure runs before it calls `p`.
  std::vector<std::string> mainPrefix;
};

} // namespace jit_test

#endif
