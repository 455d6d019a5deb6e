// Whole programs, written as line texts, run on the main execution instance
// from the first line to the end; the variables then hold what the language
// says they hold.

#include "../../execution/program_text_fixture.h"
#include "../../utilities/zobject_test_support.h"

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/ZenTuple.h"
#include "utilities/values/ZenVarType.h"
#include "utilities/ZenZobject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProgramRun : public exec_test::ProgramTextTest {
protected:
  /// Runs the program to its end.
  void RunToEnd() {
    Start();
    RunAndWait(8);
    EXPECT_EQ(inst->GetStopMode(), 9) << "the run did not reach the end";
    for (const ZenException &error : log->exceptions)
      ADD_FAILURE() << error.GetCode() << ": " << error.GetText();
  }

  ZenTuple Value(const std::string &name) {
    ZenTuple out;
    ZenVariableInst *var = mainProc->FindVariableInst(name, 0);
    EXPECT_NE(var, nullptr) << name;
    if (var)
      var->GetTuple(out);
    return out;
  }
  Zlong Long(const std::string &name) {
    ZenTuple value = Value(name);
    EXPECT_EQ(value.Length(), 1) << name;
    return value.Length() == 1 ? value[0].GetL() : -1;
  }
  std::vector<Zlong> Longs(const std::string &name) {
    ZenTuple value = Value(name);
    std::vector<Zlong> out;
    for (Zlong i = 0; i < value.Length(); ++i)
      out.push_back(value[i].GetL());
    return out;
  }
};

TEST_F(ProgramRun, IfElseifElseTakesTheFirstTrueBranch) {
  Write({"A := 5", "if (A > 10)", "R := 1", "elseif (A > 3)", "R := 2",
         "else", "R := 3", "endif", "B := 0", "if (B > 0)", "S := 1", "else",
         "S := 2", "endif"});
  RunToEnd();
  EXPECT_EQ(Long("R"), 2);
  EXPECT_EQ(Long("S"), 2);
}

TEST_F(ProgramRun, WhileAndRepeatLoopUntilTheirConditions) {
  Write({"I := 0", "S := 0", "while (I < 10)", "S := S + I", "I := I + 1",
         "endwhile", "N := 0", "repeat", "N := N + 3", "until (N >= 7)"});
  RunToEnd();
  EXPECT_EQ(Long("S"), 45);
  EXPECT_EQ(Long("I"), 10);
  EXPECT_EQ(Long("N"), 9);
}

TEST_F(ProgramRun, ForWithBreakAndContinue) {
  Write({"S := 0", "for I := 1 to 10 by 1", "if (I == 3)", "continue",
         "endif", "if (I == 6)", "break", "endif", "S := S + I", "endfor",
         "D := 0", "for J := 10 to 1 by -3", "D := D + J", "endfor"});
  RunToEnd();
  EXPECT_EQ(Long("S"), 1 + 2 + 4 + 5);
  EXPECT_EQ(Long("D"), 10 + 7 + 4 + 1);
}

TEST_F(ProgramRun, SwitchFallsThroughUntilBreak) {
  Write({"V := 2", "R := []", "switch (V)", "case 1:", "R := [R, 1]",
         "case 2:", "R := [R, 2]", "case 3:", "R := [R, 3]", "break",
         "default:", "R := [R, 99]", "endswitch", "W := 7", "Q := []",
         "switch (W)", "case 1:", "Q := [Q, 1]", "break", "default:",
         "Q := [Q, 99]", "endswitch"});
  RunToEnd();
  EXPECT_EQ(Longs("R"), (std::vector<Zlong>{2, 3}));
  EXPECT_EQ(Longs("Q"), (std::vector<Zlong>{99}));
}

TEST_F(ProgramRun, TryCatchesAnOperatorErrorAndGoesOn) {
  Write({"Y := 0", "Zero := 0", "try", "X := 1 / Zero", "Y := 1", "catch (Exception)",
         "Y := 2", "endtry", "Z := Y + 10"});
  RunToEnd();
  EXPECT_EQ(Long("Y"), 2);
  EXPECT_EQ(Long("Z"), 12);
  ZenTuple exception = Value("Exception");
  ASSERT_GE(exception.Length(), 1);
  EXPECT_NE(exception[0].GetL(), 0);
}

TEST_F(ProgramRun, AssignmentsAndIndexedAssignments) {
  Write({"T := [1, 2, 3]", "T[1] := 20", "T[3] := 6", "U := T",
         "U[0] := -1", "L := |T|", "E := sum(T)"});
  RunToEnd();
  EXPECT_EQ(Long("L"), 4);
  EXPECT_EQ(Long("E"), 1 + 20 + 3 + 6);
  EXPECT_EQ(Longs("U"), (std::vector<Zlong>{-1, 20, 3, 6}));
  EXPECT_EQ(Longs("T"), (std::vector<Zlong>{1, 20, 3, 6})); // U was a copy
}

TEST_F(ProgramRun, ProcedureCallsPassValuesBothWays) {
  ZenProcedure *add = AddProcedure("add_one", {"In"}, {"Out"});
  Write(add, {"Out := In + 1"});
  Write({"add_one (41, R)", "add_one (R, S)"});
  RunToEnd();
  EXPECT_EQ(Long("R"), 42);
  EXPECT_EQ(Long("S"), 43);
}

TEST_F(ProgramRun, RecursiveCallsKeepTheirOwnLoopStates) {
  // S(0) = 3, S(n) = 3 * (S(n - 1) + 1): every level loops three times
  // around a recursive call that loops three times itself.
  ZenProcedure *rec = AddProcedure("loop_rec", {"N"}, {"S"});
  Write(rec, {"S := 0", "for I := 1 to 3 by 1", "if (N > 0)",
              "loop_rec (N - 1, T)", "S := S + T", "endif", "S := S + 1",
              "endfor"});
  ZenProcedure *sum = AddProcedure("sum_to", {"N"}, {"S"});
  Write(sum, {"if (N <= 0)", "S := 0", "return ()", "endif",
              "sum_to (N - 1, T)", "S := T + N"});
  Write({"loop_rec (2, R)", "sum_to (10, Q)"});
  RunToEnd();
  EXPECT_EQ(Long("R"), 39);
  EXPECT_EQ(Long("Q"), 55);
}

TEST_F(ProgramRun, VisionOperatorsGiveWhatTheLibraryGives) {
  Write({"read_image (Image, 'ramp_disk')",
         "threshold (Image, Region, 128, 255)", "connection (Region, Parts)",
         "area_center (Parts, Area, Row, Column)", "N := |Area|"});
  RunToEnd();

  ZenTuple file;
  file.Resize(1);
  file[0].TupleElementSetString("ramp_disk");
  OpResult image = RunOp("read_image", {}, {&file});
  ASSERT_EQ(image.err, Z_MSG_TRUE);
  ZenTuple lo = Ints({128}), hi = Ints({255});
  OpResult region = RunOp("threshold", {image.objs[0]}, {&lo, &hi});
  ASSERT_EQ(region.err, Z_MSG_TRUE);
  OpResult parts = RunOp("connection", {region.objs[0]}, {});
  ASSERT_EQ(parts.err, Z_MSG_TRUE);
  OpResult features = RunOp("area_center", {parts.objs[0]}, {});
  ASSERT_EQ(features.err, Z_MSG_TRUE);

  EXPECT_GT(features.ctrl[0].Length(), 0);
  EXPECT_TRUE(Value("Area") == features.ctrl[0]);
  EXPECT_TRUE(Value("Row") == features.ctrl[1]);
  EXPECT_TRUE(Value("Column") == features.ctrl[2]);
  EXPECT_EQ(Long("N"), features.ctrl[0].Length());
}

TEST_F(ProgramRun, AnUncaughtErrorStopsWithAnExceptionReport) {
  Write({"A := 1", "Zero := 0", "B := A / Zero", "C := 3"});
  Start();
  RunAndWait(8);
  EXPECT_EQ(inst->GetStopMode(), 7); // "Exception"
  ASSERT_EQ(log->exceptions.size(), 1u);
  // The failing expression is the line's first control input.
  EXPECT_EQ(log->exceptions[0].GetCode(), 22000);
  EXPECT_EQ(log->exceptions[0].GetExtCode(), 1301);
  EXPECT_EQ(Long("A"), 1);
  EXPECT_EQ(mainProc->FindVariableInst("C", 0)->IsDefined(), false);
}

} // namespace
