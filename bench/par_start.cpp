// Twenty procedure calls started with par_start and joined with par_join,
// against the same twenty calls one after the other on the main instance.
// Each call counts to N one interpreted line at a time; the argument is N.
// The wall time shows what the sub-threads cost (creation, input copy,
// output copy, join polling) and what running them in parallel gains.
#include "codemodel/externproc/ZenExternProcMngr.h"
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

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace {

constexpr int Threads = 20;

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

void RunProgram(benchmark::State &state, bool parallel) {
  const int64_t work = state.range(0);
  ZenExecInstEditMutex::CreateInstance();
  if (!ZenExternProcMngr::Instance())
    ZenExternProcMngr::CreateInstance();
  ZenProgram program;
  ZenProcedure *counter = program.AddProcedure("count_to");
  counter->GetInterface()->SetParam(
      2, 0, new ZenParamDescr(2, "N", ZenVarType(1, 0), "", ""));
  counter->GetInterface()->SetParam(
      3, 0, new ZenParamDescr(3, "Out", ZenVarType(1, 0), "", ""));
  for (const char *text :
       {"Out := 0", "for I := 1 to N by 1", "Out := Out + 1", "endfor"})
    counter->AddLineFromText(text, 0);
  counter->GetBody()->LinkControlFlow(false, true);

  ZenProcedure *main = program.GetMainProcedure();
  std::string handles;
  for (int i = 0; i < Threads; ++i) {
    std::string n = std::to_string(i);
    std::string call = "count_to (" + std::to_string(work) + ", R" + n + ")";
    main->AddLineFromText(parallel ? "par_start<T" + n + "> : " + call : call, 0);
    handles += (i ? ", T" : "T") + n;
  }
  if (parallel)
    main->AddLineFromText("par_join ([" + handles + "])", 0);
  main->GetBody()->LinkControlFlow(false, true);

  bool right = true;
  for (auto _ : state) {
    state.PauseTiming();
    program.ResetExec();
    std::shared_ptr<ZenExecInstMain> inst = program.GetExecInst(0);
    EndWaiter waiter(*inst);
    state.ResumeTiming();
    inst->StartRun(8, true);
    waiter.WaitForEnd(1);
    state.PauseTiming();
    for (int i = 0; i < Threads; ++i) {
      ZenTuple value;
      if (ZenVariableInst *var =
              main->FindVariableInst("R" + std::to_string(i), 0))
        var->GetTuple(value);
      right = right && value.Length() == 1 && value[0].GetL() == work;
    }
    state.ResumeTiming();
  }
  if (!right)
    state.SkipWithError("wrong results");
  state.counters["calls"] = Threads;
}

void BM_ParStart20Joined(benchmark::State &state) { RunProgram(state, true); }
void BM_Sequential20Calls(benchmark::State &state) { RunProgram(state, false); }

BENCHMARK(BM_ParStart20Joined)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
BENCHMARK(BM_Sequential20Calls)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
