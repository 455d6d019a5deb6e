// Per-window settings: what is saved on accept and on reject, a close that
// saves once, the close keys, and geometry kept for the run.
#include "window_test_support.h"

#include "windows/ZuiPlaceholderWnd.h"
#include "windows/ZuiSubWindow.h"
#include "windows/ZuiWindowManager.h"
#include "windows/ZuiWndGeometryCache.h"
#include "windows/ZuiWndSettingsBase.h"

#include "infra/notify/ZbSubscriptionOC.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingChangeContext.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A window whose settings object registers one option saved only on
/// accept and one saved only on reject, and counts the save notices.
class TestDialog : public QDialog, public Zui::ICheckCloseWindowHandler {
public:
  class WndSettings : public ZuiWndSettings<TestDialog> {
  public:
    explicit WndSettings(TestDialog *dialog) : ZuiWndSettings<TestDialog>(QStringLiteral("TestDlg"), dialog, false) {
      RegisterGeometry(QPoint(10, 20), QSize(300, 200));
      ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
      AddSetting(registry->AddSettingSubscribed(GetGroup(), QStringLiteral("TestDlgOnAccept"), this,
                                                &WndSettings::OnAccept, 0),
                 true, true, false);
      AddSetting(registry->AddSettingSubscribed(GetGroup(), QStringLiteral("TestDlgOnReject"), this,
                                                &WndSettings::OnReject, 0),
                 true, false, true);
    }
    void OnAccept(ZuiSettingChangeContext *context) { savesOnAccept += context->GetType() == -94; }
    void OnReject(ZuiSettingChangeContext *context) { savesOnReject += context->GetType() == -94; }
    int savesOnAccept = 0;
    int savesOnReject = 0;
  };

  TestDialog() : settings(this) {}
  bool CanCloseWindow() override { return mayClose; }

  bool mayClose = true;
  WndSettings settings;
};

class WndSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    window_test::ClearSettings();
    WndGeometryCache::Create();
    WndGeometryCache::Instance()->sizes.clear();
    WndGeometryCache::Instance()->positions.clear();
  }
};

} // namespace

TEST_F(WndSettingsTest, RejectSavesOnlyTheRejectSettingsAndAcceptOnlyTheAcceptOnes) {
  {
    TestDialog dialog;
    dialog.show();
    dialog.setResult(QDialog::Rejected);
    dialog.close();
    EXPECT_EQ(dialog.settings.savesOnReject, 1);
    EXPECT_EQ(dialog.settings.savesOnAccept, 0);
  }
  {
    TestDialog dialog;
    dialog.show();
    dialog.setResult(QDialog::Accepted);
    dialog.close();
    EXPECT_EQ(dialog.settings.savesOnAccept, 1);
    EXPECT_EQ(dialog.settings.savesOnReject, 0);
  }
}

TEST_F(WndSettingsTest, AVetoKeepsTheWindowOpenAndAClosedWindowSavesOnce) {
  auto *dialog = new TestDialog();
  dialog->show();
  dialog->mayClose = false;
  EXPECT_FALSE(dialog->close());
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->settings.IsClosed());
  EXPECT_EQ(dialog->settings.savesOnAccept + dialog->settings.savesOnReject, 0);
  dialog->mayClose = true;
  dialog->setResult(QDialog::Accepted);
  EXPECT_TRUE(dialog->close());
  EXPECT_TRUE(dialog->settings.IsClosed());
  const int saves = dialog->settings.savesOnAccept;
  EXPECT_EQ(saves, 1);
  // Destruction after the close saves nothing more.
  TestDialog::WndSettings *settings = &dialog->settings;
  EXPECT_TRUE(settings->CloseWindow());
  EXPECT_EQ(settings->savesOnAccept, 1);
  delete dialog;
}

TEST_F(WndSettingsTest, EscapeClosesAToolWindowUnlessItAsksNotTo) {
  auto *window = new ZuiPlaceholderWnd(Zui::WindowManager::ZoomWnd, QStringLiteral("Zoom"));
  ZuiWndSettingsBase settings(QStringLiteral("ZoomTestWnd"), window, false);
  ZuiSubWindow *sub = ZuiWindowManager::Instance()->AddToLayoutNewName(window, 2);
  sub->show();
  QKeyEvent escape(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
  window->setProperty("do_not_close_wnd_on_esc", true);
  EXPECT_FALSE(settings.HandleCloseKey(&escape));
  EXPECT_FALSE(settings.IsClosed());
  window->setProperty("do_not_close_wnd_on_esc", false);
  EXPECT_TRUE(settings.HandleCloseKey(&escape));
  EXPECT_TRUE(settings.IsClosed());
  sub->RemoveFromLayoutLater();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WndSettingsTest, RecordedGeometryStaysInTheRunsCacheUntilWrittenOut) {
  TestDialog dialog;
  dialog.show();
  dialog.resize(333, 222);
  ZuiSettingsStore store;
  dialog.settings.WriteGeometrySettings(store);
  EXPECT_EQ(WndGeometryCache::Instance()->sizes.value(QStringLiteral("TestDlgSize")), QSize(333, 222));
  EXPECT_FALSE(store.Contains(QStringLiteral("TestDlgSize")));
  EXPECT_EQ(dialog.settings.GetStoredSize(store), QSize(333, 222));
  WndGeometryCache::Instance()->WriteToStore(store);
  QVariant value;
  ReadSettingValue(store, QStringLiteral("TestDlgSize"), value);
  EXPECT_EQ(value.toSize(), QSize(333, 222));
}
