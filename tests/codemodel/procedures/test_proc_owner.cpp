// A procedure belongs to one program, library or procedure file at a time;
// moving it sets its kind, and the file association tells where it was
// found and how old its file is.

#include "proc_owner_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/procedures/ZenProcInterface.h"
#include "codemodel/externproc/ZenProcLibrary.h"
#include "codemodel/externproc/ZenProcSourceData.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"
#include "infra/ZbException.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using proc_owner_test::ScopedManager;
using proc_test::KindRecorder;

bool Lists(const ZenProcLibrary &library, const ZenProcedure *procedure) {
  const auto &all = library.GetProcedures();
  return std::find(all.begin(), all.end(), procedure) != all.end();
}

TEST(ProcOwner, LibraryProcedureMovesIntoAProgram) {
  ScopedManager manager;
  ZenProgram program;
  ZenProcLibrary library("/tmp/zeph-proc-owner/tools.zppl");
  for (const char *name : {"tool", "main"}) {
    ZenProcedure *member = library.AddProcedure(name);
    KindRecorder recorder(member->GetProcPublisher());
    member->SetProgram(&program);
    EXPECT_FALSE(Lists(library, member));
    EXPECT_EQ(member->GetLibrary(), nullptr);
    EXPECT_EQ(member->GetProgram(), &program);
    EXPECT_EQ(member->GetKind(), std::string(name) == "main"
                                     ? ZenProcedure::KindMain
                                     : ZenProcedure::KindLocal);
    EXPECT_EQ(recorder.kinds, std::vector<int>{1073});
    member->DetachFromProgram();
    EXPECT_EQ(member->GetKind(), ZenProcedure::KindUndefined);
    EXPECT_EQ(member->GetProgram(), nullptr);
    delete member;
  }
}

TEST(ProcOwner, SameOwnerAgainChangesNothing) {
  ScopedManager manager;
  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  KindRecorder recorder(local->GetProcPublisher());
  local->SetProgram(&program);
  EXPECT_TRUE(recorder.kinds.empty());

  ZenProcLibrary library("/tmp/zeph-proc-owner/tools.zppl");
  ZenProcedure *member = library.AddProcedure("tool");
  KindRecorder memberRecorder(member->GetProcPublisher());
  member->SetLibrary(&library);
  EXPECT_TRUE(memberRecorder.kinds.empty());
  EXPECT_EQ(library.GetProcedureCount(), 1u);
}

TEST(ProcOwner, ProcedureMovesBetweenLibraries) {
  ScopedManager manager;
  ZenProcLibrary first("/tmp/zeph-proc-owner/first.zppl");
  ZenProcLibrary second("/tmp/zeph-proc-owner/second.zppl");
  ZenProcedure *member = first.AddProcedure("tool");
  member->SetLibrary(&second);
  EXPECT_FALSE(Lists(first, member));
  EXPECT_TRUE(Lists(second, member));
  EXPECT_EQ(member->GetLibrary(), &second);
  EXPECT_EQ(member->GetKind(), ZenProcedure::KindLibrary);
  EXPECT_EQ(member->GetFilePath(), second.GetName());

  // Leaving the library by removal detaches it.
  EXPECT_EQ(second.RemoveProcedure(member), member);
  EXPECT_EQ(member->GetLibrary(), nullptr);
  EXPECT_EQ(member->GetKind(), ZenProcedure::KindUndefined);
  member->SetLibrary(&first);
  EXPECT_TRUE(Lists(first, member));
  member->DetachFromLibrary();
  EXPECT_FALSE(Lists(first, member));
  delete member;
}

TEST(ProcOwner, ProgramProcedureJoinsALibrary) {
  ScopedManager manager;
  ZenProgram program;
  ZenProcLibrary library("/tmp/zeph-proc-owner/tools.zppl");
  auto *local = new ZenProcedure(ZenProcedure::KindLocal, &program, "helper");
  KindRecorder recorder(local->GetProcPublisher());
  local->SetLibrary(&library);
  EXPECT_EQ(local->GetProgram(), nullptr);
  EXPECT_EQ(local->GetKind(), ZenProcedure::KindLibrary);
  EXPECT_TRUE(Lists(library, local));
  EXPECT_EQ(std::count(recorder.kinds.begin(), recorder.kinds.end(), 1073), 1);
}

TEST(ProcOwner, DescriptorHandedAwayAndBack) {
  ScopedManager manager;
  auto *external =
      new ZenProcedure("/tmp/zeph-proc-owner/edges.zphp", "", true);
  manager->AddProcedure(external, false);
  KindRecorder recorder(external->GetProcPublisher());

  ZenExternProcDescr *descr = external->TakeExternDescr();
  ASSERT_NE(descr, nullptr);
  EXPECT_EQ(external->GetKind(), ZenProcedure::KindUndefined);
  EXPECT_EQ(external->GetExternProcDescr(), nullptr);
  std::list<ZenProcedure *> found;
  manager->FindProceduresByName("edges", found);
  EXPECT_TRUE(found.empty());

  external->SetExternDescr(descr);
  EXPECT_EQ(external->GetKind(), ZenProcedure::KindExternal);
  EXPECT_EQ(external->GetExternProcDescr(), descr);
  EXPECT_EQ(recorder.kinds, std::vector<int>{1073});

  // Letting go of it forgets and deletes it; no change to -2 is published.
  external->SetExternDescr(nullptr);
  EXPECT_EQ(external->GetKind(), ZenProcedure::KindUndefined);
  EXPECT_EQ(recorder.kinds, std::vector<int>{1073});
  delete external;
}

TEST(ProcOwner, NewDescriptorLeavesTheOldFilesRecords) {
  ScopedManager manager;
  ZenProcSourceData record("/tmp/zeph-proc-owner/", 2, false);
  auto *external =
      new ZenProcedure("/tmp/zeph-proc-owner/edges.zphp", "", true);
  manager->AddProcedureToSource(&record, external);
  ASSERT_EQ(external->GetSourceRecordCount(), 1u);
  external->SetExternDescr(
      new ZenExternProcDescr("/tmp/zeph-proc-saved/edges.zphp", "edges"));
  EXPECT_TRUE(record.procedures.empty());
  EXPECT_EQ(external->GetSourceRecordCount(), 0u);
  std::list<ZenProcedure *> found;
  manager->FindProceduresByName("edges", found);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(external->GetKind(), ZenProcedure::KindExternal);
  delete external;
}

TEST(ProcOwner, NewDescriptorRenamesOnlyToAnIdentifier) {
  ZenProcedure external("/tmp/zeph-proc-owner/edges.zphp", "", true);
  external.SetExternDescr(
      new ZenExternProcDescr("/tmp/zeph-proc-owner/x.zphp", "find_edges"));
  EXPECT_EQ(external.GetName(), "find_edges");
  EXPECT_EQ(external.GetInterface()->GetName(), "find_edges");
  EXPECT_NE(external.GetDebugName().find(":find_edges]"), std::string::npos);
  external.SetExternDescr(
      new ZenExternProcDescr("/tmp/zeph-proc-owner/y.zphp", "not-a-name"));
  EXPECT_EQ(external.GetName(), "find_edges");
  EXPECT_EQ(external.GetFilePath(), "/tmp/zeph-proc-owner/y.zphp");

  // Without parts the descriptor's name is the procedure's name.
  ZenProcedure bare("/tmp/zeph-proc-owner/bare.zphp", "", false);
  bare.SetExternDescr(
      new ZenExternProcDescr("/tmp/zeph-proc-owner/z.zphp", "other"));
  EXPECT_EQ(bare.GetName(), "other");
}

TEST(ProcOwner, SourceRecordsTellWhetherOnlyImported) {
  ZenProcedure external("/tmp/zeph-proc-owner/edges.zphp", "", true);
  ZenProcSourceData importA("/tmp/zeph-proc-owner/", 4, false);
  ZenProcSourceData importB("/tmp/zeph-proc-owner/sub/../", 4, false);
  ZenProcSourceData searchPath("/tmp/zeph-proc-owner/", 2, false);
  for (ZenProcSourceData *record : {&importA, &importB, &searchPath})
    external.AddSourceRecord(record);
  external.AddSourceRecord(nullptr);
  EXPECT_EQ(external.GetSourceRecordCount(), 3u);
  EXPECT_EQ(external.GetSourceRecordAt(2), &searchPath);
  EXPECT_EQ(external.GetSourceRecordAt(3), nullptr);
  EXPECT_EQ(external.GetExternProcDescr()->GetSpecialRecordCount(), 2);
  EXPECT_EQ(external.GetExternProcDescr()->GetOtherRecordCount(), 1);
  EXPECT_FALSE(external.IsOnlyImported());
  external.RemoveSourceRecord(&searchPath);
  EXPECT_TRUE(external.IsOnlyImported());
  EXPECT_EQ(external.GetSourceRecordCount(), 2u);

  ZenProcedure local(ZenProcedure::KindLocal, nullptr, "local");
  local.AddSourceRecord(&importA);
  EXPECT_EQ(local.GetSourceRecordCount(), 0u);
  EXPECT_EQ(local.GetSourceRecordAt(0), nullptr);
  EXPECT_FALSE(local.IsOnlyImported());
}

TEST(ProcOwner, FileTimeComesFromTheOwnersFile) {
  ScopedManager manager;
  ZenProgram program;
  program.SetFileName("/tmp/zeph-proc-owner/prog.zeph", false);
  program.SetFileTime(1700000000);
  ZenProcedure *local = program.AddProcedure("helper");
  EXPECT_EQ(program.GetMainProcedure()->GetFileTime(), 0);
  EXPECT_EQ(local->GetFileTime(), 1700000000);

  ZenProcLibrary library("/tmp/zeph-proc-owner/tools.zppl");
  library.SetFileTime(1700000001);
  EXPECT_EQ(library.AddProcedure("tool")->GetFileTime(), 1700000001);

  ZenProcedure external("/tmp/zeph-proc-owner/edges.zphp", "", true);
  external.GetExternProcDescr()->SetFileTime(1700000002);
  EXPECT_EQ(external.GetFileTime(), 1700000002);
  ZenProcedure loose(ZenProcedure::KindUndefined, nullptr, "loose");
  EXPECT_EQ(loose.GetFileTime(), 0);
}

TEST(ProcOwner, KindChangesPublishExceptToDetached) {
  ZenProcedure procedure(ZenProcedure::KindLocal, nullptr, "p");
  KindRecorder recorder(procedure.GetProcPublisher());
  procedure.SetKind(ZenProcedure::KindLocal);
  procedure.SetKind(ZenProcedure::KindUndefined);
  procedure.SetKind(ZenProcedure::KindUnplaced);
  EXPECT_EQ(recorder.kinds, std::vector<int>{1073});
}

TEST(ProcParts, CreatingPartsTwiceKeepsThem) {
  ZenProcedure external("/tmp/zeph-proc-owner/edges.zphp", "renamed", false);
  EXPECT_EQ(external.GetInterface(), nullptr);
  external.CreateParts();
  ZenProcInterface *interface = external.GetInterface();
  ASSERT_NE(interface, nullptr);
  EXPECT_EQ(interface->GetName(), "renamed");
  EXPECT_NE(external.GetBody(), nullptr);
  EXPECT_NE(external.GetJitProc(), nullptr);
  EXPECT_TRUE(external.ArePartsCreated());

  external.GetExternProcDescr()->Rename("other_name");
  external.CreateParts();
  EXPECT_EQ(external.GetInterface(), interface);
  EXPECT_EQ(interface->GetName(), "renamed");
}

} // namespace
