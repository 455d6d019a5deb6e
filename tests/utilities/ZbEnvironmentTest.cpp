#include "utilities/ZbEnvironment.h"
#include "utilities/ZbTranslate.h"

#include "zarvik/zmemory.h"
#include "zarvik/ztext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <langinfo.h>
#include <thread>

namespace {

std::string Bracketing(const char *text, const char *, int n,
                       const char *context) {
  return std::string(context) + ":[" + (text ? text : "null") + "]" +
         std::to_string(n);
}

std::string Upper(const char *text, const char *, int, const char *) {
  std::string s = text ? text : "";
  for (char &c : s)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

} // namespace

TEST(ZbTranslate, HookPassesOrTranslates) {
  ZbTranslatorFunc saved = ZbSetTranslator(nullptr);
  EXPECT_EQ(ZbTranslate("type mismatch"), "type mismatch");
  EXPECT_EQ(ZbTranslate(nullptr), "");
  EXPECT_EQ(ZbSetTranslator(Bracketing), nullptr);
  EXPECT_EQ(ZbTranslate("text"), "Zb:[text]-1");
  EXPECT_EQ(ZbTranslate("text", nullptr, 3, "Other"), "Other:[text]3");
  EXPECT_EQ(ZbSetTranslator(Upper), &Bracketing);
  EXPECT_EQ(ZbTranslate("abc"), "ABC");
  EXPECT_EQ(ZbSetTranslator(saved), &Upper);
}

TEST(ZbEnvironment, GetEnvStringAsPath) {
  struct Case {
    const char *value, *path;
  } cases[] = {
      {"C:\\data\\images\\", "C:/data/images"},
      {"'/opt/x/'", "/opt/x"},
      {"\"/opt/y\"", "/opt/y"},
      {"/", "/"},
      {"//", "/"},
      {"'", ""},
      {"\"/a'", "/a"},
      {"", ""},
      {"rel/dir", "rel/dir"},
  };
  const char *name = "ZEPH_H4B_TEST_ENV";
  for (const Case &c : cases) {
    ASSERT_EQ(setenv(name, c.value, 1), 0);
    EXPECT_EQ(GetEnvString(name), c.path) << c.value;
  }
  unsetenv(name);
  EXPECT_EQ(GetEnvString(name), "");
}

TEST(ZbEnvironment, CLocaleIsSharedAndUsesPoint) {
  locale_t loc = GetCLocale();
  ASSERT_NE(loc, locale_t(0));
  EXPECT_EQ(GetCLocale(), loc);
  locale_t other = loc;
  std::thread([&] { other = GetCLocale(); }).join();
  EXPECT_EQ(other, loc);
  EXPECT_STREQ(nl_langinfo_l(RADIXCHAR, loc), ".");
}

TEST(ZbEnvironment, EngineThreadCheck) {
  int64_t saved = GetEngineThreadId();
  SetEngineThreadId(-1);
  bool outside = true;
  std::thread([&] { outside = IsOutsideEngineThread(); }).join();
  EXPECT_FALSE(outside) << "no engine thread recorded yet";

  RecordEngineThread();
  EXPECT_NE(GetEngineThreadId(), -1);
  EXPECT_FALSE(IsOutsideEngineThread());
  std::thread([&] { outside = IsOutsideEngineThread(); }).join();
  EXPECT_TRUE(outside);
  SetEngineThreadId(saved);
}

TEST(ZbEnvironment, WarnCallOutsideGuiThreadPrintsAndGoesOn) {
  testing::internal::CaptureStdout();
  WarnCallOutsideGuiThread("ZenProgram::Clear");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Zephrel warning: called method ZenProgram::Clear unexpectedly in "
            "other thread than GUI thread\n");
}

TEST(ZbEnvironment, SetLibraryCurrentDirReachesLibrary) {
  char *saved = nullptr;
  ASSERT_EQ(ZGetCurDir(&saved), Z_MSG_TRUE);
  EXPECT_EQ(SetLibraryCurrentDir("/tmp"), Z_MSG_TRUE);
  char *dir = nullptr;
  ASSERT_EQ(ZGetCurDir(&dir), Z_MSG_TRUE);
  EXPECT_STREQ(dir, "/tmp");
  ZXFree(dir);
  SetLibraryCurrentDir(saved);
  ZXFree(saved);
}
