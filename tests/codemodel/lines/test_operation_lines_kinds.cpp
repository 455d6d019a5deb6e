// Operation lines: the factory, stop, exit, return and comment lines.

#include "operation_line_test_support.h"

#include "codemodel/lines/operations/ZenProcLineAssign.h"
#include "codemodel/lines/operations/ZenProcLineComment.h"
#include "codemodel/lines/operations/ZenProcLineParJoinOp.h"
#include "codemodel/lines/operations/ZenProcLineReturnOp.h"
#include "execution/ZenExecInstEditMutex.h"
#include "infra/ZbException.h"

#include <chrono>
#include <typeinfo>

using namespace oplines_test;

namespace {

std::unique_ptr<ZenProcLine> Make(int index, const char *name) {
  return std::unique_ptr<ZenProcLine>(
      ZenProcLineOperation::Create(InternalId(index), name, nullptr));
}

TEST(OperationLineFactory, ChoosesTheClassByInternalIndex) {
  using namespace ZenInternalOp;
  struct Case {
    int index;
    const char *name;
    const std::type_info *type; // null: not pinned here
    int lineKind;
    int displayClass;
  } cases[] = {
      {Assign, "assign", &typeid(ZenProcLineAssignOp), 4, 3},
      {AssignAt, "assign_at", &typeid(ZenProcLineAssignAtOp), 4, 3},
      {Stop, "stop", &typeid(ZenProcLineOperation), 6, 3},
      {Exit, "exit", &typeid(ZenProcLineOperation), 4, 3},
      {Return, "return", &typeid(ZenProcLineReturnOp), 4, 3},
      {Comment, "comment", &typeid(ZenProcLineCommentOp), 7, 3},
      {ParJoin, "par_join", &typeid(ZenProcLineParJoinOp), 4, 3},
      {ExecutableExpression, "executable_expression",
       &typeid(ZenProcLineExecutableExpressionOp), 4, 3},
      {DevErrorVar, "dev_error_var", nullptr, 4, 2},
      {77, "no_such_operation", &typeid(ZenProcLineOperation), 4, 3},
  };
  for (const Case &c : cases) {
    std::unique_ptr<ZenProcLine> line = Make(c.index, c.name);
    ASSERT_NE(line, nullptr) << c.name;
    if (c.type) {
      EXPECT_EQ(typeid(*line), *c.type) << c.name;
    }
    EXPECT_EQ(line->GetLineKind(), c.lineKind) << c.name;
    EXPECT_EQ(line->GetDisplayClass(), c.displayClass) << c.name;
    EXPECT_TRUE(line->IsOperation()) << c.name;
    std::unique_ptr<ZenProcLine> copy(line->Clone());
    EXPECT_EQ(typeid(*copy), typeid(*line)) << c.name;
    EXPECT_EQ(copy->GetLineKind(), c.lineKind) << c.name;
  }
}

TEST(OperationLineFactory, CatalogueGivesParameters) {
  std::unique_ptr<ZenProcLine> assign = Make(ZenInternalOp::Assign, "assign");
  EXPECT_EQ(assign->GetFlags(), 0u);
  EXPECT_EQ(assign->GetParamCount(2), 1u);
  EXPECT_EQ(assign->GetParamCount(3), 1u);
  std::unique_ptr<ZenProcLine> at = Make(ZenInternalOp::AssignAt, "assign_at");
  EXPECT_EQ(at->GetParamCount(2), 2u);
  // An index the catalogue does not know still gives a plain line.
  std::unique_ptr<ZenProcLine> unknown = Make(77, "no_such_operation");
  EXPECT_NE(unknown->GetFlags(), 0u);
}

// stop, exit, return ----------------------------------------------------------

using FlowLines = ProgramFixture;

TEST_F(FlowLines, StopHaltsUnlessReplacedByAWait) {
  ZenProcLine *stop = Add("stop", {});
  ZenProcLine *exit = Add("exit", {});
  EXPECT_TRUE(stop->StopsExecution(nullptr));
  EXPECT_TRUE(stop->StopsExecution(Frame()));
  EXPECT_FALSE(exit->StopsExecution(Frame()));
  EXPECT_EQ(Run(stop), 0);
  EXPECT_TRUE(inst->waitEvents.empty());

  inst->stopOverride = true;
  inst->stopOverrideTime = 0.05;
  EXPECT_FALSE(stop->StopsExecution(Frame()));
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run(stop), 0);
  std::chrono::duration<double> waited = std::chrono::steady_clock::now() - start;
  EXPECT_GE(waited.count(), 0.045);
  EXPECT_EQ(inst->waitEvents, (std::vector<bool>{true, false}));
  EXPECT_EQ(inst->waits, 0);
}

TEST_F(FlowLines, ExitNotifiesWithTheEditMutexReleased) {
  ZenExecInstEditMutex::CreateInstance();
  ZenExecInstEditMutex *mutex = ZenExecInstEditMutex::Instance();
  mutex->RegisterThread();
  ZenProcLine *exit = Add("exit", {});
  bool freeDuringNotify = false;
  inst->onNotify = [&] {
    // A nested request gets an empty guard; a real one means it was free.
    ZenExecInstEditMutex::LockGuard probe = mutex->Lock();
    freeDuringNotify = probe.HoldsLock();
  };
  {
    ZenExecInstEditMutex::LockGuard held = mutex->Lock();
    ASSERT_TRUE(held.HoldsLock());
    EXPECT_EQ(Run(exit), 21);
    EXPECT_TRUE(freeDuringNotify);
    // Still held: a nested request stays empty.
    EXPECT_FALSE(mutex->Lock().HoldsLock());
  }
  ASSERT_EQ(inst->notified.size(), 1u);
  EXPECT_EQ(inst->notified[0].object, inst.get());
  EXPECT_EQ(inst->notified[0].code, 1011);
  EXPECT_TRUE(inst->notified[0].force);

  EXPECT_EQ(Run(exit), 21); // without the mutex held
  EXPECT_EQ(inst->notified.size(), 2u);
  mutex->UnregisterThread();
}

TEST_F(FlowLines, ReturnHasNoNextLine) {
  ZenProcLine *ret = Add("return", {});
  ZenProcLine *after = Add("assign", {"1", "A"});
  EXPECT_EQ(Run(ret), 0);
  EXPECT_EQ(ret->NextLineToExecute(Frame()), nullptr);
  EXPECT_EQ(after->GetPrev(), ret);
}

TEST_F(FlowLines, ExitWithoutInstanceStillAnswers21) {
  ZenProcLine *exit = Add("exit", {});
  ZenProcCall *frame = Frame();
  inst.reset(); // the frame's instance is gone
  EXPECT_EQ(exit->Execute(frame), 21);
  call = nullptr; // ended with its instance
  frame->EndCall();
}

// comment lines ---------------------------------------------------------------

std::unique_ptr<ZenProcLineCommentOp> Comment(const std::string &text,
                                              uint32_t flags = 0) {
  auto *line = dynamic_cast<ZenProcLineCommentOp *>(
      ZenProcLineOperation::Create(InternalId(ZenInternalOp::Comment),
                                   "comment", nullptr));
  line->SetParamText(2, 0, text, false, false, false);
  if (flags)
    line->SetFlags(flags, true, false);
  line->SetText(flags ? text : "* " + text);
  line->DropParseResult();
  return std::unique_ptr<ZenProcLineCommentOp>(line);
}

TEST(CommentLine, RendersStarAndTextAtItsIndent) {
  auto line = Comment("hello");
  line->SetIndent(2, false);
  EXPECT_EQ(line->GetText(), "        * hello");
  line->SetActive(false, false);
  line->DropParseResult();
  EXPECT_EQ(line->GetText(), "        * hello"); // activation does not show
  auto star = Comment("*x");
  EXPECT_EQ(star->GetText(), "* *x");
}

TEST(CommentLine, StarredTextsRenderWithOneStarAndBlank) {
  struct Case {
    const char *typed;
    const char *comment;
  } cases[] = {{"* note", "note"}, {"*note", "note"}, {"*  two", " two"},
               {"*", ""}};
  for (const Case &c : cases) {
    std::unique_ptr<ZenProcLine> line(ZenProcLine::CreateCommentLine(c.typed));
    ASSERT_NE(line, nullptr) << c.typed;
    EXPECT_EQ(line->GetFlags(), 0u) << c.typed;
    EXPECT_EQ(line->GetParamText(2, 0), c.comment) << c.typed;
    EXPECT_EQ(line->GetText(), c.typed); // the text as typed is kept
    line->DropParseResult();
    EXPECT_EQ(line->GetText(), std::string("* ") + c.comment) << c.typed;
  }
}

TEST(CommentLine, ValidityAndDisplayOfErrorComments) {
  struct Case {
    const char *text;
    uint32_t flags;
    bool valid;
    int displayClass;
    const char *rendered;
  } cases[] = {
      {"note", 0, true, 3, "* note"},
      {"", ZenProcLine::SyntaxError, true, 6, ""},
      {"   ", ZenProcLine::SyntaxError, true, 6, "   "},
      {"threshold (a b", ZenProcLine::SyntaxError, false, 6, "threshold (a b"},
      {"x", ZenProcLine::PredecessorError, false, 3, "x"},
  };
  for (const Case &c : cases) {
    auto line = Comment(c.text, c.flags);
    EXPECT_EQ(line->GetFlags(), c.flags) << c.text;
    EXPECT_EQ(line->IsValid(), c.valid) << c.text;
    EXPECT_EQ(line->GetDisplayClass(), c.displayClass) << c.text;
    std::string text;
    line->BuildText(text, false);
    EXPECT_EQ(text, c.rendered) << c.text;
  }
}

TEST(CommentLine, TextIsKeptUnparsedAndUsesNoVariables) {
  auto line = Comment("A := B + (");
  ZenProcLineParam *param = line->GetParam(2, 0);
  EXPECT_EQ(param->GetStoredText(), "A := B + (");
  EXPECT_FALSE(line->UsesVariable(nullptr));
  EXPECT_FALSE(line->IsExecutable());
  EXPECT_TRUE(line->IsComment());
  EXPECT_FALSE(line->SetParamText(param, "A := B + (", false, false, false));
  EXPECT_TRUE(line->SetParamText(param, "other", false, false, false));
  EXPECT_EQ(param->GetStoredText(), "other");
}

TEST(CommentLine, OnlyInputParametersTakeText) {
  auto line = Comment("x");
  std::unique_ptr<ZenProcLine> assign(MakeOperation("assign"));
  try {
    line->SetParamText(assign->GetParam(3, 0), "y", false, false, false);
    FAIL() << "no exception";
  } catch (const ZbException &e) {
    EXPECT_EQ(e.GetCode(), 20011);
    EXPECT_EQ(e.GetMessage(), "Wrong parameter in SetParamText: op=comment");
  }
  EXPECT_THROW(line->SetParamText(nullptr, "y", false, false, false),
               ZbException);
  EXPECT_EQ(line->GetParam(2, 0)->GetStoredText(), "x");
}

TEST(CommentLine, InheritsErrorBitsOfTheOtherLine) {
  auto line = Comment("a");
  auto other = Comment("b", ZenProcLine::WrongSignature);
  EXPECT_TRUE(line->InheritSettings(other.get()));
  EXPECT_EQ(line->GetFlags() & ZenProcLine::WrongSignature,
            uint32_t(ZenProcLine::WrongSignature));
  EXPECT_EQ(line->GetParam(2, 0)->GetStoredText(), "b");
}

using CommentSearch = ProgramFixture;

TEST_F(CommentSearch, ExecutionSkipsRunsOfComments) {
  ZenProcLine *first = Add("comment", {"one"});
  Add("comment", {"two"});
  Add("comment", {"three"});
  ZenProcLine *work = Add("assign", {"1", "A"});
  ZenProcLine *last = Add("comment", {"four"});
  EXPECT_EQ(first->FindExecutableLine(Frame(), false), work);
  EXPECT_EQ(last->FindExecutableLine(Frame(), true), nullptr);
  EXPECT_EQ(Frame()->GetCurrentLine(), work);
}

} // namespace
