// Undo macros edit the program while its interpreter runs a loop on its own
// thread: every execution of a macro holds the program-edit mutex, so the
// interpreter sees each user action whole, and the GUI thread waits at most
// for one step. The loop's sum comes out right, undoing every action gives
// back the program, and the sanitizer build finds no race.
#include "../../../exec_stop_waiter.h"
#include "client/program_model_fixture.h"
#include "qt_gtest_print.h"

#include "undo/ZuiCommand.h"
#include "undo/ZuiLineCommands.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenExecInstMain.h"
#include "utilities/ZenTuple.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

namespace {

using client_test::ProgramModelTest;
using client_test::Texts;

constexpr int kPasses = 2000;
constexpr int kActions = 600;

using exec_test::StopWaiter;

class EditWhileRunningTest : public ProgramModelTest {
protected:
  void TearDown() override {
    if (inst)
      inst->Reset();
    stack.reset();
    inst.reset();
    ProgramModelTest::TearDown();
  }

  long long Sum() {
    ZenTuple value;
    if (ZenVariableInst *var = mainProc->FindVariableInst("S", 0))
      var->GetTuple(value);
    return value.Length() == 1 ? value[0].GetL() : -1;
  }

  /// One user action: comments inserted, removed or edited inside the
  /// loop, or the whole action undone or redone.
  void Act(std::mt19937 &random) {
    int count = static_cast<int>(mainProc->GetLineCount());
    switch (random() % 5) {
    case 0:
    case 1: {
      auto *macro = new ZuiCommand(mainProc, -1, nullptr, false);
      for (int i = 0; i < 3; ++i) {
        int at = 2 + static_cast<int>(random() % (count - 2));
        new ZuiCommandInsertProcLine(macro, mainProc, at, Parse(mainProc, "* note", at));
      }
      macro->Push(stack.get());
      break;
    }
    case 2:
      stack->undo();
      break;
    case 3:
      stack->redo();
      break;
    default: {
      auto *macro = new ZuiCommand(mainProc, -1, nullptr, false);
      std::unique_ptr<ZenProcLine> edited(Parse(mainProc, "S := S + I * 1", 2));
      for (int i = 0; i < count; ++i)
        if (mainProc->GetLine(i)->GetText().rfind("S := S", 0) == 0) {
          new ZuiCommandEditProcLine(macro, edited.get(), mainProc->GetLine(i));
          break;
        }
      macro->Push(stack.get());
    }
    }
  }

  std::shared_ptr<ZenExecInstMain> inst;
};

TEST_F(EditWhileRunningTest, MacrosGoThroughTheEditMutex) {
  const Texts program = {"S := 0", "for I := 1 to " + std::to_string(kPasses) + " by 1",
                         "S := S + I", "endfor"};
  Write(program);
  inst = this->program->GetExecInst(0);
  StopWaiter stops(*inst);
  std::mt19937 random(29);
  int finished = 0;
  bool wrongSum = false;
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (int action = 0; (action < kActions || finished < 3) &&
                       std::chrono::steady_clock::now() < until;
       ++action) {
    if (stops.HasEnded()) {
      if (inst->GetExecutionState() == ZenExecInst::StateFinished) {
        wrongSum = wrongSum || Sum() != 1LL * kPasses * (kPasses + 1) / 2;
        ++finished;
        inst->Reset();
      }
      inst->StartRun(ZenExecInst::RunContinuous, true);
    }
    Act(random);
    std::this_thread::yield();
  }
  ASSERT_TRUE(stops.WaitForEnd());
  while (stack->canUndo())
    stack->undo();
  EXPECT_EQ(TextsOf(), program);
  EXPECT_EQ(mainProc->GetChangeCounter(), 0);
  inst->Reset();
  inst->StartRun(ZenExecInst::RunContinuous, true);
  ASSERT_TRUE(stops.WaitForEnd());
  EXPECT_EQ(Sum(), 1LL * kPasses * (kPasses + 1) / 2);
  EXPECT_FALSE(wrongSum);
  EXPECT_GE(finished, 1);
}

} // namespace
