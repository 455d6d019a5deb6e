// a + b*2 through the tuple operators (tuple_mult, then tuple_add) against
// a plain loop over std::vector<double>, for one element and for 10^6.
// Both sides produce a new result each iteration.
#include <zarvik/zarvik.h>
#include <zarvik/ztuple_ops.h>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

struct Tuple {
  Tuple() {
    std::memset(&t, 0, sizeof t);
    t.elem = &t;
  }
  ~Tuple() { F_destroy_tuple(&t); }
  Zctuple t;
};

std::vector<double> Ramp(size_t n, double step) {
  std::vector<double> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i) * step;
  return v;
}

void BM_TupleOps_AplusBtimes2(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  std::vector<double> va = Ramp(n, 0.5), vb = Ramp(n, 0.25);
  Tuple a, b, two;
  ZctCopyElemD(nullptr, &a.t, va.data(), static_cast<Zlong>(n), Z_ALLOC_TUPLE);
  ZctCopyElemD(nullptr, &b.t, vb.data(), static_cast<Zlong>(n), Z_ALLOC_TUPLE);
  F_init_i(&two.t, 2);
  for (auto _ : state) {
    Tuple prod, sum;
    T_tuple_mult(b.t, two.t, &prod.t);
    T_tuple_add(a.t, prod.t, &sum.t);
    benchmark::DoNotOptimize(sum.t.elem);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

void BM_PlainLoop_AplusBtimes2(benchmark::State& state) {
  const auto n = static_cast<size_t>(state.range(0));
  std::vector<double> a = Ramp(n, 0.5), b = Ramp(n, 0.25);
  for (auto _ : state) {
    std::vector<double> sum(n);
    for (size_t i = 0; i < n; ++i) sum[i] = a[i] + b[i] * 2;
    benchmark::DoNotOptimize(sum.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

BENCHMARK(BM_TupleOps_AplusBtimes2)->Arg(1)->Arg(1000000);
BENCHMARK(BM_PlainLoop_AplusBtimes2)->Arg(1)->Arg(1000000);

}  // namespace

BENCHMARK_MAIN();
