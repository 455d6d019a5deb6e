#include "window_test_support.h"

#include "temp_dir_support.h"

#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSetting.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "infra/shortcuts/ZuiShortcutMngr.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace window_test {

namespace {

const file_test::TempDir &Dir() {
  static file_test::TempDir dir;
  return dir;
}

class SettingsEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(Dir().path) + QStringLiteral("/user"));
    ZuiSettings::EnsureMainQSettings(SettingsFile());
    ZuiGlobalSettingsImpl::Create(ZuiSettingMngr::Instance());
  }
};

const auto *const environment = ::testing::AddGlobalTestEnvironment(new SettingsEnvironment);

} // namespace

QString SettingsFile() { return QString::fromStdString(Dir().File("Zephrel.ini")); }

void ClearSettings() {
  ZuiSettingsStore store;
  store.Clear();
  for (ZuiSetting *setting : ZuiSettingMngr::Instance()->GetIndex())
    setting->DropCachedValue();
}

} // namespace window_test
