// The inner loop of compiled arithmetic: one-value tuples from the call's
// pool against the library's allocator, and the single-number fast path
// against the library operator through its procedure interface (the path
// taken when the fast path declines).

#include "jit/runtime/ZenJitEngineContext.h"
#include "jit/runtime/ZenJitRuntime.h"
#include "jit/runtime/ZenJitTuplePool.h"

#include <zarvik/zctuple.hpp>
#include <zarvik/zoperators.h>

#include <benchmark/benchmark.h>

namespace {

void BM_TupleAllocFree(benchmark::State &state) {
  const bool pooled = state.range(0) != 0;
  ZenJitEngineContext ctx(nullptr);
  for (auto _ : state) {
    Zctuple *t = nullptr;
    ZenJitRtTupAlloc(pooled ? &ctx : nullptr, 1, &t);
    ZLISetL(t, 0, 1);
    ZenJitRtTupFree(pooled ? &ctx : nullptr, t);
  }
  ctx.GetTuplePool()->DestroyAll();
}
BENCHMARK(BM_TupleAllocFree)->Arg(0)->Arg(1)->ArgNames({"pooled"});

void BM_AddFastPath(benchmark::State &state) {
  ZenJitEngineContext ctx(nullptr);
  ZCTUPLE a(1, Zlong(2)), b(1, Zlong(40));
  for (auto _ : state) {
    Zctuple *sum = nullptr;
    int32_t status = 0;
    ZenJitRtCallTupleBinary(&ctx, 0, &a, &b, &sum, &status);
    ZenJitRtTupFree(&ctx, sum);
  }
  ctx.GetTuplePool()->DestroyAll();
}
BENCHMARK(BM_AddFastPath);

void BM_AddLibraryOperator(benchmark::State &state) {
  ZenJitEngineContext ctx(nullptr);
  const int op = get_operator_id("tuple_add");
  ZCTUPLE a(1, Zlong(2)), b(1, Zlong(40));
  for (auto _ : state) {
    Zctuple *sum = nullptr;
    ZenJitRtCallZarlibOp(reinterpret_cast<int64_t>(&ctx), 1, op, &a, &b, &sum);
    ZenJitRtTupFree(&ctx, sum);
  }
  ctx.GetTuplePool()->DestroyAll();
}
BENCHMARK(BM_AddLibraryOperator);

} // namespace

BENCHMARK_MAIN();
