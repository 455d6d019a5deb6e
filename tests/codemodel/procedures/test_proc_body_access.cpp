// Body access of a procedure: insert position, clearing, comparing bodies
// and the variables offered for completion at a position.

#include "runstats_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/variables/ZenVariable.h"
#include "infra/notify/ZbAutoRefPtr.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

/// A line whose text is what it was given.
class TextLine : public runstats_test::CallLine {
public:
  explicit TextLine(const std::string &text) : CallLine(nullptr), text(text) {}
  const std::string &GetText() override { return text; }
  std::string text;
};

ZenProcedure *WithLines(ZenProcedure *proc, std::vector<std::string> texts) {
  for (const std::string &text : texts)
    proc->GetBody()->InsertLine(new TextLine(text));
  return proc;
}

TEST(ProcBodyAccess, InsertPositionIsOneBasedAndClamped) {
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  EXPECT_EQ(proc.GetInsertPosition(), 0u);
  WithLines(&proc, {"a", "b", "c"});
  struct Case {
    int64_t set;
    uint64_t expected;
  } cases[] = {{1, 1}, {2, 2}, {3, 3}, {7, 3}, {0, 0}, {-4, 0}};
  for (const Case &c : cases) {
    proc.SetInsertPosition(c.set);
    EXPECT_EQ(proc.GetInsertPosition(), c.expected) << c.set;
  }
}

TEST(ProcBodyAccess, ClearBodyDeletesEveryLine) {
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  WithLines(&proc, {"a", "b"});
  ZbAutoRefPtr<ZenProcLine> first(proc.GetLine(0));
  ZbAutoRefPtr<ZenProcLine> last(proc.GetLine(1));
  proc.ClearBody();
  EXPECT_EQ(proc.GetLineCount(), 0u);
  EXPECT_TRUE(first.IsNull());
  EXPECT_TRUE(last.IsNull());
  EXPECT_EQ(proc.GetInsertPosition(), 0u);
}

TEST(ProcBodyAccess, BodiesCompareUpToBlanksAndContinuations) {
  struct Case {
    std::vector<std::string> mine, theirs;
    bool equal;
  } cases[] = {
      {{"A := 1", "f (A, B)"}, {"A:=1", "f(A,B)"}, true},
      {{"f (A, \\\n   B)"}, {"f (A, B)"}, true},
      {{"f (A, \\  \nB)"}, {"f(A,B)"}, true},
      {{"A := 1"}, {"A := 2"}, false},
      {{"A := 1"}, {"A := 1", "A := 1"}, false},
      {{}, {}, true},
  };
  for (const Case &c : cases) {
    ZenProcedure mine(ZenProcedure::KindLocal, nullptr, "p");
    ZenProcedure theirs(ZenProcedure::KindLocal, nullptr, "q");
    WithLines(&mine, c.mine);
    WithLines(&theirs, c.theirs);
    EXPECT_EQ(mine.IsBodyEqual(&theirs), c.equal);
    EXPECT_EQ(theirs.IsBodyEqual(&mine), c.equal);
  }
}

using Names = std::vector<std::string>;

Names Suggest(const ZenProcedure &proc, int64_t index, ZenVarType filter,
              std::list<std::string> *typesOut = nullptr) {
  std::list<std::string> names{"stale"}, types{"stale"};
  proc.CollectVariableSuggestions(index, names, types, filter);
  EXPECT_EQ(names.size(), types.size());
  if (typesOut)
    *typesOut = types;
  return Names(names.begin(), names.end());
}

TEST(ProcVariableSuggestions, OffersOutputsAboveThePositionByType) {
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  proc.AddLineFromText("gen_empty_obj (First)", 0);
  proc.AddLineFromText("Count := 1", 0);
  proc.AddLineFromText("gen_empty_obj (Second)", 0);
  proc.AddLineFromText("gen_empty_obj (First)", 0);
  proc.SetParamDescr(1, 0, "Result", "object", "region");
  const ZenVarType iconic(ZenVarType::KindIconic);
  const ZenVarType control(ZenVarType::KindControl);
  const ZenVarType any;

  // Nearest lines first; each name once; the interface's outputs last.
  std::list<std::string> types;
  EXPECT_EQ(Suggest(proc, 4, iconic, &types),
            (Names{"First", "Second", "Result"}));
  EXPECT_EQ(types.back(), "region");
  EXPECT_EQ(Suggest(proc, 2, iconic), (Names{"First", "Result"}));
  // A line index of 0 has no lines above it.
  EXPECT_EQ(Suggest(proc, 0, iconic), (Names{"Result"}));
  EXPECT_EQ(Suggest(proc, 0, control), Names{});
  // Vectors only: none of these is one.
  EXPECT_EQ(Suggest(proc, 4, ZenVarType(ZenVarType::KindIconic,
                                        ZenVarType::DimAnyVector)),
            (Names{"Result"}));
  EXPECT_EQ(Suggest(proc, 4, control), Names{"Count"});
  // Any type: per line its iconic outputs, then its control outputs.
  EXPECT_EQ(Suggest(proc, 4, any),
            (Names{"First", "Second", "Count", "Result"}));
}

} // namespace
