// Password digests and the protection of procedures and programs.

#include "proc_test_support.h"

#include "codemodel/files/ZenHashPassword.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "codemodel/procedures/program/ZenProgram.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

namespace {

std::string Hex(const uint8_t *bytes, size_t size) {
  std::string text;
  char buffer[3];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(buffer, sizeof buffer, "%02x", bytes[i]);
    text += buffer;
  }
  return text;
}

std::string Md5Hex(const std::string &text) {
  uint8_t digest[16];
  ZenMd5(text.data(), text.size(), digest);
  return Hex(digest, 16);
}

const uint8_t kSalt[8] = {1, 2, 3, 4, 5, 6, 7, 8};

} // namespace

TEST(ProcMgmtPasswordDigest, Md5MatchesReferenceVectors) {
  const std::pair<std::string, const char *> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      // Lengths around the padding boundaries.
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Md5Hex(c.first), c.second) << c.first.size();
}

TEST(ProcMgmtPasswordDigest, StableForAKnownSalt) {
  uint8_t digest[16];
  ZenHashPassword("secret", kSalt, digest);
  EXPECT_EQ(Hex(digest, 16), "b38cb187b60fcde80337656474298300");
  ZenHashPassword("", kSalt, digest);
  EXPECT_EQ(Hex(digest, 16), "480a182f4614bb409555c7a1e5a68482");
  ZenHashPassword(nullptr, kSalt, digest);
  EXPECT_EQ(Hex(digest, 16), "480a182f4614bb409555c7a1e5a68482");

  std::string saltText(reinterpret_cast<const char *>(kSalt), 8);
  std::string asString = ZenHashPasswordString(saltText + "ignored", "secret");
  ASSERT_EQ(asString.size(), 16u);
  EXPECT_EQ(Hex(reinterpret_cast<const uint8_t *>(asString.data()), 16),
            "b38cb187b60fcde80337656474298300");
}

TEST(ProcMgmtPasswordDigest, SaltsComeFromTheRandomSource) {
  uint8_t a[8] = {}, b[8] = {};
  ASSERT_TRUE(ZenGenerateSalt(a));
  ASSERT_TRUE(ZenGenerateSalt(b));
  EXPECT_NE(std::memcmp(a, b, 8), 0);
}

TEST(ProcMgmtProcedureProtection, ProtectLockUnlockAndRemove) {
  ZenProcedure proc(ZenProcedure::KindLocal, nullptr, "p");
  proc_test::KindRecorder recorder(proc.GetProcPublisher());
  EXPECT_EQ(proc.Lock(true), 1); // not protected
  EXPECT_EQ(proc.SetPassword("pw", true), 0);
  EXPECT_EQ(proc.GetProtectionState(), 1);
  EXPECT_TRUE(proc.CheckPassword("pw"));
  EXPECT_FALSE(proc.CheckPassword("pW"));
  EXPECT_FALSE(proc.CheckPassword(""));

  // The same password again keeps the salt and counts no change.
  uint8_t salt[8];
  std::memcpy(salt, proc.GetPasswordSalt(), 8);
  int32_t changes = proc.GetChangeCounter();
  EXPECT_EQ(proc.SetPassword("pw", false), 0);
  EXPECT_EQ(std::memcmp(salt, proc.GetPasswordSalt(), 8), 0);
  EXPECT_EQ(proc.GetChangeCounter(), changes);

  EXPECT_EQ(proc.Lock(true), 0);
  EXPECT_TRUE(proc.IsLocked());
  recorder.kinds.clear();
  EXPECT_EQ(proc.Lock(true), 0); // already locked: nothing published
  EXPECT_TRUE(recorder.kinds.empty());
  EXPECT_EQ(proc.SetPassword("other", false), 1);
  EXPECT_EQ(proc.RemovePassword(false), 1);
  EXPECT_EQ(proc.Unlock("wrong", true), 1);
  EXPECT_TRUE(proc.IsLocked());
  EXPECT_EQ(proc.Unlock("pw", true), 0);
  EXPECT_EQ(proc.GetProtectionState(), 1);
  EXPECT_EQ(recorder.kinds,
            (std::vector<int>{ZenProcedure::ProtectionChanged}));

  EXPECT_EQ(proc.RemovePassword(false), 0);
  EXPECT_EQ(proc.GetProtectionState(), 0);
  EXPECT_EQ(Hex(proc.GetPasswordDigest(), 16), std::string(32, '0'));
}

TEST(ProcMgmtProcedureProtection, SamePasswordGivesDifferentDigests) {
  ZenProcedure a(ZenProcedure::KindLocal, nullptr, "a");
  ZenProcedure b(ZenProcedure::KindLocal, nullptr, "b");
  a.SetPassword("", false); // the empty password protects like any other
  b.SetPassword("", false);
  EXPECT_NE(std::memcmp(a.GetPasswordDigest(), b.GetPasswordDigest(), 16), 0);
  EXPECT_TRUE(a.CheckPassword(""));
  a.CopyPasswordData(&b);
  EXPECT_EQ(std::memcmp(a.GetPasswordDigest(), b.GetPasswordDigest(), 16), 0);
}

TEST(ProcMgmtProgramProtection, ProtectLockAndUnlockWithRightAndWrongPassword) {
  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  program.ClearModified();
  proc_test::KindRecorder recorder(program.GetPublisher());

  EXPECT_EQ(program.Lock(true), -1); // not protected
  EXPECT_TRUE(recorder.kinds.empty());
  EXPECT_EQ(program.Protect("open sesame", true), 0);
  EXPECT_EQ(program.GetProtectionState(), 1);
  EXPECT_TRUE(program.IsModified());
  EXPECT_TRUE(local->CheckPassword("open sesame"));
  EXPECT_TRUE(program.GetMainProcedure()->CheckPassword("open sesame"));
  // A procedure of a protected program cannot change its own password.
  EXPECT_EQ(local->SetPassword("mine", false), 1);

  EXPECT_EQ(program.Lock(true), 0);
  EXPECT_TRUE(program.IsProtectionLocked());
  EXPECT_TRUE(local->IsLocked());
  EXPECT_EQ(program.Protect("open sesame", true), -1);
  EXPECT_EQ(program.RemoveProtection(true), -1);

  EXPECT_EQ(program.Unlock("sesame", true), -1);
  EXPECT_TRUE(program.IsProtectionLocked());
  EXPECT_TRUE(local->IsLocked());
  EXPECT_TRUE(program.GetMainProcedure()->IsLocked());

  EXPECT_EQ(program.Unlock("open sesame", true), 0);
  EXPECT_EQ(program.GetProtectionState(), 1);
  EXPECT_FALSE(local->IsLocked());
  EXPECT_NE(std::count(recorder.kinds.begin(), recorder.kinds.end(),
                       int(ZenProgram::ProtectionChanged)),
            0);

  program.ClearModified();
  EXPECT_EQ(program.RemoveProtection(true), 0);
  EXPECT_EQ(program.GetProtectionState(), 0);
  EXPECT_TRUE(program.IsModified());
  EXPECT_EQ(local->GetProtectionState(), 0);
}

TEST(ProcMgmtProgramProtection, RefusalsAndStateChanges) {
  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  local->SetPassword("own", false);
  program.ClearModified();
  // A procedure protected under another password stops the protection.
  EXPECT_EQ(program.Protect("program", false), 1);
  EXPECT_EQ(program.GetProtectionState(), 0);
  EXPECT_EQ(program.GetMainProcedure()->GetProtectionState(), 0);

  // Unlocking an unprotected program still unlocks matching procedures.
  local->Lock(false);
  EXPECT_EQ(program.Unlock("own", false), 0);
  EXPECT_FALSE(local->IsLocked());

  // Setting the state: only switching protection on or off counts.
  program.SetProtectionState(2, false);
  program.ClearModified();
  proc_test::KindRecorder recorder(program.GetPublisher());
  program.SetProtectionState(1, true);
  EXPECT_FALSE(program.IsModified());
  EXPECT_EQ(recorder.kinds,
            (std::vector<int>{ZenProgram::ProtectionChanged}));

  // Removing with a password keeps the procedures protected.
  program.SetProtectionState(2, false);
  program.GetMainProcedure()->SetPasswordUnchecked("main", false);
  EXPECT_EQ(program.RemoveProtectionWithPassword("nope", false), 0);
  EXPECT_EQ(program.RemoveProtectionWithPassword("main", false), 1);
  EXPECT_EQ(program.GetProtectionState(), 0);
  EXPECT_EQ(program.GetMainProcedure()->GetProtectionState(), 1);
  EXPECT_EQ(program.RemoveProtectionWithPassword("main", false), 1);
}

TEST(ProcMgmtProgramProtection, LegacyFlagOfAnyProcedure) {
  ZenProgram program;
  ZenProcedure *local = program.AddProcedure("helper");
  EXPECT_FALSE(program.UsesLegacyProtection());
  local->SetLegacyProtection(true);
  EXPECT_TRUE(program.UsesLegacyProtection());
  program.ClearLegacyProtection();
  EXPECT_FALSE(program.UsesLegacyProtection());
}

TEST(ProcMgmtProgramProtection, PasswordsAreNeverPrinted) {
  const std::string password = "Pa55-word-never-shown";
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    ZenProgram program;
    program.AddProcedure("helper");
    program.Protect(password, true);
    program.Lock(true);
    program.Unlock("wrong " + password, true);
    program.Unlock(password, true);
    program.RemoveProtection(true);
  }
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(out.find(password), std::string::npos);
  EXPECT_EQ(err.find(password), std::string::npos);
}
