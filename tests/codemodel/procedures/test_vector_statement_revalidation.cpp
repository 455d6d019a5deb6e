// A vector method called as a statement stays valid once its vector's type
// is known (as after loading a file), and the run executes it.

#include "../../execution/program_text_fixture.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/ZenTuple.h"

namespace {

class VectorStatements : public exec_test::ProgramTextTest {};

TEST_F(VectorStatements, StayValidAfterTheVariablesAreRetypedAndRun) {
  Write({"V := {1, 2}", "V.insert(0, 5)", "V.remove(1)", "V.insert(2, 9)", "N := V.length()",
         "F := V.at(0)"});
  mainProc->RevalidateVariables(true, 0);
  for (uint64_t i = 0; i < mainProc->GetLineCount(); ++i)
    EXPECT_TRUE(mainProc->GetLine(i)->IsValid()) << mainProc->GetLine(i)->GetText();
  Start();
  RunAndWait(8);
  ZenTuple n, f;
  mainProc->FindVariableInst("N", 0)->GetTuple(n);
  mainProc->FindVariableInst("F", 0)->GetTuple(f);
  ASSERT_EQ(n.Length(), 1);
  EXPECT_EQ(n[0].GetL(), 3); // {5, 2, 9}
  EXPECT_EQ(f[0].GetL(), 5);
}

} // namespace
