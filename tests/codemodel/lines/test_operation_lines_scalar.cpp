// Assignments of one-element numbers take a short way past data objects and
// the library: their results must be those of the general evaluation, and
// a value another holder shares must not change under it.

#include "operation_line_test_support.h"

#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"
#include "utilities/values/ZenDataObject.h"

#include <limits>

using namespace oplines_test;

namespace {

struct ScalarAssign : ProgramFixture {
  /// Text and semantic type of the line's expression evaluated the
  /// general way, on the values the variables hold now; without a semantic
  /// type of its own the result takes that of the line's output.
  std::pair<std::string, int> General(ZenProcLine *line) {
    ZenParseTree *tree = line->GetParam(2, 0)->GetTree();
    ZenLocalValueContainer value;
    int semType = -1;
    tree->EvaluateLocked(Frame()->GetCallIndex(), value, &semType);
    if (semType == -1 && line->GetParamDescr(3, 0))
      semType = line->GetParamDescr(3, 0)->GetSemTypeId();
    std::string text;
    value.ToString(text, ZenValueTextFormat());
    return {text, semType};
  }
  ZenVariableInst *Inst(const std::string &name) {
    return proc->FindVariableInst(name, Frame()->GetCallIndex());
  }
};

TEST_F(ScalarAssign, ResultsAndSemanticTypesAreThoseOfTheGeneralWay) {
  const Zlong big = std::numeric_limits<Zlong>::max();
  struct Case {
    const char *expression;
    ZenTuple a, b;
  } cases[] = {
      {"A + B", ZenTuple(1, Zlong(5)), ZenTuple(1, Zlong(7))},
      {"A - B", ZenTuple(1, 2.5), ZenTuple(1, 0.25)},
      {"A * B", ZenTuple(1, Zlong(3)), ZenTuple(1, 1.5)},
      // Integers wrap around as the library lets them.
      {"A + B", ZenTuple(1, big), ZenTuple(1, Zlong(1))},
      {"A * B", ZenTuple(1, big), ZenTuple(1, Zlong(4))},
      {"-A + B", ZenTuple(1, Zlong(4)), ZenTuple(1, Zlong(1))},
      {"-A", ZenTuple(1, 2.0), ZenTuple(1, Zlong(0))},
      {"A + 1", ZenTuple(1, Zlong(41)), ZenTuple(1, Zlong(0))},
      {"2 * 3 + A", ZenTuple(1, 0.5), ZenTuple(1, Zlong(0))},
      {"B", ZenTuple(1, Zlong(9)), ZenTuple(1, 9.5)},
      // Not one number: the general way.
      {"A + B", ZenTuple(1, "x"), ZenTuple(1, Zlong(1))},
      {"A + B", ZenTuple(2, Zlong(1)), ZenTuple(1, Zlong(1))},
      {"A / B", ZenTuple(1, Zlong(7)), ZenTuple(1, Zlong(2))},
  };
  for (const Case &c : cases) {
    ZenProcLine *line = Add("assign", {c.expression, "C"});
    SetValue("A", c.a);
    SetValue("B", c.b);
    std::pair<std::string, int> expected = General(line);
    ASSERT_EQ(Run(line), 0) << c.expression;
    EXPECT_EQ(Value("C"), expected.first) << c.expression;
    EXPECT_EQ(Inst("C")->GetSemTypeId(true), expected.second) << c.expression;
    EXPECT_TRUE(Inst("C")->IsDefined()) << c.expression;
  }
}

TEST_F(ScalarAssign, AValueSharedElsewhereKeepsItsNumber) {
  ZenProcLine *start = Add("assign", {"1", "S"});
  ZenProcLine *step = Add("assign", {"S + 1", "S"});
  Run(start);
  Run(step); // S now holds a value of its own
  // A holder that shares the value, as the variable window's copy does.
  ZenValueContainer shared(Inst("S")->GetValue());
  Run(step);
  std::string text;
  shared.ToString(text, ZenValueTextFormat());
  EXPECT_EQ(text, "2");
  EXPECT_EQ(Value("S"), "3");
  Run(step);
  EXPECT_EQ(Value("S"), "4");
}

TEST_F(ScalarAssign, NumberReplacesAValueOfAnotherShape) {
  ZenProcLine *tuple = Add("assign", {"[1, 2, 3]", "S"});
  ZenProcLine *text = Add("assign", {"'x'", "T"});
  ZenProcLine *toReal = Add("assign", {"S[0] * 0.5", "S"});
  ZenProcLine *toInt = Add("assign", {"A + 1", "T"});
  Run(tuple);
  Run(text);
  SetValue("A", ZenTuple(1, Zlong(1)));
  EXPECT_EQ(Run(toReal), 0);
  EXPECT_EQ(Value("S"), "0.5");
  EXPECT_EQ(Run(toInt), 0);
  EXPECT_EQ(Value("T"), "2");
}

TEST_F(ScalarAssign, UndefinedOperandFailsAsBefore) {
  ZenProcLine *line = Add("assign", {"Never + 1", "C"});
  EXPECT_THROW(Run(line), ZbException);
  EXPECT_EQ(Inst("C") && Inst("C")->IsDefined(), false);
}

} // namespace
