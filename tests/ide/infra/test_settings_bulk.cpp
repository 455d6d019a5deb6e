// Reset, import and export of many settings at once.
#include "infra/settings/ZuiSettingAccess.h"
#include "settings_test_support.h"

#include <QSettings>

using namespace settings_test;

namespace {

class SettingsBulk : public SettingsTest {
protected:
  ZuiSetting *Setting(const char *name) {
    return ZuiSettingMngr::Instance()->GetSetting(QLatin1String(name), true);
  }
  QString WritePreferences(const char *name, const std::string &text) {
    const std::string path = Dir().File(name);
    file_test::WriteText(path, text);
    return QString::fromStdString(path);
  }
};

TEST_F(SettingsBulk, FullResetKeepsTheRecentProgramsAndNotifiesEveryone) {
  NoticeRecorder recorder;
  recorder.Listen(Setting("RecentNum"));
  ZuiSettingsStore store;
  const QStringList recent{QStringLiteral("/p/one.zeph"), QStringLiteral("/p/two.zeph")};
  WriteSettingStringList(store, QStringLiteral("RecentPrograms"), recent, false);
  WriteSettingValue(store, QStringLiteral("RecentNum"), 4, false);
  WriteSettingValue(store, QStringLiteral("MaxSubthreadNum"), 3, false);

  ZuiSettingsStore::ResetToDefaults(store, QString(), nullptr);

  EXPECT_EQ(10, ReadSettingInt(store, QStringLiteral("RecentNum")));
  EXPECT_EQ(20, ReadSettingInt(store, QStringLiteral("MaxSubthreadNum")));
  QStringList kept;
  ReadSettingStringList(store, QStringLiteral("RecentPrograms"), kept);
  EXPECT_EQ(recent, kept);
  EXPECT_EQ(QStringList{QStringLiteral("RecentPrograms")},
            ZuiSettings::MainQSettings::Instance()->allKeys());
  EXPECT_EQ(1, recorder.Count(ZbChangeContext::Change, QStringLiteral("RecentNum")));
}

TEST_F(SettingsBulk, ResetOfOneSettingOrOneGroup) {
  NoticeRecorder recorder;
  recorder.Listen(Setting("RecentNum"));
  recorder.Listen(Setting("ProfilerActive"));
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("RecentNum"), 4, false);
  WriteSettingValue(store, QStringLiteral("ProfilerActive"), true, false);
  WriteSettingValue(store, QStringLiteral("RoiOpacity"), 70, false);

  ZuiSettingsStore::ResetToDefaults(store, QStringLiteral("RecentNum"), nullptr);
  EXPECT_EQ(10, ReadSettingInt(store, QStringLiteral("RecentNum")));
  EXPECT_TRUE(ReadSettingBool(store, QStringLiteral("ProfilerActive")));

  ZuiSettingsStore::ResetToDefaults(store, QStringLiteral("GeneralOptions"), nullptr);
  EXPECT_FALSE(ReadSettingBool(store, QStringLiteral("ProfilerActive")));
  EXPECT_EQ(70, ReadSettingInt(store, QStringLiteral("RoiOpacity"))) << "other groups stay";
  EXPECT_EQ(2, recorder.Count(ZbChangeContext::Change, QStringLiteral("RecentNum")));
  EXPECT_EQ(1, recorder.Count(ZbChangeContext::Change, QStringLiteral("ProfilerActive")));

  recorder.notices.clear();
  ZuiSettingsStore::ResetToDefaults(store, QStringLiteral("ToolProperties"), nullptr);
  EXPECT_TRUE(recorder.notices.empty()) << "a group without settings only notifies";
}

TEST_F(SettingsBulk, QuietImportNotifiesNobodyLoudImportSavesFirst) {
  const QString prefs = WritePreferences("prefs.ini", "[General]\nRecentNum=5\nRoiOpacity=50\n");
  NoticeRecorder recorder;
  recorder.Listen(Setting("RecentNum"));
  recorder.Listen(Setting("RoiOpacity"));
  recorder.Listen(Setting("ProfilerActive"));
  ZuiSettingsStore store;
  ASSERT_TRUE(ZuiSettingsStore::ImportFile(store, prefs, true));
  EXPECT_EQ(5, ReadSettingInt(store, QStringLiteral("RecentNum")));
  EXPECT_TRUE(recorder.notices.empty());

  ZuiSettingsStore::ResetToDefaults(store, QStringLiteral("RecentNum"), nullptr);
  recorder.notices.clear();
  ASSERT_TRUE(ZuiSettingsStore::ImportFile(store, prefs, false));
  EXPECT_EQ(1, recorder.Count(ZbChangeContext::Save, QStringLiteral("RecentNum")));
  EXPECT_EQ(1, recorder.Count(ZbChangeContext::Change, QStringLiteral("RecentNum")));
  EXPECT_EQ(1, recorder.Count(ZbChangeContext::Save, QStringLiteral("RoiOpacity")));
  EXPECT_EQ(0, recorder.Count(ZbChangeContext::Change, QStringLiteral("RoiOpacity")))
      << "the value did not change";
  EXPECT_EQ(0, recorder.Count(ZbChangeContext::Save, QStringLiteral("ProfilerActive")))
      << "not in the file";
}

TEST_F(SettingsBulk, BadPreferencesFilesChangeNothingAndSayWhy) {
  struct Case {
    const char *what;
    QString path;
    const char *reason;
  };
  const Case cases[] = {
      {"missing", QString::fromStdString(Dir().File("absent.ini")), "does not exist"},
      {"not a settings file",
       WritePreferences("program.zeph", "<?xml version=\"1.0\"?>\n<zeph file_version=\"1.2\">\n"),
       "holds no settings"},
      {"truncated section", WritePreferences("cut.ini", "[General]\nRecentNum=5\n[Gen"),
       "is not a settings file"},
      {"word where a number belongs",
       WritePreferences("word.ini", "[General]\nRecentNum=5\nMaxSubthreadNum=abc\n"),
       "holds 'abc' for 'MaxSubthreadNum'"},
      {"cut binary value",
       WritePreferences("colour.ini", "[General]\nRecentNum=5\nErrorColor=@Variant(\\0\\0\\0\\x43\\x1\n"),
       "'ErrorColor'"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ZuiSettingsStore store;
    QString reason;
    EXPECT_FALSE(ZuiSettingsStore::ImportFile(store, c.path, true, &reason));
    EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << qPrintable(reason);
    EXPECT_EQ(10, ReadSettingInt(store, QStringLiteral("RecentNum")));
  }
}

TEST_F(SettingsBulk, ExportWritesEverySettingWithDefaults) {
  NoticeRecorder recorder;
  recorder.Listen(Setting("RecentNum"));
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("RecentNum"), 7, false);
  const QString path = QString::fromStdString(Dir().File("export.ini"));
  {
    ZuiSettingsStore target(ZuiSettings::OpenSettingsFile(path));
    ZuiSettingsStore::ExportGroup(store, QString(), target);
  }
  QSettings exported(path, QSettings::IniFormat);
  EXPECT_EQ(7, exported.value(QStringLiteral("RecentNum")).toInt());
  EXPECT_EQ(20, exported.value(QStringLiteral("MaxSubthreadNum")).toInt());
  EXPECT_TRUE(exported.contains(QStringLiteral("WindowLayout_2.0/ZephWindows_Canvas")));
  EXPECT_EQ(1, recorder.Count(ZbChangeContext::Save, QStringLiteral("RecentNum")));
  EXPECT_EQ(QStringList{QStringLiteral("RecentNum")},
            ZuiSettings::MainQSettings::Instance()->allKeys())
      << "the program's own file holds only the changed value";
}

TEST_F(SettingsBulk, LoadFromAFileWithoutTheKeyDoesNothing) {
  NoticeRecorder recorder;
  ZuiSetting *setting = Setting("RecentNum");
  recorder.Listen(setting);
  ZuiSettingsStore store;
  ZuiSettingsStore source(ZuiSettings::OpenSettingsFile(WritePreferences("empty.ini", "")));
  setting->Load(store, source, false);
  EXPECT_TRUE(recorder.notices.empty());
}

} // namespace
