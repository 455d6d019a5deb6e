// The interpreter on a tight loop: a program summing 1..N with a `for` loop,
// run to the end on the main execution instance with the program window's
// subscriptions and a breakpoint manager in place, against the same sum in
// python3 (top level and inside a function, timed in the same run) and in
// a plain C++ loop. The figures of interest are time and heap allocations
// per loop pass, and the ratio to python3 at top level.
#include "counting_allocator.h"
#include "interpreted_program.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr long kPasses = 1000000;

double g_pythonTopLevelNs = -1;

void BM_Python3ForLoop(benchmark::State &state) {
  bool inFunction = state.range(0) != 0;
  double ns = -1;
  for (auto _ : state)
    ns = bench::PythonNsPerPass(kPasses, inFunction);
  if (ns < 0) {
    state.SkipWithError("python3 is not available");
    return;
  }
  if (!inFunction)
    g_pythonTopLevelNs = ns;
  state.counters["ns_per_pass"] = ns;
}
BENCHMARK(BM_Python3ForLoop)
    ->ArgName("in_function")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_InterpretedForLoop(benchmark::State &state) {
  const long passes = state.range(0);
  bench::InterpretedProgram run;
  ZenProcedure *main = run.Main();
  if (!run.Write(main, {"S := 0", "for I := 1 to " + std::to_string(passes) + " by 1",
                        "S := S + I", "endfor", "* the breakpoint is never reached",
                        "Done := 1"})) {
    state.SkipWithError("program did not parse");
    return;
  }
  run.Watch(main);
  run.Prepare(4);
  run.Run(); // warm-up: frames, variable instances and loop state exist
  run.Reset();

  int64_t allocations = 0;
  double seconds = 0;
  for (auto _ : state) {
    int64_t before = bench::AllocationCount();
    auto start = std::chrono::steady_clock::now();
    run.Run();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                   .count();
    allocations += bench::AllocationCount() - before;
    state.PauseTiming();
    if (run.Value("S") != passes * (passes + 1) / 2)
      state.SkipWithError("wrong sum");
    run.Reset();
    state.ResumeTiming();
  }
  double totalPasses = static_cast<double>(state.iterations() * passes);
  state.SetItemsProcessed(state.iterations() * passes);
  double nsPerPass = seconds * 1e9 / totalPasses;
  state.counters["ns_per_pass"] = nsPerPass;
  state.counters["allocs_per_pass"] = static_cast<double>(allocations) / totalPasses;
  if (g_pythonTopLevelNs > 0)
    state.counters["x_python_top_level"] = nsPerPass / g_pythonTopLevelNs;
}
BENCHMARK(BM_InterpretedForLoop)
    ->Arg(kPasses)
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
BENCHMARK(BM_CppForLoop)->Arg(kPasses)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
