// Opening a long program in a listing: the program file is read, and the
// listing editor builds the text and its blocks for the main procedure
// (the share of opening a program in the window that this layer owns).

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/files/ZenLoaderBase.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "execution/ZenExecInstEditMutex.h"
#include "programwindow/listingeditor/ZuiProcListingEditorWdg.h"
#include "listing/ZuiProcSourceCode.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include "long_program.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using bench_program::WriteProgram;

void BM_OpenProgramInListing(benchmark::State &state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string path = WriteProgram(lines);
  for (auto _ : state) {
    auto program = std::make_unique<ZenProgram>();
    {
      ZenProgLoader loader(path, program.get(), 1);
      if (loader.ReadProgram(true) != 0)
        state.SkipWithError("program not read");
    }
    auto editor = std::make_unique<ZuiProcListingEditorWdg>(program->GetMainProcedure(), nullptr);
    benchmark::DoNotOptimize(editor->GetSourceCode()->GetBlocks().size());
    // Closing is not part of opening.
    state.PauseTiming();
    editor.reset();
    program.reset();
    state.ResumeTiming();
  }
  state.counters["lines"] = lines;
  std::remove(path.c_str());
}

void BM_RebuildListing(benchmark::State &state) {
  const int lines = static_cast<int>(state.range(0));
  const std::string path = WriteProgram(lines);
  ZenProgram program;
  ZenProgLoader loader(path, &program, 1);
  loader.ReadProgram(true);
  ZuiProcListingEditorWdg editor(program.GetMainProcedure(), nullptr);
  for (auto _ : state)
    editor.UpdateListing(ZuiProcListingEditorWdg::ReasonProcedureReplaced);
  state.SetComplexityN(lines);
  std::remove(path.c_str());
}

} // namespace

BENCHMARK(BM_OpenProgramInListing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_RebuildListing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  ZenExecInstEditMutex::CreateInstance();
  ZenExternProcMngr::CreateInstance();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
