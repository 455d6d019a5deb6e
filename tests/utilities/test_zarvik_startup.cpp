// Start-up of the library: help language and the help count file check.
#include "zarvik_test_support.h"

#include "infra/ZenException.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zarvik_test;

namespace {

/// Starts a new proxy with `dir` as the help directory; the library's
/// language is reset to "en_US" first.
void StartWith(const TempDir &dir) {
  ScopedHelpDir help(dir.Path());
  ZSetLanguage("en_US");
  DropProxy();
  ZenZarvik::CreateInstance();
}

class ZarvikStartup : public ::testing::Test {
protected:
  void TearDown() override {
    PreferredHelpLanguage.clear();
    ZSetLanguage("en_US");
    DropProxy();
  }
};

} // namespace

TEST_F(ZarvikStartup, CountFileMustMatchTheOperatorCount) {
  struct Case {
    int extra;
    bool passes;
  } cases[] = {{0, true}, {1, false}, {-1, false}};
  for (const Case &c : cases) {
    TempDir dir;
    WriteHelpFiles(dir, "en_US", CountFileText(c.extra));
    if (c.passes) {
      EXPECT_NO_THROW(StartWith(dir)) << c.extra;
      EXPECT_EQ(ZenZarvik::Instance()->GetHelpLanguage(), "en_US");
      continue;
    }
    try {
      StartWith(dir);
      ADD_FAILURE() << "start-up passed with " << c.extra;
    } catch (const ZenException &e) {
      EXPECT_EQ(e.GetCode(), 21011);
      EXPECT_NE(e.GetMessage().find("ZARVIK error: wrong help file version: '" +
                                    dir.Path() + "/operators_en_US.num'\n"),
                std::string::npos)
          << e.GetMessage();
      EXPECT_NE(e.GetMessage().find("ZARVIKROOT and PATH"), std::string::npos);
    }
  }
}

TEST_F(ZarvikStartup, FailedStartPublishesNothingAndLaterCallRetries) {
  TempDir dir;
  WriteHelpFiles(dir, "en_US", CountFileText(2));
  {
    ScopedHelpDir help(dir.Path());
    DropProxy();
    EXPECT_THROW(ZenZarvik::Instance(), ZenException);
    EXPECT_EQ(ZenZarvik::DetachInstance(), nullptr);
  }
  EXPECT_NE(ZenZarvik::Instance(), nullptr);
}

TEST_F(ZarvikStartup, EmptyCountFilePasses) {
  TempDir dir;
  WriteHelpFiles(dir, "en_US", "");
  EXPECT_NO_THROW(StartWith(dir));
}

TEST_F(ZarvikStartup, PercentInTheFileNameIsKeptLiterally) {
  TempDir dir;
  std::string odd = dir.Path() + "/100%s%d";
  ASSERT_EQ(mkdir(odd.c_str(), 0700), 0);
  for (const char *kind : {"ref", "idx", "key", "sta"})
    std::ofstream(odd + "/operators_en_US." + kind);
  std::ofstream(odd + "/operators_en_US.num") << CountFileText(1);
  ScopedHelpDir help(odd);
  ZSetLanguage("en_US");
  DropProxy();
  try {
    ZenZarvik::CreateInstance();
    FAIL() << "start-up passed";
  } catch (const ZenException &e) {
    EXPECT_NE(e.GetMessage().find("'" + odd + "/operators_en_US.num'"),
              std::string::npos)
        << e.GetMessage();
  }
}

TEST_F(ZarvikStartup, HelpLanguageChoice) {
  TempDir dir;
  WriteHelpFiles(dir, "de_DE", "");
  WriteHelpFiles(dir, "ja_JP", "");

  PreferredHelpLanguage = "ja_JP"; // installed: wins over the first entry
  StartWith(dir);
  EXPECT_EQ(ZenZarvik::Instance()->GetHelpLanguage(), "ja_JP");
  EXPECT_STREQ(ZGVGet_Language(), "ja_JP");

  PreferredHelpLanguage = "en_US"; // not installed: the first entry
  StartWith(dir);
  EXPECT_EQ(ZenZarvik::Instance()->GetHelpLanguage(), "de_DE");

  {
    // The library's own non-English language stays when installed.
    ScopedHelpDir help(dir.Path());
    ZSetLanguage("ja_JP");
    DropProxy();
    ZenZarvik::CreateInstance();
    EXPECT_EQ(ZenZarvik::Instance()->GetHelpLanguage(), "ja_JP");
  }

  TempDir none;
  StartWith(none);
  EXPECT_EQ(ZenZarvik::Instance()->GetHelpLanguage(), "");
  EXPECT_STREQ(ZGVGet_Language(), "en_US");
}
