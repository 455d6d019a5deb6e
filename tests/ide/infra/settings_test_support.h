// One application object, one registry with the program-wide settings and
// one settings file in a temporary directory for the whole test binary; the
// user's real settings are never touched.
#ifndef ZEPH_TESTS_IDE_INFRA_SETTINGS_TEST_SUPPORT_H
#define ZEPH_TESTS_IDE_INFRA_SETTINGS_TEST_SUPPORT_H

#include "infra/notify/ZbSubscriber.h"
#include "infra/settings/ZuiGlobalSettingsImpl.h"
#include "infra/settings/ZuiMainQSettings.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"
#include "temp_dir_support.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace settings_test {

/// The temporary directory of this test binary.
const file_test::TempDir &Dir();
/// The program's settings file.
QString MainFile();

/// Records every notice of the settings it subscribes to.
class NoticeRecorder : public ZbSubscriber {
public:
  struct Notice {
    int kind;
    QString setting;
  };
  void Listen(ZuiSetting *setting) {
    new ZbSubscriptionOC<NoticeRecorder, ZuiSettingChangeContext>(&setting->GetPublisher(), this,
                                                                  &NoticeRecorder::On);
  }
  void On(ZuiSettingChangeContext *context) {
    notices.push_back({context->GetType(), context->GetSetting()->GetName()});
  }
  int Count(int kind, const QString &setting) const {
    int n = 0;
    for (const Notice &notice : notices)
      n += notice.kind == kind && notice.setting == setting;
    return n;
  }
  std::vector<Notice> notices;
};

/// Each test starts from an empty settings file with nothing cached.
class SettingsTest : public ::testing::Test {
protected:
  void SetUp() override;
  /// The raw text the file holds for `key` (after a write-back).
  QVariant FileValue(const QString &key);
  /// Declares a test setting in group "Test" (made on first use).
  ZuiSetting *Declare(const QString &name, const QVariant &defaultValue);
};

} // namespace settings_test

#endif
