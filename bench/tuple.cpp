// Control tuples against std::vector doing the same work: creation, append
// one element at a time, and whole copies.
#include <zarvik/zarvik.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Record {
  Zctuple t;
  Record() {
    std::memset(&t, 0, sizeof t);
    t.elem = &t;
  }
  ~Record() { F_destroy_tuple(&t); }
};

const char kText[] = "element text";

void BM_TupleCreateScalar(benchmark::State& state) {
  for (auto _ : state) {
    Record r;
    F_init_d(&r.t, 1.5);
    benchmark::DoNotOptimize(r.t.val);
  }
}
void BM_VectorCreateScalar(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> v{1.5};
    benchmark::DoNotOptimize(v.data());
  }
}

void BM_TupleCreateN(benchmark::State& state) {
  for (auto _ : state) {
    Record r;
    ZctCreateElem(nullptr, &r.t, state.range(0), Z_ALLOC_TUPLE, Z_TYPE_REAL);
    benchmark::DoNotOptimize(r.t.elem);
  }
}
void BM_VectorCreateN(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> v(static_cast<size_t>(state.range(0)));
    benchmark::DoNotOptimize(v.data());
  }
}

void BM_TupleAppendRealSet(benchmark::State& state) {
  const Zlong n = state.range(0);
  for (auto _ : state) {
    Record r;
    for (Zlong i = 0; i < n; ++i) F_set_d(&r.t, 0.5 * i, i);
    benchmark::DoNotOptimize(r.t.elem);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
void BM_TupleAppendRealCPar(benchmark::State& state) {
  const Zlong n = state.range(0);
  Zproc_handle ph = ZTSProcHandle();
  for (auto _ : state) {
    Record r;
    Zcpar v{};
    v.type = Z_TYPE_REAL;
    for (Zlong i = 0; i < n; ++i) {
      v.par.d = 0.5 * i;
      ZctSetCPar(ph, &r.t, i, &v, Z_ALLOC_TUPLE);
    }
    benchmark::DoNotOptimize(r.t.elem);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
void BM_VectorAppendReal(benchmark::State& state) {
  const Zlong n = state.range(0);
  for (auto _ : state) {
    std::vector<double> v;
    for (Zlong i = 0; i < n; ++i) v.push_back(0.5 * i);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_TupleAppendInt(benchmark::State& state) {
  const Zlong n = state.range(0);
  for (auto _ : state) {
    Record r;
    for (Zlong i = 0; i < n; ++i) F_set_i(&r.t, i, i);
    benchmark::DoNotOptimize(r.t.elem);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
void BM_VectorAppendInt(benchmark::State& state) {
  const Zlong n = state.range(0);
  for (auto _ : state) {
    std::vector<Zlong> v;
    for (Zlong i = 0; i < n; ++i) v.push_back(i);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_TupleAppendString(benchmark::State& state) {
  const Zlong n = state.range(0);
  for (auto _ : state) {
    Record r;
    for (Zlong i = 0; i < n; ++i) F_set_s(&r.t, kText, i);
    benchmark::DoNotOptimize(r.t.elem);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
void BM_VectorAppendString(benchmark::State& state) {
  const Zlong n = state.range(0);
  for (auto _ : state) {
    std::vector<std::string> v;
    for (Zlong i = 0; i < n; ++i) v.emplace_back(kText);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_TupleCopyReal(benchmark::State& state) {
  const Zlong n = state.range(0);
  Record src;
  std::vector<double> values(static_cast<size_t>(n), 2.5);
  ZctCopyElemD(nullptr, &src.t, values.data(), n, Z_ALLOC_TUPLE);
  Zproc_handle ph = ZTSProcHandle();
  for (auto _ : state) {
    Record dest;
    ZctCopyElem(ph, &dest.t, &src.t, Z_ALLOC_TUPLE);
    benchmark::DoNotOptimize(dest.t.elem);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
void BM_VectorCopyReal(benchmark::State& state) {
  const Zlong n = state.range(0);
  std::vector<double> src(static_cast<size_t>(n), 2.5);
  for (auto _ : state) {
    std::vector<double> dest(src);
    benchmark::DoNotOptimize(dest.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_TupleCreateScalar);
BENCHMARK(BM_VectorCreateScalar);
BENCHMARK(BM_TupleCreateN)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_VectorCreateN)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_TupleAppendRealSet)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_TupleAppendRealCPar)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_VectorAppendReal)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_TupleAppendInt)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_VectorAppendInt)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_TupleAppendString)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_VectorAppendString)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_TupleCopyReal)->Arg(10)->Arg(1000)->Arg(100000);
BENCHMARK(BM_VectorCopyReal)->Arg(10)->Arg(1000)->Arg(100000);

BENCHMARK_MAIN();
