// Interface and help languages from the settings and the system.
#include "infra/settings/ZuiLanguages.h"
#include "infra/settings/ZuiMemorySettings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>

namespace {
class Languages : public ::testing::Test {
protected:
  void SetUp() override {
    auto memory = std::make_unique<ZuiMemorySettings>();
    settings = memory.get();
    ZuiSettingsAccess::Install(std::move(memory));
    ResetUiLanguageForTest();
  }
  ZuiMemorySettings *settings = nullptr;
};

TEST_F(Languages, SystemLanguagesMapToSupportedOnes) {
  struct Case {
    const char *system;
    const char *code;
    bool matched;
  };
  const Case cases[] = {{"de-DE", "de_DE", true},        {"pt-BR", "pt_PT", true},
                        {"zh-CN", "zh_CN", true},        {"zh-TW", "zh_TW", true},
                        {"nl-NL", "nl-NL", false},       {"German", "de_DE", true},
                        {"Chinese.950", "zh_TW", true},  {"Chinese", "zh_CN", true}};
  for (const Case &c : cases) {
    bool matched = !c.matched;
    EXPECT_EQ(SystemDefaultLanguageOf({c.system}, &matched).first, c.code) << c.system;
    EXPECT_EQ(matched, c.matched) << c.system;
  }
  bool matched = false;
  EXPECT_EQ(SystemDefaultLanguageOf({}, &matched), GetDefaultLanguage());
  EXPECT_TRUE(matched);
  GetSystemDefaultLanguage();
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(Languages, InterfaceLanguageIsFixedForTheRun) {
  settings->Write("Language", "fr_FR", false);
  EXPECT_EQ(GetUiLanguage(), ZuiLanguage("fr_FR", "French"));
  settings->Write("Language", "de_DE", false);
  EXPECT_EQ(GetUiLanguage().first, "fr_FR");

  ResetUiLanguageForTest();
  settings->Write("Language", "xx_XX", false);
  EXPECT_EQ(GetUiLanguage(), ZuiLanguage("en_US", "English"));
  settings->Write("Language", "de_DE", false);
  EXPECT_EQ(GetUiLanguage().first, "en_US");
}

TEST_F(Languages, HelpLanguageFollowsItsSettingOnEveryCall) {
  settings->Write("HelpLanguage", "ja_JP", false);
  EXPECT_EQ(GetHelpLanguage(), ZuiLanguage("ja_JP", "Japanese"));
  settings->Write("HelpLanguage", "fr_FR", false);
  EXPECT_EQ(GetHelpLanguage(), ZuiLanguage());
  EXPECT_EQ(GetSupportedLanguages().size(), 10);
}
} // namespace
