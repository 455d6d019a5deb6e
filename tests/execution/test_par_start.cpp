// Programs written as line texts that start procedure calls with par_start:
// the calls run on sub-thread instances of the main instance, take their
// inputs from the starting frame and hand their outputs back to it.

#include "program_text_fixture.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "execution/ZenExecInstSub.h"
#include "infra/threads/ZbTaskExecutor.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenVarType.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

class ParStart : public exec_test::ProgramTextTest {
protected:
  void SetUp() override {
    ProgramTextTest::SetUp();
    savedMax = ZenExecInstMain::GetMaxSubThreads();
  }
  void TearDown() override {
    ProgramTextTest::TearDown();
    ZenExecInstMain::SetMaxSubThreads(savedMax);
  }

  /// A procedure that counts to N, one line per step, then answers N.
  ZenProcedure *AddCounter() {
    ZenProcedure *proc = AddProcedure("count_to", {"N"}, {"Out"});
    Write(proc, {"Out := 0", "for I := 1 to N by 1", "Out := Out + 1", "endfor"});
    return proc;
  }

  ZenTuple Value(const std::string &name) {
    ZenTuple out;
    if (ZenVariableInst *var = mainProc->FindVariableInst(name, 0))
      var->GetTuple(out);
    return out;
  }
  Zlong Long(const std::string &name) {
    ZenTuple value = Value(name);
    EXPECT_EQ(value.Length(), 1) << name;
    return value.Length() == 1 ? value[0].GetL() : -1;
  }
  /// Polls `done` for up to ten seconds.
  static bool Eventually(const std::function<bool()> &done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until)
        return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }

  int savedMax = 20;
};

TEST_F(ParStart, TwoCallsRunOnSubThreadsAndHandTheirOutputsBack) {
  AddCounter();
  Write({"A := 300", "par_start<T1> : count_to (A, R1)",
         "par_start<T2> : count_to (A + 50, R2)", "par_join ([T1, T2])",
         "S := R1 + R2"});
  Start();
  RunAndWait(8);
  EXPECT_EQ(inst->GetStopMode(), 9);
  for (const ZenException &error : log->exceptions)
    ADD_FAILURE() << error.GetCode() << ": " << error.GetText();
  EXPECT_EQ(Long("R1"), 300);
  EXPECT_EQ(Long("R2"), 350);
  EXPECT_EQ(Long("S"), 650);
  // The handles still held in T1 and T2 keep the finished threads listed.
  EXPECT_EQ(inst->GetSubThreadCount(), 2u);
}

TEST_F(ParStart, LettingGoOfTheLastHandleEndsAFinishedThread) {
  AddCounter();
  Write({"par_start<T1> : count_to (5, R1)", "par_start<T2> : count_to (6, R2)",
         "par_join ([T1, T2])", "T1 := 0"});
  Start();
  RunAndWait(8);
  EXPECT_EQ(inst->GetStopMode(), 9);
  EXPECT_EQ(Long("R1"), 5);
  EXPECT_EQ(Long("R2"), 6);
  EXPECT_TRUE(Eventually([&] { return inst->GetSubThreadCount() == 1; }));
}

TEST_F(ParStart, EveryCopyOfTheHandleKeepsTheFinishedThreadListed) {
  AddCounter();
  Write({"par_start<T> : count_to (4, R)", "par_join ([T])", "U := [T, 1]",
         "T := 0"});
  Start();
  RunAndWait(8);
  EXPECT_EQ(Long("R"), 4);
  EXPECT_EQ(inst->GetSubThreadCount(), 1u);
  // A reset ends it however many copies remain.
  inst->Reset();
  EXPECT_EQ(inst->GetSubThreadCount(), 0u);
}

TEST_F(ParStart, TheThreadLimitRefusesFurtherThreadsWith21052) {
  ZenExecInstMain::SetMaxSubThreads(1);
  AddCounter();
  Write({"par_start<T1> : count_to (3, R1)", "par_start<T2> : count_to (3, R2)",
         "par_join ([T1, T2])"});
  Start();
  RunAndWait(8);
  EXPECT_EQ(inst->GetStopMode(), 7); // "Exception"
  ASSERT_EQ(log->exceptions.size(), 1u);
  EXPECT_EQ(log->exceptions[0].GetCode(), 21052);
  EXPECT_NE(log->exceptions[0].GetText().find("Actual: 1. Max: 1"),
            std::string::npos)
      << log->exceptions[0].GetText();
  EXPECT_EQ(inst->GetSubThreadCount(), 1u);
}

TEST_F(ParStart, TwentyThreadsFitTheDefaultLimit) {
  ASSERT_EQ(ZenExecInstMain::GetMaxSubThreads(), 20);
  AddCounter();
  std::vector<std::string> lines;
  std::string handles;
  for (int i = 0; i < 20; ++i) {
    std::string n = std::to_string(i);
    lines.push_back("par_start<T" + n + "> : count_to (" + n + ", R" + n + ")");
    handles += (i ? ", T" : "T") + n;
  }
  lines.push_back("par_join ([" + handles + "])");
  Write(lines);
  Start();
  RunAndWait(8);
  EXPECT_EQ(inst->GetStopMode(), 9);
  EXPECT_TRUE(log->exceptions.empty());
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(Long("R" + std::to_string(i)), i);
}

TEST_F(ParStart, AnErrorInASubThreadIsReportedAndStopsTheProgram) {
  ZenProcedure *fail = AddProcedure("fail", {}, {"Out"});
  Write(fail, {"Zero := 0", "Out := 1 / Zero"});
  Write({"R := 7", "par_start<T> : fail (R)", "par_join ([T])", "Done := 1"});
  Start();
  RunAndWait(8);
  ASSERT_EQ(log->exceptions.size(), 1u);
  EXPECT_EQ(log->exceptions[0].GetCode(), 22000);
  EXPECT_EQ(log->exceptions[0].procedureName, "fail");
  // The caller waited at par_join and did not go past it; R kept its value.
  EXPECT_NE(inst->GetStopMode(), 9);
  EXPECT_EQ(Value("Done").Length(), 0);
  EXPECT_EQ(Long("R"), 7);
}

TEST_F(ParStart, StoppingAndResettingEndRunningThreads) {
  AddCounter();
  Write({"par_start<T1> : count_to (100000000, R1)",
         "par_start<T2> : count_to (100000000, R2)", "par_join ([T1, T2])"});
  Start();
  inst->StartRun(8, true);
  ASSERT_TRUE(Eventually([&] { return inst->GetSubThreadCount() == 2; }));
  inst->StopAll(ZenExecInst::StopUser);
  ASSERT_TRUE(log->WaitFor(ZenExecInstMain::ChangeAllStopped));
  inst->Reset();
  EXPECT_EQ(inst->GetSubThreadCount(), 0u);
}

TEST_F(ParStart, DestroyingTheProgramWhileThreadsRunDoesNotHang) {
  AddCounter();
  Write({"par_start<T1> : count_to (100000000, R1)",
         "par_start<T2> : count_to (100000000, R2)", "par_join ([T1, T2])"});
  Start();
  inst->StartRun(8, true);
  ASSERT_TRUE(Eventually([&] { return inst->GetSubThreadCount() == 2; }));
  inst->StopAll(ZenExecInst::StopUser);
  // TearDown drops the main instance and the program right away.
}

// A program whose executor has a worker for the main loop and one more: a
// second running sub-thread would only be queued, and its start would wait
// for ever; it is refused instead.
class ParStartSmallPool : public ParStart {
protected:
  ZbTaskExecutor executor{2, 0};
};

TEST_F(ParStartSmallPool, AStartWithEveryWorkerBusyIsRefusedWith21051) {
  AddCounter();
  Write({"par_start<T1> : count_to (100000, R1)",
         "par_start<T2> : count_to (3, R2)", "par_join ([T1, T2])"});
  inst = ZenExecInstMain::Create(program.get(), &executor);
  log = std::make_unique<exec_test::ChangeLog>(*inst);
  RunAndWait(8);
  EXPECT_EQ(inst->GetStopMode(), 7); // "Exception"
  ASSERT_FALSE(log->exceptions.empty());
  EXPECT_EQ(log->exceptions[0].GetCode(), 21051);
  inst->Reset();
}

} // namespace
