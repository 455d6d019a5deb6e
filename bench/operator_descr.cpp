// Looking up a library operator's description by name: the first request
// builds it from the library's information, later ones read the table slot.
#include "operatordb/ZenOperatorDescr.h"
#include "utilities/library/ZenZarvik.h"

#include <benchmark/benchmark.h>

namespace {

void BM_FirstLookup(benchmark::State &state) {
  for (auto _ : state) {
    state.PauseTiming();
    delete ZenZarvik::DetachInstance();
    ZenZarvik *proxy = ZenZarvik::Instance();
    state.ResumeTiming();
    int index = ZenZarvik::FindOperatorIndex("threshold");
    benchmark::DoNotOptimize(proxy->GetOperatorDescr(index));
  }
}
BENCHMARK(BM_FirstLookup);

void BM_RepeatedLookup(benchmark::State &state) {
  ZenZarvik *proxy = ZenZarvik::Instance();
  proxy->GetOperatorDescr(ZenZarvik::FindOperatorIndex("threshold"));
  for (auto _ : state) {
    int index = ZenZarvik::FindOperatorIndex("threshold");
    benchmark::DoNotOptimize(proxy->GetOperatorDescr(index));
  }
}
BENCHMARK(BM_RepeatedLookup)->ThreadRange(1, 8);

} // namespace

BENCHMARK_MAIN();
