// Signature texts of procedures and of calls with the values passed.

#include "proc_mgmt_test_support.h"

#include "codemodel/procedures/ZenProcInterface.h"
#include "execution/ZenProcCall.h"
#include "execution/ZenProcCallPool.h"
#include "infra/ZbException.h"
#include "operatordb/ZenParamDescr.h"

#include <gtest/gtest.h>

#include <sstream>

using proc_test::TestLine;

namespace {

struct Param {
  int group;
  const char *name;
  const char *argument; ///< the caller's text for it
};

/// A callee with the given parameters and a caller whose only line calls
/// it with the given arguments; the caller's frame stands on that line.
class CallFixture {
public:
  CallFixture(const char *name, std::vector<Param> params)
      : callee(new ZenProcedure(ZenProcedure::KindLocal, nullptr, name)),
        caller(new ZenProcedure(ZenProcedure::KindLocal, nullptr, "caller")) {
    uint64_t sizes[4] = {};
    for (const Param &p : params)
      ++sizes[p.group];
    callee->SetParamCounts(sizes);
    int64_t counts[4];
    for (int g = 0; g < 4; ++g)
      counts[g] = int64_t(sizes[g]);
    line = new TestLine(ZenOperationId(), name, counts);
    caller->GetBody()->InsertLine(line);
    int64_t next[4] = {};
    for (const Param &p : params) {
      ZenVarType type(p.group < 2 ? ZenVarType::KindIconic
                                  : ZenVarType::KindControl,
                      0);
      callee->GetInterface()->SetParam(
          p.group, next[p.group],
          new ZenParamDescr(p.group, p.name, type, "", ""));
      line->SetParamText(p.group, uint64_t(next[p.group]++), p.argument,
                         false, false, false);
    }
    line->SetFlags(0xFFFFFFFFu, false, false);
    frame = caller->GetCallPool().CreateCall(nullptr);
    frame->BindToExecInst(nullptr);
  }
  ~CallFixture() { frame->DetachFromExecInst(); }

  std::unique_ptr<ZenProcedure> callee;
  std::unique_ptr<ZenProcedure> caller;
  TestLine *line;
  ZenProcCall *frame;
};

std::vector<std::string> Lines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    lines.push_back(line);
  return lines;
}

} // namespace

TEST(ProcMgmtCallText, ShowsValuesOfControlInputsAndTextsOfTheRest) {
  CallFixture f("callee", {{0, "Image", "img"},
                           {1, "Region", "reg"},
                           {2, "Values", "[1,2,3,4,5,6,7]"},
                           {2, "Name", "'abc'"},
                           {2, "Count", "3 + 4"},
                           {3, "Result", "res"}});
  ASSERT_EQ(f.frame->GetCurrentLine(), f.line);
  EXPECT_EQ(f.callee->GetCallSignatureText(f.frame, false),
            "callee (Image=img : Region=reg : "
            "Values=[1,2,3,4,5,...],Name='abc',Count=7 : Result=res)");
}

TEST(ProcMgmtCallText, GroupsWithoutParametersKeepTheirSeparators) {
  CallFixture f("only", {{2, "a", "1"}, {2, "b", "'x'"}});
  EXPECT_EQ(f.callee->GetCallSignatureText(f.frame, false),
            "only ( :  : a=1,b='x' : )");
}

TEST(ProcMgmtCallText, MultiLineWrapsBeforeColumnEightyAndEndsWithKind) {
  CallFixture f("callee2",
                {{2, "FirstParameterWithLongName", "1"},
                 {2, "SecondParameterWithLongName", "'some text value'"},
                 {2, "Third", "[1,2,3]"}});
  f.callee->SetShortDescription("Short text", false);
  std::string kind = f.callee->GetInterface()->GetKindName();
  EXPECT_EQ(f.callee->GetCallSignatureText(f.frame, true),
            "callee2 ( :  : FirstParameterWithLongName=1, \n"
            "    SecondParameterWithLongName='some text value', "
            "Third=[1,2,3] : )\n" +
                kind + ":  Short text");

  // Many pieces: every line but the first is a continuation and stays
  // within the limit.
  std::vector<Param> params;
  for (int i = 0; i < 20; ++i)
    params.push_back({2, "Parameter", "12345"});
  CallFixture many("many", params);
  std::vector<std::string> lines =
      Lines(many.callee->GetCallSignatureText(many.frame, true));
  ASSERT_GE(lines.size(), 4u);
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    EXPECT_LE(lines[i].size(), 80u) << lines[i];
    if (i > 0) {
      EXPECT_EQ(lines[i].compare(0, 4, "    "), 0) << lines[i];
    }
  }
  EXPECT_EQ(lines.back(), many.callee->GetInterface()->GetKindName());
}

TEST(ProcMgmtCallText, LockedOrLineLessCallsShowThePlainSignature) {
  CallFixture f("callee", {{2, "Secret", "42"}});
  std::string plain = f.callee->GetSignatureText(false);
  EXPECT_EQ(plain, f.callee->GetInterface()->GetSignature(false));
  EXPECT_EQ(f.callee->GetCallSignatureText(nullptr, false), plain);

  f.callee->SetProtectionState(2, false);
  EXPECT_EQ(f.callee->GetCallSignatureText(nullptr, false), plain);
  EXPECT_EQ(f.callee->GetCallSignatureText(f.frame, false),
            "callee ( :  : Secret=42 : )");
  f.caller->SetProtectionState(2, false);
  EXPECT_EQ(f.callee->GetCallSignatureText(f.frame, false), "-- locked --");
  f.caller->SetProtectionState(0, false);

  f.frame->SetCurrentLine(nullptr, false, true);
  ZenProcedure empty(ZenProcedure::KindLocal, nullptr, "empty");
  ZenProcCall *lineless = empty.GetCallPool().CreateCall(nullptr);
  lineless->BindToExecInst(nullptr);
  ASSERT_EQ(lineless->GetCurrentLine(), nullptr);
  EXPECT_EQ(f.callee->GetCallSignatureText(lineless, true), plain);
  lineless->DetachFromExecInst();
}

TEST(ProcMgmtSignatureText, DescriptorOnlyAndMissingParts) {
  ZenProcedure external("/tmp/zeph-procmgmt/ext_proc.zphp", "", false);
  EXPECT_EQ(external.GetSignatureText(true), "(...)");
  EXPECT_EQ(external.GetSignatureText(false), external.GetName() + " (...)");
}

TEST(ProcMgmtSignatureText, AdvancedLanguageElements) {
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  EXPECT_FALSE(proc.UsesAdvancedLanguageElements());
  TestLine *line = proc_test::MakeUnresolved();
  proc.GetBody()->InsertLine(line);
  EXPECT_FALSE(proc.UsesAdvancedLanguageElements());
  line->SetParStart(true);
  EXPECT_TRUE(proc.UsesAdvancedLanguageElements());
}
