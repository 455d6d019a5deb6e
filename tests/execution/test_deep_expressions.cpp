// The deepest expressions a line may hold run on the interpreter's own
// thread: their evaluation and the checks of the line fit its stack.

#include "program_text_fixture.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "parser/ZenTreeDepthBound.h"
#include "utilities/ZenTuple.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using DeepExpressions = exec_test::ProgramTextTest;

TEST_F(DeepExpressions, ASumAtTheDepthBoundEvaluates) {
  const int terms = zengram::MaxTreeDepth;
  std::string sum = "S := X";
  for (int i = 1; i < terms; ++i)
    sum += " + X";
  std::string tuple = "T := [X";
  for (int i = 1; i < terms; ++i)
    tuple += ", X";
  Write({"X := 1", sum, tuple + "]", "N := |T|"});
  Start();
  RunAndWait(8);
  EXPECT_EQ(inst->GetStopMode(), 9);
  for (const ZenException &error : log->exceptions)
    ADD_FAILURE() << error.GetCode() << ": " << error.GetText();
  ZenTuple value;
  ASSERT_TRUE(mainProc->FindVariableInst("S", 0));
  mainProc->FindVariableInst("S", 0)->GetTuple(value);
  ASSERT_EQ(value.Length(), 1);
  EXPECT_EQ(value[0].GetL(), terms);
  mainProc->FindVariableInst("N", 0)->GetTuple(value);
  ASSERT_EQ(value.Length(), 1);
  EXPECT_EQ(value[0].GetL(), terms);
}

} // namespace
