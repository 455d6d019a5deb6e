// The program's procedure list as a whole: adding with copy names,
// removing, unused procedures, invalid lines and the older file format.

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZenException.h"
#include "proc_test_support.h"

#include "../../execution/exec_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using proc_test::KindRecorder;

class ProgramProcedures : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
  }
  void TearDown() override {
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
  }
  /// A detached local procedure named `name`, added with `suffix`.
  ZenProcedure *Add(const std::string &name, const char *suffix = "_COPY_") {
    auto *procedure = new ZenProcedure(ZenProcedure::KindLocal, nullptr, name);
    program->AddProcedure(procedure, suffix, -1);
    return procedure;
  }
  /// A line of `owner` calling `callee`.
  void Call(ZenProcedure *owner, ZenProcedure *callee) {
    auto *line = new exec_test::Line("call");
    line->callee = callee;
    owner->GetBody()->InsertLine(line);
  }
  std::set<std::string> Names(const std::list<ZenProcedure *> &procedures) {
    std::set<std::string> out;
    for (ZenProcedure *procedure : procedures)
      out.insert(procedure->GetName());
    return out;
  }

  std::unique_ptr<ZenProgram> program{new ZenProgram()};
};

} // namespace

TEST_F(ProgramProcedures, AddRenamesClashesWithTheFirstFreeCopyName) {
  Add("filter");
  Add("filter_COPY_1");
  KindRecorder recorder(program->GetPublisher());
  ZenProcedure *copy = Add("filter");
  EXPECT_EQ(copy->GetName(), "filter_COPY_2");
  EXPECT_EQ(copy->GetProgram(), program.get());
  EXPECT_EQ(copy->GetKind(), ZenProcedure::KindLocal);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{ZenProgram::ProcedureAdded}));
  // Without a suffix the name stays, clash or not.
  EXPECT_EQ(Add("filter", nullptr)->GetName(), "filter");
  EXPECT_EQ(program->GetProcedureCount(), 5u);
  program->AddProcedure(nullptr, "_COPY_", -1);
  EXPECT_EQ(program->GetProcedureCount(), 5u);
}

TEST_F(ProgramProcedures, AddToProtectedProgramProtectsUnlockedProcedures) {
  program->SetProtectionState(1, false);
  ZenProcedure *added = Add("helper");
  EXPECT_EQ(added->GetProtectionState(), 1);
}

TEST_F(ProgramProcedures, CopyNameFindsTheIdenticalTwin) {
  ZenProcedure *twin = Add("filter");
  ZenProcedure other(ZenProcedure::KindLocal, nullptr, "filter");
  std::string name;
  EXPECT_EQ(program->MakeUniqueCopyName(&other, name), twin);
  EXPECT_EQ(name, "filter");
  // A different body makes it look for a free copy name.
  other.GetBody()->InsertLine(proc_test::MakeUnresolved());
  EXPECT_EQ(program->MakeUniqueCopyName(&other, name), nullptr);
  EXPECT_EQ(name, "filter_COPY_1");
}

TEST_F(ProgramProcedures, RemoveHandsTheProcedureBackAndPublishes) {
  ZenProcedure *a = Add("a");
  Add("b");
  KindRecorder recorder(program->GetPublisher());
  EXPECT_EQ(program->RemoveProcedure(a), a);
  EXPECT_EQ(a->GetProgram(), nullptr);
  EXPECT_EQ(a->GetKind(), ZenProcedure::KindUndefined);
  EXPECT_EQ(recorder.kinds, (std::vector<int>{ZenProgram::ProcedureRemoved}));
  EXPECT_EQ(program->RemoveProcedure(a), nullptr);
  EXPECT_EQ(program->RemoveProcedureByName("nope"), nullptr);
  EXPECT_EQ(recorder.kinds.size(), 1u);
  delete a;
  ZenProcedure *b = program->RemoveProcedureByName("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetName(), "b");
  EXPECT_EQ(program->GetProcedureCount(), 1u);
  delete b;
}

TEST_F(ProgramProcedures, UnusedAreThoseNoChainFromMainReaches) {
  ZenProcedure *main = program->GetMainProcedure();
  ZenProcedure *a = Add("a"), *b = Add("b"), *c = Add("c"), *d = Add("d");
  Call(main, a);
  Call(a, b);
  Call(b, a); // a cycle ends the walk
  Call(d, c); // reached only from an unused procedure
  std::list<ZenProcedure *> out;
  EXPECT_EQ(program->CollectUnusedProcedures(out, 1), 2u);
  EXPECT_EQ(Names(out), (std::set<std::string>{"c", "d"}));
  program->CollectUsedProcedures(out, 255);
  EXPECT_EQ(Names(out), (std::set<std::string>{"a", "b"}));

  EXPECT_EQ(program->DeleteUnusedProcedures(), 2u);
  EXPECT_EQ(program->GetProcedureCount(), 3u);
  EXPECT_EQ(program->FindProcedure("c", true, false, true), nullptr);
  EXPECT_EQ(program->CollectUnusedProcedures(out, 1), 0u);
}

TEST_F(ProgramProcedures, InvalidLinesOfUsedAndUnusedProcedures) {
  ZenProcedure *main = program->GetMainProcedure();
  ZenProcedure *unused = Add("unused");
  main->GetBody()->InsertLine(proc_test::MakeUnresolved());
  unused->GetBody()->InsertLine(proc_test::MakeUnresolved());
  auto *inactive = proc_test::MakeUnresolved();
  unused->GetBody()->InsertLine(inactive);
  inactive->SetActive(false, false);
  std::list<ZenProcLine *> invalid, unresolved;
  EXPECT_EQ(program->CollectInvalidLines(invalid, unresolved, false), 2u);
  EXPECT_EQ(unresolved.size(), 2u);
  EXPECT_EQ(program->CollectInvalidLines(invalid, unresolved, true), 3u);
}

TEST_F(ProgramProcedures, LockedProgramGivesOneReasonHoweverOftenAsked) {
  program->SetProtectionState(2, false);
  std::vector<int32_t> reasons;
  EXPECT_TRUE(program->CheckLegacySave(reasons, false));
  EXPECT_TRUE(program->CheckLegacySave(reasons, false));
  EXPECT_EQ(reasons, (std::vector<int32_t>{21034}));
  try {
    program->CheckLegacySave(reasons, true);
    ADD_FAILURE();
  } catch (const ZenException &e) {
    EXPECT_EQ(e.GetCode(), 21034);
  }
}

TEST_F(ProgramProcedures, LegacySaveListsEveryReasonInOrder) {
  std::vector<int32_t> reasons;
  EXPECT_FALSE(program->CheckLegacySave(reasons, true));
  reasons = {21035, 21036};
  try {
    program->CheckLegacySave(reasons, true);
    ADD_FAILURE();
  } catch (const ZenException &e) {
    EXPECT_EQ(e.GetCode(), 21035);
    std::string message = e.GetMessage();
    EXPECT_EQ(message,
              "The program cannot be saved in legacy Zephrel 5.0 - 9.0 dev "
              "file format.\n- Parallel execution statements, iconic "
              "assignments, or iconic comparisons\n- Vector variables");
  }
}
