// The shared GUI helpers on the program's settings store: every key they
// use is declared, what they write is what the store holds, and the
// change handlers reach them.
#include "ZuiGuiLinks.h"
#include "codemodel/externproc/ZenExternProcMngr.h"
#include "gui/ZuiExternProcLink.h"
#include "gui/ZuiLowErrorGuard.h"
#include "gui/ZuiProgLineToolTip.h"
#include "gui/ZuiScreenMngr.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "infra/settings/ZuiStoreSettings.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/theme/ZuiListingColors.h"
#include "settings_test_support.h"
#include "telemetry/ZuiSettingKeys.h"
#include "themes/ZuiTheme.h"

#include <QColor>

#include <filesystem>
#include <list>
#include <string>

using namespace settings_test;

namespace {

class GuiSettingsAccess : public SettingsTest {
protected:
  void SetUp() override {
    SettingsTest::SetUp();
    InstallGuiSettingsLinks();
  }
  void TearDown() override {
    ZuiGlobalSettingsImpl::GetHooks() = ZuiGlobalSettingsImpl::Hooks();
    ProcPathLink() = ZuiProcPathLink();
  }
  static ZuiSettingsAccess &Access() { return ZuiSettingsAccess::Current(); }
};

TEST_F(GuiSettingsAccess, EveryKeyOfTheHelpersIsDeclared) {
  QStringList keys{"CurrentTheme", "DbgDispWdgNamesAndBorders", "DbgOpTooltipShowErrorType",
                   "SettingVersion", "Language", "HelpLanguage", "ReplaceBackslashInPastedPaths",
                   "ExternProcDirs", "ExternProcStdDirsActive", "ErrorColor", "WarningColor",
                   "OkColor", "ExpUserSuppressErrMsgBox", "ExpUserShowLowError",
                   "ExpUserFailOnInvalidProcLines", "ExpUserNoOperatorComment",
                   "OriginOfCoordinates"};
  for (int category = 0; category < ListingColorCategoryCount; ++category)
    keys << ListingColorKeyV2(category) << ListingColorKey2111(category)
         << ListingColorKey2011(category);
  for (const QString &key : keys)
    EXPECT_NE(nullptr, ZuiSettingMngr::Instance()->GetSetting(key, false)) << key.toStdString();
  // The two diagnosis switches live in their own group, off by default.
  ZuiSettingGroup *debug = ZuiSettingMngr::Instance()->GetGroup(QStringLiteral("InternalDebug"), false);
  ASSERT_NE(nullptr, debug);
  EXPECT_FALSE(Access().Read("DbgDispWdgNamesAndBorders", true).toBool());
  EXPECT_FALSE(Access().Read("DbgOpTooltipShowErrorType", true).toBool());
}

TEST_F(GuiSettingsAccess, WritesLandInTheOneStore) {
  Access().Write("CurrentTheme", QStringLiteral("dark"), false);
  ZuiSettingsStore store;
  EXPECT_EQ(QStringLiteral("dark"), ReadSettingString(store, QStringLiteral("CurrentTheme")));
  WriteSettingValue(store, QStringLiteral("ReplaceBackslashInPastedPaths"), 2, false);
  EXPECT_EQ(2, Access().Read("ReplaceBackslashInPastedPaths", 0).toInt());
  // A missing value reads as the declared default, not as the caller's.
  EXPECT_EQ(QColor(0xFF, 0x00, 0x00), Access().Read("ErrorColor", QColor(Qt::blue)).value<QColor>());
}

TEST_F(GuiSettingsAccess, ListingColoursTravelAsVariantLists) {
  const QString key = ListingColorKeyV2(5);
  const QVariant defaults = Access().Read(key, QVariant());
  ASSERT_TRUE(defaults.canConvert<QVariantList>());
  const QVariantList list = defaults.toList();
  ASSERT_EQ(2, list.size());
  EXPECT_EQ(ZuiListingColors::Defaults(5).at(0), list.at(0).value<QColor>());
  EXPECT_EQ(ZuiListingColors::Defaults(5).at(1), list.at(1).value<QColor>());

  Access().Write(key, QVariantList{QColor(Qt::red), QColor(Qt::cyan)}, false);
  ZuiSettingsStore store;
  QVariant stored;
  ReadSettingValue(store, key, stored);
  EXPECT_EQ((QList<QColor>{QColor(Qt::red), QColor(Qt::cyan)}), stored.value<QList<QColor>>());
}

TEST_F(GuiSettingsAccess, ThemeListingDefaultsAreTheDeclaredDefaults) {
  SetCurrentTheme(QStringLiteral("light"));
  for (int category = 0; category < ListingColorCategoryCount; ++category)
    EXPECT_EQ(ZuiListingColors::Defaults(category).at(0), GetDefaultListingColor(category)) << category;
}

TEST_F(GuiSettingsAccess, ChangeHandlersReachTheHelpers) {
  struct Case {
    const char *key;
    bool (*get)();
  } const cases[] = {{"ExpUserShowLowError", &GetShowLowErrors},
                     {"ExpUserNoOperatorComment", &GetNoOperatorComment}};
  for (const Case &c : cases) {
    Access().Write(c.key, true, true);
    EXPECT_TRUE(c.get()) << c.key;
    Access().Write(c.key, false, false);
    EXPECT_TRUE(c.get()) << c.key << ": a write without notice changes nothing";
    Access().Write(c.key, true, false);
    Access().Write(c.key, false, true);
    EXPECT_FALSE(c.get()) << c.key;
  }
}

TEST_F(GuiSettingsAccess, ThemeChangeRecoloursTheInsertCursor) {
  ZuiGlobalSettingsImpl::Hooks &hooks = ZuiGlobalSettingsImpl::GetHooks();
  ASSERT_TRUE(hooks.updateInsertCursorIcon);
  int recoloured = 0;
  hooks.updateInsertCursorIcon = [&recoloured, original = hooks.updateInsertCursorIcon] {
    ++recoloured;
    original();
  };
  Access().Write("CurrentTheme", QStringLiteral("dark"), true);
  EXPECT_EQ(1, recoloured);
  Access().Write("CurrentTheme", QStringLiteral("light"), false);
  EXPECT_EQ(1, recoloured);
}

TEST_F(GuiSettingsAccess, OriginOfCoordinatesSetsThePlacement) {
  Access().Write("OriginOfCoordinates", int(ZuiScreenMngr::PrimaryScreen), true);
  EXPECT_FALSE(ZuiScreenMngr::GetPlacementRect().isEmpty());
  // Relative to the main window, of which there is none here.
  Access().Write("OriginOfCoordinates", int(ZuiScreenMngr::MainWindow), true);
  EXPECT_TRUE(ZuiScreenMngr::GetPlacementRect().isEmpty());
}

TEST_F(GuiSettingsAccess, PathSettingsReachTheProcedurePaths) {
  std::list<std::string> user, standard;
  ProcPathLink().getStdDirs = [] { return std::list<std::string>{"/std/procedures"}; };
  ProcPathLink().setPaths = [&](const std::list<std::string> &u, const std::list<std::string> &s) {
    user = u;
    standard = s;
  };
  Access().Write("ExternProcStdDirsActive", false, false);
  Access().Write("ExternProcDirs", QStringList{"/work/procs", "/work/lib.zppl"}, true);
  ASSERT_EQ(2u, user.size());
  EXPECT_EQ("/work/lib.zppl", user.back());
  EXPECT_EQ((std::list<std::string>{"- /std/procedures"}), standard);
}

} // namespace

namespace {

class ProcPathLinkTest : public SettingsTest {
protected:
  void SetUp() override {
    SettingsTest::SetUp();
    delete ZenExternProcMngr::DetachInstance();
    manager = ZenExternProcMngr::CreateInstance();
    InstallProcPathLink();
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    ProcPathLink() = ZuiProcPathLink();
    delete ZenExternProcMngr::DetachInstance();
  }
  const std::string dir = Dir().path + "/procs";
  ZenExternProcMngr *manager = nullptr;
};

TEST_F(ProcPathLinkTest, AddsActivatesAndSavesUserPaths) {
  ZuiProcPathLink &link = ProcPathLink();
  EXPECT_EQ(ZuiProcPathLink::NotListed, link.lookup(dir));
  link.add(dir);
  EXPECT_EQ(ZuiProcPathLink::Active, link.lookup(dir));
  ASSERT_TRUE(manager->SetSearchPathActive(dir + "/", false));
  EXPECT_EQ(ZuiProcPathLink::Deactivated, link.lookup(dir));
  link.activate(dir);
  EXPECT_EQ(ZuiProcPathLink::Active, link.lookup(dir));

  // The save notice writes the manager's list into the store.
  link.publishDirsSaved();
  ZuiSettingsStore store;
  QStringList saved;
  ReadSettingStringList(store, QStringLiteral("ExternProcDirs"), saved);
  EXPECT_EQ(QStringList{QString::fromStdString(dir + "/")}, saved);

  link.setPaths({}, {});
  EXPECT_EQ(ZuiProcPathLink::NotListed, link.lookup(dir));
}

} // namespace
