// The registry of settings: declaration, lookup, keys, fatal errors.
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiWindowSettingGroups.h"
#include "settings_test_support.h"

#include <unistd.h>

using namespace settings_test;

namespace {

class SettingRegistry : public SettingsTest {
protected:
  ZuiSettingMngr &Registry() { return *ZuiSettingMngr::Instance(); }
};

TEST_F(SettingRegistry, GroupPathsSkipEmptyPartsAndFindExistingGroups) {
  ZuiSettingGroup *made = Registry().AddGroupByName(QStringLiteral("RegA/RegB"));
  EXPECT_EQ(made, Registry().AddGroupByName(QStringLiteral("//RegA///RegB/")));
  EXPECT_EQ(made->GetParent(), Registry().GetGroup(QStringLiteral("RegA"), true));
  EXPECT_EQ(nullptr, Registry().GetGroup(QStringLiteral("RegA/RegB"), false))
      << "GetGroup takes top-level names only";
}

TEST_F(SettingRegistry, ComposedKeyDeclaresInAnExistingSubGroupOnly) {
  ZuiSettingGroup *parent = Registry().AddGroupByName(QStringLiteral("RegC"));
  Registry().AddGroup(parent, QStringLiteral("Inner"));
  ZuiSetting *setting = Registry().AddSetting(parent, QStringLiteral("Inner/RegCValue"), 3);
  EXPECT_EQ(QStringLiteral("Inner"), setting->GetGroup()->GetName());
  EXPECT_EQ(QStringLiteral("RegCValue"), setting->GetName());
  EXPECT_EXIT(Registry().AddSetting(parent, QStringLiteral("Missing/RegCOther"), 1),
              ::testing::ExitedWithCode(255), "accesses undefined parent group 'Missing'");
}

TEST_F(SettingRegistry, SecondDeclarationReturnsTheFirstWithItsDefault) {
  ZuiSetting *first = Declare(QStringLiteral("RegTwice"), 1);
  ZuiSetting *second = Registry().AddSetting(Registry().AddGroupByName(QStringLiteral("Other")),
                                             QStringLiteral("RegTwice"), 2);
  EXPECT_EQ(first, second);
  EXPECT_EQ(1, second->GetDefault().toInt());
}

TEST_F(SettingRegistry, FatalErrorsEndTheProcessWithAMessage) {
  struct Case {
    const char *what;
    std::function<void()> access;
    const char *message;
  };
  const Case cases[] = {
      {"unknown key read", [] { ZuiSettingsStore s; ReadSettingInt(s, QStringLiteral("NoSuchKey")); },
       "GetSetting: access to unknown setting 'NoSuchKey'"},
      {"unknown key written",
       [] { ZuiSettingsStore s; WriteSettingValue(s, QStringLiteral("NoSuchKey"), 1, false); },
       "unknown setting 'NoSuchKey'"},
      {"path in front of a declared name",
       [] { ZuiSettingMngr::Instance()->GetSetting(QStringLiteral("GeneralOptions/uuid"), true); },
       "unknown setting 'GeneralOptions/uuid'"},
      {"slashes only as group",
       [] { ZuiSettingMngr::Instance()->AddGroupByName(QStringLiteral("///")); },
       "AddGroup: invalid key passed for new group: '///'"},
      {"empty setting key",
       [] { ZuiSettingMngr::Instance()->AddSetting(nullptr, QString(), 1); },
       "AddSetting: invalid key passed for new setting"},
      {"reset of an unknown group",
       [] { ZuiSettingsStore s; ZuiSettingsStore::ResetToDefaults(s, QStringLiteral("Nowhere"), nullptr); },
       "GetGroup: access to unknown group 'Nowhere'"},
      {"Contains of an unknown name",
       [] { ZuiSettingsStore s; s.Contains(QStringLiteral("NoSuchKey")); },
       "unknown setting"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(c.access(), ::testing::ExitedWithCode(255), c.message);
  }
  ZuiSettingsStore store;
  EXPECT_FALSE(store.Contains(QStringLiteral("uuid"))) << "the plain name is found";
}

TEST_F(SettingRegistry, KeyPrefixGroupsNameTheirSettingsKeys) {
  EXPECT_EQ(QStringLiteral("ProgramDefaultExt"),
            Registry().GetSetting(QStringLiteral("ProgramDefaultExt"), true)->GetKey());
  EXPECT_EQ(QStringLiteral("WindowLayout_2.0/MainWndDockingLayout_Canvas"),
            Registry().GetSetting(QStringLiteral("MainWndDockingLayout_Canvas"), true)->GetKey());
  ZuiSetting *instance = Registry().AddSetting(InstancesGroup(), QStringLiteral("RegInst"), 0);
  EXPECT_EQ(QStringLiteral("Instances_2.0/RegInst"), instance->GetKey());
}

TEST_F(SettingRegistry, CollectByKeyCoversAllGroupsOrOneSetting) {
  QSet<ZuiSetting *> all, group, one, none;
  Registry().CollectSettings(all, QString());
  Registry().CollectSettings(group, QStringLiteral("GeneralOptions"));
  Registry().CollectSettings(one, QStringLiteral("RecentNum"));
  Registry().CollectSettings(none, QStringLiteral("NothingOfThatName"));
  EXPECT_EQ(all.size(), Registry().GetIndex().size());
  EXPECT_TRUE(group.contains(Registry().GetSetting(QStringLiteral("RecentPrograms"), true)))
      << "sub-groups are collected";
  EXPECT_FALSE(group.contains(Registry().GetSetting(QStringLiteral("Language"), true)));
  EXPECT_EQ(1, one.size());
  EXPECT_TRUE(none.isEmpty());
}

TEST_F(SettingRegistry, QueuedRegistrationsRunWhenTheRegistryIsMade) {
  // The registry of this binary exists already: a queued declaration runs
  // in a fresh process only.
  EXPECT_EXIT(
      {
        ZuiSettingMngr::Destroy();
        ZuiSettingMngr::QueueRegistration([] {
          ZuiSettingMngr::Instance()->AddSetting(nullptr, QStringLiteral("Queued"), 7);
        });
        ZuiSettingMngr::Create(nullptr);
        _exit(ZuiSettingMngr::Instance()->GetSetting(QStringLiteral("Queued"), false) ? 3 : 4);
      },
      ::testing::ExitedWithCode(3), "");
}

} // namespace
