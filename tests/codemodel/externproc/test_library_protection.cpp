// A library's password over its procedures, its modification count and
// the closing of a library that nothing else needs.
#include "library_test_support.h"

#include "codemodel/externproc/ZenProcLibrary.h"
#include "infra/notify/ZbAutoRefPtr.h"

#include <cstring>

using namespace library_test;

namespace {

class LibraryProtection : public ManagerTest {
protected:
  void SetUp() override {
    ManagerTest::SetUp();
    library = new ZenProcLibrary(dir.File("tools.zppl"), true);
    first = library->AddProcedure("first");
    second = library->AddProcedure("second");
  }

  ZenProcLibrary *library = nullptr;
  ZenProcedure *first = nullptr;
  ZenProcedure *second = nullptr;
};

TEST_F(LibraryProtection, ProceduresOfAProtectedLibraryRefuseOwnPasswords) {
  ASSERT_EQ(library->SetPassword("secret", false), 0);
  EXPECT_EQ(library->GetProtectionState(), 1);
  for (ZenProcedure *procedure : {first, second}) {
    EXPECT_EQ(procedure->GetProtectionState(), 1);
    EXPECT_TRUE(procedure->CheckPassword("secret"));
    EXPECT_EQ(procedure->SetPassword("other", false), 1);
    EXPECT_EQ(procedure->RemovePassword(false), 1);
    EXPECT_TRUE(procedure->CheckPassword("secret"));
  }
  EXPECT_TRUE(library->CheckPassword("secret"));
  EXPECT_FALSE(library->CheckPassword("Secret"));
}

TEST_F(LibraryProtection, LockedLibraryNeedsItsPassword) {
  EXPECT_EQ(library->Lock(false), -1); // no password yet
  ASSERT_EQ(library->SetPassword("secret", false), 0);
  EXPECT_EQ(library->Lock(false), 0);
  EXPECT_TRUE(first->IsLocked());
  EXPECT_TRUE(second->IsLocked());

  EXPECT_EQ(library->SetPassword("other", false), -1);
  EXPECT_EQ(library->ClearPassword(false), -1);
  EXPECT_FALSE(library->RemovePassword("wrong", false));
  EXPECT_EQ(library->Unlock("wrong", false), -1);
  EXPECT_TRUE(library->IsLocked());
  EXPECT_TRUE(first->IsLocked());

  EXPECT_EQ(library->Unlock("secret", false), 0);
  EXPECT_EQ(library->GetProtectionState(), 1);
  EXPECT_FALSE(first->IsLocked());
  EXPECT_EQ(library->ClearPassword(false), 0);
  EXPECT_EQ(library->GetProtectionState(), 0);
  EXPECT_EQ(first->GetProtectionState(), 0);
}

TEST_F(LibraryProtection, ProceduresWithOwnPasswordsBlockALibraryPassword) {
  ASSERT_EQ(first->SetPassword("own", false), 0);
  EXPECT_EQ(library->SetPassword("secret", false), 1);
  EXPECT_EQ(library->GetProtectionState(), 0);
  EXPECT_TRUE(first->CheckPassword("own"));
  // The same password as the procedure's own is no conflict.
  EXPECT_EQ(library->SetPassword("own", false), 0);
  EXPECT_EQ(library->GetProtectionState(), 1);
}

TEST_F(LibraryProtection, SamePasswordAgainCountsNoChange) {
  library->ClearModified();
  ASSERT_EQ(library->SetPassword("secret", false), 0);
  int32_t count = library->GetChangeCounter();
  EXPECT_GT(count, 0);
  uint8_t salt[8];
  std::memcpy(salt, library->GetPasswordSalt(), sizeof salt);
  ASSERT_EQ(library->SetPassword("secret", false), 0);
  EXPECT_EQ(library->GetChangeCounter(), count);
  EXPECT_EQ(std::memcmp(salt, library->GetPasswordSalt(), sizeof salt), 0);
}

TEST_F(LibraryProtection, JoiningProceduresTakeTheLibraryPasswordUnlessLocked) {
  ASSERT_EQ(library->SetPassword("secret", false), 0);
  auto *joining = new ZenProcedure(ZenProcedure::KindUndefined, nullptr,
                                   "joining");
  auto *locked = new ZenProcedure(ZenProcedure::KindUndefined, nullptr,
                                  "locked");
  ASSERT_EQ(locked->SetPassword("own", false), 0);
  ASSERT_EQ(locked->Lock(false), 0);

  library->AddProcedure(joining);
  library->AddProcedure(locked);
  EXPECT_EQ(joining->GetLibrary(), library);
  EXPECT_EQ(joining->GetKind(), ZenProcedure::KindLibrary);
  EXPECT_TRUE(joining->CheckPassword("secret"));
  EXPECT_EQ(joining->GetProtectionState(), 1);
  EXPECT_TRUE(locked->CheckPassword("own"));
  EXPECT_EQ(library->GetProcedureCount(), 4u);
}

class LibraryClose : public ManagerTest {};

TEST_F(LibraryClose, ModifiedStateChangesArePublishedOnce) {
  auto *library = new ZenProcLibrary(dir.File("tools.zppl"), true);
  KindRecorder content(library->GetContentPublisher());
  KindRecorder relayed(manager->GetPublisher());

  library->AddChangeCount(1);
  library->AddChangeCount(1);
  EXPECT_EQ(content.Count(ZenProcLibrary::ModifiedChanged), 1);
  library->SubtractChangeCount(1);
  library->SubtractChangeCount(1);
  EXPECT_EQ(content.Count(ZenProcLibrary::ModifiedChanged), 2);
  EXPECT_EQ(relayed.Count(ZenProcLibrary::ModifiedChanged), 2);
  library->ClearModified(); // already saved: nothing
  EXPECT_EQ(content.Count(ZenProcLibrary::ModifiedChanged), 2);
}

// "Saved" is believed only when the library is no longer modified: without
// a save hook nothing was written, so the library stays open.
TEST_F(LibraryClose, ModifiedLibraryStaysUnlessReallySavedOrDiscarded) {
  ZbAutoRefPtr<ZenProcLibrary> library =
      new ZenProcLibrary(dir.File("tools.zppl"), true);
  library->AddProcedure("p");
  library->AddChangeCount(1);

  manager->SetStandingAnswer(1);
  library->SetOpen(false);
  ASSERT_TRUE(library.IsValid());
  EXPECT_TRUE(library->IsOpen());

  // A save hook that claims success but left the library modified.
  manager->SetSaveHook([](ZenProcedure *, ZenProcLibrary *) { return true; });
  library->SetOpen(false);
  ASSERT_TRUE(library.IsValid());

  manager->SetStandingAnswer(0);
  manager->SetAskHook([](ZenProcedure *, ZenProcLibrary *) { return 3; });
  library->SetOpen(false);
  ASSERT_TRUE(library.IsValid());

  manager->SetAskHook([](ZenProcedure *, ZenProcLibrary *) { return 2; });
  library->SetOpen(false);
  EXPECT_TRUE(library.IsNull());
  EXPECT_EQ(manager->FindLibrary(dir.File("tools.zppl"), std::string()),
            nullptr);
}

TEST_F(LibraryClose, UnmodifiedLibraryClosesAndTakesItsProcedures) {
  ZbAutoRefPtr<ZenProcLibrary> library =
      new ZenProcLibrary(dir.File("tools.zppl"), true);
  ZenProcedure *procedure = library->AddProcedure("p");
  KindRecorder life(procedure->GetLifetimePublisher());
  std::list<ZenProcedure *> found;
  manager->FindProceduresByName("p", found);
  EXPECT_EQ(found.size(), 1u);

  library->SetOpen(false);
  EXPECT_TRUE(library.IsNull());
  EXPECT_EQ(life.Count(ZbChangeContext::PublisherDies), 1);
  manager->FindProceduresByName("p", found);
  EXPECT_TRUE(found.empty());
}

TEST_F(LibraryClose, RemovedProcedureBelongsToTheCaller) {
  auto *library = new ZenProcLibrary(dir.File("tools.zppl"), true);
  ZenProcedure *procedure = library->AddProcedure("p");
  EXPECT_EQ(library->RemoveProcedureByName("nothing"), nullptr);

  EXPECT_EQ(library->RemoveProcedureByName("p"), procedure);
  EXPECT_EQ(procedure->GetLibrary(), nullptr);
  EXPECT_EQ(procedure->GetKind(), ZenProcedure::KindUndefined);
  EXPECT_EQ(library->GetProcedureCount(), 0u);
  std::list<ZenProcedure *> found;
  manager->FindProceduresByName("p", found);
  EXPECT_TRUE(found.empty());
  delete procedure;
}

} // namespace
