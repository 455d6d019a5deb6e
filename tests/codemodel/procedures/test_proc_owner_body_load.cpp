// Bodies of library and procedure-file procedures are read on demand; a
// failed read is reported, not thrown, and kept until a forced retry.

#include "proc_owner_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"

#include <gtest/gtest.h>

namespace {

using proc_owner_test::ScopedManager;

void ExpectNullAccess(ZenProcedure &procedure, const std::string &text) {
  try {
    procedure.LoadBody();
    ADD_FAILURE() << "no exception";
  } catch (const ZbException &error) {
    EXPECT_EQ(error.GetCode(), 20019);
    EXPECT_EQ(error.GetMessage(), text);
  }
}

TEST(ProcBodyLoad, ProgramProceduresAreAlwaysPresent) {
  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  bool notLoaded = true;
  EXPECT_TRUE(local->LoadBodyOnDemand(false, &notLoaded));
  EXPECT_FALSE(notLoaded);
  EXPECT_EQ(local->LoadBody(), 1);
  EXPECT_FALSE(local->HasLoadError());
}

TEST(ProcBodyLoad, FailedProcedureFileIsReportedAndNotRetriedUnlessForced) {
  ScopedManager manager;
  ZenProcedure external("/tmp/zeph-proc-load/broken.zphp", "", true);
  external.GetExternProcDescr()->SetLoadError(
      new ZbException(__FILE__, __LINE__, 21025, 0));
  EXPECT_TRUE(external.HasLoadError());
  bool notLoaded = false;
  EXPECT_FALSE(external.LoadBodyOnDemand(false, &notLoaded));
  EXPECT_TRUE(notLoaded);
  // Callers see the failure through the interface's counts as well.
  int64_t counts[4];
  EXPECT_EQ(external.GetInterface()->GetParamCounts(counts), 21025);

  // A stored success code is no error.
  external.GetExternProcDescr()->SetLoadError(
      new ZbException(__FILE__, __LINE__, 0, 0));
  EXPECT_FALSE(external.HasLoadError());
}

TEST(ProcBodyLoad, UnreadableFileFailsOnceAndIsRetriedOnlyWhenForced) {
  ScopedManager manager;
  ZenProcedure external("/tmp/zeph-proc-load-none/missing.zphp", "", true);
  proc_test::KindRecorder reads(external.GetProcPublisher());
  EXPECT_FALSE(external.LoadBodyOnDemand());
  EXPECT_TRUE(external.HasLoadError());
  EXPECT_EQ(reads.kinds, std::vector<int>{1071});
  EXPECT_FALSE(external.LoadBodyOnDemand());
  EXPECT_EQ(reads.kinds.size(), 1u);
  bool notLoaded = false;
  EXPECT_FALSE(external.LoadBodyOnDemand(true, &notLoaded));
  EXPECT_TRUE(notLoaded);
  EXPECT_EQ(reads.kinds.size(), 2u);
}

TEST(ProcBodyLoad, ProcedureFileBeingReadCountsAsPresent) {
  ScopedManager manager;
  ZenProcedure external("/tmp/zeph-proc-load/reading.zphp", "", true);
  external.GetExternProcDescr()->SetLoadState(3);
  bool notLoaded = false;
  EXPECT_TRUE(external.LoadBodyOnDemand(false, &notLoaded));
  EXPECT_TRUE(notLoaded); // present, but not complete
  external.GetExternProcDescr()->SetLoadState(ZenProcedure::Loaded);
  EXPECT_TRUE(external.LoadBodyOnDemand(false, &notLoaded));
  EXPECT_FALSE(notLoaded);
  EXPECT_TRUE(external.IsReady());
}

TEST(ProcBodyLoad, LibraryLoadErrorIsTheProceduresOwn) {
  ScopedManager manager;
  ZenProcLibrary library("/tmp/zeph-proc-load/tools.zppl");
  ZenProcedure *member = library.AddProcedure("tool");
  EXPECT_FALSE(member->HasLoadError());
  EXPECT_TRUE(member->LoadBodyOnDemand());
  library.SetLoadError(new ZbException(__FILE__, __LINE__, 21026, 0));
  EXPECT_TRUE(member->HasLoadError());
  EXPECT_FALSE(member->LoadBodyOnDemand());
  library.ClearLoadError();
  EXPECT_TRUE(member->LoadBodyOnDemand());
}

TEST(ProcBodyLoad, MissingOwnerOfABodyToLoadRaisesNullAccess) {
  ZenProcedure local(ZenProcedure::KindLocal, nullptr, "orphan");
  local.SetKind(ZenProcedure::KindLibrary);
  ExpectNullAccess(local, "no extern proc library");
  local.SetKind(ZenProcedure::KindExternal);
  ExpectNullAccess(local, "no extern proc descr");
  local.SetKind(ZenProcedure::KindLocal);
}

TEST(ProcBodyLoad, DisposedProcedureIsNeverUsable) {
  ZenProcedure local(ZenProcedure::KindLocal, nullptr, "gone");
  local.MarkRemoved();
  EXPECT_FALSE(local.LoadBodyOnDemand(true));
}

} // namespace
