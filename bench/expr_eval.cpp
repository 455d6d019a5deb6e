// a + b * 2 evaluated through the expression operation descriptors (the
// multiplication, then the addition, on local value containers) against a
// plain loop over std::vector<double>, for one element and for 10^6. Both
// sides produce a new result each iteration.
#include "operatordb/ZenExprFuncMngr.h"
#include "utilities/values/ZenValueContainer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

ZenLocalValueContainer Ramp(Zlong n, double step) {
  ZenTuple tuple(n, 0.0);
  for (Zlong i = 0; i < n; ++i)
    tuple.SetD(i, static_cast<double>(i) * step);
  ZenLocalValueContainer c(ZenVarType(2, 0));
  c.TakeTuple(tuple);
  return c;
}

void BM_Descriptors_AplusBtimes2(benchmark::State &state) {
  ZenExprFuncMngr &mngr = *ZenExprFuncMngr::Instance();
  ZenBinaryOperationDescr &add = *mngr.opAdd;
  ZenBinaryOperationDescr &mult = *mngr.opMult;
  const Zlong n = state.range(0);
  ZenLocalValueContainer a = Ramp(n, 0.5), b = Ramp(n, 0.25);
  ZenLocalValueContainer two(ZenVarType(2, 0));
  ZenTuple twoTuple(1, static_cast<Zlong>(2));
  two.TakeTuple(twoTuple);
  for (auto _ : state) {
    ZenLocalValueContainer product, sum;
    if (mult.Evaluate(b, two, product) != 0 || add.Evaluate(a, product, sum) != 0)
      state.SkipWithError("evaluation failed");
    benchmark::DoNotOptimize(sum.GetTuple().Length());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_PlainLoop_AplusBtimes2(benchmark::State &state) {
  const size_t n = static_cast<size_t>(state.range(0));
  std::vector<double> a(n), b(n);
  for (size_t i = 0; i < n; ++i) {
    a[i] = static_cast<double>(i) * 0.5;
    b[i] = static_cast<double>(i) * 0.25;
  }
  for (auto _ : state) {
    std::vector<double> product(n), sum(n);
    for (size_t i = 0; i < n; ++i)
      product[i] = b[i] * 2;
    for (size_t i = 0; i < n; ++i)
      sum[i] = a[i] + product[i];
    benchmark::DoNotOptimize(sum.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

} // namespace

BENCHMARK(BM_Descriptors_AplusBtimes2)->Arg(1)->Arg(1000000);
BENCHMARK(BM_PlainLoop_AplusBtimes2)->Arg(1)->Arg(1000000);

BENCHMARK_MAIN();
