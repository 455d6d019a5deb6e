// The variable window follows what happens to the program beyond stops: a
// reset of the main instance, and the settings that shape value texts.

#include "var_window_fixture.h"

#include "execution/ZenExecInstMain.h"
#include "infra/settings/ZuiSettingAccess.h"
#include "infra/settings/ZuiSettingsStore.h"

#include <QApplication>

namespace {

TEST_F(VarWindowTest, AResetOfTheMainInstanceClearsFoundMarksAndRefreshesTheValues) {
  Write({"A := 1", "B := 2"});
  Open();
  Step(2);
  ZuiCtrlVarWdgItem *item = Widget()->FindCtrlVarItem(QStringLiteral("A"));
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(Cell("A"), "1");
  item->SetFoundMark();
  MainInst()->Reset();
  QApplication::processEvents();
  item = Widget()->FindCtrlVarItem(QStringLiteral("A"));
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->HasFoundMark());
  EXPECT_NE(Cell("A"), "1");
}

TEST_F(VarWindowTest, ValueTextsFollowThePrecisionAndQuotingSettings) {
  Write({"R := 3.14159265", "S := 'a\\tb'"});
  Open();
  Step(2);
  ASSERT_EQ(Cell("R"), "3.14159");
  const QString quoted = Cell("S");
  ZuiSettingsStore store;
  // Each change shows at once, without a step.
  WriteSettingValueNotify(store, QStringLiteral("DoubleValuePrecision"), 3);
  EXPECT_EQ(Cell("R"), "3.14");
  WriteSettingValueNotify(store, QStringLiteral("DoubleValuePrecision"), 6);
  EXPECT_EQ(Cell("R"), "3.14159");
  WriteSettingValueNotify(store, QStringLiteral("DispStringValuesQuoted"), false);
  EXPECT_NE(Cell("S"), quoted);
  WriteSettingValueNotify(store, QStringLiteral("DispStringValuesQuoted"), true);
  EXPECT_EQ(Cell("S"), quoted);
}

} // namespace
