// Cost of the operator-table queries that the engine makes per operator
// when it builds descriptions and looks operators up.
#include <zarvik/zarvik.h>

#include <benchmark/benchmark.h>

namespace {

Zctuple Text(const char* s) {
  Zctuple t{};
  t.elem = &t;
  F_init_s(&t, s);
  return t;
}

void BM_FindProcNumber(benchmark::State& state) {
  const char* name = ZLILogicalName(ZGVGet_NumOp() / 2);
  for (auto _ : state) benchmark::DoNotOptimize(ZFindProcNumber(name));
}
BENCHMARK(BM_FindProcNumber);

void BM_GetParamInfoSingleText(benchmark::State& state) {
  char buffer[ZARVIK_PARAM_INFO_BUFFER];
  for (auto _ : state) benchmark::DoNotOptimize(get_param_info("get_system", "Query", "sem_type", buffer));
}
BENCHMARK(BM_GetParamInfoSingleText);

void BM_GetParamInfoTuple(benchmark::State& state) {
  Zctuple op = Text("get_system"), param = Text("Query"), slot = Text("value_list");
  for (auto _ : state) {
    Zctuple out{};
    out.elem = &out;
    benchmark::DoNotOptimize(T_get_param_info(op, param, slot, &out));
    F_destroy_tuple(&out);
  }
  F_destroy_tuple(&op);
  F_destroy_tuple(&param);
  F_destroy_tuple(&slot);
}
BENCHMARK(BM_GetParamInfoTuple);

void BM_GetSystem(benchmark::State& state) {
  Zctuple query = Text("width");
  for (auto _ : state) {
    Zctuple out{};
    out.elem = &out;
    benchmark::DoNotOptimize(T_get_system(query, &out));
    F_destroy_tuple(&out);
  }
  F_destroy_tuple(&query);
}
BENCHMARK(BM_GetSystem);

}  // namespace

BENCHMARK_MAIN();
