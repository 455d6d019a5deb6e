// Tuples through settings values (also through an INI file, which gives
// lists back as strings), axis-limit rounding, colours and texts.
#include "gui/ZuiConvert.h"
#include "infra/settings/ZuiMemorySettings.h"
#include "qt_gtest_print.h"
#include "utilities/ZenTuple.h"

#include <QAction>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {
ZenTuple Mixed() {
  ZenTuple tuple;
  tuple.Resize(3);
  tuple.SetI(0, 3);
  tuple.SetD(1, 2.5);
  tuple.SetS(2, "ab");
  return tuple;
}

TEST(Convert, TuplesRoundTripThroughSettingsValues) {
  const QVariant value = TupleToVariant(Mixed());
  EXPECT_EQ(value.toList(), QVariantList({1, qlonglong(3), 2, 2.5, 4, "ab"}));
  ZenTuple back;
  EXPECT_EQ(ReadTupleFromVariant(value, back), 3);
  EXPECT_EQ(back.ToString(), Mixed().ToString());

  EXPECT_EQ(ReadTupleFromVariant(QString("nothing"), back), 0);
  EXPECT_EQ(back.length, 0);
}

TEST(Convert, LargeIntegersSurviveAnIniFile) {
  QTemporaryDir dir;
  const QString file = dir.filePath("settings.ini");
  ZenTuple big;
  big.Resize(1);
  big.SetI(0, 5000000000LL);
  {
    QSettings ini(file, QSettings::IniFormat);
    ini.setValue("Tuple", TupleToVariant(big));
  }
  QSettings ini(file, QSettings::IniFormat);
  const QVariant stored = ini.value("Tuple");
  ZenTuple back;
  ASSERT_EQ(ReadTupleFromVariant(stored, back), 1);
  EXPECT_EQ(back.GetL(0), 5000000000LL);
  // The string-list form holds texts; integers still parse as 64-bit.
  ASSERT_EQ(ReadTupleFromVariant(QStringList({"1", "5000000000", "2"}), back), 1);
  EXPECT_EQ(back.GetL(0), 5000000000LL);
}

TEST(Convert, RoundingByMagnitude) {
  EXPECT_DOUBLE_EQ(FloorByMagnitude(0.0123456789), 0.012345);
  EXPECT_DOUBLE_EQ(CeilByMagnitude(0.0123456789), 0.012346);
  EXPECT_DOUBLE_EQ(FloorByMagnitude(-150.555), -150.56);
  EXPECT_DOUBLE_EQ(CeilByMagnitude(5.55555), 5.5556);
}

TEST(Convert, ColoursAndTexts) {
  EXPECT_EQ(ColorToCssRgba(QColor(255, 0, 0)), "rgba(255,0,0,255)");
  EXPECT_EQ(GrayColor(Qt::white), QColor(255, 255, 255));
  EXPECT_EQ(GrayColor(QColor(0, 255, 0)), QColor(127, 127, 127));
  EXPECT_EQ(ColorFromName("no such colour"), QColor(0, 0, 0, 255));
  // Names and hexadecimal values resolve through the library's colour table.
  const std::pair<const char *, QColor> colours[] = {
      {"red", QColor(255, 0, 0)}, {"cyan", QColor(0, 255, 255)}, {"#102030", QColor(16, 32, 48)}};
  for (const auto &c : colours)
    EXPECT_EQ(ColorFromName(c.first), c.second) << c.first;

  auto memory = std::make_unique<ZuiMemorySettings>();
  memory->Write("WarningColor", QColor("#ffaa00"), false);
  ZuiSettingsAccess::Install(std::move(memory));
  EXPECT_EQ(GetStatusColor(1), QColor("#ffaa00"));
  EXPECT_FALSE(GetStatusColor(3).isValid());
  EXPECT_FALSE(GetStatusColor(0).isValid());

  QPushButton button;
  QFont font("DejaVu Sans", 12);
  font.setBold(true);
  SetFontButtonText(&button, font);
  EXPECT_EQ(button.text(), "DejaVu Sans, 12, bold");

  QAction action("Run", nullptr);
  action.setToolTip("Run");
  action.setShortcut(QKeySequence(Qt::Key_F5));
  AppendShortcutToToolTip(&action);
  EXPECT_EQ(action.toolTip(), "Run (F5)");
  button.setToolTip("Go");
  AppendShortcutToToolTip(&button);
  EXPECT_EQ(button.toolTip(), "Go ()");

  QWidget bar;
  auto *tool = new QToolButton(&bar);
  auto *zoom = new QAction("Zoom", &bar);
  zoom->setObjectName("ZoomIn");
  tool->setDefaultAction(zoom);
  new QToolButton(&bar); // without a default action: not named
  EXPECT_EQ(SetToolButtonObjectNames(&bar, "Graphics"), 1);
  EXPECT_EQ(tool->objectName(), "Graphics_ToolButton_ZoomIn");

  ZuiTranslatableMessage message{"QObject", "File %1 has %2 lines", {"a.zeph", "12"}};
  EXPECT_EQ(UntranslatedMessage(message), "File a.zeph has 12 lines");
  EXPECT_EQ(TranslateMessage(message), "File a.zeph has 12 lines");
  EXPECT_FALSE(IsRemoteDebuggingActive());
}
} // namespace
