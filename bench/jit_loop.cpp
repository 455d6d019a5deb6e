// Compiled against interpreted procedures on two loops, each against the
// same loop in C++: a `for` loop summing 1..N, and a loop calling one cheap
// library operator per pass. The procedure `p (N, Out)` is called from the
// main procedure; a compiled run includes compiling `p` unless told not to;
// the figure of interest is time per loop pass.
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/compiled/ZenJitProc.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "infra/notify/ZbObjChangeContext.h"
#include "infra/notify/ZbSubscriber.h"
#include "infra/notify/ZbSubscriptionOC.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenVarType.h"

#include <zarvik/zctuple.hpp>
#include <zarvik/ztuple_ops.h>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int64_t Passes = 1000000;

/// Waits for the main instance's "all threads stopped" change.
class EndWaiter : public ZbSubscriber {
public:
  explicit EndWaiter(ZenExecInstMain &inst) {
    new ZbSubscriptionOC<EndWaiter, ZbObjChangeContext<ZenExecInst>>(
        &inst.GetChangePublisher(), this, &EndWaiter::OnChange);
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

/// Runs `p (N, Out)` with `body` as p's lines, `jit` choosing the compiled
/// path, `recompile` compiling p afresh in every timed run; fails the
/// benchmark unless Out comes out as `expected`.
void RunProcedure(benchmark::State &state, const std::vector<std::string> &body, bool jit,
                  Zlong expected, bool recompile = true) {
  ZenExecInstEditMutex::CreateInstance();
  if (!ZenExternProcMngr::Instance())
    ZenExternProcMngr::CreateInstance();
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  ZenProcedure *proc = program.AddProcedure("p");
  proc->GetInterface()->SetParam(2, 0, new ZenParamDescr(2, "N", ZenVarType(1, 0), "", ""));
  proc->GetInterface()->SetParam(3, 0, new ZenParamDescr(3, "Out", ZenVarType(1, 0), "", ""));
  for (const std::string &text : body)
    proc->AddLineFromText(text, 0);
  proc->GetBody()->LinkControlFlow(false, true);
  proc->RefreshAfterEdit();
  main->AddLineFromText("p (" + std::to_string(Passes) + ", Out)", 0);
  main->RefreshAfterEdit();
  ZenProcLine::SetExecProcsJitCompiled(jit);

  Zlong out = -1;
  for (auto _ : state) {
    state.PauseTiming();
    if (recompile)
      proc->GetJitProc()->MarkChanged(true);
    program.ResetExec();
    std::shared_ptr<ZenExecInstMain> inst = program.GetExecInst(0);
    EndWaiter waiter(*inst);
    state.ResumeTiming();
    inst->StartRun(8, true);
    waiter.WaitForEnd(1);
    state.PauseTiming();
    ZenTuple value;
    if (ZenVariableInst *var = main->FindVariableInst("Out", 0))
      var->GetTuple(value);
    out = value.Length() == 1 ? value[0].GetL() : -1;
    state.ResumeTiming();
  }
  ZenProcLine::SetExecProcsJitCompiled(false);
  if (out != expected)
    state.SkipWithError("wrong result");
  if (jit != proc->GetJitProc()->IsCompiled())
    state.SkipWithError(jit ? "p did not run compiled" : "p ran compiled");
  state.SetItemsProcessed(state.iterations() * Passes);
  state.counters["ns_per_pass"] = benchmark::Counter(
      static_cast<double>(state.iterations() * Passes),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const std::vector<std::string> &SumLoop() {
  static const std::vector<std::string> body = {"S := 0", "for I := 1 to N by 1", "S := S + I",
                                                "endfor", "Out := S"};
  return body;
}

const std::vector<std::string> &OperatorLoop() {
  static const std::vector<std::string> body = {"M := 0", "for I := 1 to N by 1",
                                                "tuple_max (I, M)", "endfor", "Out := M"};
  return body;
}

void BM_SumLoopCompiled(benchmark::State &state) {
  RunProcedure(state, SumLoop(), true, Passes * (Passes + 1) / 2);
}
void BM_SumLoopCompiledOnce(benchmark::State &state) {
  RunProcedure(state, SumLoop(), true, Passes * (Passes + 1) / 2, false);
}
void BM_SumLoopInterpreted(benchmark::State &state) {
  RunProcedure(state, SumLoop(), false, Passes * (Passes + 1) / 2);
}
void BM_OperatorLoopCompiled(benchmark::State &state) {
  RunProcedure(state, OperatorLoop(), true, Passes);
}
void BM_OperatorLoopInterpreted(benchmark::State &state) {
  RunProcedure(state, OperatorLoop(), false, Passes);
}

/// The sum in plain C++ integers.
void BM_SumLoopCpp(benchmark::State &state) {
  for (auto _ : state) {
    int64_t sum = 0;
    for (int64_t i = 1; i <= Passes; ++i) {
      sum += i;
      benchmark::DoNotOptimize(sum);
    }
  }
  state.SetItemsProcessed(state.iterations() * Passes);
  state.counters["ns_per_pass"] = benchmark::Counter(
      static_cast<double>(state.iterations() * Passes),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// The sum with tuple semantics: each value a one-element library tuple
/// whose length and type are checked before the add, the result a new
/// tuple in the place of the old.
void BM_SumLoopCppTuples(benchmark::State &state) {
  for (auto _ : state) {
    ZCTUPLE sum(1, Zlong(0));
    for (int64_t i = 1; i <= Passes; ++i) {
      ZCTUPLE index(1, Zlong(i));
      if (sum.Length() != 1 || index.Length() != 1 || sum.ElemType(0) != Z_TYPE_INT ||
          index.ElemType(0) != Z_TYPE_INT)
        state.SkipWithError("not an integer");
      ZCTUPLE next(1, Zlong(sum.GetL(0) + index.GetL(0)));
      sum = next;
      benchmark::DoNotOptimize(sum);
    }
  }
  state.SetItemsProcessed(state.iterations() * Passes);
  state.counters["ns_per_pass"] = benchmark::Counter(
      static_cast<double>(state.iterations() * Passes),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// The operator loop in C++: the library operator called directly.
void BM_OperatorLoopCpp(benchmark::State &state) {
  for (auto _ : state) {
    Zlong last = 0;
    for (int64_t i = 1; i <= Passes; ++i) {
      ZCTUPLE index(1, Zlong(i));
      ZCTUPLE max;
      if (T_tuple_max(index, &max) != Z_MSG_TRUE)
        state.SkipWithError("tuple_max failed");
      last = max.GetL(0);
    }
    benchmark::DoNotOptimize(last);
  }
  state.SetItemsProcessed(state.iterations() * Passes);
  state.counters["ns_per_pass"] = benchmark::Counter(
      static_cast<double>(state.iterations() * Passes),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SumLoopCompiled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// The first run compiles; the figure is near the loop's own cost.
BENCHMARK(BM_SumLoopCompiledOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(BM_SumLoopInterpreted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_SumLoopCpp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SumLoopCppTuples)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OperatorLoopCompiled)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_OperatorLoopInterpreted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_OperatorLoopCpp)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
