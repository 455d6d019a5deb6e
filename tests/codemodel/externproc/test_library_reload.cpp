// Procedure libraries: reading, reloading in place, and the manager's view.
#include "library_test_support.h"

#include "codemodel/externproc/ZenProcLibrary.h"
#include "infra/notify/ZbAutoRefPtr.h"
#include "infra/ZbException.h"

using namespace library_test;

namespace {

class LibraryReload : public ManagerTest {
protected:
  /// A library object for `file` (written with the procedures given as
  /// name and lines), owned by the manager.
  ZenProcLibrary *Library(
      const std::string &file,
      const std::vector<std::pair<std::string, std::vector<std::string>>>
          &procedures) {
    Write(file, procedures);
    return new ZenProcLibrary(dir.File(file), true);
  }
  void Write(const std::string &file,
             const std::vector<std::pair<std::string, std::vector<std::string>>>
                 &procedures) {
    std::string content = "<library/>\n";
    for (const auto &procedure : procedures)
      content += ProcElement(procedure.first, procedure.second);
    WriteText(dir.File(file), Document(content));
  }
  size_t Indexed(const std::string &name) const {
    std::list<ZenProcedure *> found;
    manager->FindProceduresByName(name, found);
    return found.size();
  }
};

TEST_F(LibraryReload, LoadFillsTheLibraryAndTheManagerKnowsIt) {
  ZenProcLibrary *library =
      Library("tools.zppl", {{"p1", {"A := 1"}}, {"p2", {"B := 2"}}});
  EXPECT_EQ(manager->FindLibrary(dir.File("tools.zppl"), std::string()),
            library);

  EXPECT_EQ(library->Load(true), 0);
  EXPECT_TRUE(library->EnsureLoaded(0, false));
  ASSERT_EQ(library->GetProcedureCount(), 2u);
  EXPECT_EQ(library->GetName(), "tools");
  EXPECT_EQ(Indexed("p1"), 1u);
  EXPECT_EQ(Indexed("p2"), 1u);
  EXPECT_FALSE(library->IsModified());
}

TEST_F(LibraryReload, ReloadKeepsTheObjectsOfProceduresStillInTheFile) {
  ZenProcLibrary *library =
      Library("tools.zppl", {{"p1", {"A := 1"}},
                             {"p2", {"B := 2"}},
                             {"p3", {"C := 3"}}});
  ASSERT_EQ(library->Load(true), 0);
  ZenProcedure *p1 = library->FindProcedure("p1", true, true);
  ZenProcedure *p3 = library->FindProcedure("p3", true, true);
  ZenProcedure *p2 = library->FindProcedure("p2", true, true);
  ASSERT_TRUE(p1 && p3 && p2);
  KindRecorder p2Life(p2->GetLifetimePublisher());
  KindRecorder changes(library->GetContentPublisher());

  Write("tools.zppl",
        {{"p1", {"A := 10", "A := 11"}}, {"p3", {"C := 3"}}, {"p4", {}}});
  EXPECT_TRUE(library->Reload());

  ASSERT_EQ(library->GetProcedureCount(), 3u);
  EXPECT_EQ(library->FindProcedure("p1", true, true), p1);
  EXPECT_EQ(library->FindProcedure("p3", true, true), p3);
  EXPECT_EQ(LineTexts(p1), (std::vector<std::string>{"A := 10", "A := 11"}));
  EXPECT_EQ(LineTexts(p3), (std::vector<std::string>{"C := 3"}));
  ZenProcedure *p4 = library->FindProcedure("p4", true, true);
  ASSERT_NE(p4, nullptr);
  EXPECT_EQ(p4->GetLibrary(), library);
  // The dropped procedure is gone, also from the manager's indices.
  EXPECT_EQ(p2Life.Count(ZbChangeContext::PublisherDies), 1);
  EXPECT_EQ(library->FindProcedure("p2", true, true), nullptr);
  EXPECT_EQ(Indexed("p2"), 0u);
  EXPECT_EQ(Indexed("p1"), 1u);
  // Every procedure the file holds joins the library again.
  EXPECT_EQ(changes.Count(ZenProcLibrary::ProcedureAdded), 3);
}

TEST_F(LibraryReload, ReloadChangedFilesReloadsLibrariesByPath) {
  ZenProcLibrary *library = Library("tools.zppl", {{"p1", {"A := 1"}}});
  ASSERT_EQ(library->Load(true), 0);
  ZenProcedure *p1 = library->GetProcedureAt(0);

  Write("tools.zppl", {{"p1", {"A := 2"}}});
  int64_t newTime = AgeFile(dir.File("tools.zppl"), 100);
  manager->ReloadChangedFiles({dir.File("tools.zppl")});

  EXPECT_EQ(library->GetProcedureAt(0), p1);
  EXPECT_EQ(LineTexts(p1), (std::vector<std::string>{"A := 2"}));
  EXPECT_EQ(library->GetFileTime(), newTime);
}

TEST_F(LibraryReload, FailedLoadKeepsItsErrorUntilRetried) {
  WriteText(dir.File("bad.zppl"), "<?xml version=\"1.0\"?>\n<zephrel><lib");
  ZbAutoRefPtr<ZenProcLibrary> library =
      new ZenProcLibrary(dir.File("bad.zppl"), true);

  EXPECT_EQ(library->Load(false), -1);
  EXPECT_TRUE(library->HasLoadError());
  EXPECT_EQ(library->GetLoadError()->GetCode(), 21020);
  EXPECT_THROW(library->Load(true), ZbException);

  // Not read again without retry, even after the file was repaired.
  WriteText(dir.File("bad.zppl"), Document(ProcElement("p", {"A := 1"})));
  EXPECT_FALSE(library->EnsureLoaded(1, false));
  EXPECT_FALSE(library->Reload());
  EXPECT_EQ(library->GetProcedureCount(), 0u);
  EXPECT_TRUE(library->EnsureLoaded(0, true));
  EXPECT_FALSE(library->HasLoadError());
  EXPECT_EQ(library->GetProcedureCount(), 1u);
}

TEST_F(LibraryReload, ANewerObjectForThePathReplacesTheOlder) {
  ZbAutoRefPtr<ZenProcLibrary> older =
      Library("tools.zppl", {{"p1", {"A := 1"}}});
  ZenProcLibrary *newer = new ZenProcLibrary(dir.File("tools.zppl"), false);
  EXPECT_TRUE(older.IsNull());
  EXPECT_EQ(manager->FindLibrary(dir.File("tools.zppl"), std::string()),
            newer);
}

} // namespace
