// The error list of a line: a parsed line distributed over its parameters,
// parameter errors gathered at their place in the line, and the variable
// errors that depend on the procedure dropped and recomputed.

#include "../procedures/proc_test_support.h"

#include "codemodel/exprtree/ZenLineParseResult.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "parser/ZenParser.h"

#include <algorithm>

#include <gtest/gtest.h>

using namespace proc_test;

namespace {

struct Placed {
  int64_t code;
  int32_t begin;
  int32_t end;
  bool operator==(const Placed &o) const {
    return code == o.code && begin == o.begin && end == o.end;
  }
};

std::ostream &operator<<(std::ostream &out, const Placed &p) {
  return out << p.code << "@" << p.begin << ".." << p.end;
}

std::vector<Placed> Errors(const ZenParseTreeErrorList *errors) {
  std::vector<Placed> out;
  if (errors)
    for (const ZenParseTreeError *e : errors->errors)
      out.push_back({e->code, e->begin[0], e->end[0]});
  return out;
}

std::vector<Placed> Errors(const ZenProcLineParam *param) {
  return Errors(&param->GetErrors());
}

/// A line of `operatorName` whose text is `text`, parsed as the program
/// window parses an edited line.
std::unique_ptr<TestLine> Parsed(const std::string &operatorName,
                                 const std::string &text) {
  std::unique_ptr<TestLine> line(MakeLine(operatorName));
  line->SetText(text);
  line->GetParseResult(true);
  return line;
}

TEST(LineParse, TextIsDistributedOverTheParameters) {
  auto line = Parsed("threshold", "threshold (Img, Reg, 10 + 2, 255)");
  ASSERT_NE(line->GetParseResult(false), nullptr);
  EXPECT_EQ(line->GetParamText(0, 0), "Img");
  EXPECT_EQ(line->GetParamText(1, 0), "Reg");
  EXPECT_EQ(line->GetParamText(2, 0), "10 + 2");
  EXPECT_EQ(line->GetParamText(2, 1), "255");
  EXPECT_EQ(line->GetFlags(), 0u) << line->GetErrorText();
  EXPECT_TRUE(Errors(line->GetParseError(false)).empty());
}

TEST(LineParse, ParameterErrorsMoveToTheirPlaceInTheLine) {
  // "stop" stands at column 4 of the parameter, which starts at column 21.
  const std::string text = "threshold (Img, Reg, 1 + stop, 255)";
  auto line = Parsed("threshold", text);
  EXPECT_EQ(Errors(line->GetParam(2, 0)),
            (std::vector<Placed>{{21083, 4, 8}}));
  ASSERT_EQ(text.substr(25, 4), "stop");
  const std::vector<Placed> expected{{21083, 25, 29}};
  EXPECT_EQ(Errors(line->GetParseError(false)), expected);
  EXPECT_EQ(line->GetFlags(), uint32_t(ZenProcLine::ReservedVariableName));
  // Gathering again adds nothing.
  line->CollectParamErrors(true, true);
  line->CollectParamErrors(true, true);
  EXPECT_EQ(Errors(line->GetParseError(false)), expected);
}

TEST(LineParse, SyntaxErrorInAParameter) {
  auto line = Parsed("threshold", "threshold (Img, Reg, [1, 255)");
  EXPECT_TRUE(line->GetFlags() & ZenProcLine::ParamSyntaxError)
      << line->GetErrorText();
  EXPECT_FALSE(Errors(line->GetParseError(false)).empty());
}

TEST(LineParse, UnknownOperatorKeepsTheParameterTexts) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  const char *texts[] = {"Img", "Reg", "1", "2"};
  int n = 0;
  for (int group = 0; group < 4; ++group)
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i)
      line->SetParamText(group, i, texts[n++], false, false, false);
  line->SetText("no_such_operator (A, B)");
  ASSERT_NE(line->GetParseResult(true), nullptr);
  std::vector<Placed> errors = Errors(line->GetParseError(false));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 21231);
  EXPECT_EQ(errors[0].begin, 0);
  EXPECT_TRUE(line->GetFlags() & ZenProcLine::UnresolvedProcedureCall);
  EXPECT_EQ(line->GetParamText(0, 0), "Img");
  EXPECT_EQ(line->GetParamText(2, 1), "2");
}

TEST(LineParse, WrongParameterNumber) {
  auto line = Parsed("threshold", "threshold (Img, Reg, 1)");
  std::vector<Placed> errors = Errors(line->GetParseError(false));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].code, 21207);
  EXPECT_TRUE(line->GetFlags() & ZenProcLine::WrongParamNumber);
}

TEST(LineParse, InactiveLineBeingCreatedIsRefused) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  ZenParseTreeOperator *result = nullptr;
  ZenParseTreeErrorList errors(true);
  const std::string text = "no_such_operator (A, B)";
  ZenParseLineText(text, result, &errors);
  ASSERT_NE(result, nullptr);
  std::unique_ptr<ZenParseTreeOperator> owned(result);
  EXPECT_THROW(line->ApplyParseResult(nullptr, -1, text, result, &errors, true,
                                      true),
               ZbException);
  EXPECT_TRUE(errors.errors.empty());
}

// Variable checks ----------------------------------------------------------

class LineVariables : public ::testing::Test {
protected:
  TestLine *Add(const char *a, const char *b, const char *c, const char *d) {
    TestLine *line = MakeLine("threshold");
    const char *texts[] = {a, b, c, d};
    int n = 0;
    for (int group = 0; group < 4; ++group)
      for (uint64_t i = 0; i < line->GetParamCount(group); ++i)
        line->SetParamText(group, i, texts[n++], false, false, false);
    main->GetBody()->InsertLine(line);
    return line;
  }

  void Deduce() {
    for (const char *name : {"Image", "Region", "Other", "Out", "Count"})
      if (ZenVariable *v = main->FindVariable(name))
        v->DeduceType(true, false, 0);
  }

  ZenProgram program;
  ZenProcedure *main = program.GetMainProcedure();
};

TEST_F(LineVariables, UninitializedVariableIsFlaggedThenCleared) {
  TestLine *line = Add("Image", "Region", "128", "255");
  Deduce();
  ZenVariable *image = main->FindVariable("Image");
  ASSERT_NE(image, nullptr);
  ASSERT_FALSE(image->IsInitialized());

  line->RevalidateVariables(false);
  EXPECT_EQ(line->GetFlags(), uint32_t(ZenProcLine::UninitializedVariable));
  EXPECT_EQ(Errors(line->GetParam(0, 0)), (std::vector<Placed>{{21089, 0, 5}}));
  // "threshold (Image, ..." : Image starts at column 11.
  EXPECT_EQ(Errors(line->GetParseError(false)),
            (std::vector<Placed>{{21089, 11, 16}}));
  EXPECT_EQ(line->GetParam(0, 0)->GetErrors().errors.front()->message,
            "Variable: Image ");
  EXPECT_EQ(main->GetBody()->GetInvalidLines().count(line), 1u);

  // Another line now writes Image: the error goes away, once.
  Add("Other", "Image", "1", "2");
  Deduce();
  ASSERT_TRUE(image->IsInitialized());
  KindRecorder kinds(main->GetLinePublisher());
  line->RevalidateVariables(true);
  EXPECT_EQ(line->GetFlags(), 0u);
  EXPECT_TRUE(Errors(line->GetParam(0, 0)).empty());
  EXPECT_TRUE(Errors(line->GetParseError(false)).empty());
  EXPECT_EQ(main->GetBody()->GetInvalidLines().count(line), 0u);
  EXPECT_EQ(std::count(kinds.kinds.begin(), kinds.kinds.end(),
                       int(ZenProcLine::FlagsChanged)),
            1);

  // Nothing changes the second time: nothing is published.
  kinds.kinds.clear();
  line->RevalidateVariables(true);
  EXPECT_TRUE(kinds.kinds.empty());
}

TEST_F(LineVariables, IconicVariableInAControlSlot) {
  Add("Other", "Image", "1", "2");
  TestLine *line = Add("Image", "Out", "Image", "255");
  Deduce();
  ASSERT_EQ(main->FindVariable("Image")->GetTypeDescr().kind,
            ZenVarType::KindIconic);
  line->RevalidateVariables(false);
  EXPECT_TRUE(line->GetFlags() & ZenProcLine::WrongVariableKind)
      << line->GetErrorText();
  EXPECT_TRUE(Errors(line->GetParam(0, 0)).empty());
  ASSERT_FALSE(Errors(line->GetParam(2, 0)).empty());
  EXPECT_EQ(Errors(line->GetParam(2, 0)).front().code, 21113);
  // "threshold (Image, Out, Image, 255)": the control Image at 23.
  bool placed = false;
  for (const Placed &p : Errors(line->GetParseError(false)))
    placed = placed || (p.code == 21113 && p.begin == 23 && p.end == 28);
  EXPECT_TRUE(placed);

  // Dropped with the other context errors; recomputed on revalidation.
  line->RemoveContextErrors();
  EXPECT_TRUE(Errors(line->GetParam(2, 0)).empty());
  EXPECT_TRUE(Errors(line->GetParseError(false)).empty());
  line->RevalidateVariables(false);
  EXPECT_EQ(Errors(line->GetParam(2, 0)).size(), 1u);
}

TEST_F(LineVariables, ConflictingUsesGiveUndefinedType) {
  TestLine *writer = Add("Other", "Image", "1", "2");
  TestLine *reader = Add("Count", "Out", "Image", "255");
  Deduce();
  ASSERT_EQ(main->FindVariable("Image")->GetTypeDescr().kind,
            ZenVarType::KindConflicting);
  for (TestLine *line : {writer, reader}) {
    line->RevalidateVariables(false);
    EXPECT_TRUE(line->GetFlags() & ZenProcLine::UndefinedVariableType);
  }
  EXPECT_EQ(Errors(reader->GetParam(2, 0)).front().code, 21088);
  EXPECT_EQ(Errors(writer->GetParam(1, 0)).front().code, 21088);
}

TEST_F(LineVariables, InspectionOperatorComparesWithTheDescription) {
  Add("Other", "Image", "1", "2");
  Deduce();
  ASSERT_EQ(main->FindVariable("Image")->GetTypeDescr().kind,
            ZenVarType::KindIconic);
  // A line that answers to the inspection operator's name; its parameter
  // descriptions are threshold's (control slot 2,0).
  auto *line = new TestLine(ZenOperatorDB::Instance()->FindOperation("threshold"),
                            "dev_inspect_ctrl", nullptr);
  line->SetParamText(0, 0, "Other", false, false, false);
  line->SetParamText(1, 0, "Out", false, false, false);
  line->SetParamText(2, 0, "Image", false, false, false);
  line->SetParamText(2, 1, "1", false, false, false);
  main->GetBody()->InsertLine(line);
  EXPECT_TRUE(line->CheckVariableKinds());
  EXPECT_TRUE(line->GetFlags() & ZenProcLine::WrongVariableKind);
  ASSERT_FALSE(Errors(line->GetParam(2, 0)).empty());
  EXPECT_EQ(Errors(line->GetParam(2, 0)).front().code, 21075);
}

TEST_F(LineVariables, MarkVariableTypeErrorReachesTheLineList) {
  TestLine *line = Add("Image", "Region", "Count + 1", "255");
  ZenVariable *count = main->FindVariable("Count");
  ASSERT_NE(count, nullptr);
  line->MarkVariableTypeError(count, true, false, true);
  EXPECT_TRUE(line->GetFlags() & ZenProcLine::WrongParamType);
  // "threshold (Image, Region, Count + 1, 255)": Count at 26.
  EXPECT_EQ(Errors(line->GetParseError(true)),
            (std::vector<Placed>{{21087, 26, 31}}));
}

// Renaming through the rename table ---------------------------------------

TEST_F(LineVariables, ReplaceVariablesRenamesInText) {
  TestLine *line = Add("Image", "Region", "Alpha + Beta", "255");
  ZenProcLine::VarRenameTable table;
  table.first["Alpha"] = "Gamma";
  table.second["Region"] = "Area";
  KindRecorder kinds(main->GetLinePublisher());
  line->ReplaceVariables(table);
  EXPECT_EQ(line->GetParamText(2, 0), "Gamma + Beta");
  EXPECT_EQ(line->GetParamText(1, 0), "Area");
  EXPECT_EQ(std::count(kinds.kinds.begin(), kinds.kinds.end(),
                       int(ZenProcLine::ContentChanged)),
            1);
  EXPECT_EQ(line->GetText(), "threshold (Image, Area, Gamma + Beta, 255)");
}

TEST_F(LineVariables, NameInAnErrorIsResolvedInsteadOfRenamed) {
  TestLine *line = Add("Image", "Region", "Alpha + Beta", "255");
  ZenProcLineParam *param = line->GetParam(2, 0);
  param->AddVariableError(main->FindVariable("Beta"),
                          ZenProcLine::UninitializedVariable, false);
  ZenProcLine::VarRenameTable table;
  table.first["Alpha"] = "Gamma";
  table.first["Beta"] = "Delta";
  table.second["Gamma"] = "Epsilon";
  line->ReplaceVariables(table);
  // Beta stands in an error: not renamed, and the second map is skipped
  // for this parameter.
  EXPECT_EQ(param->GetStoredText(), "Gamma + Beta");
  ASSERT_NE(main->FindVariable("Gamma"), nullptr);
  EXPECT_TRUE(param->UsesVariable(main->FindVariable("Gamma")));
  EXPECT_TRUE(param->UsesVariable(main->FindVariable("Beta")));
}

TEST_F(LineVariables, NameInAnErrorAloneOnlyRebinds) {
  TestLine *line = Add("Image", "Region", "Beta", "255");
  ZenProcLineParam *param = line->GetParam(2, 0);
  ZenVariable *beta = main->FindVariable("Beta");
  param->AddVariableError(beta, ZenProcLine::UninitializedVariable, false);
  param->ForgetVariable(beta);
  ASSERT_FALSE(param->UsesVariable(beta));
  ZenProcLine::VarRenameTable table;
  table.first["Beta"] = "Delta";
  KindRecorder kinds(main->GetLinePublisher());
  line->ReplaceVariables(table);
  EXPECT_EQ(param->GetStoredText(), "Beta");
  EXPECT_TRUE(param->UsesVariable(beta));
  EXPECT_TRUE(kinds.kinds.empty());
}

// Defaults and file format --------------------------------------------------

TEST(LineDefaults, DefaultTextsAndNames) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  line->SetDefaultParamTexts(false);
  EXPECT_EQ(line->GetParamText(0, 0), "");
  EXPECT_FALSE(line->GetParamText(2, 0).empty());
  line->SetDefaultParamTexts(true);
  EXPECT_EQ(line->GetParamText(0, 0), "Image");
  EXPECT_EQ(line->GetParamText(1, 0), "Region");
}

TEST(LineFormat, LegacyIncompatibleLines) {
  auto plain = Parsed("threshold", "threshold (Img, Reg, 1, 2)");
  EXPECT_FALSE(plain->IsLegacyIncompatible());
  plain->SetParStart(true);
  EXPECT_TRUE(plain->IsLegacyIncompatible());
  auto dict = Parsed("threshold", "threshold (Img, Reg, D.['key'], 2)");
  EXPECT_EQ(dict->GetFlags(), 0u) << dict->GetErrorText();
  EXPECT_TRUE(dict->IsLegacyIncompatible());
}

} // namespace
