// Taking call frames from a procedure's pool and giving them back, as a
// recursion to a given depth and back does. Frames, their variable
// instances and loop states are reused; the pool only gives frames above
// 64 back. The counters report heap allocations per recursion cycle.
// Also an interpreted procedure call and return, as the main instance runs
// it with the IDE listening.

#include "counting_allocator.h"
#include "interpreted_program.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenProcCall.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

class PlainLine : public ZenProcLine {
public:
  PlainLine() : ZenProcLine(ZenOperationId(), "line", nullptr) {}
  ZenProcLine *Clone() const override { return nullptr; }
  int GetLineKind() const override { return 0; }
  int GetDisplayClass() const override { return 1; }
};

class BenchInst : public ZenExecInst {
public:
  ZenProgram *GetProgram() const override { return nullptr; }
  std::string GetDisplayName() const override { return "bench"; }
  bool IsMainInst() const override { return false; }
  ZenExecInstMain *GetMainInst() override { return nullptr; }
  std::recursive_mutex *GetMainInstLock() override { return nullptr; }
  void Reset() override {}
  int GetExceptionDataNames(std::vector<std::string> &) override { return 0; }
  int GetExceptionDataFields(std::vector<int> &) override { return 0; }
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
};

void BM_RecursionDownAndBack(benchmark::State &state) {
  const int64_t depth = state.range(0);
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "recurse");
  proc.GetBody()->InsertLine(new PlainLine());
  for (const char *name : {"A", "B", "C", "D"})
    proc.GetOrCreateVariableForUse(name, ZenVarType(1, 0), nullptr, true, false);
  auto inst = std::make_shared<BenchInst>();
  std::vector<ZenProcCall *> frames;
  frames.reserve(static_cast<size_t>(depth));
  auto cycle = [&] {
    for (int64_t i = 0; i < depth; ++i)
      frames.push_back(proc.AcquireCall(inst.get()));
    while (!frames.empty()) {
      proc.ReleaseCall(frames.back());
      frames.pop_back();
    }
  };
  cycle(); // warm-up: the pool reaches its kept size
  int64_t before = bench::AllocationCount();
  for (auto _ : state)
    cycle();
  int64_t allocations = bench::AllocationCount() - before;
  state.SetItemsProcessed(state.iterations() * depth);
  state.counters["allocs_per_cycle"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["frames_kept"] = static_cast<double>(proc.GetCallFrameCount());
}
BENCHMARK(BM_RecursionDownAndBack)->Arg(64)->Arg(1000)->Unit(benchmark::kMicrosecond);

/// Seconds for one run of a loop of `passes` passes whose body is `body`,
/// on the main instance with the IDE's listeners; the sum must come out.
struct LoopRun {
  bench::InterpretedProgram run;
  bool ok = true;
  LoopRun(long passes, const std::string &body, bool withProcedure) {
    if (withProcedure) {
      ZenProcedure *add = run.AddProcedure("add", {"A", "B"}, {"C"});
      ok = run.Write(add, {"C := A + B", "return ()"});
      run.Watch(add);
    }
    ok = ok && run.Write(run.Main(), {"S := 0", "for I := 1 to " + std::to_string(passes) + " by 1",
                                      body, "S := S + C", "endfor", "* never reached"});
    run.Watch(run.Main());
    run.Prepare(5);
  }
  double Seconds(long passes, int64_t &allocations) {
    run.Reset();
    int64_t before = bench::AllocationCount();
    auto start = std::chrono::steady_clock::now();
    run.Run();
    auto end = std::chrono::steady_clock::now();
    allocations += bench::AllocationCount() - before;
    if (run.Value("S") != passes * (passes + 1) / 2 + passes)
      ok = false;
    return std::chrono::duration<double>(end - start).count();
  }
};

/// A procedure call and return with two control inputs and one output: a
/// loop calling `add (I, 1, C)` against the same loop computing `C := I + 1`
/// in place; the difference per pass is the cost of the call.
void BM_InterpretedCallReturn(benchmark::State &state) {
  const long passes = state.range(0);
  LoopRun calling(passes, "add (I, 1, C)", true);
  LoopRun inPlace(passes, "C := I + 1", false);
  int64_t warm = 0;
  calling.Seconds(passes, warm);
  inPlace.Seconds(passes, warm);
  double callSeconds = 0, inPlaceSeconds = 0;
  int64_t allocations = 0, unused = 0;
  for (auto _ : state) {
    callSeconds += calling.Seconds(passes, allocations);
    state.PauseTiming();
    inPlaceSeconds += inPlace.Seconds(passes, unused);
    state.ResumeTiming();
  }
  if (!calling.ok || !inPlace.ok)
    state.SkipWithError("program did not parse or computed a wrong sum");
  double total = static_cast<double>(state.iterations() * passes);
  state.counters["ns_per_pass"] = callSeconds * 1e9 / total;
  state.counters["ns_per_call"] = (callSeconds - inPlaceSeconds) * 1e9 / total;
  state.counters["allocs_per_call"] = static_cast<double>(allocations) / total;
}
BENCHMARK(BM_InterpretedCallReturn)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
