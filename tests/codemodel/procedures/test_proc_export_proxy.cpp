// The code exporters work on a copy of a procedure that answers name
// lookups as the real procedure does.

#include "proc_owner_test_support.h"

#include "codemodel/procedures/ZenProcBody.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/ZenProcedureExportProxy.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using proc_owner_test::ScopedManager;
using proc_test::KindRecorder;

TEST(ProcExportProxy, CopiesTheProcedureAndKeepsItsChangesApart) {
  ScopedManager manager;
  ZenProgram program;
  ZenProcedure *real = program.AddProcedure("helper");
  real->GetBody()->InsertLine(proc_test::MakeUnresolved("first"));
  real->GetBody()->InsertLine(proc_test::MakeUnresolved("second"));
  real->SetAccess(1);

  auto proxy = std::make_shared<ZenProcedureExportProxy>(real);
  EXPECT_TRUE(proxy->IsExportProxy());
  EXPECT_FALSE(real->IsExportProxy());
  EXPECT_EQ(proxy->GetRealProcedure(), real);
  EXPECT_EQ(proxy->GetName(), "helper");
  EXPECT_EQ(proxy->GetKind(), ZenProcedure::KindUnplaced);
  EXPECT_EQ(proxy->GetLineCount(), 2u);
  EXPECT_EQ(proxy->GetState(), 1);

  KindRecorder relayed(manager->GetPublisher());
  proxy->MarkModified();
  EXPECT_EQ(proxy->GetChangeCounter(), 1);
  EXPECT_EQ(real->GetChangeCounter(), 0);
  EXPECT_FALSE(program.IsModified());
  EXPECT_TRUE(relayed.kinds.empty());
}

TEST(ProcExportProxy, LookupsGoThroughTheRealProceduresOwner) {
  ScopedManager manager;
  ZenProcLibrary library("/tmp/zeph-proc-proxy/tools.zppl");
  ZenProcedure *real = library.AddProcedure("tool");
  ZenProcedure *sibling = library.AddProcedure("sibling");
  ZenProcedureExportProxy proxy(real);
  EXPECT_EQ(proxy.GetLibrary(), nullptr);
  EXPECT_EQ(proxy.FindProcedure("sibling", false, false), sibling);
  EXPECT_EQ(proxy.MayCall(sibling), real->MayCall(sibling));
  std::list<ZenProcedure *> found;
  proxy.CollectOwnSourceProcedures(found, false, false);
  std::list<ZenProcedure *> expected;
  real->CollectOwnSourceProcedures(expected, false, false);
  EXPECT_EQ(found, expected);
}

TEST(ProcExportProxy, WithoutRealProcedureThereIsNoProxy) {
  try {
    ZenProcedureExportProxy proxy(nullptr);
    ADD_FAILURE() << "no exception";
  } catch (const ZbException &error) {
    EXPECT_EQ(error.GetCode(), 20019);
  }
}

} // namespace
