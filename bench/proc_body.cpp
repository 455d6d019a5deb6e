// Appending lines at the insert position, as the file readers do, and then
// reading every line's index must stay linear in the number of lines.

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <benchmark/benchmark.h>

namespace {

class PlainLine : public ZenProcLine {
public:
  PlainLine() : ZenProcLine(ZenOperationId(), "line", nullptr) {}
  ZenProcLine *Clone() const override { return nullptr; }
  int GetLineKind() const override { return 0; }
  int GetDisplayClass() const override { return 1; }
};

void BM_AppendAndIndex(benchmark::State &state) {
  const int64_t count = state.range(0);
  for (auto _ : state) {
    ZenProgram program;
    ZenProcBody &body = *program.GetMainProcedure()->GetBody();
    for (int64_t i = 0; i < count; ++i)
      body.InsertLine(new PlainLine());
    int64_t sum = 0;
    for (ZenProcLine *line = body.GetFirstLine(); line; line = line->GetNext())
      sum += line->GetLineIndex(true);
    benchmark::DoNotOptimize(sum);
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_AppendAndIndex)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
