//===- test_control_link.cpp - Control lines: classes, links, flags -------===//

#include "control_test_support.h"

#include "codemodel/lines/control/ZenJumpLineList.h"

using namespace control_test;

namespace {

constexpr uint32_t kBegin = ZenProcLine::BlockBeginMissing;
constexpr uint32_t kEnd = ZenProcLine::BlockEndMissing;
constexpr uint32_t kPred = ZenProcLine::PredecessorError;
constexpr uint32_t kSucc = ZenProcLine::SuccessorError;

std::unique_ptr<ZenProcLine> Make(const std::string &keyword) {
  ZenOperationId id = ZenOperatorDB::Instance()->FindOperation(keyword);
  return std::unique_ptr<ZenProcLine>(
      ZenProcLineControlOp::Create(id, keyword, nullptr));
}

TEST(ControlClasses, FactoryAndQueries) {
  struct Case {
    const char *keyword;
    const char *className;
    int position;
    uint32_t flags;
  };
  const Case cases[] = {
      {"if", "ZenProcLineConditionOp", 0, kEnd},
      {"elseif", "ZenProcLineConditionOp", 2, kBegin | kEnd},
      {"else", "ZenProcLineBlockOp", 2, kBegin | kEnd},
      {"endif", "ZenProcLineBlockOp", 1, kBegin},
      {"for", "ZenProcLineForOp", 0, kEnd},
      {"until", "ZenProcLineConditionOp", 1, kBegin},
      {"break", "ZenProcLineJumpOp", 3, kBegin},
      {"catch", "ZenProcLineCatchOp", 2, kBegin | kEnd},
      {"switch", "ZenProcLineSwitchOp", 0, kEnd},
      {"case", "ZenProcLineCaseOp", 2, kBegin | kEnd},
      {"default", "ZenProcLineCaseOp", 2, kBegin | kEnd},
      {"endswitch", "ZenProcLineBlockOp", 1, kBegin},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.keyword);
    auto line = Make(c.keyword);
    ASSERT_NE(line, nullptr);
    auto *control = dynamic_cast<ZenProcLineControlOp *>(line.get());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetBlockPosition(), c.position);
    EXPECT_EQ(line->GetFlags(), c.flags);
    EXPECT_EQ(line->GetLineKind(), 5);
    EXPECT_EQ(line->IsBlockMid(), c.position == 2);
    EXPECT_EQ(line->IsBlockEnd(), c.position == 1);
    EXPECT_EQ(line->IsJumpOp(), c.position == 3);
    std::string name = c.className;
    bool matches =
        (name == "ZenProcLineForOp") == (dynamic_cast<ZenProcLineForOp *>(control) != nullptr) &&
        (name == "ZenProcLineCatchOp") == (dynamic_cast<ZenProcLineCatchOp *>(control) != nullptr) &&
        (name == "ZenProcLineSwitchOp") == (dynamic_cast<ZenProcLineSwitchOp *>(control) != nullptr) &&
        (name == "ZenProcLineCaseOp") == (dynamic_cast<ZenProcLineCaseOp *>(control) != nullptr) &&
        (name == "ZenProcLineJumpOp") == (dynamic_cast<ZenProcLineJumpOp *>(control) != nullptr);
    EXPECT_TRUE(matches);
  }
  EXPECT_EQ(ZenProcLine::ErrorFlagText(kBegin | kEnd),
            "Other block statement missing");
}

TEST(ControlClasses, AcceptedJumps) {
  EXPECT_TRUE(Make("switch")->AcceptsJump(8));
  EXPECT_FALSE(Make("switch")->AcceptsJump(9));
  EXPECT_TRUE(Make("while")->AcceptsJump(8));
  EXPECT_TRUE(Make("while")->AcceptsJump(9));
  EXPECT_FALSE(Make("if")->AcceptsJump(8));
  EXPECT_FALSE(Make("break")->AcceptsJump(8));
}

TEST(ControlLink, IfElseEndifLinksAndIndents) {
  Body b;
  auto *cond = b.Ctl<ZenProcLineBlockOp>("if", {"1"});
  b.Log("1");
  auto *other = b.Ctl<ZenProcLineBlockOp>("else");
  b.Log("2");
  auto *end = b.Ctl<ZenProcLineBlockOp>("endif");
  b.Log("3");
  b.Link();
  EXPECT_EQ(cond->GetNextPart(), other);
  EXPECT_EQ(other->GetNextPart(), end);
  EXPECT_EQ(end->GetPrevPart(), other);
  for (ZenProcLine *line : {static_cast<ZenProcLine *>(cond),
                            static_cast<ZenProcLine *>(other),
                            static_cast<ZenProcLine *>(end)})
    EXPECT_EQ(line->GetFlags(), 0u) << line->GetErrorText();
  int indents[] = {0, 1, 0, 1, 0, 0};
  for (uint64_t i = 0; i < 6; ++i)
    EXPECT_EQ(b.Line(i)->GetOwnIndent(), indents[i]) << i;
  EXPECT_EQ(other->GetText(), "else");
  EXPECT_EQ(b.Line(1)->GetText().rfind("    ", 0), 0u);
}

TEST(ControlLink, MissingAndExtraPartsAreFlagged) {
  {
    SCOPED_TRACE("if / endfor");
    Body b;
    auto *cond = b.Ctl<ZenProcLineBlockOp>("if", {"1"});
    b.Log("1");
    auto *end = b.Ctl<ZenProcLineBlockOp>("endfor");
    b.Link();
    EXPECT_EQ(end->GetFlags(), kBegin);
    EXPECT_EQ(cond->GetFlags(), kEnd);
    EXPECT_EQ(b.Line(1)->GetOwnIndent(), 0);
  }
  {
    SCOPED_TRACE("for / if / endfor");
    Body b;
    auto *loop = b.Ctl<ZenProcLineBlockOp>("for", {"i", "1", "2", "1"});
    auto *cond = b.Ctl<ZenProcLineBlockOp>("if", {"1"});
    auto *end = b.Ctl<ZenProcLineBlockOp>("endfor");
    b.Link();
    EXPECT_EQ(loop->GetNextPart(), end);
    EXPECT_EQ(end->GetFlags(), 0u);
    EXPECT_EQ(cond->GetFlags(), kEnd);
  }
  {
    SCOPED_TRACE("extra endwhile");
    Body b;
    auto *loop = b.Ctl<ZenProcLineBlockOp>("while", {"0"});
    auto *end = b.Ctl<ZenProcLineBlockOp>("endwhile");
    auto *extra = b.Ctl<ZenProcLineBlockOp>("endwhile");
    b.Link();
    EXPECT_EQ(loop->GetNextPart(), end);
    EXPECT_EQ(end->GetFlags(), 0u);
    EXPECT_EQ(extra->GetFlags(), kBegin);
    EXPECT_EQ(extra->GetPrevPart(), nullptr);
  }
}

TEST(ControlLink, ActivityDecidesPartners) {
  {
    SCOPED_TRACE("inactive endif after active if");
    Body b;
    auto *cond = b.Ctl<ZenProcLineBlockOp>("if", {"1"});
    auto *end = b.Ctl<ZenProcLineBlockOp>("endif", {}, false);
    b.Link();
    EXPECT_EQ(cond->GetNextPart(), nullptr);
    EXPECT_EQ(end->GetFlags() & kBegin, kBegin);
  }
  {
    SCOPED_TRACE("active endif above an inactive if");
    Body b;
    auto *outer = b.Ctl<ZenProcLineBlockOp>("if", {"1"});
    auto *inner = b.Ctl<ZenProcLineBlockOp>("if", {"1"}, false);
    auto *end = b.Ctl<ZenProcLineBlockOp>("endif");
    b.Link();
    EXPECT_EQ(end->GetPrevPart(), outer);
    EXPECT_EQ(inner->GetFlags() & kEnd, kEnd);
  }
}

TEST(ControlLink, JumpsAttachToTheLoopTheyLeave) {
  {
    SCOPED_TRACE("while / if / break / endif / endwhile");
    Body b;
    auto *loop = b.Ctl<ZenProcLineBlockOp>("while", {"1"});
    b.Ctl("if", {"1"});
    auto *jump = b.Ctl<ZenProcLineJumpOp>("break");
    b.Ctl("endif");
    b.Ctl("endwhile");
    b.Link();
    EXPECT_EQ(jump->GetAttachedBlock(), loop);
    EXPECT_EQ(jump->GetFlags(), 0u);
    ASSERT_NE(loop->GetJumpList(), nullptr);
    EXPECT_TRUE(loop->GetJumpList()->Contains(jump));
    std::vector<ZenProcLineControlOp *> parts;
    jump->CollectBlockLines(parts);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2], jump);
  }
  {
    SCOPED_TRACE("continue in a switch outside loops");
    Body b;
    b.Ctl("switch", {"1"});
    b.Ctl("case", {"1"});
    auto *jump = b.Ctl<ZenProcLineJumpOp>("continue");
    b.Ctl("endswitch");
    b.Link();
    EXPECT_EQ(jump->GetAttachedBlock(), nullptr);
    EXPECT_EQ(jump->GetFlags(), kBegin);
  }
  {
    SCOPED_TRACE("break before any loop");
    Body b;
    auto *jump = b.Ctl<ZenProcLineJumpOp>("break");
    b.Ctl("while", {"1"});
    b.Ctl("endwhile");
    b.Link();
    EXPECT_EQ(jump->GetAttachedBlock(), nullptr);
  }
}

TEST(ControlLink, ErrorsTravelAlongTheChain) {
  Body b;
  auto *cond = b.Ctl<ZenProcLineBlockOp>("if", {"1"});
  auto *other = b.Ctl<ZenProcLineBlockOp>("else");
  auto *end = b.Ctl<ZenProcLineBlockOp>("endif");
  b.Link();
  other->SetFlags(ZenProcLine::ParamSyntaxError, true, false);
  EXPECT_EQ(cond->GetFlags(), kSucc);
  EXPECT_EQ(end->GetFlags(), kPred);
  other->SetFlags(ZenProcLine::LineErrorMask, false, false);
  EXPECT_EQ(cond->GetFlags(), 0u);
  EXPECT_EQ(end->GetFlags(), 0u);
}

TEST(ControlLink, CloneAndDestroyUnlink) {
  Body b;
  auto *cond = b.Ctl<ZenProcLineBlockOp>("if", {"1"});
  auto *other = b.Ctl<ZenProcLineBlockOp>("else");
  auto *end = b.Ctl<ZenProcLineBlockOp>("endif");
  b.Link();
  std::unique_ptr<ZenProcLine> copy(cond->Clone());
  auto *copied = dynamic_cast<ZenProcLineBlockOp *>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->GetNextPart(), nullptr);
  EXPECT_EQ(copied->GetFlags(), kEnd);

  b.GetBody().RemoveLine(other);
  delete other;
  EXPECT_EQ(cond->GetFlags(), kEnd);
  EXPECT_EQ(end->GetFlags(), kBegin);
  b.Link();
  EXPECT_EQ(cond->GetNextPart(), end);
  EXPECT_EQ(end->GetFlags(), 0u);
}

TEST(ControlLink, DestroyingALoopReleasesItsJumps) {
  Body b;
  auto *loop = b.Ctl<ZenProcLineBlockOp>("while", {"1"});
  auto *first = b.Ctl<ZenProcLineJumpOp>("break");
  auto *second = b.Ctl<ZenProcLineJumpOp>("continue");
  b.Ctl("endwhile");
  b.Link();
  ASSERT_EQ(first->GetAttachedBlock(), loop);
  ASSERT_EQ(second->GetAttachedBlock(), loop);
  b.GetBody().RemoveLine(loop);
  delete loop;
  EXPECT_EQ(first->GetAttachedBlock(), nullptr);
  EXPECT_EQ(second->GetFlags() & kBegin, kBegin);
}

TEST(ControlLink, EnclosingEndOfAnOpenChainIsNull) {
  Body b;
  auto *cond = b.Ctl<ZenProcLineBlockOp>("if", {"1"});
  auto *other = b.Ctl<ZenProcLineBlockOp>("else");
  b.Link();
  EXPECT_EQ(cond->GetNextPart(), other);
  EXPECT_EQ(cond->EnclosingBlockEnd(), nullptr);
  EXPECT_EQ(other->EnclosingBlockBegin(), cond);
}

TEST(ControlLink, DuplicateLabels) {
  Body b;
  b.Ctl("switch", {"1"});
  auto *first = b.Ctl<ZenProcLineCaseOp>("case", {"3"});
  auto *second = b.Ctl<ZenProcLineCaseOp>("case", {"3"});
  auto *other = b.Ctl<ZenProcLineCaseOp>("case", {"4"});
  auto *fallback = b.Ctl<ZenProcLineCaseOp>("default");
  auto *extra = b.Ctl<ZenProcLineCaseOp>("default");
  b.Ctl("endswitch");
  b.Link();
  // A repeated label makes its line invalid without erring its partners.
  EXPECT_EQ(first->GetFlags(), 0u);
  EXPECT_EQ(second->GetFlags() & ZenProcLine::DuplicateLabel,
            uint32_t(ZenProcLine::DuplicateLabel));
  ASSERT_NE(second->GetParseErrors(), nullptr);
  bool found = false;
  for (const ZenParseTreeError *error : second->GetParseErrors()->errors)
    found = found || error->code == 21084;
  EXPECT_TRUE(found);
  EXPECT_EQ(fallback->GetFlags() & ZenProcLine::DuplicateLabel, 0u);
  // Only endswitch may follow default: the second one stays unlinked.
  EXPECT_EQ(extra->GetFlags(), kBegin | kEnd);
  EXPECT_EQ(other->GetText(), "case 4:"); // aligned with switch

  b.GetBody().RemoveLine(first);
  delete first;
  b.Link();
  EXPECT_EQ(second->GetFlags() & ZenProcLine::DuplicateLabel, 0u);
  for (const ZenParseTreeError *error : second->GetParseErrors()
                                            ? second->GetParseErrors()->errors
                                            : std::list<ZenParseTreeError *>())
    EXPECT_NE(error->code, 21084);
}

TEST(ControlLink, InactiveLabelIsNoDuplicate) {
  Body b;
  b.Ctl("switch", {"1"});
  auto *active = b.Ctl<ZenProcLineCaseOp>("case", {"3"});
  auto *inactive = b.Ctl<ZenProcLineCaseOp>("case", {"3"}, false);
  b.Ctl("endswitch");
  b.Link();
  EXPECT_EQ(active->GetFlags(), 0u);
  EXPECT_EQ(inactive->GetFlags() & ZenProcLine::DuplicateLabel, 0u);
}

TEST(ControlLink, MarkingForLoopsWhoseBodyWritesTheIndex) {
  for (bool mark : {false, true}) {
    Body b;
    auto *loop = b.Ctl<ZenProcLineForOp>("for", {"i", "1", "5", "1"});
    b.Set("i", "i + 1");
    b.Ctl("endfor");
    b.Link(mark);
    EXPECT_EQ(loop->IsCompatibilityMode(), mark);
    EXPECT_EQ(loop->GetDisplayClass(), mark ? 8 : 9);
    EXPECT_EQ(loop->GetText(), mark ? "for i := 1 to 5 by 1 __use_internal_index__"
                                    : "for i := 1 to 5 by 1");
  }
}

TEST(ControlLink, SingleLinesLinkIntoExistingStatements) {
  Body b;
  auto *loop = b.Ctl<ZenProcLineBlockOp>("while", {"1"});
  auto *cond = b.Ctl<ZenProcLineBlockOp>("if", {"1"});
  auto *end = b.Ctl<ZenProcLineBlockOp>("endif");
  b.Ctl("endwhile");
  b.Link();
  // An else typed between if and endif.
  ZenOperationId elseId = ZenOperatorDB::Instance()->FindOperation("else");
  auto *other = dynamic_cast<ZenProcLineBlockOp *>(
      ZenProcLineControlOp::Create(elseId, "else", nullptr));
  b.GetBody().InsertLine(other, 2);
  EXPECT_EQ(other->LinkBlockMid(false), 0);
  EXPECT_EQ(cond->GetNextPart(), other);
  EXPECT_EQ(other->GetNextPart(), end);
  EXPECT_EQ(other->GetFlags(), 0u);
  EXPECT_EQ(other->GetOwnIndent(), cond->GetOwnIndent());
  // A break typed after it finds the loop around it.
  ZenOperationId breakId = ZenOperatorDB::Instance()->FindOperation("break");
  auto *jump = dynamic_cast<ZenProcLineJumpOp *>(
      ZenProcLineControlOp::Create(breakId, "break", nullptr));
  b.GetBody().InsertLine(jump, 3);
  EXPECT_EQ(ZenProcLineControlOp::AttachToBlock(jump, nullptr, false), 0);
  EXPECT_EQ(jump->GetAttachedBlock(), loop);
  EXPECT_EQ(jump->GetFlags(), 0u);
  jump->SetActive(false, false);
  EXPECT_EQ(jump->GetAttachedBlock(), loop); // inactive jumps may attach
}

TEST(ControlLink, ActivatingPartsFollowsTheMask) {
  Body b;
  auto *cond = b.Ctl<ZenProcLineBlockOp>("if", {"1"});
  auto *other = b.Ctl<ZenProcLineBlockOp>("else");
  auto *end = b.Ctl<ZenProcLineBlockOp>("endif");
  b.Link();
  // Begin and end follow a deactivated begin line.
  cond->SetActive(false, false, 1 | 4);
  EXPECT_FALSE(cond->IsActive());
  EXPECT_TRUE(other->IsActive());
  EXPECT_FALSE(end->IsActive());
  cond->SetActive(true, false, 1 | 4);
  EXPECT_TRUE(end->IsActive());
  EXPECT_EQ(cond->GetNextPart(), other);
  EXPECT_EQ(end->GetFlags(), 0u);
  // A middle line alone: the statement relinks around it.
  other->SetActive(false, false, 0);
  EXPECT_EQ(cond->GetNextPart(), end);
}

} // namespace
