// A loop program exported to C++ (and C) and compiled, against the same
// program interpreted and compiled by the JIT: S := S + I * 2 for I from 1
// to N. The exported programs run as their own processes; their start-up
// is measured apart (N = 0) so the loop's share can be told. The JIT
// compiles procedures, so its loop runs in a procedure the main procedure
// calls (compiling it is timed once, and left out once).
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/values/ZenVarType.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "presentation/export/ExportConvert.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

class EndWaiter : public ZbSubscriber {
public:
  explicit EndWaiter(ZenExecInstMain &inst) {
    new ZbSubscriptionOC<EndWaiter, ZbObjChangeContext<ZenExecInst>>(&inst.GetChangePublisher(), this,
                                                                      &EndWaiter::OnChange);
  }
  ~EndWaiter() override { UnsubscribeAll(); }
  void OnChange(ZbObjChangeContext<ZenExecInst> *context) {
    if (context->GetType() != ZenExecInstMain::ChangeAllStopped)
      return;
    std::lock_guard<std::mutex> guard(lock);
    ++ends;
    changed.notify_all();
  }
  void WaitForEnd(int count) {
    std::unique_lock<std::mutex> guard(lock);
    changed.wait(guard, [&] { return ends >= count; });
  }

private:
  std::mutex lock;
  std::condition_variable changed;
  int ends = 0;
};

void Setup() {
  if (!ZenExecInstEditMutex::Instance())
    ZenExecInstEditMutex::CreateInstance();
  if (!ZenExternProcMngr::Instance())
    ZenExternProcMngr::CreateInstance();
}

void WriteLoop(ZenProgram &program, int64_t passes) {
  ZenProcedure *main = program.GetMainProcedure();
  for (const std::string &text : {std::string("S := 0"), "for I := 1 to " + std::to_string(passes) + " by 1",
                                   std::string("S := S + I * 2"), std::string("endfor")})
    main->AddLineFromText(text, 0);
  main->GetBody()->LinkControlFlow(false, true);
}

/// Times runs of `program` to its end; `prepare` runs untimed before each.
template <class Prepare> void TimeRuns(benchmark::State &state, ZenProgram &program, Prepare prepare) {
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    program.ResetExec();
    std::shared_ptr<ZenExecInstMain> inst = program.GetExecInst(0);
    EndWaiter waiter(*inst);
    state.ResumeTiming();
    inst->StartRun(8, true);
    waiter.WaitForEnd(1);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_InterpretedLoop(benchmark::State &state) {
  Setup();
  ZenProgram program;
  WriteLoop(program, state.range(0));
  TimeRuns(state, program, [] {});
}
BENCHMARK(BM_InterpretedLoop)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

/// The loop in `p (N, Out)`, run compiled; `recompile` times the
/// compilation in every run.
void RunCompiled(benchmark::State &state, bool recompile) {
  Setup();
  ZenProgram program;
  ZenProcedure *proc = program.AddProcedure("p");
  proc->GetInterface()->SetParam(2, 0, new ZenParamDescr(2, "N", ZenVarType(1, 0), "", ""));
  proc->GetInterface()->SetParam(3, 0, new ZenParamDescr(3, "Out", ZenVarType(1, 0), "", ""));
  for (const char *text : {"S := 0", "for I := 1 to N by 1", "S := S + I * 2", "endfor", "Out := S"})
    proc->AddLineFromText(text, 0);
  proc->GetBody()->LinkControlFlow(false, true);
  proc->RefreshAfterEdit();
  ZenProcedure *main = program.GetMainProcedure();
  main->AddLineFromText("p (" + std::to_string(state.range(0)) + ", Out)", 0);
  main->RefreshAfterEdit();
  ZenProcLine::SetExecProcsJitCompiled(true);
  TimeRuns(state, program, [&] {
    if (recompile)
      proc->GetJitProc()->MarkChanged(true);
  });
  ZenProcLine::SetExecProcsJitCompiled(false);
  if (!proc->GetJitProc()->IsCompiled())
    state.SkipWithError("p did not run compiled");
}
void BM_CompiledLoop(benchmark::State &state) { RunCompiled(state, true); }
void BM_CompiledLoopOnce(benchmark::State &state) { RunCompiled(state, false); }
BENCHMARK(BM_CompiledLoop)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CompiledLoopOnce)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// Exports the loop program, compiles it with optimisation; the binary's
/// path, empty on failure.
std::string BuildExported(int64_t passes, bool cpp) {
  Setup();
  static char pattern[] = "/tmp/zeph_bench_XXXXXX";
  static const std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
  ZenProgram program;
  WriteLoop(program, passes);
  const std::string stem = dir + "/loop" + std::to_string(passes) + (cpp ? "_cpp" : "_c");
  ZuiExportOptions options;
  options.localProcBodies = options.externalProcBodies = options.useTemplate = true;
  options.exportFileName = stem + (cpp ? ".cpp" : ".c");
  options.exportLanguage = cpp ? ExportCpp : ExportC;
  ExportProgram(&program, options);
  std::string includes;
  std::stringstream dirs(ZEPH_EXPORT_INCLUDE_DIRS);
  for (std::string d; std::getline(dirs, d, ':');)
    includes += " -I'" + d + "'";
  const std::string lib = ZEPH_EXPORT_LIB_DIR;
  std::string command = std::string(cpp ? "g++ -std=c++17" : "gcc -std=c11") + " -O2" + includes + " '" +
                        options.exportFileName + "' -o '" + stem + "' -L'" + lib +
                        "' -lzarvikc -lzarvik -Wl,-rpath,'" + lib + "'";
  return std::system(command.c_str()) == 0 ? stem : std::string();
}

void RunExported(benchmark::State &state, bool cpp) {
  const std::string binary = BuildExported(state.range(0), cpp);
  if (binary.empty()) {
    state.SkipWithError("exported program did not compile");
    return;
  }
  for (auto _ : state)
    if (std::system(binary.c_str()) != 0)
      state.SkipWithError("exported program failed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ExportedCppLoop(benchmark::State &state) { RunExported(state, true); }
void BM_ExportedCLoop(benchmark::State &state) { RunExported(state, false); }
BENCHMARK(BM_ExportedCppLoop)->Arg(0)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExportedCLoop)->Arg(0)->Arg(1000000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
