// A procedure call line binds by name, follows its callee's life and
// waits in the external procedure manager while no callee exists.

#include "codemodel/externproc/ZenExternProcMngr.h"
#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/lines/ZenProcLineProcedure.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZenException.h"
#include "operatordb/ZenParamDescr.h"
#include "../procedures/proc_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using proc_test::KindRecorder;

bool Has(const std::vector<int> &kinds, int kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

/// A fresh external procedure manager for each test.
class CallLineBinding : public ::testing::Test {
protected:
  void SetUp() override {
    delete ZenExternProcMngr::DetachInstance();
    ZenExternProcMngr::CreateInstance();
  }
  void TearDown() override {
    program.reset();
    delete ZenExternProcMngr::DetachInstance();
  }
  ZenExternProcMngr *Manager() { return ZenExternProcMngr::Instance(); }

  /// An unresolved call of `name` in `owner`'s body.
  ZenProcLineProcedure *AddCall(ZenProcedure *owner, const std::string &name) {
    auto *line = new ZenProcLineProcedure(ZenOperationId(), name, nullptr);
    owner->GetBody()->InsertLine(line);
    return line;
  }

  std::unique_ptr<ZenProgram> program{new ZenProgram()};
};

TEST_F(CallLineBinding, WaitsUnresolvedThenBindsToProcedureAddedLater) {
  ZenProcedure *main = program->GetMainProcedure();
  ZenProcLineProcedure *line = AddCall(main, "helper");
  EXPECT_TRUE(line->IsRegistered());
  EXPECT_TRUE(Manager()->IsCallLineRegistered(line));
  EXPECT_NE(line->GetFlags() & ZenProcLine::UnresolvedProcedureCall, 0u);
  EXPECT_EQ(line->GetCalledProcedure(), nullptr);

  KindRecorder recorder(Manager()->GetPublisher());
  ZenProcedure *helper = program->AddProcedure("helper");
  EXPECT_EQ(line->GetCalledProcedure(), helper);
  EXPECT_EQ(line->GetOperationId().GetKind(), ZenOperationId::KindProcedure);
  EXPECT_EQ(line->GetOperatorDescr(), helper->GetInterface());
  EXPECT_EQ(line->GetFlags() & ZenProcLine::UnresolvedProcedureCall, 0u);
  EXPECT_FALSE(Manager()->IsCallLineRegistered(line));
  EXPECT_TRUE(Has(recorder.kinds, 1058));
  EXPECT_TRUE(Has(recorder.kinds, 1054));

  std::list<ZenProcLineProcedure *> calls;
  helper->CollectCallLines(calls);
  EXPECT_EQ(calls, std::list<ZenProcLineProcedure *>{line});
  std::list<ZenProcedure *> callers;
  helper->CollectCallers(callers);
  EXPECT_EQ(callers, std::list<ZenProcedure *>{main});
}

TEST_F(CallLineBinding, CalleeDestructionUnbindsAndNewCalleeBindsAgain) {
  // The caller stands outside the program so that clearing the program
  // destroys only the callee.
  ZenProcedure *helper = program->AddProcedure("helper");
  ZenProcedure caller(ZenProcedure::KindLocal, program.get(), "caller");
  ZenProcLineProcedure *line = AddCall(&caller, "helper");
  ASSERT_EQ(line->GetCalledProcedure(), helper);

  KindRecorder recorder(Manager()->GetPublisher());
  program->Clear();
  EXPECT_EQ(line->GetCalledProcedure(), nullptr);
  EXPECT_EQ(line->GetOperationId().GetKind(), ZenOperationId::KindNone);
  EXPECT_EQ(line->GetOperatorDescr(), nullptr);
  EXPECT_NE(line->GetFlags() & ZenProcLine::UnresolvedProcedureCall, 0u);
  EXPECT_TRUE(Has(recorder.kinds, 1055));
  EXPECT_TRUE(Has(recorder.kinds, 1057));
  EXPECT_TRUE(Manager()->IsCallLineRegistered(line));

  ZenProcedure *again = program->AddProcedure("helper");
  EXPECT_EQ(line->GetCalledProcedure(), again);
  EXPECT_FALSE(Manager()->IsCallLineRegistered(line));
  caller.GetBody()->RemoveLine(line);
  EXPECT_FALSE(line->IsRegistered());
  delete line;
  std::list<ZenProcLineProcedure *> calls;
  again->CollectCallLines(calls);
  EXPECT_TRUE(calls.empty());
}

TEST_F(CallLineBinding, RenameWithUpdateRewritesTheCallingLines) {
  ZenProcedure *main = program->GetMainProcedure();
  ZenProcedure *helper = program->AddProcedure("helper");
  ZenProcLineProcedure *line = AddCall(main, "helper");
  ZenProcLineProcedure *waiting = AddCall(main, "renamed");
  ASSERT_EQ(waiting->GetCalledProcedure(), nullptr);

  KindRecorder recorder(helper->GetProcPublisher());
  helper->Rename("renamed", true);
  EXPECT_EQ(helper->GetName(), "renamed");
  EXPECT_EQ(line->GetOperatorName(), "renamed");
  EXPECT_EQ(line->GetCalledProcedure(), helper);
  EXPECT_EQ(line->GetText().find("renamed"), 0u);
  // The line that waited for the new name found it.
  EXPECT_EQ(waiting->GetCalledProcedure(), helper);
  EXPECT_TRUE(Has(recorder.kinds, ZenProcedure::NameChanged));
  EXPECT_GT(main->GetChangeCounter(), 0);
}

TEST_F(CallLineBinding, RenameWithoutUpdateLeavesTheLinesUnresolved) {
  ZenProcedure *main = program->GetMainProcedure();
  ZenProcedure *helper = program->AddProcedure("helper");
  ZenProcLineProcedure *line = AddCall(main, "helper");
  helper->Rename("other", false);
  EXPECT_EQ(line->GetOperatorName(), "helper");
  EXPECT_EQ(line->GetCalledProcedure(), nullptr);
  EXPECT_TRUE(Manager()->IsCallLineRegistered(line));
  EXPECT_EQ(line->GetRememberedProcedure(), nullptr);
}

TEST_F(CallLineBinding, RefusedRenamesChangeNothing) {
  ZenProcedure *main = program->GetMainProcedure();
  ZenProcedure *helper = program->AddProcedure("helper");
  program->AddProcedure("sibling");
  main->Rename("main", true); // the same name: nothing happens
  for (const char *name : {"main", "sibling", "threshold", "for", "../up", ""})
    EXPECT_THROW(helper->Rename(name, true), ZenException) << name;
  EXPECT_THROW(main->Rename("other", true), ZenException);
  EXPECT_EQ(helper->GetName(), "helper");
  EXPECT_EQ(main->GetName(), "main");
}

TEST_F(CallLineBinding, MainIsNeverCalled) {
  ZenProcedure *helper = program->AddProcedure("helper");
  ZenProcLineProcedure *line = AddCall(helper, "main");
  EXPECT_EQ(line->GetCalledProcedure(), nullptr);
  EXPECT_NE(line->GetFlags() & ZenProcLine::UnresolvedProcedureCall, 0u);
  EXPECT_FALSE(line->RebindProcedure(false));
}

TEST_F(CallLineBinding, ExternalOwnerNeverBindsToALocalProcedure) {
  ZenProcedure *helper = program->AddProcedure("helper");
  ZenProcedure external("/tmp/proccall_no_such_dir/ext.zphp", "ext", true);
  ZenProcLineProcedure *line = AddCall(&external, "helper");
  uint32_t flags = line->GetFlags();
  EXPECT_FALSE(line->BindProcedure(helper, false));
  EXPECT_EQ(line->GetCalledProcedure(), nullptr);
  EXPECT_EQ(line->GetFlags(), flags);
}

TEST_F(CallLineBinding, SignatureChangeRebuildsParametersFromText) {
  ZenProcedure *helper = program->AddProcedure("helper");
  helper->GetInterface()->SetParam(
      2, 0, new ZenParamDescr(2, "A", ZenVarType(1, 0), "", ""));
  helper->GetInterface()->SetParam(
      2, 1, new ZenParamDescr(2, "B", ZenVarType(1, 0), "", ""));
  ZenProcedure *main = program->GetMainProcedure();

  // Text with one argument for a signature of two.
  ZenProcLine *line = ZenProcLine::CreateFromText("helper (1)", main, 0, false);
  ASSERT_NE(line, nullptr);
  main->GetBody()->InsertLine(line);
  EXPECT_EQ(line->GetCalledProcedure(), helper);
  EXPECT_EQ(line->GetParamCount(2), 2u);
  EXPECT_NE(line->GetFlags() & ZenProcLine::WrongSignature, 0u);

  ZenProcLine *fitting =
      ZenProcLine::CreateFromText("helper (1, 2)", main, 1, false);
  main->GetBody()->InsertLine(fitting);
  EXPECT_EQ(fitting->GetFlags() & ZenProcLine::WrongSignature, 0u);
  EXPECT_EQ(fitting->GetParamText(2, 0), "1");
  EXPECT_EQ(fitting->GetParamText(2, 1), "2");
}

TEST_F(CallLineBinding, CopyIsNotRegistered) {
  ZenProcedure *helper = program->AddProcedure("helper");
  ZenProcLineProcedure *line = AddCall(program->GetMainProcedure(), "helper");
  std::unique_ptr<ZenProcLine> copy(line->Clone());
  auto *call = dynamic_cast<ZenProcLineProcedure *>(copy.get());
  ASSERT_NE(call, nullptr);
  EXPECT_FALSE(call->IsRegistered());
  EXPECT_EQ(call->GetTargetProcedure(), helper);
  std::list<ZenProcLineProcedure *> calls;
  helper->CollectCallLines(calls);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(CallLineBinding, InactiveLineHasNoCalledProcedureButKeepsItsTarget) {
  ZenProcedure *helper = program->AddProcedure("helper");
  ZenProcLineProcedure *line = AddCall(program->GetMainProcedure(), "helper");
  line->SetActive(false, false);
  EXPECT_EQ(line->GetCalledProcedure(), nullptr);
  EXPECT_EQ(line->GetTargetProcedure(), helper);
}

} // namespace
