// Loading and saving a program file in the XML form must stay linear in
// the number of lines; a 10 000-line program takes well under a second.

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

const char *const kPattern[] = {
    "Sum := 0",
    "for I := 1 to 10 by 1",
    "Sum := Sum + I * 2",
    "endfor",
    "if (Sum > 50)",
    "Text := 'large ' + Sum$'d'",
    "else",
    "Text := 'small'",
    "endif",
    "Values := [Sum, I, 3.5]",
};

class Fixture {
public:
  Fixture() {
    char pattern[] = "/tmp/zeph_bench_XXXXXX";
    directory = mkdtemp(pattern);
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
  }
  ~Fixture() {
    delete ZenExternProcMngr::DetachInstance();
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
  }
  /// A program whose main procedure has `lines` lines, saved once.
  std::string MakeFile(int64_t lines) {
    ZenProgram program;
    ZenProcedure *main = program.GetMainProcedure();
    for (int64_t i = 0; i < lines; ++i)
      main->AddLineFromText(kPattern[i % 10], 0);
    std::string path = directory + "/lines" + std::to_string(lines) + ".zeph";
    program.SetFileName(path, false);
    ZenProgSaver saver(&program, true, false);
    saver.Write();
    return path;
  }

  std::string directory;
};

void BM_LoadProgram(benchmark::State &state) {
  Fixture fixture;
  const std::string path = fixture.MakeFile(state.range(0));
  for (auto _ : state) {
    ZenProgram program;
    ZenProgLoader loader(path, &program, 1);
    loader.ReadProgram(true);
    benchmark::DoNotOptimize(program.GetMainProcedure()->GetLineCount());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadProgram)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_SaveProgram(benchmark::State &state) {
  Fixture fixture;
  const std::string path = fixture.MakeFile(state.range(0));
  ZenProgram program;
  ZenProgLoader loader(path, &program, 1);
  loader.ReadProgram(true);
  for (auto _ : state) {
    ZenProgSaver saver(&program, true, false);
    benchmark::DoNotOptimize(saver.Write());
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveProgram)
    ->RangeMultiplier(10)
    ->Range(100, 10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
