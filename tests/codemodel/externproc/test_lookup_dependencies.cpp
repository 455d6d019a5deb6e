// What a procedure uses (breadth first, each once) and whether something
// still needs a procedure.

#include "paths_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/operations/ZenProcLineImportOp.h"
#include "codemodel/lines/operations/ZenProcLineOperation.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "operatordb/ZenInternalOps.h"

#include <memory>

using namespace paths_test;

namespace {

class LookupDependencies : public ManagerTest {
protected:
  void TearDown() override {
    program.reset();
    ManagerTest::TearDown();
  }
  void Call(ZenProcedure *owner, const std::string &name) {
    ZenProcBody *body = owner->GetBody();
    body->InsertLine(new ZenProcLineProcedure(ZenOperationId(), name, nullptr),
                     body->GetLineCount());
  }

  std::unique_ptr<ZenProgram> program{new ZenProgram()};
};

TEST_F(LookupDependencies, UsedProceduresBreadthFirstEachOnce) {
  tree.Proc("user/ext.zphp");
  Manager().SetSearchPaths({tree.Path("user")}, {});
  ZenProcedure *main = program->GetMainProcedure();
  ZenProcedure *a = program->AddProcedure("a");
  ZenProcedure *b = program->AddProcedure("b");
  ZenProcedure *c = program->AddProcedure("c");
  Call(main, "a");
  Call(main, "b");
  Call(a, "c");
  Call(c, "a"); // a cycle
  Call(c, "c"); // and a recursion
  Call(b, "ext");
  ASSERT_NE(b->GetLine(0)->GetCalledProcedure(), nullptr);

  struct Case {
    int flags;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {1, {"a", "b", "c"}},
      {2, {"ext"}},
      {3, {"a", "b", "c", "ext"}},
      {0, {}},
  };
  for (const Case &c : cases) {
    std::list<ZenProcedure *> out;
    EXPECT_EQ(main->CollectUsedProcedures(out, c.flags, false),
              c.expected.size());
    std::vector<std::string> names;
    for (ZenProcedure *procedure : out)
      names.push_back(procedure->GetName());
    EXPECT_EQ(names, c.expected) << c.flags;
  }
  // Appends to what the list holds; the start itself is never listed.
  std::list<ZenProcedure *> out{main};
  EXPECT_EQ(c->CollectUsedProcedures(out, 1, false), 2u);
  EXPECT_EQ(out.back(), a);
}

TEST_F(LookupDependencies, NeededThroughSearchPathsOrImportingProcedures) {
  tree.Proc("user/found.zphp");
  tree.Proc("imp/imported.zphp");
  Manager().SetSearchPaths({tree.Path("user")}, {});
  ZenProcedure *found =
      Manager().FindInSearchPaths(tree.Path("user/found.zphp"), "");
  ASSERT_NE(found, nullptr);

  program->SetFileName(tree.Path("prog.zeph"), false);
  ZenProcedure *local = program->AddProcedure("local");
  ZenProcLine *line = ZenProcLineOperation::Create(
      ZenOperationId(ZenOperationId::KindInternalOperation,
                     ZenInternalOp::Import),
      "import", nullptr);
  line->SetParamText(2, 0, "imp", false, false, false);
  local->GetBody()->InsertLine(line, 0);
  ZenProcedure *imported = local->FindImportedProcedure("imported", 0, false,
                                                        true);
  ASSERT_NE(imported, nullptr);

  ZenProcedure loose(tree.Path("loose.zphp"), "", true);
  struct Case {
    const ZenProcedure *procedure;
    bool expected;
  };
  const Case cases[] = {
      {program->GetMainProcedure(), true},
      {local, true},
      {found, true},
      {imported, true},
      {&loose, false},
  };
  for (const Case &c : cases) {
    std::list<const void *> visited;
    EXPECT_EQ(c.procedure->AddToDependencyList(visited, 0), c.expected)
        << c.procedure->GetName();
    // Asked again with the same list: already listed.
    EXPECT_FALSE(c.procedure->AddToDependencyList(visited, 0));
    // Reachability asks the same question with a list of its own.
    EXPECT_EQ(c.procedure->IsReachable(), c.expected) << c.procedure->GetName();
  }
  EXPECT_TRUE(Manager().IsProcedureInUse(imported));
  EXPECT_TRUE(imported->IsImportOnly());
  EXPECT_FALSE(found->IsImportOnly());
  EXPECT_FALSE(local->IsImportOnly());
}

} // namespace
