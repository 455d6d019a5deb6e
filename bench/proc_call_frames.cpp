// Taking call frames from a procedure's pool and giving them back, as a
// recursion to a given depth and back does. Frames, their variable
// instances and loop states are reused; the pool only gives frames above
// 64 back. The counters report heap allocations per recursion cycle.

// The counting operator new below pairs malloc with free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenProcCall.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::atomic<int64_t> g_allocations{0};

} // namespace

void *operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void *memory = std::malloc(size ? size : 1))
    return memory;
  throw std::bad_alloc();
}
void operator delete(void *memory) noexcept { std::free(memory); }
void operator delete(void *memory, std::size_t) noexcept { std::free(memory); }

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
  int64_t before = g_allocations.load();
  for (auto _ : state)
    cycle();
  int64_t allocations = g_allocations.load() - before;
  state.SetItemsProcessed(state.iterations() * depth);
  state.counters["allocs_per_cycle"] =
      static_cast<double>(allocations) / static_cast<double>(state.iterations());
  state.counters["frames_kept"] = static_cast<double>(proc.GetCallFrameCount());
}
BENCHMARK(BM_RecursionDownAndBack)->Arg(64)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
