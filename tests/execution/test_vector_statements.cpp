// Vector method lines run in a program, whether their vector variable has
// its type yet or not (it has after a file was read or an edit refreshed
// the procedure).

#include "program_text_fixture.h"

#include "codemodel/procedures/variables/ZenVariableInst.h"
#include "utilities/values/ZenValueContainer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class VectorStatements : public exec_test::ProgramTextTest {
protected:
  std::string Text(const std::string &name) {
    std::string out;
    ZenVariableInst *var = mainProc->FindVariableInst(name, 0);
    if (!var)
      return "<none>";
    ZenValueTextFormat format;
    var->GetValue().ToString(out, format);
    return out;
  }
  void Run() {
    Start();
    RunAndWait(8);
    EXPECT_EQ(inst->GetStopMode(), 9);
    for (const ZenException &error : log->exceptions)
      ADD_FAILURE() << error.GetCode() << ": " << error.GetText();
  }
};

TEST_F(VectorStatements, ModifyingMethodsRunOnTypedAndUntypedVectors) {
  for (bool typed : {false, true}) {
    SCOPED_TRACE(typed ? "typed" : "untyped");
    Write({"V := {1, 2, 3, 4, 5, 6}", "V.insert(4, 9)", "V.remove(5)",
           "W := {7, 8}", "W.clear()"});
    if (typed) {
      mainProc->RefreshAfterEdit();
      for (uint64_t i = 0; i < mainProc->GetBody()->GetLineCount(); ++i) {
        ZenProcLine *line = mainProc->GetBody()->GetLine(i);
        EXPECT_TRUE(line->IsValid())
            << "'" << line->GetText() << "': " << line->GetErrorText();
      }
    }
    Run();
    EXPECT_EQ(Text("V"), "{ [1], [2], [3], [4], [9], [6] }");
    EXPECT_EQ(Text("W"), "{  }");
    TearDown();
    SetUp();
  }
}

TEST_F(VectorStatements, WritingBeyondTheEndPadsWithUndefinedValues) {
  Write({"V := {1, 2}", "V.at(5) := 1", "N := V.length()"});
  Run();
  ZenVariableInst *var = mainProc->FindVariableInst("V", 0);
  ASSERT_NE(var, nullptr);
  const ZenValueContainer::ElementVector &elements =
      var->GetValue().GetVectorUnlocked();
  ASSERT_EQ(elements.size(), 6u);
  for (size_t i = 2; i < 5; ++i)
    EXPECT_EQ(elements[i].GetTypeDescr().kind, 0) << "element " << i;
  EXPECT_NE(elements[5].GetTypeDescr().kind, 0);
}

} // namespace
