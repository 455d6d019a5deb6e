// Checks of parameter texts against the type their position expects:
// syntax, type, reserved names, modifying vector methods, renaming.

#include "../procedures/proc_test_support.h"

#include "codemodel/exprtree/ZenParseTree.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/ZenException.h"

#include <gtest/gtest.h>

using namespace proc_test;

namespace {

const uint32_t kNone = 0;

/// threshold (Image, Region, MinGray, MaxGray): one parameter per group
/// except the two control inputs.
std::unique_ptr<TestLine> Threshold(const char *const texts[4]) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  int n = 0;
  for (int group = 0; group < 4; ++group)
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i)
      line->SetParamText(group, i, texts[n++], false, false, false);
  return line;
}

/// A valid threshold line in `main`, its texts set before it is inserted.
TestLine *AddThreshold(ZenProcedure *main) {
  const char *texts[] = {"Image", "Region", "1", "2"};
  TestLine *line = Threshold(texts).release();
  main->GetBody()->InsertLine(line);
  return line;
}

std::vector<int64_t> Codes(const ZenParseTreeErrorList &errors) {
  std::vector<int64_t> codes;
  for (const ZenParseTreeError *error : errors.errors)
    codes.push_back(error->code);
  return codes;
}

struct ParamCase {
  const char *name;
  const char *texts[4];
  uint32_t flags;
  int group; ///< the parameter that carries the error
  int64_t code;
  const char *errorText; ///< full text of that error ("" = not checked)
};

const ParamCase kParamCases[] = {
    {"Valid", {"Image", "Region", "128", "255"}, kNone, -1, 0, ""},
    {"StringForIconic",
     {"'abc'", "Region", "128", "255"},
     ZenProcLine::WrongParamType,
     0,
     21110,
     ""},
    {"ConstantAsOutput",
     {"Image", "5", "128", "255"},
     ZenProcLine::WrongParamType,
     1,
     21121,
     ""},
    {"UnclosedBracket",
     {"Image", "Region", "[1, 2", "255"},
     ZenProcLine::ParamSyntaxError,
     2,
     -2,
     ""},
    {"ReservedName",
     {"Image", "stop", "128", "255"},
     ZenProcLine::ReservedVariableName,
     1,
     21083,
     "Variable names must not be a reserved expression"},
    {"ModifyingMethodOnInput",
     {"Image", "Region", "V.clear()", "255"},
     ZenProcLine::InvalidModifyingCall,
     2,
     21144,
     "Modifying vector methods are not allowed within parameters - The "
     "modifying vector method 'clear' is not allowed within an operator "
     "parameter"},
};

class ParamTextChecks : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ParamTextChecks, FlagsAndErrors) {
  const ParamCase &c = GetParam();
  auto line = Threshold(c.texts);
  EXPECT_EQ(line->GetFlags(), c.flags) << line->GetErrorText();
  int n = 0;
  for (int group = 0; group < 4; ++group)
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i, ++n) {
      ZenProcLineParam *param = line->GetParam(group, i);
      EXPECT_EQ(param->GetStoredText(), c.texts[n]);
      if (group != c.group || i != 0) {
        EXPECT_TRUE(param->GetErrors().errors.empty()) << group;
        continue;
      }
      ASSERT_FALSE(param->GetErrors().errors.empty());
      const ZenParseTreeError *error = param->GetErrors().errors.front();
      if (c.code > 0) {
        EXPECT_EQ(error->code, c.code);
      }
      if (*c.errorText) {
        EXPECT_EQ(error->GetText(true), c.errorText);
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ParamTextChecks,
                         ::testing::ValuesIn(kParamCases),
                         [](const auto &info) { return info.param.name; });

TEST(ParamTextChecks, ThrowingFormsCarryTheCode) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  struct {
    int group;
    const char *text;
    int code;
  } cases[] = {{2, "[1, 2", 21104}, {1, "5", 21121}, {1, "exit", 21083},
               {2, "V.clear()", 21144}};
  for (const auto &c : cases) {
    try {
      line->SetParamText(c.group, 0, c.text, false, true, false);
      ADD_FAILURE() << c.text;
    } catch (const ZenException &e) {
      EXPECT_EQ(e.GetCode(), c.code) << c.text;
      // The error object is recorded before the throw.
      ASSERT_FALSE(line->GetParam(c.group, 0)->GetErrors().errors.empty());
    }
    EXPECT_EQ(line->GetParamText(c.group, 0), c.text);
  }
}

TEST(ParamTextChecks, SyntaxErrorMessageIsTheFirstErrorsText) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  ZenProcLineParam *param = line->GetParam(2, 0);
  try {
    param->SetText("(1 + ", false, true);
    FAIL();
  } catch (const ZenException &e) {
    EXPECT_EQ(e.GetCode(), 21104);
    EXPECT_EQ(e.GetMessage(), param->GetErrors().errors.front()->GetText(true));
  }
}

TEST(ParamTextChecks, ModifyingMethodAllowedInExecutableExpression) {
  std::unique_ptr<TestLine> line(MakeLine("executable_expression"));
  ASSERT_EQ(line->GetParamCount(2), 1u);
  EXPECT_EQ(line->GetParam(2, 0)->SetText("V.clear()", false, false), 0);
  EXPECT_FALSE(line->GetFlags() & ZenProcLine::InvalidModifyingCall);
}

TEST(ParamTextChecks, EmptyTextIsASyntaxError) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  ZenProcLineParam *param = line->GetParam(2, 0);
  EXPECT_EQ(param->SetText("", false, false), 21104);
  EXPECT_EQ(param->GetTree(), nullptr);
  EXPECT_EQ(line->GetFlags(), uint32_t(ZenProcLine::ParamSyntaxError));
  std::unique_ptr<TestLine> other(MakeLine("threshold"));
  try {
    other->GetParam(2, 0)->SetTextParseOnly("  ", true);
    FAIL();
  } catch (const ZenException &e) {
    EXPECT_EQ(e.GetCode(), 21104);
  }
  EXPECT_EQ(other->GetFlags(), kNone); // thrown before the line is marked
  EXPECT_EQ(other->GetParam(2, 0)->SetTextParseOnly("  ", false), 21104);
  EXPECT_EQ(other->GetFlags(), uint32_t(ZenProcLine::ParamSyntaxError));
  EXPECT_EQ(other->GetParam(2, 0)->SetTextParseOnly("1 + 2", false), 0);
  try {
    param->EvaluateInteger(0);
    FAIL();
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 20019);
    EXPECT_EQ(e.GetMessage(), "no expression");
  }
}

TEST(ParamTextChecks, VariableNameChecks) {
  struct {
    const char *name;
    int code;
  } cases[] = {{"Image", 0},   {"_a1", 0},     {"", 21070},  {"1abc", 21071},
               {"a-b", 21072}, {"max", 21083}, {"if", 21083}};
  for (const auto &c : cases) {
    ZenParseTreeErrorList errors(true);
    EXPECT_EQ(ZenProcLine::CheckVariableName(c.name, false, &errors, 7), c.code)
        << c.name;
    if (c.code == 0) {
      EXPECT_TRUE(errors.errors.empty());
      continue;
    }
    ASSERT_EQ(errors.errors.size(), 1u);
    const ZenParseTreeError *error = errors.errors.front();
    EXPECT_EQ(error->code, c.code);
    EXPECT_EQ(error->level, 2);
    EXPECT_EQ(error->begin[0], 7);
    EXPECT_EQ(error->end[0], 7 + static_cast<int>(std::string(c.name).size()));
    EXPECT_THROW(ZenProcLine::CheckVariableName(c.name, true, nullptr, 0),
                 ZenException);
  }
}

// Renaming ------------------------------------------------------------------

TEST(ParamRenaming, AutoRenameReservedNamesInTextAndTree) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  ZenProcLineParam *param = line->GetParam(2, 0);
  EXPECT_EQ(param->SetText("stop + stop * exit", true, false), 0);
  EXPECT_EQ(param->GetStoredText(),
            "_AUTO_RENAME_stop + _AUTO_RENAME_stop * _AUTO_RENAME_exit");
  EXPECT_EQ(param->GetText(true),
            "_AUTO_RENAME_stop + _AUTO_RENAME_stop * _AUTO_RENAME_exit");
  EXPECT_EQ(line->GetFlags(), kNone);
  EXPECT_TRUE(param->GetErrors().errors.empty());
}

TEST(ParamRenaming, ReservedNamesReportedAtEachNode) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  ZenProcLineParam *param = line->GetParam(2, 0);
  EXPECT_EQ(param->SetText("stop + 1 + stop", false, false), 21083);
  EXPECT_EQ(Codes(param->GetErrors()), (std::vector<int64_t>{21083, 21083}));
  EXPECT_EQ(param->GetErrors().errors.back()->begin[0], 11);
  EXPECT_EQ(line->GetFlags(), uint32_t(ZenProcLine::ReservedVariableName));
}

class InProcedure : public ::testing::Test {
protected:
  void SetUp() override {
    main = program.GetMainProcedure();
    const char *texts[] = {"Image", "Number", "128", "255"};
    auto first = Threshold(texts);
    main->GetBody()->InsertLine(first.release());
  }

  ZenProgram program;
  ZenProcedure *main = nullptr;
};

TEST_F(InProcedure, RenameForKindSuffixesOtherKindNames) {
  // Image is iconic, so a control argument of that name becomes
  // Image_CTRL; Number (iconic output of the first line) likewise.
  ZenVariable *image = main->FindVariable("Image");
  ASSERT_NE(image, nullptr);
  image->DeduceType(true, true, 0);
  ASSERT_EQ(image->GetTypeDescr().kind, ZenVarType::KindIconic);

  const char *texts[] = {"Image", "Region", "Image + 1", "255"};
  TestLine *line = Threshold(texts).release();
  main->GetBody()->InsertLine(line);
  ZenProcLineParam *param = line->GetParam(2, 0);
  EXPECT_TRUE(param->RenameForKind());
  EXPECT_EQ(param->GetStoredText(), "Image_CTRL + 1");
  EXPECT_FALSE(param->RenameForKind());
  // An iconic slot naming only control variables is left alone without
  // such a variable.
  EXPECT_FALSE(line->GetParam(0, 0)->RenameForKind());
}

TEST_F(InProcedure, RenameForKindIconicSuffix) {
  const char *texts[] = {"Image", "Region", "Number", "255"};
  // Number becomes a control variable through this line's control input.
  std::unique_ptr<TestLine> other(MakeLine("threshold"));
  other->SetParamText(2, 0, "Count", false, false, false);
  other->SetParamText(0, 0, "Image", false, false, false);
  other->SetParamText(1, 0, "Out", false, false, false);
  other->SetParamText(2, 1, "1", false, false, false);
  main->GetBody()->InsertLine(other.release());
  ZenVariable *count = main->FindVariable("Count");
  ASSERT_NE(count, nullptr);
  count->DeduceType(true, true, 0);
  ASSERT_EQ(count->GetTypeDescr().kind, ZenVarType::KindControl);
  (void)texts;

  const char *iconicTexts[] = {"Count", "Region", "1", "255"};
  TestLine *line = Threshold(iconicTexts).release();
  main->GetBody()->InsertLine(line);
  EXPECT_TRUE(line->GetParam(0, 0)->RenameForKind());
  EXPECT_EQ(line->GetParamText(0, 0), "Count_ICON");
}

TEST_F(InProcedure, SetTextBindsVariablesAndCollectsEachOnce) {
  TestLine *line = AddThreshold(main);
  ZenProcLineParam *param = line->GetParam(2, 0);
  EXPECT_EQ(param->SetText("A + B * A", false, false), 0);
  std::list<ZenVariable *> variables;
  param->CollectVariables(variables);
  ASSERT_EQ(variables.size(), 2u);
  EXPECT_EQ(variables.front()->GetName(), "A");
  EXPECT_EQ(variables.back()->GetName(), "B");
}

/// A line answering to the inspection operator's name with threshold's
/// parameters; bound to `main` parameter by parameter (its text names no
/// known operator, so it is not put into the body).
std::unique_ptr<TestLine> Inspection(ZenProcedure *main, const char *second) {
  std::unique_ptr<TestLine> line(new TestLine(
      ZenOperatorDB::Instance()->FindOperation("threshold"),
      "dev_inspect_ctrl", nullptr));
  const char *texts[] = {"Image", "Out", "Value", second};
  int n = 0;
  for (int group = 0; group < 4; ++group)
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i)
      line->SetParamText(group, i, texts[n++], false, false, false);
  for (int group = 0; group < 4; ++group)
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i)
      line->GetParam(group, i)->SetProcedure(main, false);
  return line;
}

TEST(ParamResolve, InspectionOperatorTakesAnyDimensionForGood) {
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  auto line = Inspection(main, "1");
  ASSERT_EQ(line->GetFlags(), kNone);
  ASSERT_TRUE(line->GetParam(2, 0)->UsesVariable(nullptr));
  EXPECT_EQ(line->GetParam(2, 0)->GetExpectedType().dimension,
            ZenVarType::DimAny);
  EXPECT_EQ(line->GetParam(2, 1)->GetExpectedType().dimension, 0);

  // An invalid line stays unbound; deducing leaves the parameter as it is.
  auto invalid = Inspection(main, "[1,");
  ASSERT_NE(invalid->GetFlags(), kNone);
  ZenProcLineParam *first = invalid->GetParam(2, 0);
  EXPECT_FALSE(first->UsesVariable(nullptr));
  ZenVarType type(ZenVarType::KindUndefined, ZenVarType::DimAny);
  first->DeduceVariableType(main->FindVariable("Value"), type, 0);
  EXPECT_EQ(first->GetExpectedType().dimension, 0);
}

TEST(ParamCopy, KeepsSyntaxErrorsDropsContextErrorsAndUnbinds) {
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  TestLine *line = AddThreshold(main);
  ZenProcLineParam *param = line->GetParam(2, 0);
  // The reserved name is reported before binding; bind by hand.
  param->SetText("A + stop", false, false);
  param->ResolveVariables();
  ZenVariable *a = main->FindVariable("A");
  ASSERT_NE(a, nullptr);
  param->AddVariableError(a, ZenProcLine::UninitializedVariable, false);
  EXPECT_EQ(Codes(param->GetErrors()), (std::vector<int64_t>{21083, 21089}));
  EXPECT_EQ(param->GetErrors().errors.back()->message, "Variable: A ");

  std::unique_ptr<TestLine> other(MakeLine("threshold"));
  ZenProcLineParam *copy = other->GetParam(2, 0);
  copy->Assign(*param);
  EXPECT_EQ(Codes(copy->GetErrors()), (std::vector<int64_t>{21083}));
  ASSERT_NE(copy->GetTree(), nullptr);
  EXPECT_NE(copy->GetTree(), param->GetTree());
  EXPECT_FALSE(copy->UsesVariable(nullptr));
  EXPECT_TRUE(param->UsesVariable(a));
}

TEST(ParamErrors, VariableErrorCodesByFlagAndType) {
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  TestLine *line = AddThreshold(main);
  ZenProcLineParam *param = line->GetParam(0, 0);
  param->SetText("Image", false, false);
  ZenVariable *image = main->FindVariable("Image");
  ASSERT_NE(image, nullptr);
  image->DeduceType(true, true, 0);
  struct {
    uint32_t flag;
    bool conflicting;
    int64_t code;
  } cases[] = {{ZenProcLine::WrongParamType, false, 21087},
               {ZenProcLine::WrongVariableKind, false, 21075},
               {ZenProcLine::UndefinedVariableType, false, 21086},
               {ZenProcLine::UndefinedVariableType, true, 21088},
               {ZenProcLine::UninitializedVariable, false, 21089},
               {ZenProcLine::SyntaxError, false, 0}};
  for (const auto &c : cases) {
    param->GetErrors().Clear();
    param->AddVariableError(image, c.flag, c.conflicting);
    if (c.code == 0) {
      EXPECT_TRUE(param->GetErrors().errors.empty());
      continue;
    }
    ASSERT_EQ(param->GetErrors().errors.size(), 1u) << c.code;
    EXPECT_EQ(param->GetErrors().errors.front()->code, c.code);
  }
}

TEST(ParamErrors, IsNameInErrorLooksAtTheCoveredText) {
  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
  TestLine *line = AddThreshold(main);
  ZenProcLineParam *param = line->GetParam(2, 0);
  param->SetText("Alpha + Beta", false, false);
  EXPECT_FALSE(param->IsNameInError(""));
  param->AddVariableError(main->FindVariable("Beta"),
                          ZenProcLine::UninitializedVariable, false);
  EXPECT_TRUE(param->IsNameInError(""));
  EXPECT_TRUE(param->IsNameInError("Beta"));
  EXPECT_FALSE(param->IsNameInError("Alpha"));
  param->ClearContextErrors();
  EXPECT_FALSE(param->IsNameInError(""));
}

TEST(ParamLiteral, SetLiteralTextMakesAStringConstant) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  auto *param = static_cast<ZenProcLineInputParam *>(line->GetParam(2, 0));
  EXPECT_TRUE(param->SetLiteralText("some text"));
  ZenParseTree *tree = param->GetTree();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->GetValueType(), ZenParseTree::TypeString);
  EXPECT_EQ(param->EvaluateString(0), "some text");
  EXPECT_FALSE(param->SetLiteralText("some text"));
  EXPECT_EQ(param->GetTree(), tree);
}

TEST(ParamEvaluation, SingleValueForms) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  ZenProcLineParam *param = line->GetParam(2, 0);
  struct {
    const char *text;
    int code; ///< 0: integer 42 expected
  } cases[] = {{"42", 0},      {"[42, 'a']", 21062}, {"[]", 21062},
               {"4.5", 21063}, {"'s'", 21063},       {"[40 + 2]", 0}};
  for (const auto &c : cases) {
    ASSERT_EQ(param->SetText(c.text, false, false), 0) << c.text;
    if (c.code == 0) {
      EXPECT_EQ(param->EvaluateInteger(0), 42);
      continue;
    }
    try {
      param->EvaluateInteger(0);
      ADD_FAILURE() << c.text;
    } catch (const ZenException &e) {
      EXPECT_EQ(e.GetCode(), c.code) << c.text;
    }
  }
  param->SetText("'word'", false, false);
  EXPECT_EQ(param->EvaluateString(0), "word");
}

} // namespace
