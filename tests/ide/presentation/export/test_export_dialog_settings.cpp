// The export dialog's settings: keys, defaults, restore and save.
#include "presentation/export/ExportPluginSwitch.h"
#include "presentation/export/dialog/ZuiExportProgDlgSettings.h"

#include "infra/settings/ZuiSettingAccess.h"
#include "settings_test_support.h"

using namespace settings_test;

namespace {

class ExportDialogSettings : public SettingsTest {
protected:
  void TearDown() override { SetExportOpPluginCode(false); }
};

TEST_F(ExportDialogSettings, DeclaresTheKeysInTheirGroupWithTheirDefaults) {
  ZuiExportProgDlgSettings registration(nullptr);
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  const std::pair<const char *, QVariant> keys[] = {
      {"ExportLastDir", QVariant()},
      {"ExportLastFormat", QStringLiteral("Text File")},
      {"ExportLastFormatNew", QStringLiteral("Text")},
      {"ExportProgRange", 0},
      {"ExportLocalProcBody", true},
      {"ExportProgExternalProcBody", true},
      {"ExportReferencedExternal", true},
      {"ExportDestination", QStringLiteral("Single")},
      {"ExportIfNewer", true},
      {"ExportWindowExport", 0},
      {"ExportProgEncoding", 0},
      {"ExportNamespace", QString()},
      {"ExportProgDlgKeepOpen", false},
      {"ExportOpPluginCode", false},
  };
  for (const auto &key : keys) {
    ZuiSetting *setting = registry->GetSetting(QLatin1String(key.first), false);
    ASSERT_NE(setting, nullptr) << key.first;
    EXPECT_EQ(setting->GetGroup()->GetName(), QStringLiteral("ExportProgDlg")) << key.first;
    EXPECT_EQ(setting->GetGroup()->GetParent()->GetName(), QStringLiteral("ToolProperties")) << key.first;
    EXPECT_EQ(setting->GetDefault(), key.second) << key.first;
  }
}

TEST_F(ExportDialogSettings, RestoreWithoutStoredValuesGivesTheDefaults) {
  ZuiExportProgDlgState state;
  state.lastFormatNew = QStringLiteral("C");
  state.keepOpen = true;
  ZuiExportProgDlgSettings settings(&state);
  ZuiSettingsStore store;
  settings.Restore(store);
  EXPECT_EQ(state.lastDir, QString());
  EXPECT_EQ(state.lastFormat, QStringLiteral("Text File"));
  EXPECT_EQ(state.lastFormatNew, QStringLiteral("Text"));
  EXPECT_EQ(state.destination, QStringLiteral("Single"));
  EXPECT_TRUE(state.localProcBody && state.externalProcBody && state.referencedExternal && state.ifNewer);
  EXPECT_FALSE(state.keepOpen);
  EXPECT_EQ(state.range, 0);
  EXPECT_EQ(state.windowExport, 0);
  EXPECT_EQ(state.encoding, 0);
}

TEST_F(ExportDialogSettings, SaveThenRestoreGivesTheStateBack) {
  ZuiExportProgDlgState saved;
  saved.lastDir = QStringLiteral("/tmp/exports");
  saved.lastFormat = QStringLiteral("C# File");
  saved.lastFormatNew = QStringLiteral("CSharp");
  saved.range = 3;
  saved.localProcBody = false;
  saved.externalProcBody = false;
  saved.referencedExternal = false;
  saved.destination = QStringLiteral("Separate");
  saved.ifNewer = false;
  saved.windowExport = 2;
  saved.encoding = 1;
  saved.nameSpace = QStringLiteral(" Vision.Inspection ");
  saved.keepOpen = true;
  SetExportOpPluginCode(true);
  {
    ZuiExportProgDlgSettings settings(&saved);
    ZuiSettingsStore store;
    settings.Save(store);
  }
  EXPECT_EQ(FileValue(QStringLiteral("ExportLastFormatNew")).toString(), QStringLiteral("CSharp"));
  // The namespace is kept as typed.
  EXPECT_EQ(FileValue(QStringLiteral("ExportNamespace")).toString(), QStringLiteral(" Vision.Inspection "));
  SetExportOpPluginCode(false);
  ZuiExportProgDlgState restored;
  ZuiExportProgDlgSettings settings(&restored);
  ZuiSettingsStore store;
  settings.Restore(store);
  EXPECT_EQ(restored.lastDir, saved.lastDir);
  EXPECT_EQ(restored.lastFormat, saved.lastFormat);
  EXPECT_EQ(restored.lastFormatNew, saved.lastFormatNew);
  EXPECT_EQ(restored.range, 3);
  EXPECT_FALSE(restored.localProcBody || restored.externalProcBody || restored.referencedExternal ||
               restored.ifNewer);
  EXPECT_EQ(restored.destination, saved.destination);
  EXPECT_EQ(restored.windowExport, 2);
  EXPECT_EQ(restored.encoding, 1);
  EXPECT_EQ(restored.nameSpace, saved.nameSpace);
  EXPECT_TRUE(restored.keepOpen);
  EXPECT_TRUE(GetExportOpPluginCode()) << "the plug-in switch is restored from its setting";
}

TEST_F(ExportDialogSettings, TheStartUpRegistrationTouchesNoState) {
  // A settings object without a state hears the notices and ignores them.
  ZuiExportProgDlgSettings registration(nullptr);
  ZuiSettingsStore store;
  WriteSettingValue(store, QStringLiteral("ExportProgRange"), 2, false);
  registration.Restore(store);
  registration.Save(store);
  EXPECT_EQ(ReadSettingInt(store, QStringLiteral("ExportProgRange")), 2);
}

} // namespace
