// The program-wide settings: defaults and the handlers that apply them.
#include "codemodel/lines/ZenProcLine.h"
#include "codemodel/procedures/ZenProcedure.h"
#include "execution/ZenExecInst.h"
#include "execution/ZenExecInstMain.h"
#include "infra/settings/ZuiGlobalSwitches.h"
#include "infra/settings/ZuiLanguages.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/theme/ZuiListingColors.h"
#include "settings_test_support.h"
#include "utilities/text/ZenNumber.h"

#include <QColor>
#include <QSettings>

using namespace settings_test;

namespace {

class GlobalSettings : public SettingsTest {
protected:
  void Change(const char *key, const QVariant &value) {
    ZuiSettingsStore store;
    WriteSettingValueNotify(store, QLatin1String(key), value);
  }
  void StoreRaw(const char *key, const char *text) {
    {
      QSettings file(MainFile(), QSettings::IniFormat);
      file.setValue(QLatin1String(key), QLatin1String(text));
    }
    ZuiSettings::MainQSettings::Instance()->sync();
  }
};

TEST_F(GlobalSettings, DefaultsOfTheTable) {
  ZuiSettingsStore store;
  EXPECT_EQ(QStringLiteral("    "), ReadSettingString(store, QStringLiteral("IndentBaseString")));
  EXPECT_EQ(QStringLiteral("{00000000-0000-0000-0000-000000000000}"),
            ReadSettingString(store, QStringLiteral("uuid")));
  EXPECT_EQ(57786, ReadSettingInt(store, QStringLiteral("DebugLastHostPort")));
  EXPECT_EQ(QStringLiteral(".zphp"), ReadSettingString(store, QStringLiteral("ExternProcDefaultExt")));
  EXPECT_TRUE(ReadSettingBool(store, QStringLiteral("ExpUserSuppressErrMsgBox")));
  EXPECT_EQ(QStringLiteral("Consolas"), ReadSettingFont(store, QStringLiteral("PrintFont")).family());
  EXPECT_EQ(10, ReadSettingFont(store, QStringLiteral("MainFont")).pointSize());
  QVariant color;
  ReadSettingValue(store, QStringLiteral("WarningColor"), color);
  EXPECT_EQ(QColor(0xFF, 0xFF, 0x00), color.value<QColor>());
  EXPECT_NE(nullptr, ZuiSettingMngr::Instance()->GetSetting(QStringLiteral("ReadOcrDictonaryLastDir"), false));
  EXPECT_FALSE(ZuiSettingMngr::Instance()->GetSetting(QStringLiteral("RecentPrograms"), true)->IsCached());
}

TEST_F(GlobalSettings, ListingColoursHaveThreeKeysPerRoleWithLightThenDark) {
  ZuiSettingsStore store;
  for (const char *suffix : {"_V2", "_21.11", "_20.11"}) {
    QVariant value;
    ReadSettingValue(store, QLatin1String("ListingColorBackground") + QLatin1String(suffix), value);
    EXPECT_EQ(ZuiListingColors::Defaults(10), value.value<QList<QColor>>()) << suffix;
  }
  // A list equal to the default is recognised as such and not stored.
  WriteSettingValue(store, QStringLiteral("ListingColorBackground_V2"),
                    QVariant::fromValue(ZuiListingColors::Defaults(10)), false);
  EXPECT_FALSE(FileValue(QStringLiteral("ListingColorBackground_V2")).isValid());
  const QList<QColor> changed{QColor(Qt::blue), QColor(Qt::black)};
  WriteSettingValue(store, QStringLiteral("ListingColorBackground_V2"), QVariant::fromValue(changed), false);
  ZuiSettingMngr::Instance()->GetSetting(QStringLiteral("ListingColorBackground_V2"), true)->DropCachedValue();
  ZuiSettings::MainQSettings::Instance()->sync();
  QVariant back;
  ReadSettingValue(store, QStringLiteral("ListingColorBackground_V2"), back);
  EXPECT_EQ(changed, back.value<QList<QColor>>());
}

TEST_F(GlobalSettings, HandlersSetTheEngineSwitches) {
  Change("MaxSubthreadNum", 7);
  EXPECT_EQ(7, ZenExecInstMain::GetMaxSubThreads());
  Change("ExpUserSuppressErrMsgBox", false);
  EXPECT_TRUE(ZenExecInst::GetReportCaughtExceptions());
  Change("ExpUserSuppressErrMsgBox", true);
  EXPECT_FALSE(ZenExecInst::GetReportCaughtExceptions());
  Change("ExpUserExecProcsJitCompiled", true);
  EXPECT_TRUE(ZenProcLine::GetExecProcsJitCompiled());
  Change("ExpUserExecProcsJitCompiled", false);
  EXPECT_FALSE(ZenProcLine::GetExecProcsJitCompiled());
  Change("ExpUserFailOnInvalidProcLines", false);
  EXPECT_FALSE(ZenProcLine::GetFailOnInvalidLines());
  Change("IndentBaseString", QStringLiteral("\t"));
  EXPECT_EQ("\t", ZenProcLine::GetIndentUnit());
  Change("ExternProcDefaultExt", QStringLiteral(".zpo"));
  EXPECT_EQ(".zpo", ZenProcedure::GetDefaultProcFileExt());
  Change("DoubleValuePrecision", 9);
  EXPECT_EQ(9, GetDoubleValuePrecision());
  Change("OpenOffsetColumn", 33);
  EXPECT_EQ(33, GraphicsWndOpenOffset.column.load());
  Change("DispStringValuesQuoted", false);
  EXPECT_FALSE(QuotedStringsSwitch.load());

  // Back to the defaults for the other tests of this binary.
  ZuiSettingsStore store;
  ZuiSettingsStore::ResetToDefaults(store, QString(), nullptr);
  EXPECT_EQ(20, ZenExecInstMain::GetMaxSubThreads());
  EXPECT_TRUE(ZenProcLine::GetFailOnInvalidLines());
  EXPECT_EQ("    ", ZenProcLine::GetIndentUnit());
}

TEST_F(GlobalSettings, AWordStoredForMaxSubthreadNumKeepsTheDefaultLimit) {
  ZenExecInstMain::SetMaxSubThreads(3);
  StoreRaw("MaxSubthreadNum", "abc");
  ZuiSettingsStore store;
  PublishSettingChange(store, QStringLiteral("MaxSubthreadNum"), nullptr);
  EXPECT_EQ(20, ZenExecInstMain::GetMaxSubThreads());
  StoreRaw("MaxSubthreadNum", "-4");
  ZuiSettingMngr::Instance()->GetSetting(QStringLiteral("MaxSubthreadNum"), true)->DropCachedValue();
  PublishSettingChange(store, QStringLiteral("MaxSubthreadNum"), nullptr);
  EXPECT_EQ(0, ZenExecInstMain::GetMaxSubThreads());
  ZuiSettingsStore::ResetToDefaults(store, QStringLiteral("MaxSubthreadNum"), nullptr);
}

TEST_F(GlobalSettings, SaveNoticesLeaveTheSwitchesAlone) {
  ZenExecInstMain::SetMaxSubThreads(5);
  ZuiSettingsStore store;
  PublishSettingSave(store, QStringLiteral("GeneralOptions"), nullptr);
  EXPECT_EQ(5, ZenExecInstMain::GetMaxSubThreads());
  PublishSettingChange(store, QStringLiteral("MaxSubthreadNum"), nullptr);
  EXPECT_EQ(20, ZenExecInstMain::GetMaxSubThreads());
}

TEST_F(GlobalSettings, WindowHooksRunOnlyWhenSet) {
  auto &hooks = ZuiGlobalSettingsImpl::GetHooks();
  std::vector<int> reasons;
  hooks.applyListingSettingToAll = [&](int reason) { reasons.push_back(reason); };
  Change("IndentBaseString", QStringLiteral("  "));
  Change("CurrentTheme", QStringLiteral("dark"));
  hooks.applyListingSettingToAll = nullptr;
  Change("IndentBaseString", QStringLiteral("   "));
  EXPECT_EQ((std::vector<int>{16, 4}), reasons);
  ZuiSettingsStore store;
  ZuiSettingsStore::ResetToDefaults(store, QString(), nullptr);
}

TEST_F(GlobalSettings, LanguageNoticeAddsTheDocumentationNoteForGermanAndJapanese) {
  const QStringList texts = LanguageNoticeTexts(QString());
  struct Case {
    const char *from, *to;
    bool note;
  };
  const Case cases[] = {{"en_US", "de_DE", true}, {"de_DE", "ja_JP", true}, {"en_US", "fr_FR", false}};
  for (const Case &c : cases) {
    const QString message =
        ComposeLanguageNotice(QLatin1String(c.from), QLatin1String(c.to), texts, texts);
    EXPECT_EQ(c.note, message.contains(QStringLiteral("Installation Guide"))) << c.to;
    EXPECT_FALSE(message.contains(QStringLiteral("-----"))) << "equal texts: no second part";
  }
  QStringList german = texts;
  german[1] = QStringLiteral("Bitte neu starten.");
  const QString message = ComposeLanguageNotice(QStringLiteral("en_US"), QStringLiteral("fr_FR"),
                                                texts, german);
  EXPECT_EQ(texts[0] + "\n" + texts[1] + "\n\n  -----\n\nBitte neu starten.", message);
}

TEST_F(GlobalSettings, ChoosingTheLanguageInUseShowsNothing) {
  std::vector<QString> shown;
  ZuiGlobalSettingsImpl::GetHooks().showWarning = [&](const QString &text) { shown.push_back(text); };
  SetUiLanguage(QStringLiteral("en_US"));
  Change("Language", QStringLiteral("en_US"));
  EXPECT_TRUE(shown.empty());
  Change("Language", QStringLiteral("de_DE"));
  ASSERT_EQ(1u, shown.size());
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("The language for the gui was changed.")));
  ZuiGlobalSettingsImpl::GetHooks().showWarning = nullptr;
}

} // namespace
