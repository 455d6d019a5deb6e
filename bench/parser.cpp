//===- parser.cpp - Throughput of the program-line parser -----------------===//
//
// Lines parsed per second on a program of 10 000 typical lines: operator
// calls with several parameters, assignments with tuple expressions, for
// headers, vector and dict access, comments and deactivated lines. Also
// single parameter expressions, and whole programs from four threads at
// once to show what the process-wide parse lock costs.
//
//===----------------------------------------------------------------------===//

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/exprtree/ZenParseTree.h"
#include "parser/ZenParser.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

const char *const kTypicalLines[] = {
    "read_image (Image, 'fabrik')",
    "threshold (Image, Region, 128, 255)",
    "connection (Region, ConnectedRegions)",
    "select_shape (ConnectedRegions, Selected, ['area','width'], 'and', [150,10], [99999,200])",
    "area_center (Selected, Area, Row, Column)",
    "Sum := Sum + Area[Index] * 2",
    "Values := [Row, Column, sin(Angle) * Radius, abs(Delta)]",
    "for Index := 0 to |Area| - 1 by 1",
    "if (Area[Index] > 500 and Row[Index] < 300)",
    "Names := ['a', 'b', 'c'] + '_' + Index$'02d'",
    "Points.at(Index) := [Row[Index], Column[Index]]",
    "Width := Params.width + 2 * Border",
    "* disabled_op (Image, Result, 5)",
    "gen_rectangle1 (Rect, Row - 10, Column - 10, Row + 10, Column + 10) // box",
    "case 3:",
    "Mask := Values [>] Limit and not (Values [<] 0)",
};

std::vector<std::string> Program(size_t lines) {
  std::vector<std::string> program;
  const size_t kinds = sizeof(kTypicalLines) / sizeof(kTypicalLines[0]);
  for (size_t i = 0; i < lines; ++i)
    program.emplace_back(kTypicalLines[i % kinds]);
  return program;
}

void ParseProgram(const std::vector<std::string> &program) {
  for (const std::string &line : program) {
    ZenParseTreeErrorList errors(true);
    ZenParseTreeOperator *result = nullptr;
    ZenParseLineText(line, result, &errors);
    benchmark::DoNotOptimize(result);
    delete result;
  }
}

void BM_ParseProgramLines(benchmark::State &state) {
  const std::vector<std::string> program = Program(10000);
  for (auto _ : state)
    ParseProgram(program);
  state.SetItemsProcessed(state.iterations() *
                          static_cast<int64_t>(program.size()));
  state.counters["lines/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * program.size()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseProgramLines)->Unit(benchmark::kMillisecond);

void BM_ParseProgramLinesThreads(benchmark::State &state) {
  const std::vector<std::string> program = Program(10000);
  for (auto _ : state)
    ParseProgram(program);
  state.counters["lines/s"] = benchmark::Counter(
      static_cast<double>(state.iterations() * program.size()),
      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseProgramLinesThreads)
    ->Threads(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_ParseParameterExpression(benchmark::State &state) {
  const std::string text = "sin(Angle) * Radius + Row[Index] / 2";
  for (auto _ : state) {
    ZenParseTreeErrorList errors(true);
    ZenParseTree *tree = nullptr;
    ZenParseExpressionText(text, tree, &errors);
    benchmark::DoNotOptimize(tree);
    delete tree;
  }
  state.counters["expressions/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ParseParameterExpression);

} // namespace

BENCHMARK_MAIN();
