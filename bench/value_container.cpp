// Copying value containers shares their data object: the copy must cost the
// same whatever the value holds. Only the first write after a copy pays for
// the payload (a tuple copies its elements, a vector adds one reference per
// element); the writes after it are in place again.

#include "utilities/values/ZenDataObject.h"
#include "utilities/values/ZenValueContainer.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

ZenValueContainer MakeTuple(int64_t n) {
  std::vector<Zlong> values(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i)
    values[static_cast<size_t>(i)] = i;
  ZenTuple tuple(n, values.data());
  ZenValueContainer c(ZenVarType(2, 0));
  c.TakeTuple(tuple);
  return c;
}

ZenValueContainer MakeVector(int64_t n) {
  ZenValueContainer c(ZenVarType(2, 1));
  auto &elements = c.GetVectorForWrite();
  elements.reserve(static_cast<size_t>(n));
  for (int64_t i = 0; i < n; ++i) {
    elements.emplace_back(ZenVarType(2, 0));
    elements.back().SetTuple(ZenTuple(1, static_cast<Zlong>(i)));
  }
  return c;
}

void BM_CopyTuple(benchmark::State &state) {
  ZenValueContainer source = MakeTuple(state.range(0));
  for (auto _ : state) {
    ZenValueContainer copy(source);
    benchmark::DoNotOptimize(&copy);
  }
}
BENCHMARK(BM_CopyTuple)->Arg(10)->Arg(10000)->Arg(1000000);

void BM_CopyVector(benchmark::State &state) {
  ZenValueContainer source = MakeVector(state.range(0));
  for (auto _ : state) {
    ZenValueContainer copy(source);
    benchmark::DoNotOptimize(&copy);
  }
}
BENCHMARK(BM_CopyVector)->Arg(10)->Arg(10000);

void BM_AssignTuple(benchmark::State &state) {
  ZenValueContainer source = MakeTuple(state.range(0));
  ZenValueContainer target;
  for (auto _ : state) {
    target.Assign(source);
    benchmark::DoNotOptimize(&target);
  }
}
BENCHMARK(BM_AssignTuple)->Arg(10)->Arg(1000000);

// Copy, then write one element of the source: the source clones its tuple.
void BM_FirstWriteAfterCopyTuple(benchmark::State &state) {
  ZenValueContainer source = MakeTuple(state.range(0));
  for (auto _ : state) {
    ZenValueContainer snapshot(source);
    ZenValueContainerLocker locker(&source);
    locker.GetTupleForWrite().SetI(0, 1);
    benchmark::DoNotOptimize(&snapshot);
  }
}
BENCHMARK(BM_FirstWriteAfterCopyTuple)->Arg(10)->Arg(10000)->Arg(1000000)
    ->Unit(benchmark::kMicrosecond);

// The same write on an unshared value: in place.
void BM_WriteUnsharedTuple(benchmark::State &state) {
  ZenValueContainer source = MakeTuple(state.range(0));
  for (auto _ : state) {
    ZenValueContainerLocker locker(&source);
    locker.GetTupleForWrite().SetI(0, 1);
  }
}
BENCHMARK(BM_WriteUnsharedTuple)->Arg(10)->Arg(1000000);

// Copy, then write one element of the source vector: the vector is cloned
// (one reference per element), then that one element's tuple.
void BM_FirstWriteAfterCopyVector(benchmark::State &state) {
  ZenValueContainer source = MakeVector(state.range(0));
  for (auto _ : state) {
    ZenValueContainer snapshot(source);
    ZenValueContainerLocker locker(&source);
    source.MakeUnique();
    ZenValueContainer &element = locker.GetVectorForWrite()[0];
    ZenValueContainerLocker elementLocker(&element);
    elementLocker.GetTupleForWrite().SetI(0, 1);
    benchmark::DoNotOptimize(&snapshot);
  }
}
BENCHMARK(BM_FirstWriteAfterCopyVector)->Arg(10)->Arg(10000)
    ->Unit(benchmark::kMicrosecond);

void BM_VectorToStringLimited(benchmark::State &state) {
  ZenValueContainer source = MakeVector(state.range(0));
  ZenValueTextFormat format;
  format.maxVectorElements = 5;
  std::string text;
  for (auto _ : state)
    benchmark::DoNotOptimize(source.ToString(text, format));
}
BENCHMARK(BM_VectorToStringLimited)->Arg(10)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
