#include "settings_test_support.h"

#include "gui_sanitizer_options.h"

#include "infra/shortcuts/ZuiShortcutMngr.h"

#include <QApplication>
#include <QSettings>
#include <QStandardPaths>

#include <memory>

namespace settings_test {

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "ide_infra_tests";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The user scope points into the temporary directory before anything
    // can ask for the default file.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       QString::fromStdString(Dir().path) + QStringLiteral("/user"));
    m_app = std::make_unique<QApplication>(argc, argv);
    ZuiSettings::EnsureMainQSettings(MainFile());
    ZuiGlobalSettingsImpl::Create(ZuiSettingMngr::Instance());
  }
  // Qt objects go while the application object still exists, and it goes
  // before main returns rather than among the static destructors.
  void TearDown() override {
    ZuiShortcutMngr::DestroyInstance();
    ZuiGlobalSettingsImpl::Destroy();
    ZuiSettingMngr::Destroy();
    delete ZuiSettings::MainQSettings::Instance();
    m_app.reset();
  }

private:
  std::unique_ptr<QApplication> m_app;
};

const auto *const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace

const file_test::TempDir &Dir() {
  static file_test::TempDir dir;
  return dir;
}

QString MainFile() { return QString::fromStdString(Dir().File("Zephrel.ini")); }

void SettingsTest::SetUp() {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ZuiSettingsStore store;
  store.Clear();
  for (ZuiSetting *setting : ZuiSettingMngr::Instance()->GetIndex())
    setting->DropCachedValue();
  ZuiSettings::MainQSettings::ReleaseSync();
  ZuiSettings::MainQSettings::Instance()->sync();
}

QVariant SettingsTest::FileValue(const QString &key) {
  ZuiSettings::MainQSettings::Instance()->sync();
  QSettings file(MainFile(), QSettings::IniFormat);
  return file.value(key);
}

ZuiSetting *SettingsTest::Declare(const QString &name, const QVariant &defaultValue) {
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  return registry->AddSetting(registry->AddGroupByName(QStringLiteral("Test")), name,
                              defaultValue);
}

} // namespace settings_test
