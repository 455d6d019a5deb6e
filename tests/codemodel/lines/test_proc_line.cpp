#include "../procedures/proc_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLineParam.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"

#include <gtest/gtest.h>

using namespace proc_test;

namespace {

std::unique_ptr<TestLine> Threshold() {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  const char *texts[] = {"Image", "Region", "128", "255"};
  int n = 0;
  for (int group = 0; group < 4; ++group)
    for (uint64_t i = 0; i < line->GetParamCount(group); ++i)
      line->SetParamText(group, i, texts[n++], false, false, false);
  return line;
}

TEST(ProcLineConstruction, FlagsFromCatalogue) {
  std::unique_ptr<TestLine> plain(MakeLine("threshold"));
  EXPECT_EQ(plain->GetFlags(), 0u);
  int64_t counts[4];
  plain->GetParamCounts(counts);
  EXPECT_EQ(counts[0] + counts[1] + counts[2] + counts[3], 4);

  int64_t wrong[4] = {1, 1, 1, 1};
  std::unique_ptr<TestLine> misfit(MakeLine("threshold", wrong));
  EXPECT_EQ(misfit->GetFlags(), uint32_t(ZenProcLine::WrongSignature));

  int64_t some[4] = {0, 0, 2, 0};
  std::unique_ptr<TestLine> unknown(new TestLine(ZenOperationId(), "nope", some));
  EXPECT_EQ(unknown->GetFlags(), uint32_t(ZenProcLine::UnresolvedProcedureCall));
  EXPECT_EQ(unknown->GetParamCount(2), 2u);
}

TEST(ProcLineText, RendersOperatorAndParameters) {
  auto line = Threshold();
  EXPECT_EQ(line->GetText(), "threshold (Image, Region, 128, 255)");
  std::unique_ptr<TestLine> bare(MakeUnresolved("foo"));
  EXPECT_EQ(bare->GetText(), "foo ()");
}

TEST(ProcLineText, IndentationAndInactivePrefix) {
  ZenProgram program;
  ZenProcBody &body = *program.GetMainProcedure()->GetBody();
  auto owned = Threshold();
  TestLine *line = owned.release();
  body.InsertLine(line);
  line->SetIndent(2, false);
  EXPECT_EQ(line->GetText(), "        threshold (Image, Region, 128, 255)");
  line->SetActive(false, false);
  EXPECT_EQ(line->GetText(), "*         threshold (Image, Region, 128, 255)");
  line->SetActive(true, false);
  EXPECT_EQ(line->GetText(), "        threshold (Image, Region, 128, 255)");

  ZenProcLine::SetIndentUnit("\t");
  line->DropParseResult();
  EXPECT_EQ(line->GetText(), "\t\tthreshold (Image, Region, 128, 255)");
  ZenProcLine::SetIndentUnit("    ");
}

TEST(ProcLineText, StoredStarIsKeptOnInactiveLine) {
  std::unique_ptr<TestLine> line(MakeUnresolved("foo"));
  line->SetText("  * foo (a)");
  line->SetActive(false, false);
  EXPECT_EQ(line->GetText(), "  * foo (a)");
  line->SetActive(true, false);
  EXPECT_EQ(line->GetText(), "  foo (a)");
}

TEST(ProcLineText, JoinContinuedLines) {
  EXPECT_EQ(ZenProcLine::JoinContinuedLines("a \\\nb", true), "a   b");
  EXPECT_EQ(ZenProcLine::JoinContinuedLines("\nx", true), "\nx");
  EXPECT_EQ(ZenProcLine::JoinContinuedLines("a\\ \nb", false), "a  \nb");
}

TEST(ProcLineFlags, Texts) {
  struct {
    uint32_t value;
    const char *text;
  } cases[] = {{0, "Valid"},
               {0x40000, "Wrong parameter type"},
               {0x400, "Wrong parameter type"},
               {0x3, "Unknown program line error"},
               {0x800000, "Unknown program line error"},
               {0x7DFFC8, "Invalid program line"},
               {0x7D0000, "Expression with variable errors"},
               {0x3000000, "Other block statement missing"}};
  for (auto &c : cases)
    EXPECT_EQ(ZenProcLine::ErrorFlagText(c.value), c.text) << c.value;

  std::unique_ptr<TestLine> line(MakeUnresolved());
  line->SetFlags(ZenProcLine::WrongParamNumber, true, false);
  EXPECT_EQ(line->GetErrorText(),
            "invalid: Unresolved procedure call, Wrong parameter number");
}

TEST(ProcLineFlags, SetFlagsPublishesOnlyChanges) {
  ZenProgram program;
  ZenProcedure *proc = program.GetMainProcedure();
  KindRecorder recorder(proc->GetLinePublisher());
  // A valid line: an attached line is parsed, empty arguments are errors.
  TestLine *line = Threshold().release();
  proc->GetBody()->InsertLine(line);
  recorder.kinds.clear();

  EXPECT_TRUE(line->SetFlags(ZenProcLine::SyntaxError, true, true));
  EXPECT_FALSE(line->SetFlags(ZenProcLine::SyntaxError, true, true));
  EXPECT_TRUE(line->SetFlags(ZenProcLine::SyntaxError |
                                 ZenProcLine::InvalidModifyingCall,
                             true, true));
  EXPECT_EQ(recorder.kinds, (std::vector<int>{1111, 1111}));

  line->SetActive(false, true, 7);
  EXPECT_EQ(recorder.kinds.back(), 1113);
  EXPECT_EQ(recorder.values.back(), 7);
}

TEST(ProcLineFlags, CanExecuteHonoursFailSwitch) {
  std::unique_ptr<TestLine> line(MakeLine("threshold"));
  line->SetFlags(ZenProcLine::SyntaxError, true, false);
  EXPECT_FALSE(line->CanExecute(true));
  ZenProcLine::SetFailOnInvalidLines(true);
  EXPECT_TRUE(line->CanExecute(true));
  EXPECT_FALSE(line->CanExecute(false));
  EXPECT_EQ(line->FindExecutableLine(nullptr), line.get());
  line->SetActive(false, false);
  EXPECT_EQ(line->FindExecutableLine(nullptr), nullptr);
  ZenProcLine::SetFailOnInvalidLines(false);
}

TEST(ProcLineCopy, KeepsContentDropsPlace) {
  ZenProgram program;
  auto owned = Threshold();
  TestLine *line = owned.release();
  program.GetMainProcedure()->GetBody()->InsertLine(line);
  line->SetActive(false, false);
  std::unique_ptr<ZenProcLine> copy(line->Clone());
  EXPECT_EQ(copy->GetProcedure(), nullptr);
  EXPECT_EQ(copy->GetLineIndex(), -1);
  EXPECT_TRUE(copy->GetDebugId().empty());
  EXPECT_FALSE(copy->IsActive());
  EXPECT_EQ(copy->GetParamText(2, 1), "255");
  EXPECT_FALSE(line->HaveDifferentSettings(copy.get()));
  copy->SetParamText(2, 1, "200", false, false, false);
  EXPECT_TRUE(line->HaveDifferentSettings(copy.get()));
}

TEST(ProcLineSettings, SetParamTextAndRename) {
  auto line = Threshold();
  EXPECT_FALSE(line->SetParamText(2, 0, "128", false, false, false));
  EXPECT_TRUE(line->SetParamText(2, 0, "100", false, false, false));
  EXPECT_THROW(line->SetParamText(7, 0, "x", false, false, false), ZbException);

  line->SetText("  threshold  (Image, Region, 100, 255)");
  line->SetOperatorName("my_threshold");
  EXPECT_EQ(line->GetText(), "  my_threshold  (Image, Region, 100, 255)");
}

} // namespace
