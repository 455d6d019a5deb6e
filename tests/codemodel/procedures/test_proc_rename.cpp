// Renaming a procedure: the refused names, the file name that follows the
// procedure name, and the calling lines in every caller.

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZenException.h"

#include "../../execution/exec_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProcRename : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
  }
  void TearDown() override {
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
  }
  ZenProcLineProcedure *AddCall(ZenProcedure *owner, const std::string &name) {
    auto *line = new ZenProcLineProcedure(ZenOperationId(), name, nullptr);
    owner->GetBody()->InsertLine(line);
    return line;
  }
  int RenameCode(ZenProcedure *procedure, const std::string &name) {
    try {
      procedure->Rename(name, true);
    } catch (const ZenException &e) {
      return e.GetCode();
    }
    return 0;
  }

  std::unique_ptr<ZenProgram> program{new ZenProgram()};
};

} // namespace

TEST_F(ProcRename, RefusedNamesAnswer21033AndChangeNothing) {
  ZenProcedure *helper = program->AddProcedure("helper");
  program->AddProcedure("sibling");
  ZenProcLineProcedure *line = AddCall(program->GetMainProcedure(), "helper");
  for (const char *name :
       {"main", "sibling", "threshold", "for", "a/b", "..", "", "1st"}) {
    EXPECT_EQ(RenameCode(helper, name), 21033) << name;
    EXPECT_EQ(helper->GetName(), "helper") << name;
  }
  EXPECT_EQ(line->GetCalledProcedure(), helper);
  EXPECT_EQ(RenameCode(program->GetMainProcedure(), "other"), 21033);
  EXPECT_EQ(RenameCode(program->GetMainProcedure(), "main"), 0);
}

TEST_F(ProcRename, CallingLinesInEveryCallerTakeTheNewName) {
  ZenProcedure *helper = program->AddProcedure("helper");
  ZenProcedure *user = program->AddProcedure("user");
  ZenProcLineProcedure *fromMain =
      AddCall(program->GetMainProcedure(), "helper");
  ZenProcLineProcedure *fromUser = AddCall(user, "helper");
  int before = user->GetChangeCounter();
  helper->Rename("worker", true);
  for (ZenProcLineProcedure *line : {fromMain, fromUser}) {
    EXPECT_EQ(line->GetOperatorName(), "worker");
    EXPECT_EQ(line->GetText().find("worker"), 0u);
    EXPECT_EQ(line->GetCalledProcedure(), helper);
  }
  EXPECT_GT(user->GetChangeCounter(), before);
  EXPECT_GT(program->GetMainProcedure()->GetChangeCounter(), 0);
}

TEST_F(ProcRename, RunningCallsAreAbortedBeforeTheNameChanges) {
  ZenProcedure *helper = program->AddProcedure("helper");
  auto inst = std::make_shared<exec_test::Inst>();
  ZenProcCall *call = inst->PushFirstCall(helper);
  helper->Rename("renamed", false);
  // The call was taken off the instance's stack and its frame freed.
  EXPECT_EQ(inst->GetCallDepth(), 0u);
  EXPECT_FALSE(call->IsBound());
  EXPECT_FALSE(helper->IsCallActive());
}

TEST(ExternProcDescrRename, FileNameFollowsAndStaysInItsDirectory) {
  struct Case {
    const char *path, *name, *expected;
  } cases[] = {
      {"/data/procs/a.zphp", "b", "/data/procs/b.zphp"},
      {"a.zphp", "b", "./b.zphp"},
      {"/data/procs/noext", "b", "/data/procs/b"},
  };
  for (const Case &c : cases) {
    ZenExternProcDescr descr(c.path, "");
    descr.Rename(c.name);
    EXPECT_EQ(descr.GetFilePath(), c.expected) << c.path;
    EXPECT_EQ(descr.GetProcName(), c.name);
  }
  ZenExternProcDescr descr("/data/procs/a.zphp", "");
  for (const char *name : {"a/b", "..", "../up", "", "x y"}) {
    try {
      descr.Rename(name);
      ADD_FAILURE() << name;
    } catch (const ZenException &e) {
      EXPECT_EQ(e.GetCode(), 21033) << name;
    }
    EXPECT_EQ(descr.GetFilePath(), "/data/procs/a.zphp") << name;
    EXPECT_EQ(descr.GetProcName(), "a");
  }
}

TEST(ProcRenameExternal, DescriptorPathFollowsTheRename) {
  delete ZenExternProcMngr::DetachInstance();
  ZenExternProcMngr::CreateInstance();
  {
    ZenProcedure external("/data/procs/a.zphp", "", true);
    ASSERT_NE(external.GetExternProcDescr(), nullptr);
    external.Rename("b", false);
    EXPECT_EQ(external.GetName(), "b");
    EXPECT_EQ(external.GetExternProcDescr()->GetFilePath(),
              "/data/procs/b.zphp");
    EXPECT_THROW(external.Rename("../evil", false), ZenException);
    EXPECT_EQ(external.GetExternProcDescr()->GetFilePath(),
              "/data/procs/b.zphp");
  }
  delete ZenExternProcMngr::DetachInstance();
}
