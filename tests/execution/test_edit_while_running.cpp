// A second thread edits the program while the interpreter runs a loop, as
// the program window does between steps: lines come and go, breakpoints
// are set and cleared. No edit may be lost, nothing may crash, and every
// run that ends has computed the right sum.

#include "../exec_stop_waiter.h"
#include "program_text_fixture.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenBreakpointMngr.h"
#include "utilities/ZenTuple.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <string>
#include <thread>

namespace {

constexpr Zlong kPasses = 3000;
constexpr int kEdits = 10000;

using exec_test::StopWaiter;

class EditWhileRunning : public exec_test::ProgramTextTest {
protected:
  /// Lets the interpreter take a few steps between two rounds of edits, so
  /// that the edits meet the loop at many points; gives up after a while
  /// when no run is going on.
  void AwaitSteps() {
    // A new run counts its steps from 0 again.
    int start = inst->GetStepCount();
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(20);
    for (int now = start; now >= start && now - start < 8; now = inst->GetStepCount()) {
      if (std::chrono::steady_clock::now() > until)
        return;
      std::this_thread::yield();
    }
  }

  Zlong Sum() {
    ZenTuple value;
    if (ZenVariableInst *var = mainProc->FindVariableInst("S", 0))
      var->GetTuple(value);
    return value.Length() == 1 ? value[0].GetL() : -1;
  }

  /// The editor: inserts a line, sets and clears a breakpoint, removes the
  /// line again; four edits a round. Comments go anywhere after the first
  /// line, executable lines after the loop; breakpoints go on the new line
  /// or on the loop's body line. Reports the first lost edit.
  void Edit(std::string &lost) {
    ZenExecInstEditMutex::Instance()->RegisterThread();
    std::mt19937 random(23);
    ZenProcLine *body = mainProc->GetLine(2);
    for (int round = 0; round < kEdits / 4 && lost.empty(); ++round) {
      AwaitSteps();
      uint64_t count = mainProc->GetLineCount();
      bool comment = round % 2 == 0;
      uint64_t at = comment ? 1 + random() % count : count;
      ZenProcLine *line = ZenProcLine::CreateFromText(
          comment ? "* note " + std::to_string(round) : "T := " + std::to_string(round),
          mainProc, static_cast<int32_t>(at), false);
      if (!line) {
        lost = "line text did not parse";
        break;
      }
      mainProc->InsertLine(line, at, true);
      if (mainProc->GetLine(at) != line || mainProc->GetLineCount() != count + 1)
        lost = "insert in round " + std::to_string(round);
      ZenProcLine *marked = comment ? body : line;
      marked->SetBreakpoint(true);
      if (!marked->GetBreakpoint())
        lost = "breakpoint set in round " + std::to_string(round);
      marked->SetBreakpoint(false);
      if (marked->GetBreakpoint())
        lost = "breakpoint cleared in round " + std::to_string(round);
      mainProc->RemoveLine(line);
      if (mainProc->GetLineCount() != count || line->GetLineIndex(true) >= 0)
        lost = "remove in round " + std::to_string(round);
      {
        // As the window deletes what it removed: under the edit mutex.
        ZenExecInstEditMutex::LockGuard guard = ZenExecInstEditMutex::Instance()->Lock();
        delete line;
      }
    }
    ZenExecInstEditMutex::Instance()->UnregisterThread();
  }
};

TEST_F(EditWhileRunning, EditsBetweenStepsAreNeitherLostNorHarmful) {
  ZenBreakpointMngr::CreateInstance();
  Write({"S := 0", "for I := 1 to " + std::to_string(kPasses) + " by 1", "S := S + I",
         "endfor"});
  ZenExecInstMain &main = Start();
  StopWaiter stops(main);

  std::atomic<bool> editing{true};
  std::string lost;
  std::thread editor([&] {
    Edit(lost);
    editing = false;
  });
  // Runs the program again and again while the edits go on; stops caused
  // by removed lines or breakpoints continue where they left off.
  int finishedRuns = 0;
  bool wrongSum = false;
  auto runOnce = [&] {
    main.StartRun(ZenExecInst::RunContinuous, true);
    ASSERT_TRUE(stops.WaitForEnd());
    if (main.GetExecutionState() == ZenExecInst::StateFinished) {
      wrongSum = wrongSum || Sum() != kPasses * (kPasses + 1) / 2;
      ++finishedRuns;
      main.Reset();
    }
  };
  while (editing)
    runOnce();
  editor.join();
  // The last run is taken to its end without edits.
  for (int guard = 0; guard < 100; ++guard) {
    main.StartRun(ZenExecInst::RunContinuous, true);
    ASSERT_TRUE(stops.WaitForEnd());
    if (main.GetExecutionState() == ZenExecInst::StateFinished)
      break;
  }
  EXPECT_EQ(Sum(), kPasses * (kPasses + 1) / 2);
  EXPECT_TRUE(lost.empty()) << lost;
  EXPECT_FALSE(wrongSum);
  EXPECT_GE(finishedRuns, 1);
  EXPECT_EQ(mainProc->GetLineCount(), 4u);
  EXPECT_EQ(ZenBreakpointMngr::Instance()->GetCount(), 0u);
}

} // namespace
