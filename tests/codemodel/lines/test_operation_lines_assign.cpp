// Assignment lines: text, execution, index rules and their errors.

#include "operation_line_test_support.h"

#include "codemodel/lines/operations/ZenProcLineAssign.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZenException.h"

#include <cmath>
#include <limits>

using namespace oplines_test;

namespace {

using AssignLines = ProgramFixture;

ZenTuple Reals(std::initializer_list<double> values) {
  ZenTuple tuple(static_cast<Zlong>(values.size()), 0.0);
  Zlong i = 0;
  for (double value : values)
    tuple.SetElemD(i++, value);
  return tuple;
}

TEST_F(AssignLines, TextOfTheThreeForms) {
  struct Case {
    const char *op;
    std::vector<std::string> texts;
    const char *text;
  } cases[] = {
      {"assign", {"A + 1", "B"}, "B := A + 1"},
      {"assign_at", {"0", "7", "B"}, "B[0] := 7"},
      {"assign_at", {"  [0, 1] ", "7", "B"}, "B[0, 1] := 7"},
      {"assign_at", {"[0]", "7", "B"}, "B[0] := 7"},
      // Brackets that do not enclose the whole index are the index's own.
      {"assign_at", {"[0] + [1]", "7", "B"}, "B[[0] + [1]] := 7"},
      {"assign_at", {"['x]y']", "7", "B"}, "B['x]y'] := 7"},
      {"executable_expression", {"V.clear()"}, "V.clear()"},
  };
  for (const Case &c : cases) {
    ZenProcLine *line = Add(c.op, c.texts);
    EXPECT_EQ(line->GetText(), c.text) << c.op;
  }
}

TEST_F(AssignLines, TextHasIndentAndInactivePrefix) {
  ZenProcLine *line = Add("assign", {"1", "A"});
  line->SetIndent(1, false);
  line->SetActive(false, false);
  line->DropParseResult();
  EXPECT_EQ(line->GetText(), "*     A := 1");
}

TEST_F(AssignLines, StoresScalarsTuplesAndExpressions) {
  ZenProcLine *scalar = Add("assign", {"5", "A"});
  ZenProcLine *tuple = Add("assign", {"[1, 2.5, 'x']", "B"});
  ZenProcLine *sum = Add("assign", {"A + 1", "C"});
  ZenProcLine *concat = Add("assign", {"[B, A]", "B"});
  EXPECT_EQ(Run(scalar), 0);
  EXPECT_EQ(Run(tuple), 0);
  EXPECT_EQ(Run(sum), 0);
  EXPECT_EQ(Run(concat), 0);
  EXPECT_EQ(Value("A"), "5");
  EXPECT_EQ(Value("C"), "6");
  EXPECT_EQ(Value("B"), "[1, 2.5, 'x', 5]");
}

TEST_F(AssignLines, AssignAtWritesOneValuePerIndexOrOneForAll) {
  ZenProcLine *init = Add("assign", {"[1, 2, 3]", "A"});
  ZenProcLine *pair = Add("assign_at", {"[0, 1]", "[7, 8]", "A"});
  ZenProcLine *spread = Add("assign_at", {"[1, 2]", "9", "A"});
  ZenProcLine *grow = Add("assign_at", {"5", "4", "A"});
  Run(init);
  EXPECT_EQ(Run(pair), 0);
  EXPECT_EQ(Value("A"), "[7, 8, 3]");
  EXPECT_EQ(Run(spread), 0);
  EXPECT_EQ(Value("A"), "[7, 9, 9]");
  EXPECT_EQ(Run(grow), 0);
  ZenVariableInst *a = proc->FindVariableInst("A", Frame()->GetCallIndex());
  const ZenTuple &grown = a->GetValue().GetTuple();
  ASSERT_EQ(grown.Length(), 6);
  EXPECT_EQ(grown.At(0).GetL(), 7);
  EXPECT_EQ(grown.At(5).GetL(), 4);
}

TEST_F(AssignLines, AssignAtWithWrongValueCountLeavesTheVariable) {
  ZenProcLine *init = Add("assign", {"[1, 2]", "A"});
  ZenProcLine *bad = Add("assign_at", {"[0, 1]", "[7, 8, 9]", "A"});
  Run(init);
  try {
    Run(bad);
    FAIL() << "no exception";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 21062);
    EXPECT_EQ(e.GetExtCode(), 1403);
    EXPECT_EQ(e.GetMessage(),
              "Input parameter 2 ('Value') must have one element or the same "
              "number of elements as parameter 1 ('Index')");
  }
  EXPECT_EQ(Value("A"), "[1, 2]");
}

TEST_F(AssignLines, IndexValuesMustBeNonNegativeWholeNumbers) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ZenTuple mixed(2, Zlong(0));
  mixed.SetElemS(1, "a");
  ZenTuple wholeMixed(2, Zlong(1));
  wholeMixed.SetElemD(0, 0.0);
  struct Case {
    const char *name;
    ZenTuple index;
    int code;    // 0: accepted
    int extCode; // of the failure
  } cases[] = {
      {"whole real", Reals({1.0}), 0, 0},
      {"whole reals in a mixed tuple", wholeMixed, 0, 0},
      {"empty", ZenTuple(), 0, 0},
      {"fraction", Reals({1.5}), 21063, 1201},
      {"negative integer", ZenTuple(1, Zlong(-1)), 21064, 1301},
      {"negative real", Reals({-2.0}), 21064, 1301},
      {"negative fraction", Reals({-0.5}), 21063, 1201},
      {"string", ZenTuple(1, "x"), 21063, 1201},
      {"string in a mixed tuple", mixed, 21063, 1201},
      {"positive infinity", Reals({inf}), 21063, 1201},
      {"negative infinity", Reals({-inf}), 21064, 1301},
      {"not a number", Reals({nan}), 21063, 1201},
      {"two to the 63", Reals({std::ldexp(1.0, 63)}), 21063, 1201},
  };
  ZenProcLine *init = Add("assign", {"[0, 0]", "A"});
  ZenProcLine *index = Add("assign", {"0", "Idx"});
  ZenProcLine *write = Add("assign_at", {"Idx", "5", "A"});
  for (const Case &c : cases) {
    Run(init);
    Run(index);
    SetValue("Idx", c.index);
    int code = 0, extCode = 0;
    try {
      EXPECT_EQ(Run(write), 0) << c.name;
    } catch (const ZbException &e) {
      code = e.GetCode();
      extCode = e.GetExtCode();
    }
    EXPECT_EQ(code, c.code) << c.name;
    EXPECT_EQ(extCode, c.extCode) << c.name;
    if (c.code != 0) {
      EXPECT_EQ(Value("A"), "[0, 0]") << c.name;
    }
  }
  SetValue("Idx", Reals({1.0}));
  Run(write);
  EXPECT_EQ(Value("A"), "[0, 5]");
}

TEST_F(AssignLines, IndexMessagesNameTheParameter) {
  ZenProcLine *write = Add("assign_at", {"-1", "5", "A"});
  try {
    Run(write);
    FAIL() << "no exception";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetMessage(), "Input parameter 1 ('Index') must be >= 0");
  }
  ZenProcLine *fraction = Add("assign_at", {"0.5", "5", "A"});
  try {
    Run(fraction);
    FAIL() << "no exception";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetMessage(),
              "Input parameter 1 ('Index') must evaluate to integer values");
  }
}

TEST_F(AssignLines, EvaluationErrorsGetTheirExtendedCode) {
  // An unassigned variable fails to evaluate; the error keeps its code and
  // gets the extended code of the parameter it came from.
  ZenProcLine *assign = Add("assign", {"Undefined1 + 1", "A"});
  ZenProcLine *value = Add("assign_at", {"0", "Undefined2", "A"});
  ZenProcLine *expression = Add("executable_expression", {"Undefined3 + 1"});
  struct Case {
    ZenProcLine *line;
    int extCode;
  } cases[] = {{assign, 1301}, {value, 1302}, {expression, 1301}};
  for (const Case &c : cases) {
    try {
      Run(c.line);
      ADD_FAILURE() << c.line->GetText() << ": no exception";
    } catch (const ZbException &e) {
      EXPECT_NE(e.GetCode(), 0);
      EXPECT_EQ(e.GetExtCode(), c.extCode) << c.line->GetText();
    }
  }
  // Nothing was stored.
  EXPECT_FALSE(proc->FindVariableInst("A", Frame()->GetCallIndex())->IsDefined());
}

TEST_F(AssignLines, ResultWithoutTreeFailsWith21072) {
  ZenProcLine *line = Add("assign", {"1"});
  ZenProcLine *at = Add("assign_at", {"0", "1"});
  for (ZenProcLine *l : {line, at}) {
    try {
      Run(l);
      ADD_FAILURE() << "no exception";
    } catch (const ZbException &e) {
      EXPECT_EQ(e.GetCode(), 21072);
      EXPECT_EQ(e.GetMessage(), "Invalid control output parameter: 1");
    }
  }
}

TEST_F(AssignLines, ExecutableExpressionRunsModifyingVectorMethods) {
  ZenProcLine *init = Add("assign", {"{[1], [2], [3]}", "V"});
  ZenProcLine *remove = Add("executable_expression", {"V.remove(0)"});
  ZenProcLine *clear = Add("executable_expression", {"V.clear()"});
  Run(init);
  EXPECT_EQ(Run(remove), 0);
  EXPECT_EQ(Value("V"), "{ [2], [3] }");
  EXPECT_EQ(Run(clear), 0);
  EXPECT_EQ(Value("V"), "{  }");
}

TEST_F(AssignLines, ProfilingTakesOperatorStamps) {
  ZenProcLine *line = Add("assign", {"1", "A"});
  Frame()->SetTimingOn(true);
  Frame()->SetTimestamp(1, -1);
  Frame()->SetTimestamp(2, -1);
  Run(line);
  EXPECT_GT(Frame()->GetTimestamp(1), 0);
  EXPECT_GE(Frame()->GetTimestamp(2), Frame()->GetTimestamp(1));
  Frame()->SetTimingOn(false);
  Frame()->SetTimestamp(1, -1);
  Run(line);
  EXPECT_EQ(Frame()->GetTimestamp(1), -1);
}

TEST_F(AssignLines, DeducesTypesFromBothSides) {
  ZenProcLine *control = Add("assign", {"[1, 2]", "A"});
  ZenVarType type;
  control->DeduceVariableType(proc->FindVariable("A"), type, 0);
  EXPECT_EQ(type.kind, ZenVarType::KindControl);
  control->SetActive(false, false);
  control->DeduceVariableType(proc->FindVariable("A"), type, 0);
  EXPECT_EQ(type, ZenVarType(ZenVarType::KindUndefined, ZenVarType::DimAny));
}

TEST_F(AssignLines, VariableKindsMustAgreeAcrossTheAssignment) {
  // Img is iconic through its use by a library operator.
  ZenProcLine *threshold = ZenProcLine::CreateFromText(
      "threshold (Img, Region, 1, 2)", proc, -1, false);
  ASSERT_NE(threshold, nullptr);
  proc->GetBody()->InsertLine(threshold);
  ZenProcLine *fits = Add("assign", {"5", "Count"});
  Add("assign", {"Count + 1", "Num"});
  ZenProcLine *clash = Add("assign", {"Img", "Num"});
  proc->RevalidateVariables(false, 0);
  EXPECT_EQ(proc->FindVariable("Img")->GetTypeDescr().kind, ZenVarType::KindIconic);
  EXPECT_FALSE(fits->CheckVariableKinds());
  EXPECT_EQ(fits->GetFlags() & ZenProcLine::WrongVariableKind, 0u);
  EXPECT_TRUE(clash->CheckVariableKinds());
  EXPECT_NE(clash->GetFlags() & ZenProcLine::WrongVariableKind, 0u);
}

} // namespace
