// Suggested values for the parameters of a call being edited.

#include "proc_mgmt_test_support.h"

#include "codemodel/procedures/ZenParamSuggestions.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "operatordb/ZenParamDescr.h"

#include <gtest/gtest.h>

using namespace proc_mgmt_test;
using Texts = std::list<std::string>;

namespace {

struct OfferCase {
  const char *name;
  bool plain;
  int earlierCode; ///< offered first (0: nothing before)
  int code;
  const char *candidateType;
  const char *paramType;
  bool selects;
  int score;
};

const OfferCase kOfferCases[] = {
    {"ExactPlain", true, 0, 1, "integer", "integer", true, 50},
    {"ExactSpecific", false, 0, 1, "region", "region", true, 100},
    {"ExactAfterExactWinsAgain", false, 1, 1, "region", "region", true, 100},
    {"NormalisedPlain", true, 0, 2, "int", "integer", true, 49},
    {"NormalisedAfterExact", false, 1, 2, "x", "x", false, 100},
    {"InterchangeableSpecific", false, 0, 3, "a.b.region", "x.region", true, 58},
    {"InterchangeablePlain", true, 0, 3, "a.real", "b.real", true, 5},
    {"InterchangeableBelowExact", false, 1, 3, "a.region", "b.region", false, 100},
    {"LooseWhileNothingChosen", false, 0, 5, "object", "region", true, 0},
    {"LooseAfterAChoice", false, 2, 4, "number", "region", false, 99},
    {"EmptyTypeWhileNothingChosen", false, 0, -1, "", "region", true, 0},
    {"Incompatible", false, 0, 0, "region", "image", false, 0},
    {"NotIconic", false, 0, -2, "number", "image", false, 0},
};

struct EndingCase {
  const char *a;
  const char *b;
  size_t length;
};

const EndingCase kEndingCases[] = {
    {"x.region", "a.b.region", 7}, // ".region"
    {"region", "x.region", 6},      // the whole of the shorter text
    {"image", "image", 5},
    {"ab.cd", "xb.cd", 3},          // cut back to the dot
    {"abc", "xbc", 0},              // no dot to cut back to
    {"", "x", 0},
    {"abc", "def", 0},
};

} // namespace

TEST(ProcMgmtSuggestionScore, ScoringTable) {
  for (const OfferCase &c : kOfferCases) {
    ZenSuggestionScore score(c.plain);
    if (c.earlierCode)
      score.Offer(c.earlierCode, "", "");
    EXPECT_EQ(score.Offer(c.code, c.candidateType, c.paramType), c.selects)
        << c.name;
    EXPECT_EQ(score.GetScore(), c.score) << c.name;
  }
  // A default value replaces a plain exact match, not a specific one.
  ZenSuggestionScore plain(true), specific(false);
  plain.Offer(1, "integer", "integer");
  specific.Offer(1, "region", "region");
  EXPECT_TRUE(plain.AcceptsDefault());
  EXPECT_FALSE(specific.AcceptsDefault());
}

TEST(ProcMgmtSuggestionScore, CommonDottedEnding) {
  for (const EndingCase &c : kEndingCases) {
    EXPECT_EQ(ZenCommonDottedEnding(c.a, c.b), c.length) << c.a << " " << c.b;
    EXPECT_EQ(ZenCommonDottedEnding(c.b, c.a), c.length) << c.b << " " << c.a;
  }
  EXPECT_TRUE(ZenIsPlainSemType("integer"));
  EXPECT_FALSE(ZenIsPlainSemType("region"));
}

TEST(ProcMgmtSuggestions, OutputNameSkipsNamesTakenByOtherLines) {
  ProcFixture f(3);
  const ZenVarType iconic(ZenVarType::KindIconic, 0);
  f.Use("Region", 0, 0, iconic);
  f.Use("Region1", 1, 0, iconic);
  f.Use("Count", 1, 5);
  f.proc->RevalidateVariables(true, 0);
  ZenParamDescr region(1, "Region", iconic, "", "region");
  Texts out;
  EXPECT_EQ(f.proc->SuggestParamValues(3, nullptr, nullptr, &region, out,
                                       false, true),
            "Region2");
  EXPECT_EQ(out, (Texts{"Region", "Region1", "Region2"}));

  // The line being edited may keep the name it uses alone.
  EXPECT_EQ(f.proc->SuggestParamValues(0, f.lines[0], nullptr, &region, out,
                                       false, true),
            "Region");

  // A control variable of the name is passed over whatever its uses.
  ZenParamDescr count(1, "Count", iconic, "", "region");
  EXPECT_EQ(f.proc->SuggestParamValues(1, f.lines[1], nullptr, &count, out,
                                       false, true),
            "Count1");

  // Without choosing, the current text is kept and listed.
  ZenParamDescr result(3, "Result", ZenVarType(ZenVarType::KindControl, 0),
                       "", "number");
  EXPECT_EQ(f.proc->SuggestParamValues(1, nullptr, nullptr, &result, out,
                                       false, false),
            "");
  EXPECT_EQ(out, (Texts{"Count", ""}));
}

TEST(ProcMgmtSuggestions, NearestWriterWinsAmongEqualCandidates) {
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  std::vector<proc_test::TestLine *> lines;
  for (const char *output : {"Region1", "Region2"}) {
    proc_test::TestLine *line = proc_test::MakeLine("threshold");
    const char *texts[] = {"Image", output, "128", "255"};
    for (int group = 0, n = 0; group < 4; ++group)
      for (uint64_t i = 0; i < line->GetParamCount(group); ++i)
        line->SetParamText(group, i, texts[n++], false, false, false);
    proc.GetBody()->InsertLine(line);
    lines.push_back(line);
  }
  ASSERT_NE(lines[1]->GetParamDescr(1, 0), nullptr);
  ASSERT_EQ(lines[1]->GetFlags(), 0u) << lines[1]->GetErrorText();
  std::string semType = lines[1]->GetParamDescr(1, 0)->GetSemType();
  ZenParamDescr input(0, "Region", ZenVarType(ZenVarType::KindIconic, 0), "",
                      semType);
  Texts out;
  EXPECT_EQ(proc.SuggestParamValues(2, nullptr, nullptr, &input, out, false,
                                    true),
            "Region2");
  EXPECT_EQ(out, (Texts{"Region1", "Region2"}));

  // Only lines above the position count.
  EXPECT_EQ(proc.SuggestParamValues(1, nullptr, nullptr, &input, out, false,
                                    true),
            "Region1");
  EXPECT_EQ(out, (Texts{"Region1"}));
}

TEST(ProcMgmtSuggestions, LockedOrDeactivatedProcedureSuggestsNothing) {
  ProcFixture f(1);
  f.Use("v", 0, 0);
  ZenParamDescr param(3, "v", ZenVarType(ZenVarType::KindControl, 0), "",
                      "number");
  Texts out{"stale"};
  f.proc->SetProtectionState(2, false);
  EXPECT_EQ(f.proc->SuggestParamValues(1, nullptr, nullptr, &param, out,
                                       false, true),
            "");
  EXPECT_TRUE(out.empty());
  f.proc->SetProtectionState(0, false);
  f.proc->SetActivated(false);
  EXPECT_EQ(f.proc->SuggestParamValues(1, nullptr, nullptr, &param, out,
                                       false, true),
            "");
  EXPECT_TRUE(out.empty());
}
