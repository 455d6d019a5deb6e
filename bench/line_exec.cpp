// Cost of running a library-operator line in a frame against calling the
// operator straight through the library: threshold on a 16 x 16 image. The
// line alone, and as the interpreter steps it in a loop (the loop's own
// cost taken out).
#include "../tests/execution/exec_test_support.h"
#include "interpreted_program.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLineZarvikOp.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "operatordb/ZenOperatorDB.h"
#include "utilities/ZenTuple.h"

#include <zarvik/zarvik.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr int kSize = 16;

/// A constant byte image with a bright square, made through the library.
Zkey SmallImage() {
  ZenTuple type("byte"), width(1, Zlong(kSize)), height(1, Zlong(kSize));
  Zctuple in[3] = {type, width, height};
  Zkey image = Z_NO_OBJECT;
  T_call_zarvik_by_id(ZFindProcNumber("gen_image_const"), nullptr, &image, in,
                      nullptr);
  ZenTuple rows(4, Zlong(3)), cols(4, Zlong(3)), value(1, 200.0);
  for (Zlong i = 0; i < 4; ++i) {
    F_set_i(&rows, 3 + i, i);
    F_set_i(&cols, 5, i);
  }
  Zctuple set[3] = {rows, cols, value};
  T_call_zarvik_by_id(ZFindProcNumber("set_grayval"), &image, nullptr, set,
                      nullptr);
  return image;
}

void BM_DirectCall(benchmark::State &state) {
  Zkey image = SmallImage();
  int op = ZFindProcNumber("threshold");
  ZenTuple lo(1, Zlong(128)), hi(1, Zlong(255));
  Zctuple in[2] = {lo, hi};
  for (auto _ : state) {
    Zkey region = Z_NO_OBJECT;
    if (T_call_zarvik_by_id(op, &image, &region, in, nullptr) != Z_MSG_TRUE)
      state.SkipWithError("threshold failed");
    clear_obj(region);
  }
  clear_obj(image);
}
BENCHMARK(BM_DirectCall);

void BM_LineExecute(benchmark::State &state) {
  ZenProgram program;
  ZenProcedure *proc = program.GetMainProcedure();
  auto *line = new ZenProcLineZarvikOp(
      ZenOperatorDB::Instance()->FindOperation("threshold"), "threshold");
  const char *texts[] = {"Image", "Region", "128", "255"};
  int n = 0;
  for (int group = 0; group < 4; ++group)
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i)
      line->SetParamText(group, i, texts[n++], false, false, false);
  proc->GetBody()->InsertLine(line);
  auto inst = std::make_shared<exec_test::Inst>();
  ZenProcCall *call = inst->Push(proc);
  // The frame executes this line, as the interpreter loop would set it up.
  call->SetCurrentLine(line, false, true);
  call->SetExecutingLine(line);
  Zkey image = SmallImage();
  proc->FindVariable("Image")->GetInstFor(call)->SetIconic(image, -1);
  for (auto _ : state)
    if (line->Execute(call) != 2)
      state.SkipWithError("line failed");
  inst->Pop();
  clear_obj(image);
}
BENCHMARK(BM_LineExecute);

/// Seconds of one run of a loop of `passes` passes with `body` inside.
double LoopSeconds(long passes, const std::vector<std::string> &body) {
  bench::InterpretedProgram run;
  std::vector<std::string> texts = {"gen_image_const (Image, 'byte', 16, 16)",
                                    "for I := 1 to " + std::to_string(passes) + " by 1"};
  texts.insert(texts.end(), body.begin(), body.end());
  texts.push_back("endfor");
  texts.push_back("* never reached");
  if (!run.Write(run.Main(), texts))
    return -1;
  run.Watch(run.Main());
  run.Prepare(texts.size() - 1);
  run.Run();
  run.Reset();
  auto start = std::chrono::steady_clock::now();
  run.Run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

/// Interpreted `threshold` lines: the time per line over the loop's own
/// cost, and that over the direct call.
void BM_InterpretedOperatorLine(benchmark::State &state) {
  const long passes = state.range(0);
  Zkey image = SmallImage();
  int op = ZFindProcNumber("threshold");
  ZenTuple lo(1, Zlong(128)), hi(1, Zlong(255));
  Zctuple in[2] = {lo, hi};
  double lineSeconds = 0, loopSeconds = 0, directSeconds = 0;
  for (auto _ : state) {
    lineSeconds += LoopSeconds(passes, {"threshold (Image, Region, 128, 255)"});
    state.PauseTiming();
    loopSeconds += LoopSeconds(passes, {});
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < passes; ++i) {
      Zkey region = Z_NO_OBJECT;
      T_call_zarvik_by_id(op, &image, &region, in, nullptr);
      clear_obj(region);
    }
    directSeconds += std::chrono::duration<double>(
                         std::chrono::steady_clock::now() - start)
                         .count();
    state.ResumeTiming();
  }
  clear_obj(image);
  if (lineSeconds < 0 || loopSeconds < 0)
    state.SkipWithError("program did not parse");
  double total = static_cast<double>(state.iterations() * passes);
  state.counters["direct_ns"] = directSeconds * 1e9 / total;
  state.counters["line_ns"] = (lineSeconds - loopSeconds) * 1e9 / total;
  state.counters["overhead_ns"] =
      (lineSeconds - loopSeconds - directSeconds) * 1e9 / total;
}
BENCHMARK(BM_InterpretedOperatorLine)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
