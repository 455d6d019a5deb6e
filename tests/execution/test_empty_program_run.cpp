// A run requested on a program with nothing to execute (no line, or only
// comments) cannot run: the request ends at once in stop mode "end" and the
// finished state, without waking the thread, so no run is announced.

#include "program_text_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class EmptyProgramRun : public exec_test::ProgramTextTest {};

TEST_F(EmptyProgramRun, EndsAtOnceWithoutARun) {
  const std::vector<std::vector<std::string>> programs = {{}, {"* a comment"}};
  for (const std::vector<std::string> &lines : programs) {
    SCOPED_TRACE(lines.size());
    for (const std::string &text : lines)
      mainProc->AddLineFromText(text, 0);
    Start();
    inst->StartRun(ZenExecInst::RunContinuous, true);
    EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopEnd);
    EXPECT_EQ(inst->GetExecutionState(), ZenExecInst::StateFinished);
    EXPECT_TRUE(log->Only({ZenExecInst::ChangeRunBegins}).empty());
    // The instance stays usable: a second request ends the same way.
    inst->StartRun(ZenExecInst::RunContinuous, true);
    EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopEnd);
    TearDown();
    SetUp();
  }
}

} // namespace
