// par_join: answers with the main instance of a program and without one.

#include "operation_line_test_support.h"

#include "execution/ZenExecInstEditMutex.h"
#include "execution/ZenExecInstMain.h"
#include "infra/ZenException.h"

#include <chrono>

using namespace oplines_test;

namespace {

class ParJoin : public ::testing::Test {
protected:
  void SetUp() override {
    ZenExecInstEditMutex::CreateInstance();
    program = std::make_unique<ZenProgram>();
  }
  void TearDown() override {
    main.reset();
    program.reset();
  }
  ZenProcLine *Add(const std::string &threads) {
    ZenProcLine *line = MakeOperation("par_join");
    SetParam(line, 2, 0, threads);
    program->GetMainProcedure()->GetBody()->InsertLine(line);
    return line;
  }
  /// Runs `line` as a single step of the main instance on this thread.
  int Execute(ZenProcLine *line) {
    if (!main)
      main = program->GetExecInst(0);
    return main->ExecuteSingleLine(main->GetInnermostCall(), line);
  }

  std::unique_ptr<ZenProgram> program;
  std::shared_ptr<ZenExecInstMain> main;
};

TEST_F(ParJoin, NoThreadsToWaitForReturnsAtOnce) {
  ZenProcLine *none = Add("[]");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Execute(none), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(ParJoin, UnknownHandleFailsWith21064) {
  ZenProcLine *bad = Add("12345");
  try {
    Execute(bad);
    FAIL() << "no exception";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 21064);
    EXPECT_EQ(e.GetExtCode(), 1301);
    EXPECT_EQ(e.GetMessage(), "Invalid thread handle: 12345");
  }
}

using ParJoinWithoutMain = ProgramFixture;

TEST_F(ParJoinWithoutMain, MissingMainInstanceEndsTheCall) {
  // The fake instance has no main instance to ask.
  ZenProcLine *line = Add("par_join", {"[]"});
  EXPECT_EQ(Run(line), 104);
}

} // namespace
