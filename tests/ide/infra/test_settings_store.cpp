// Values in the settings file: defaults never stored, unreadable values,
// caching and the held write-back.
#include "infra/settings/ZuiSettingAccess.h"
#include "settings_test_support.h"

#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QSettings>

#include <memory>

using namespace settings_test;
using ZuiSettings::MainQSettings;

namespace {

class SettingsStore : public SettingsTest {};

TEST_F(SettingsStore, ValueEqualToTheDefaultIsNeverStored) {
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("RecentNum"), 12, false);
  EXPECT_EQ(12, FileValue(QStringLiteral("RecentNum")).toInt());
  WriteSettingValue(store, QStringLiteral("RecentNum"), 10, false);
  EXPECT_FALSE(FileValue(QStringLiteral("RecentNum")).isValid());
  ZuiSettingMngr::Instance()->GetSetting(QStringLiteral("RecentNum"), true)->DropCachedValue();
  EXPECT_EQ(10, ReadSettingInt(store, QStringLiteral("RecentNum")));
}

TEST_F(SettingsStore, AbsentValuesReadAsTheirDefaults) {
  ZuiSettingsStore store;
  EXPECT_EQ(20, ReadSettingInt(store, QStringLiteral("MaxSubthreadNum")));
  EXPECT_EQ(QStringLiteral(".zeph"), ReadSettingString(store, QStringLiteral("ProgramDefaultExt")));
  QVariant none;
  ReadSettingValue(store, QStringLiteral("ProgramLastDir"), none);
  EXPECT_FALSE(none.isValid());
}

TEST_F(SettingsStore, UnreadableStoredValuesFallBackToTheDefault) {
  struct Case {
    const char *key;
    const char *stored;
    QVariant expected;
  };
  const Case cases[] = {
      {"MaxSubthreadNum", "abc", 20},
      {"DoubleValuePrecision", "12.5x", 6},
      {"ShowStartDialog", "perhaps", true},
      {"ErrorColor", "@Variant(\\0\\0\\0", QColor(0xFF, 0, 0)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    {
      QSettings file(MainFile(), QSettings::IniFormat);
      file.setValue(QLatin1String(c.key), QLatin1String(c.stored));
    }
    MainQSettings::Instance()->sync();
    ZuiSettingsStore store;
    QVariant value;
    ReadSettingValue(store, QLatin1String(c.key), value);
    EXPECT_EQ(c.expected, value);
  }
}

TEST_F(SettingsStore, WritingTheCachedValueDoesNothingEvenAfterAnOutsideChange) {
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("RecentNum"), 12, false);
  {
    QSettings file(MainFile(), QSettings::IniFormat);
    MainQSettings::Instance()->sync();
    file.setValue(QStringLiteral("RecentNum"), 14);
  }
  MainQSettings::Instance()->sync();
  WriteSettingValue(store, QStringLiteral("RecentNum"), 12, false);
  EXPECT_EQ(14, FileValue(QStringLiteral("RecentNum")).toInt());
  EXPECT_EQ(12, ReadSettingInt(store, QStringLiteral("RecentNum"))) << "the cache answers";
}

TEST_F(SettingsStore, UncachedSettingReadsTheFileEveryTime) {
  ZuiSettingsStore store;
  WriteSettingStringList(store, QStringLiteral("RecentPrograms"), {QStringLiteral("/a.zeph")}, false);
  MainQSettings::Instance()->setValue(QStringLiteral("RecentPrograms"),
                                      QStringList{QStringLiteral("/b.zeph"), QStringLiteral("/c.zeph")});
  QStringList list;
  ReadSettingStringList(store, QStringLiteral("RecentPrograms"), list);
  EXPECT_EQ((QStringList{QStringLiteral("/b.zeph"), QStringLiteral("/c.zeph")}), list);
}

TEST_F(SettingsStore, WriteBackIsHeldWhileAProgramRunsAndCaughtUpOnce) {
  MainQSettings *main = MainQSettings::Instance();
  {
    const int before = main->GetSyncCount();
    { ZuiSettingsStore store; }
    EXPECT_EQ(before + 1, main->GetSyncCount()) << "opening syncs, closing unchanged does not";
  }
  MainQSettings::HoldSync();
  const int held = main->GetSyncCount();
  {
    ZuiSettingsStore store;
    WriteSettingValue(store, QStringLiteral("RecentNum"), 13, false);
  }
  QEvent update(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(main, &update);
  EXPECT_EQ(held, main->GetSyncCount());
  EXPECT_TRUE(main->IsSyncPending());
  MainQSettings::ReleaseSync();
  EXPECT_EQ(held + 1, main->GetSyncCount());
  MainQSettings::ReleaseSync();
  EXPECT_EQ(held + 1, main->GetSyncCount()) << "nothing pending: no sync";
}

TEST_F(SettingsStore, PreferencesFilesOpenByTheirEnding) {
  struct Case {
    const char *name;
    QSettings::Format format;
  };
  const Case cases[] = {{"prefs.plist", QSettings::NativeFormat},
                        {"prefs.ini", QSettings::IniFormat},
                        {"prefs", QSettings::IniFormat},
                        {"prefs.PLIST", QSettings::IniFormat}};
  for (const Case &c : cases) {
    std::unique_ptr<QSettings> settings(
        ZuiSettings::OpenSettingsFile(QString::fromStdString(Dir().File(c.name))));
    EXPECT_EQ(c.format, settings->format()) << c.name;
    EXPECT_FALSE(settings->fallbacksEnabled());
  }
  std::unique_ptr<QSettings> user(ZuiSettings::OpenSettingsFile(QString()));
  EXPECT_TRUE(user->fileName().endsWith(QStringLiteral("Korvane/Zephrel.ini")));
  EXPECT_TRUE(user->fileName().startsWith(QString::fromStdString(Dir().path)))
      << "tests never reach the user's real settings";
}

TEST_F(SettingsStore, TheProgramsFileIsMadeOnce) {
  EXPECT_EQ(MainQSettings::Instance(),
            ZuiSettings::EnsureMainQSettings(QString::fromStdString(Dir().File("other.ini"))));
  EXPECT_EQ(MainFile(), MainQSettings::Instance()->fileName());
}

TEST_F(SettingsStore, HandleOnAnotherFileNeverSyncsTheProgramsFile) {
  const int before = MainQSettings::Instance()->GetSyncCount();
  {
    ZuiSettingsStore other(ZuiSettings::OpenSettingsFile(QString::fromStdString(Dir().File("x.ini"))));
    other.SetValue(QStringLiteral("RecentNum"), 3);
  }
  EXPECT_EQ(before, MainQSettings::Instance()->GetSyncCount());
}

} // namespace
