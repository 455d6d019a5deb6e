// Reading the bodies of external procedures when they are needed.
#include "library_test_support.h"

#include "codemodel/externproc/ZenExternProcDescr.h"
#include "codemodel/externproc/ZenProcSourceData.h"
#include "infra/ZbException.h"

using namespace library_test;

namespace {

class LoadProcedure : public ManagerTest {
protected:
  /// A scanned directory record holding the file `name` with `content`;
  /// the procedure the scan made for it (unread).
  ZenProcedure *Scanned(const std::string &name, const std::string &content) {
    WriteText(dir.File(name), content);
    record = manager->GetSourceData(dir.path, 2, false, nullptr, nullptr);
    EXPECT_NE(record, nullptr);
    return manager->FindProcedure(dir.File(name), std::string());
  }

  ZenProcSourceData *record = nullptr;
};

TEST_F(LoadProcedure, OnDemandReadsOnceToLoadState8) {
  ZenProcedure *procedure = Scanned(
      "add_one.zphp", Document(ProcElement("add_one", {"A := In + 1"})));
  ASSERT_NE(procedure, nullptr);
  EXPECT_FALSE(procedure->IsReady());
  KindRecorder changes(manager->GetPublisher());

  EXPECT_TRUE(procedure->LoadBodyOnDemand());
  EXPECT_EQ(procedure->GetExternProcDescr()->GetLoadState(), 8);
  EXPECT_EQ(LineTexts(procedure), (std::vector<std::string>{"A := In + 1"}));
  EXPECT_EQ(procedure->GetParamCount(2), 1u);
  EXPECT_EQ(record->attemptedCount, 1);
  EXPECT_EQ(record->loadedCount, 1);
  EXPECT_EQ(changes.Count(ZenExternProcMngr::ProcedureLoaded), 1);

  // Loaded already: nothing is read or published again.
  EXPECT_EQ(manager->LoadProcedure(procedure), 0);
  EXPECT_EQ(changes.Count(ZenExternProcMngr::ProcedureLoaded), 1);
  EXPECT_EQ(record->attemptedCount, 1);
  EXPECT_EQ(LineTexts(procedure).size(), 1u);
}

TEST_F(LoadProcedure, CorruptFileKeepsTheErrorInTheDescriptor) {
  ZenProcedure *procedure = Scanned(
      "broken.zphp", "<?xml version=\"1.0\"?>\n<zephrel><procedure name=");
  ASSERT_NE(procedure, nullptr);
  KindRecorder changes(manager->GetPublisher());

  EXPECT_EQ(manager->LoadProcedure(procedure), 21020);
  ZenExternProcDescr *descr = procedure->GetExternProcDescr();
  EXPECT_TRUE(procedure->HasLoadError());
  ASSERT_NE(descr->GetLoadError(), nullptr);
  EXPECT_EQ(descr->GetLoadError()->GetCode(), 21020);
  EXPECT_NE(descr->GetLoadState(), 8);
  EXPECT_EQ(changes.Count(ZenExternProcMngr::ProcedureLoaded), 1);
  EXPECT_EQ(record->attemptedCount, 1);
  EXPECT_EQ(record->loadedCount, 0);
  EXPECT_FALSE(procedure->LoadBodyOnDemand());

  // A second failure counts no second attempt; a repaired file loads.
  EXPECT_EQ(manager->LoadProcedure(procedure), 21020);
  EXPECT_EQ(record->attemptedCount, 1);
  WriteText(dir.File("broken.zphp"),
            Document(ProcElement("broken", {"A := 1"})));
  EXPECT_EQ(manager->LoadProcedure(procedure), 0);
  EXPECT_FALSE(procedure->HasLoadError());
  EXPECT_EQ(record->attemptedCount, 1);
  EXPECT_EQ(record->loadedCount, 1);
  EXPECT_EQ(changes.Count(ZenExternProcMngr::ProcedureLoaded), 3);
}

TEST_F(LoadProcedure, UnreadableFilesStoreAnErrorEvenWithoutException) {
  struct Case {
    const char *name;
    int code;
  } cases[] = {{"gone.zphp", 21040}, {"notes.txt", 1}};
  WriteText(dir.File("notes.txt"), Document(ProcElement("notes", {})));
  for (const Case &c : cases) {
    ZenProcedure procedure(dir.File(c.name), "", false);
    EXPECT_EQ(manager->LoadProcedure(&procedure), c.code) << c.name;
    EXPECT_TRUE(procedure.HasLoadError()) << c.name;
    EXPECT_FALSE(procedure.IsReady()) << c.name;
  }
}

TEST_F(LoadProcedure, ReloadChangedFilesPicksUpTheNewFile) {
  const std::string path = dir.File("filter.zphp");
  ZenProcedure *procedure =
      Scanned("filter.zphp", Document(ProcElement("filter", {"A := 1"})));
  ASSERT_NE(procedure, nullptr);
  ASSERT_EQ(manager->LoadProcedure(procedure), 0);
  int64_t firstTime = procedure->GetExternProcDescr()->GetFileTime();

  WriteText(path, Document(ProcElement("filter", {"B := 2", "C := 3"})));
  int64_t newTime = AgeFile(path, 100);
  ASSERT_GT(newTime, firstTime);

  // The extension is compared as written: this path names nothing known.
  manager->ReloadChangedFiles({dir.File("filter.ZPHP")});
  EXPECT_EQ(LineTexts(procedure), (std::vector<std::string>{"A := 1"}));

  manager->ReloadChangedFiles({path, dir.File("other.txt")});
  ASSERT_EQ(manager->FindProcedure(path, std::string()), procedure);
  EXPECT_EQ(LineTexts(procedure),
            (std::vector<std::string>{"B := 2", "C := 3"}));
  EXPECT_EQ(procedure->GetExternProcDescr()->GetFileTime(), newTime);
  EXPECT_EQ(procedure->GetExternProcDescr()->GetLoadState(), 8);
}

} // namespace
