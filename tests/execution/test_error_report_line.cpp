// A raised error names the place it arose: the procedure, the line number,
// the call depth and the program line's own text -- except in a locked
// procedure, whose lines are never shown.

#include "program_text_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ErrorReportLine : public exec_test::ProgramTextTest {};

TEST_F(ErrorReportLine, CarriesTheLineTextUnlessTheProcedureIsLocked) {
  const std::string failing = "threshold (Image, Region, 1, 2)";
  struct Case {
    int protection;
    std::string shown; // empty: the line's own text
  };
  const Case cases[] = {{0, ""}, {1, ""}, {2, "--protected--"}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.protection);
    ZenProcedure *broken = AddProcedure("broken", {}, {});
    Write(broken, {"A := 1", failing, "A := 2"});
    broken->SetProtectionState(c.protection, false);
    Write({"B := 0", "broken ()"});
    Start();
    RunAndWait(ZenExecInst::RunContinuous);
    EXPECT_EQ(inst->GetStopMode(), ZenExecInst::StopException);
    ASSERT_EQ(log->exceptions.size(), 1u);
    const ZenException &report = log->exceptions[0];
    EXPECT_EQ(report.GetCode(), 21060); // the image was never assigned
    EXPECT_EQ(report.procedureName, "broken");
    EXPECT_EQ(report.line, 2);
    EXPECT_EQ(report.callDepth, 2);
    EXPECT_EQ(report.operationName,
              c.shown.empty() ? broken->GetBody()->GetLine(1)->GetText()
                              : c.shown);
    EXPECT_EQ(report.operationName == failing, c.shown.empty());
    TearDown();
    SetUp();
  }
}

TEST_F(ErrorReportLine, AnErrorOfTheMainProcedureNamesItsLine) {
  Write({"A := 1", "B := A / 0"});
  Start();
  RunAndWait(ZenExecInst::RunContinuous);
  ASSERT_EQ(log->exceptions.size(), 1u);
  const ZenException &report = log->exceptions[0];
  EXPECT_EQ(report.procedureName, "main");
  EXPECT_EQ(report.line, 2);
  EXPECT_EQ(report.callDepth, 1);
  EXPECT_EQ(report.operationName, "B := A / 0");
}

} // namespace
