// Lines made from text, from names and as comments get the class of their
// operation and the parameter texts the text gave them.

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/operations/ZenProcLineAssign.h"
#include "codemodel/lines/operations/ZenProcLineComment.h"
#include "codemodel/lines/control/ZenProcLineControlFor.h"
#include "codemodel/lines/control/ZenProcLineControlOp.h"
#include "codemodel/lines/operations/ZenProcLineOperation.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/lines/ZenProcLineZarvikOp.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using LinePtr = std::unique_ptr<ZenProcLine>;

template <class T> bool Is(const ZenProcLine *line) {
  return dynamic_cast<const T *>(line) != nullptr;
}

/// All parameter texts, groups 0 to 3 in order.
std::vector<std::string> ParamTexts(const ZenProcLine &line) {
  std::vector<std::string> texts;
  for (int group = 0; group < 4; ++group)
    for (uint64_t i = 0; i < line.GetParamCount(group); ++i)
      texts.push_back(line.GetParamText(group, i));
  return texts;
}

class LineFactory : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
    helper = program->AddProcedure("helper");
    helper->GetInterface()->SetParam(
        2, 0, new ZenParamDescr(2, "Value", ZenVarType(1, 0), "", ""));
    helper->GetInterface()->SetParam(
        3, 0, new ZenParamDescr(3, "Result", ZenVarType(1, 0), "", ""));
  }
  void TearDown() override {
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
  }
  LinePtr FromText(const std::string &text, bool allowUnresolved = false) {
    return LinePtr(ZenProcLine::CreateFromText(
        text, program->GetMainProcedure(), 0, allowUnresolved));
  }

  std::unique_ptr<ZenProgram> program{new ZenProgram()};
  ZenProcedure *helper = nullptr;
};

struct TextCase {
  const char *text;
  std::function<bool(const ZenProcLine *)> isClass;
  const char *className;
  std::vector<std::string> params;
  uint32_t flagsSet;  // bits that must be set
  bool active;
};

TEST_F(LineFactory, TextsBecomeLinesOfTheirClass) {
  const TextCase cases[] = {
      {"threshold (Image, Region, 128, 255)", Is<ZenProcLineZarvikOp>,
       "library operator", {"Image", "Region", "128", "255"}, 0, true},
      {"if (A > 1)", Is<ZenProcLineConditionOp>, "condition",
       {"A > 1"}, 0, true},
      {"endif", Is<ZenProcLineBlockOp>, "block part", {}, 0, true},
      {"A := 1", Is<ZenProcLineAssignOp>, "assignment", {"1", "A"}, 0, true},
      {"* comment", Is<ZenProcLineCommentOp>, "comment", {"comment"}, 0,
       true},
      {"helper (5, Out)", Is<ZenProcLineProcedure>, "procedure call",
       {"5", "Out"}, 0, true},
      {"* threshold (Image, Region, 1, 2)", Is<ZenProcLineZarvikOp>,
       "inactive library operator", {"Image", "Region", "1", "2"}, 0, false},
      {"nothing_known (1)", Is<ZenProcLineProcedure>, "unresolved call", {},
       ZenProcLine::UnresolvedProcedureCall, true},
      {"?? not a line", Is<ZenProcLineCommentOp>, "refused text",
       {"?? not a line"}, ZenProcLine::SyntaxError, true},
  };
  for (const TextCase &c : cases) {
    SCOPED_TRACE(c.text);
    LinePtr line = FromText(c.text);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(c.isClass(line.get())) << c.className;
    EXPECT_EQ(ParamTexts(*line), c.params);
    EXPECT_EQ(line->GetFlags() & c.flagsSet, c.flagsSet);
    EXPECT_EQ(line->IsActive(), c.active);
    EXPECT_EQ(line->GetProcedure(), nullptr);
  }
}

TEST_F(LineFactory, RefusedTextsBecomeCommentsKeepingTheWholeText) {
  struct Case {
    const char *text;
    const char *comment;
    bool syntaxError;
  } cases[] = {
      // A deactivated text with parse errors.
      {"* threshold (Image, ", "threshold (Image,", false},
      // A deactivated call of an unknown name.
      {"* nothing_known (1)", "nothing_known (1)", false},
      // export_def without its marker.
      {"export_def (x)", "export_def (x)", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    LinePtr line = FromText(c.text);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(Is<ZenProcLineCommentOp>(line.get()));
    EXPECT_EQ(line->GetParamText(2, 0), c.comment);
    EXPECT_EQ(line->GetStoredText(), c.text);
    EXPECT_EQ((line->GetFlags() & ZenProcLine::SyntaxError) != 0,
              c.syntaxError);
  }
  // With its marker the text is an export_def line, active or not.
  for (const char *text : {"# export_def (x)", "*# export_def (x)",
                           "* # export_def (x)"}) {
    LinePtr line = FromText(text);
    ASSERT_NE(line, nullptr) << text;
    EXPECT_TRUE(Is<ZenProcLineOperation>(line.get())) << text;
    EXPECT_EQ(line->GetOperatorName(), "export_def") << text;
  }
  // Admitted on request: the unknown call stays a call, inactive.
  LinePtr admitted = FromText("* nothing_known (1)", true);
  EXPECT_TRUE(Is<ZenProcLineProcedure>(admitted.get()));
  EXPECT_FALSE(admitted->IsActive());
}

TEST_F(LineFactory, ActiveTextWithErrorsKeepsItsClassWithSyntaxError) {
  LinePtr line = FromText("threshold (Image, Region, 128, ");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(Is<ZenProcLineZarvikOp>(line.get()));
  EXPECT_NE(line->GetFlags() &
                (ZenProcLine::SyntaxError | ZenProcLine::ParamSyntaxError),
            0u);
  ASSERT_NE(line->GetParseErrors(), nullptr);
  EXPECT_FALSE(line->GetParseErrors()->errors.empty());
}

TEST_F(LineFactory, ParStartOnlyBeforeOperatorCalls) {
  LinePtr call = FromText("par_start<T> : threshold (Image, Region, 1, 2)");
  ASSERT_NE(call, nullptr);
  EXPECT_TRUE(call->IsParStart());
  ASSERT_NE(call->GetThreadParam(), nullptr);
  EXPECT_EQ(call->GetThreadParamText(), "T");

  LinePtr assign = FromText("par_start<T> : assign (1, A)");
  ASSERT_NE(assign, nullptr);
  EXPECT_FALSE(assign->IsParStart());
  EXPECT_NE(assign->GetFlags() & ZenProcLine::SyntaxError, 0u);
  bool found = false;
  if (ZenParseTreeErrorList *errors = assign->GetParseErrors())
    for (const ZenParseTreeError *error : errors->errors)
      found = found || error->code == 21050;
  EXPECT_TRUE(found);
}

TEST_F(LineFactory, CommentTexts) {
  struct Case {
    const char *text;
    const char *comment;
    bool syntaxError;
  } cases[] = {
      {"* a note", "a note", false},
      {"*tight", "tight", false},
      {"comment ( inside )", "inside", false},
      {"comment without brackets", "comment without brackets", false},
      {"  plain words  ", "plain words", true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    LinePtr line(ZenProcLine::CreateCommentLine(c.text));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsComment());
    EXPECT_EQ(line->GetParamText(2, 0), c.comment);
    EXPECT_EQ(line->GetStoredText(), c.text);
    EXPECT_EQ((line->GetFlags() & ZenProcLine::SyntaxError) != 0,
              c.syntaxError);
  }
}

TEST_F(LineFactory, ProcedureCallAndParamTexts) {
  LinePtr call(ZenProcLine::CreateProcedureCall(helper));
  ASSERT_NE(call, nullptr);
  EXPECT_TRUE(call->IsProcedureCall());
  EXPECT_EQ(call->GetTargetProcedure(), helper);
  EXPECT_EQ(call->GetParamCount(2), 1u);
  EXPECT_EQ(call->GetParamCount(3), 1u);
  EXPECT_EQ(ZenProcLine::CreateProcedureCall(nullptr), nullptr);

  LinePtr threshold(ZenProcLine::CreateWithParamTexts(
      "threshold", "Image", "Region", "1", nullptr));
  ASSERT_NE(threshold, nullptr);
  EXPECT_EQ(ParamTexts(*threshold),
            (std::vector<std::string>{"Image", "Region", "1", ""}));
  // An unknown name gives an unresolved call without parameters.
  LinePtr unknown(ZenProcLine::CreateWithParamTexts("no_such_name_at_all"));
  ASSERT_NE(unknown, nullptr);
  EXPECT_TRUE(Is<ZenProcLineProcedure>(unknown.get()));
  EXPECT_NE(unknown->GetFlags() & ZenProcLine::UnresolvedProcedureCall, 0u);
}

TEST_F(LineFactory, ParameterTypesByOperation) {
  const int64_t counts[4] = {1, 1, 2, 1};
  struct Case {
    const char *name;
    ZenVarType input;
    ZenVarType output;
  } cases[] = {
      {"assign", ZenVarType(0, -1), ZenVarType(0, -1)},
      {"convert_tuple_to_vector_1d", ZenVarType(1, 0), ZenVarType(1, 1)},
      {"convert_vector_to_tuple", ZenVarType(1, -97), ZenVarType(1, 0)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    LinePtr line(ZenProcLine::CreateForOperatorWithCounts(c.name, counts,
                                                          nullptr, -1));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetParam(0, 0)->GetExpectedType().kind, 4);
    EXPECT_EQ(line->GetParam(2, 1)->GetExpectedType().kind, c.input.kind);
    EXPECT_EQ(line->GetParam(2, 1)->GetExpectedType().dimension,
              c.input.dimension);
    EXPECT_EQ(line->GetParam(3, 0)->GetExpectedType().kind, c.output.kind);
    EXPECT_EQ(line->GetParam(3, 0)->GetExpectedType().dimension,
              c.output.dimension);
  }
  // A call takes its procedure's types, and the defaults beyond them.
  helper->GetInterface()->SetParam(
      2, 0, new ZenParamDescr(2, "Value", ZenVarType(1, 2), "", ""));
  const int64_t more[4] = {0, 1, 2, 1};
  LinePtr call(ZenProcLine::CreateForOperatorWithCounts(
      "helper", more, program->GetMainProcedure(), 0));
  ASSERT_TRUE(Is<ZenProcLineProcedure>(call.get()));
  EXPECT_EQ(call->GetParam(2, 0)->GetExpectedType().dimension, 2);
  EXPECT_EQ(call->GetParam(2, 1)->GetExpectedType().kind, 1);
  EXPECT_EQ(call->GetParam(1, 0)->GetExpectedType().kind, 4);
}

TEST_F(LineFactory, BodyAddsLinesAtItsInsertPosition) {
  ZenProcedure *main = program->GetMainProcedure();
  ZenProcLine *first = main->AddLineFromText("A := 1", 0);
  ZenProcLine *second = main->AddCommentLine("* note");
  const int64_t counts[4] = {1, 1, 1, 0};
  ZenProcLine *third = main->AddLineForOperator("threshold", counts);
  ZenProcLine *call = main->AddLineFromText("helper (A, B)", 0);
  ZenProcBody *body = main->GetBody();
  ASSERT_EQ(body->GetLineCount(), 4u);
  EXPECT_EQ(body->GetLine(0), first);
  EXPECT_EQ(body->GetLine(1), second);
  EXPECT_EQ(body->GetLine(2), third);
  EXPECT_EQ(body->GetLine(3), call);
  EXPECT_EQ(call->GetLineIndex(true), 3);
  EXPECT_EQ(call->GetCalledProcedure(), helper);
  // Made with fewer parameters than the operator has.
  EXPECT_EQ(third->GetParamCount(2), 1u);
  EXPECT_FALSE(third->IsValid());
}

} // namespace
