// Engine tuples to display text and back: 100 000 elements, mixed (integer,
// real, string in turn) and all integers.
#include "utilities/ZenTuple.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr Zlong kElements = 100000;

ZenTuple MakeTuple(bool mixed) {
  ZenTuple t;
  for (Zlong i = 0; i < kElements; ++i) {
    if (!mixed || i % 3 == 0)
      t.SetI(i, i * 7919 - 400000);
    else if (i % 3 == 1)
      t.SetD(i, static_cast<double>(i) / 7.0);
    else
      t.SetS(i, "text 'quoted' " + std::to_string(i));
  }
  return t;
}

void BM_ToString(benchmark::State &state, bool mixed) {
  const ZenTuple t = MakeTuple(mixed);
  std::string out;
  for (auto _ : state) {
    t.ToString(out);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * kElements);
  state.counters["text_bytes"] = static_cast<double>(out.size());
}

void BM_ParseText(benchmark::State &state, bool mixed) {
  std::string text;
  MakeTuple(mixed).ToString(text);
  for (auto _ : state) {
    ZenTuple t;
    t.ParseText(text.c_str());
    benchmark::DoNotOptimize(t.length);
  }
  state.SetItemsProcessed(state.iterations() * kElements);
}

BENCHMARK_CAPTURE(BM_ToString, mixed, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ToString, integers, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseText, mixed, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParseText, integers, false)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
