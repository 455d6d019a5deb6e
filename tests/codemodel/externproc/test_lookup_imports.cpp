// Call lines find procedures through the import lines above them, and lose
// them when the import goes; the nearest import wins.

#include "paths_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/operations/ZenProcLineImportOp.h"
#include "codemodel/lines/operations/ZenProcLineOperation.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "operatordb/ZenInternalOps.h"

#include <memory>

using namespace paths_test;

namespace {

class LookupImports : public ManagerTest {
protected:
  void TearDown() override {
    program.reset();
    ManagerTest::TearDown();
  }

  ZenProcedure *Main() {
    if (!program) {
      program.reset(new ZenProgram());
      program->SetFileName(tree.Path("prog.zeph"), false);
    }
    return program->GetMainProcedure();
  }
  ZenProcLineImportOp *Import(ZenProcedure *owner, const std::string &path,
                              uint64_t position) {
    ZenProcLine *line = ZenProcLineOperation::Create(
        ZenOperationId(ZenOperationId::KindInternalOperation,
                       ZenInternalOp::Import),
        "import", nullptr);
    auto *import = dynamic_cast<ZenProcLineImportOp *>(line);
    EXPECT_NE(import, nullptr);
    import->SetParamText(2, 0, path, false, false, false);
    owner->GetBody()->InsertLine(import, position);
    return import;
  }
  ZenProcLineProcedure *Call(ZenProcedure *owner, const std::string &name,
                             uint64_t position) {
    auto *line = new ZenProcLineProcedure(ZenOperationId(), name, nullptr);
    owner->GetBody()->InsertLine(line, position);
    return line;
  }
  /// The file of the procedure a call line is bound to; "" when unbound.
  static std::string BoundFile(const ZenProcLineProcedure *line) {
    ZenProcedure *called = line->GetCalledProcedure();
    return called ? called->GetFilePath() : std::string();
  }

  std::unique_ptr<ZenProgram> program;
};

TEST_F(LookupImports, CallBindsThroughImportAndUnbindsWithIt) {
  tree.Proc("lib/helper.zphp");
  ZenProcedure *main = Main();
  ZenProcLineImportOp *import = Import(main, "lib", 0);
  ASSERT_NE(import->GetSource(), nullptr);
  EXPECT_EQ(import->GetSource()->kind, ZenProcSourceData::KindImport);
  ZenProcLineProcedure *call = Call(main, "helper", 1);
  EXPECT_EQ(BoundFile(call), tree.Path("lib/helper.zphp"));

  import->SetActive(false, false);
  EXPECT_EQ(import->GetSource(), nullptr);
  EXPECT_EQ(BoundFile(call), "");
  EXPECT_EQ(Manager().FindInSearchPaths(tree.Path("lib/helper.zphp"), ""),
            nullptr);

  import->SetActive(true, false);
  EXPECT_EQ(BoundFile(call), tree.Path("lib/helper.zphp"));

  ASSERT_TRUE(main->GetBody()->RemoveLine(import));
  delete import;
  EXPECT_EQ(BoundFile(call), "");
}

TEST_F(LookupImports, NearestImportAboveTheCallWins) {
  tree.Proc("one/helper.zphp");
  tree.Proc("two/helper.zphp");
  ZenProcedure *main = Main();
  Import(main, "one", 0);
  Import(main, "two", 1);
  ZenProcLineProcedure *call = Call(main, "helper", 2);
  EXPECT_EQ(BoundFile(call), tree.Path("two/helper.zphp"));
  ZenProcedure *first = main->FindImportedProcedure("helper", 0, false, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetFilePath(), tree.Path("one/helper.zphp"));
  EXPECT_EQ(main->FindImportedProcedure("helper", 3, false, true), nullptr);

  // An import below the call does not count.
  ZenProcedure *local = program->AddProcedure("local");
  Import(local, "one", 0);
  ZenProcLineProcedure *early = Call(local, "helper", 1);
  Import(local, "two", 2);
  EXPECT_EQ(BoundFile(early), tree.Path("one/helper.zphp"));
}

TEST_F(LookupImports, CollectImportedReadsUpToTheLimit) {
  tree.Proc("one/helper.zphp");
  tree.Proc("two/extra.zphp");
  tree.Proc("two/helper.zphp");
  ZenProcedure *main = Main();
  Import(main, "one", 0);
  Import(main, "two", 1);

  std::list<ZenProcedure *> out{nullptr};
  main->CollectImportedProcedures(out, 0, false, true);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out.front()->GetFilePath(), tree.Path("one/helper.zphp"));
  main->CollectImportedProcedures(out, 5, false, true);
  ASSERT_EQ(out.size(), 2u);
  // Name order; the later import of the same name overrides.
  EXPECT_EQ(out.front()->GetName(), "extra");
  EXPECT_EQ(out.back()->GetFilePath(), tree.Path("two/helper.zphp"));
}

TEST_F(LookupImports, DirectorySourcesOfAProcedureFile) {
  tree.Proc("dir/a.zphp");
  tree.Proc("dir/b.zphp");
  Manager().SetSearchPaths({tree.Path("dir")}, {});
  ZenProcedure *a = Manager().FindInSearchPaths(tree.Path("dir/a.zphp"), "");
  ASSERT_NE(a, nullptr);
  ZenProcedure *b = a->FindInOwnSources("b", false, true);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetFilePath(), tree.Path("dir/b.zphp"));
  EXPECT_EQ(a->FindInOwnSources("missing", false, true), nullptr);
  std::list<ZenProcedure *> out;
  a->CollectOwnSourceProcedures(out, false, true);
  EXPECT_EQ(out, (std::list<ZenProcedure *>{a, b}));

  EXPECT_EQ(Main()->FindInOwnSources("b", false, true), nullptr);
  Main()->CollectOwnSourceProcedures(out, false, true);
  EXPECT_TRUE(out.empty());
}

} // namespace
