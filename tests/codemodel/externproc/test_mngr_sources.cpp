// Source records of the external procedure manager: creation, sharing,
// claims, removal and the batch marks around them.

#include "mngr_test_support.h"

#include "codemodel/externproc/ZenProcLibrary.h"

using mngr_test::MngrTest;
using mngr_test::Recorder;

namespace {

using Kinds = std::vector<int>;

class SourceRecords : public MngrTest {};

TEST(ClassifyProcedurePath, NormalisesAndClassifies) {
  struct Case {
    const char *in;
    const char *out;
    int pathClass;
  } cases[] = {
      {"C:\\procs\\Sub", "C:/procs/Sub/", 0},
      {"c:\\procs\\Filter.ZPHP", "C:/procs/Filter.ZPHP", 1},
      {"/p/old.zpo", "/p/old.zpo", 1},
      {"/p/tools.zppl", "/p/tools.zppl", 2},
      {"/p/tools.KVT", "/p/tools.KVT", 2},
      {"/p/tools.zppl:inner", "/p/tools.zppl:inner", 3},
      {"/p/dir.with.dots/", "/p/dir.with.dots/", 0},
      {"/p.zphp/sub", "/p.zphp/sub/", 0},
      {"", "/", 0},
  };
  for (const Case &c : cases) {
    std::string path = c.in;
    EXPECT_EQ(ClassifyProcedurePath(path), c.pathClass) << c.in;
    EXPECT_EQ(path, c.out) << c.in;
  }
}

TEST(SourceRecord, PathTexts) {
  ZenProcSourceData member("/p/tools.zppl:inner", 2, false);
  EXPECT_EQ(member.pathClass, ZenProcSourceData::ClassLibraryMember);
  EXPECT_EQ(member.GetFilePath(), "/p/tools.zppl");
  ZenProcSourceData dir("/p/dir", 2, true);
  EXPECT_EQ(dir.GetFilePath(), "/p/dir/");
  EXPECT_EQ(dir.GetPath(true), "/p/dir/");
  dir.active = false;
  EXPECT_EQ(dir.GetPath(true), "- /p/dir/");
  EXPECT_EQ(dir.GetPath(false), "/p/dir/");
}

TEST_F(SourceRecords, SearchPathIsSharedAndCountsClaims) {
  const std::string dir = Dir("procs");
  Recorder recorder(Mngr()->GetPublisher());
  ZenProcSourceData *first = Mngr()->GetSourceData(dir, 2, true, nullptr, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->path, dir);
  EXPECT_TRUE(first->active);
  EXPECT_EQ(recorder.kinds, (Kinds{1050, 1051}));
  EXPECT_EQ(recorder.objects, (std::vector<const void *>{nullptr, nullptr}));

  // Without the closing "/" it names the same directory.
  ZenProcSourceData *again = Mngr()->GetSourceData(
      dir.substr(0, dir.size() - 1), 2, true, nullptr, nullptr);
  EXPECT_EQ(again, first);
  EXPECT_EQ(first->useCount, 2);
  EXPECT_EQ(recorder.kinds.size(), 2u);

  ZenProcSourceData *flat = Mngr()->GetSourceData(dir, 2, false, nullptr, nullptr);
  EXPECT_NE(flat, first);
  EXPECT_EQ(Mngr()->GetSourceDataCount(), 2u);
  Mngr()->ReleaseSourceData(flat, true, false);

  recorder.Clear();
  Mngr()->ReleaseSourceData(first, true, false);
  EXPECT_EQ(first->useCount, 1);
  EXPECT_TRUE(recorder.kinds.empty());
  EXPECT_EQ(Mngr()->GetSourceDataCount(), 1u);
  Mngr()->ReleaseSourceData(first, true, false);
  EXPECT_EQ(recorder.kinds, (Kinds{1052, 1053}));
  EXPECT_EQ(Mngr()->GetSourceDataCount(), 0u);
  // A record that is gone is not released twice.
  Mngr()->ReleaseSourceDataByPath(dir, 2, true);
  EXPECT_EQ(recorder.kinds.size(), 2u);
}

TEST_F(SourceRecords, ForcedReleaseIgnoresClaims) {
  const std::string dir = Dir("procs");
  ZenProcSourceData *record = Mngr()->GetSourceData(dir, 3, true, nullptr, nullptr);
  Mngr()->GetSourceData(dir, 3, true, nullptr, nullptr);
  ASSERT_EQ(record->useCount, 2);
  Mngr()->ReleaseSourceData(record, true, true);
  EXPECT_EQ(Mngr()->GetSourceDataCount(), 0u);
}

TEST_F(SourceRecords, ReleaseByPathTakesTheStoredFormWithOrWithoutMark) {
  const std::string dir = Dir("procs");
  Mngr()->GetSourceData(dir, 2, true, nullptr, nullptr);
  Mngr()->ReleaseSourceDataByPath(dir, 2, false); // other flag: no match
  Mngr()->ReleaseSourceDataByPath(dir, 1, true);  // other kind: no match
  EXPECT_EQ(Mngr()->GetSourceDataCount(), 1u);
  Mngr()->ReleaseSourceDataByPath("- " + dir, 2, true);
  EXPECT_EQ(Mngr()->GetSourceDataCount(), 0u);
}

TEST_F(SourceRecords, ImportRecordBelongsToItsOwner) {
  const std::string dir = Dir("lib");
  ZenProcedure owner(ZenProcedure::KindLocal, nullptr, "owner");
  ZenProcedure other(ZenProcedure::KindLocal, nullptr, "other");
  ZenProcSourceData *record = Mngr()->GetSourceData(dir, 4, false, &owner, nullptr);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->ownerProcedure, &owner);
  EXPECT_EQ(Mngr()->GetSourceData(dir, 4, false, &owner, nullptr), record);
  EXPECT_EQ(record->useCount, 1);
  ZenProcSourceData *second = Mngr()->GetSourceData(dir, 4, false, &other, nullptr);
  EXPECT_NE(second, record);
  Mngr()->ReleaseSourceData(record, true, false);
  Mngr()->ReleaseSourceData(second, true, false);
  EXPECT_EQ(Mngr()->GetSourceDataCount(), 0u);
}

TEST_F(SourceRecords, RefusedRequestsPublishNothing) {
  Recorder recorder(Mngr()->GetPublisher());
  for (int kind : {7, 100, -1})
    EXPECT_EQ(Mngr()->GetSourceData(root, kind, true, nullptr, nullptr), nullptr);
  for (int kind : {4, 5})
    EXPECT_EQ(Mngr()->GetSourceData(root, kind, false, nullptr, nullptr), nullptr);
  EXPECT_TRUE(recorder.kinds.empty());
  EXPECT_EQ(Mngr()->GetSourceDataCount(), 0u);
}

TEST_F(SourceRecords, ChildRecordsAreNotReleasedOnTheirOwn) {
  Dir("procs/sub");
  ZenProcSourceData *record =
      Mngr()->GetSourceData(root + "procs", 2, true, nullptr, nullptr);
  ASSERT_EQ(record->children.size(), 1u);
  ZenProcSourceData *child = record->children.front();
  EXPECT_EQ(child->parent, record);
  EXPECT_EQ(child->kind, 2);
  Recorder recorder(Mngr()->GetPublisher());
  Mngr()->ReleaseSourceData(child, true, true);
  EXPECT_TRUE(recorder.kinds.empty());
  EXPECT_EQ(record->children.size(), 1u);
}

TEST_F(SourceRecords, RemovingARecordReleasesItsUnusedProcedures) {
  File("procs/a.zphp");
  File("procs/b.zphp");
  ZenProcSourceData *record =
      Mngr()->GetSourceData(root + "procs", 2, true, nullptr, nullptr);
  ASSERT_EQ(record->procedures.size(), 2u);
  EXPECT_EQ(record->procedureCount, 2);
  ZenProcedure *a = Mngr()->FindProcedure(root + "procs/a.zphp", "");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetSourceRecordCount(), 1u);

  Recorder recorder(Mngr()->GetPublisher());
  Mngr()->ReleaseSourceData(record, true, false);
  EXPECT_EQ(recorder.kinds.front(), 1052);
  EXPECT_EQ(recorder.kinds.back(), 1053);
  std::list<ZenProcedure *> all;
  Mngr()->GetAllProcedures(all);
  EXPECT_TRUE(all.empty());
}

TEST_F(SourceRecords, AnOpenProcedureOutlivesItsRecord) {
  const std::string file = File("procs/a.zphp");
  ZenProcSourceData *record =
      Mngr()->GetSourceData(root + "procs", 2, true, nullptr, nullptr);
  ZenProcedure *a = Mngr()->FindProcedure(file, "");
  ASSERT_NE(a, nullptr);
  a->SetOpen(true);
  Mngr()->ReleaseSourceData(record, true, false);
  EXPECT_EQ(Mngr()->FindProcedure(file, ""), a);
  EXPECT_EQ(a->GetSourceRecordCount(), 0u);
  std::list<ZenProcedure *> fromPaths;
  EXPECT_EQ(Mngr()->GetSearchPathProcedures(fromPaths), 0u);
}

TEST_F(SourceRecords, TeardownLeavesNothing) {
  File("procs/a.zphp");
  Mngr()->GetSourceData(root + "procs", 2, true, nullptr, nullptr);
  Mngr()->GetSourceData(root + "procs", 1, true, nullptr, nullptr);
  new ZenProcLibrary(root + "procs/none.zppl", false);
  Mngr()->ReleaseAll();
  EXPECT_EQ(Mngr()->GetSourceDataCount(), 0u);
  EXPECT_TRUE(Mngr()->GetLibraries().empty());
  std::list<ZenProcedure *> all;
  Mngr()->GetAllProcedures(all);
  EXPECT_TRUE(all.empty());
}

} // namespace
