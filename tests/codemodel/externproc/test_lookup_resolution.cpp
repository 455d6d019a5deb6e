// Which procedure a name means: command-line paths before the user's before
// the standard ones, never one reached only by an import, and who may call
// a local procedure.

#include "paths_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/operations/ZenProcLineImportOp.h"
#include "codemodel/lines/operations/ZenProcLineOperation.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "operatordb/ZenInternalOps.h"

#include <memory>

using namespace paths_test;

namespace {

class LookupResolution : public ManagerTest {
protected:
  std::string ResolvedFile(const std::string &name, bool inactive = false,
                           bool local = false) {
    ZenProcedure *found = Manager().ResolveProcedureName(name, inactive, local);
    return found ? found->GetFilePath() : std::string();
  }
};

TEST_F(LookupResolution, CommandLineBeatsUserBeatsStandard) {
  tree.Proc("cmd/dup.zphp");
  tree.Proc("user/dup.zphp");
  tree.Proc("std/dup.zphp");
  tree.Proc("std/solo.zphp");
  Manager().SetSearchPaths({tree.Path("user")}, {tree.Path("std")});
  ZenProcSourceData *cmd =
      AddPath(tree.Path("cmd"), ZenProcSourceData::KindCommandLine);
  Manager().RescanSearchPaths();

  std::list<ZenProcedure *> named;
  EXPECT_EQ(Manager().GetProceduresNamed("dup", named), 3u);
  EXPECT_EQ(ResolvedFile("dup"), tree.Path("cmd/dup.zphp"));
  EXPECT_EQ(ResolvedFile("solo"), tree.Path("std/solo.zphp"));
  EXPECT_EQ(ResolvedFile("none"), "");

  Manager().ReleaseSourceData(cmd, true, false);
  EXPECT_EQ(ResolvedFile("dup"), tree.Path("user/dup.zphp"));
  Manager().SetSearchPaths({}, {});
  EXPECT_EQ(ResolvedFile("dup"), tree.Path("std/dup.zphp"));
}

TEST_F(LookupResolution, FiltersOnActivationAndAccess) {
  tree.Proc("user/solo.zphp");
  tree.Proc("user/hidden.zphp");
  Manager().SetSearchPaths({tree.Path("user")}, {});
  ZenProcedure *solo =
      Manager().FindInSearchPaths(tree.Path("user/solo.zphp"), "");
  ZenProcedure *hidden =
      Manager().FindInSearchPaths(tree.Path("user/hidden.zphp"), "");
  ASSERT_NE(solo, nullptr);
  ASSERT_NE(hidden, nullptr);
  ASSERT_TRUE(hidden->LoadBodyOnDemand());
  hidden->SetPrivate(true);
  EXPECT_EQ(ResolvedFile("hidden"), "");
  EXPECT_EQ(ResolvedFile("hidden", false, true), tree.Path("user/hidden.zphp"));

  ASSERT_TRUE(solo->LoadBodyOnDemand());
  solo->SetActivated(false);
  EXPECT_EQ(ResolvedFile("solo"), "");
  EXPECT_EQ(ResolvedFile("solo", true), tree.Path("user/solo.zphp"));

  std::list<ZenProcedure *> active;
  Manager().CollectActiveProcedures(active);
  EXPECT_TRUE(active.empty());
  solo->SetActivated(true);
  EXPECT_EQ(Manager().CollectActiveProcedures(active), 1u);
  EXPECT_EQ(active.front(), solo);
}

TEST_F(LookupResolution, ProcedureReachedOnlyByAnImportIsNotResolved) {
  tree.Proc("imp/only.zphp");
  ZenProgram program;
  program.SetFileName(tree.Path("prog.zeph"), false);
  ZenProcedure *main = program.GetMainProcedure();
  ZenProcLine *line = ZenProcLineOperation::Create(
      ZenOperationId(ZenOperationId::KindInternalOperation,
                     ZenInternalOp::Import),
      "import", nullptr);
  line->SetParamText(2, 0, "imp", false, false, false);
  main->GetBody()->InsertLine(line, 0);
  ASSERT_NE(main->FindImportedProcedure("only", 0, false, true), nullptr);
  std::list<ZenProcedure *> named;
  EXPECT_EQ(Manager().GetProceduresNamed("only", named), 1u);
  EXPECT_EQ(ResolvedFile("only"), "");
}

TEST_F(LookupResolution, WhoMayCallALocalProcedure) {
  ZenProgram first, second;
  first.SetFileName("/work/a/first.zeph", false);
  second.SetFileName("/work/a/second.zeph", false);
  ZenProcedure *firstLocal = first.AddProcedure("loc");
  ZenProcedure *firstOther = first.AddProcedure("other");
  ZenProcedure *secondLocal = second.AddProcedure("loc2");
  firstLocal->SetPrivate(true);
  ZenProcedure fileA("/work/a/fa.zphp", "", true);
  ZenProcedure fileB("/work/a/fb.zphp", "", true);
  ZenProcedure fileC("/work/c/fc.zphp", "", true);
  fileB.SetPrivate(true);

  struct Case {
    const ZenProcedure *caller;
    const ZenProcedure *callee;
    bool expected;
  };
  const Case cases[] = {
      {firstOther, nullptr, false},
      {secondLocal, firstOther, true},   // public
      {firstOther, firstLocal, true},    // same program file
      {secondLocal, firstLocal, false},  // another program
      {&fileA, &fileB, true},            // procedure files of one directory
      {&fileC, &fileB, false},           // another directory
      {firstOther, &fileB, false},       // a program beside the file
  };
  for (const Case &c : cases)
    EXPECT_EQ(c.caller->MayCall(c.callee), c.expected)
        << c.caller->GetName() << " -> "
        << (c.callee ? c.callee->GetName() : "null");
}

} // namespace
