// The interpreter on a tight loop: a program summing 1..N with a `for` loop,
// run to the end on the main execution instance, against the same sum in a
// plain C++ loop. The figure of interest is time per loop pass.
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/ZenProgram.h"
#include "codemodel/procedures/ZenVariableInst.h"
#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "infra/ZbObjChangeContext.h"
#include "infra/ZbSubscriber.h"
#include "infra/ZbSubscriptionOC.h"
#include "utilities/ZenTuple.h"

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace {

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

void BM_InterpretedForLoop(benchmark::State &state) {
  const int64_t passes = state.range(0);
  ZenExecInstEditMutex::CreateInstance();
  if (!ZenExternProcMngr::Instance())
    ZenExternProcMngr::CreateInstance();
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  for (const std::string &text :
       {std::string("S := 0"), "for I := 1 to " + std::to_string(passes) +
                                   " by 1",
        std::string("S := S + I"), std::string("endfor")})
    main->AddLineFromText(text, 0);
  main->GetBody()->LinkControlFlow(false, true);

  int runs = 0;
  Zlong sum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    program.ResetExec();
    std::shared_ptr<ZenExecInstMain> inst = program.GetExecInst(0);
    EndWaiter waiter(*inst);
    state.ResumeTiming();
    inst->StartRun(8, true);
    waiter.WaitForEnd(1);
    state.PauseTiming();
    ZenTuple value;
    if (ZenVariableInst *var = main->FindVariableInst("S", 0))
      var->GetTuple(value);
    sum = value.Length() == 1 ? value[0].GetL() : -1;
    ++runs;
    state.ResumeTiming();
  }
  if (sum != passes * (passes + 1) / 2)
    state.SkipWithError("wrong sum");
  state.SetItemsProcessed(state.iterations() * passes);
  state.counters["ns_per_pass"] = benchmark::Counter(
      static_cast<double>(state.iterations() * passes),
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_InterpretedForLoop)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

void BM_CppForLoop(benchmark::State &state) {
  const int64_t passes = state.range(0);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int64_t i = 1; i <= passes; ++i) {
      sum += i;
      benchmark::DoNotOptimize(sum);
    }
  }
  state.SetItemsProcessed(state.iterations() * passes);
}
BENCHMARK(BM_CppForLoop)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
