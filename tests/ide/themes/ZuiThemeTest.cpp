// Themes: the setting that selects them, palettes of a widget tree, listing
// colours from the settings and their one-time carry-over.
#include "infra/settings/ZuiMemorySettings.h"
#include "qt_gtest_print.h"
#include "telemetry/ZuiSettingKeys.h"
#include "themes/ZuiTheme.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
class ThemeTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto memory = std::make_unique<ZuiMemorySettings>();
    settings = memory.get();
    ZuiSettingsAccess::Install(std::move(memory));
  }
  void TearDown() override { SetCurrentTheme("light"); }

  QVariant Colors(std::initializer_list<const char *> names) {
    QVariantList list;
    for (const char *name : names)
      list.append(QColor(name));
    return list;
  }

  ZuiMemorySettings *settings = nullptr;
};

TEST_F(ThemeTest, FreshSettingsGiveTheLightThemeAndWriteItBack) {
  InitTheme("zarvik");
  EXPECT_EQ(GetCurrentThemeName(), "light");
  EXPECT_EQ(settings->Read("CurrentTheme", "").toString(), "light");
  EXPECT_TRUE(settings->LastWriteNotified("CurrentTheme"));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor("#FFFFFF"));
  EXPECT_EQ(QIcon::fallbackSearchPaths(), QStringList({":/images/light/"}));
  EXPECT_EQ(QIcon::themeName(), "zephrel");
  EXPECT_STREQ(QApplication::style()->metaObject()->className(), "QProxyStyle");
}

TEST_F(ThemeTest, ThemeNamesAreCaseSensitive) {
  SetCurrentTheme("Dark");
  EXPECT_EQ(GetCurrentThemeName(), "light");
  EXPECT_EQ(settings->Read("CurrentTheme", "").toString(), "light");
}

TEST_F(ThemeTest, SwitchingRecoloursEveryWidget) {
  QWidget top;
  auto *layout = new QVBoxLayout(&top);
  auto *button = new QPushButton("run", &top);
  auto *warning = new QLabel("careful", &top);
  warning->setObjectName("FrameWarning");
  auto *viewport = new QWidget(&top);
  viewport->setObjectName("AutoCompletionToolTipWdgViewport");
  layout->addWidget(button);
  layout->addWidget(warning);
  layout->addWidget(viewport);

  SetCurrentTheme("dark");
  EXPECT_EQ(settings->Read("CurrentTheme", "").toString(), "dark");
  EXPECT_EQ(button->palette().color(QPalette::Window), QColor("#3D3D3D"));
  EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::Button), QColor("#404040"));
  EXPECT_EQ(button->palette().color(QPalette::Disabled, QPalette::Button), QColor("#000000"));
  EXPECT_EQ(button->palette().color(QPalette::Text), QColor("#FFFFFF"));
  EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor("#AA0000"));
  EXPECT_EQ(viewport->palette().color(QPalette::Window), QColor(Qt::black));
  const QColor lightYellow(255, 255, 230);
  const QColor darkened = lightYellow.darker(200);
  const int grey = (11 * darkened.red() + 16 * darkened.green() + 5 * darkened.blue()) / 32;
  EXPECT_EQ(viewport->palette().color(QPalette::Base), QColor(grey, grey, grey));
  EXPECT_EQ(GetDefaultThemeColor(17), QColor("#F28D26").darker(200));
  EXPECT_EQ(QIcon::fallbackSearchPaths(), QStringList({":/images/dark/"}));

  SetCurrentTheme("light");
  EXPECT_EQ(button->palette().color(QPalette::Window), QColor("#FFFFFF"));
  EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor("#AA0000"));
  EXPECT_EQ(viewport->palette().color(QPalette::Base), lightYellow);
  EXPECT_EQ(GetDefaultThemeColor(17), QColor("#F28D26").lighter(150));
}

TEST_F(ThemeTest, StoredListingColoursApplyByTheme) {
  settings->Write(ListingColorKeyV2(0), Colors({"#112233"}), false);
  settings->Write(ListingColorKeyV2(13), Colors({"#010101", "#020202", "#030303"}), false);
  settings->Write(ListingColorKeyV2(5), QString("not a list of colours"), false);
  SetCurrentTheme("light");
  EXPECT_EQ(GetThemeColor(0), QColor("#112233"));
  EXPECT_FALSE(IsDefaultListingColor(0));
  EXPECT_EQ(GetThemeColor(13), QColor("#010101"));
  EXPECT_EQ(GetThemeColor(5), QColor("#009600"));
  SetCurrentTheme("dark");
  EXPECT_EQ(GetThemeColor(0), QColor("#DCDCDC"));
  EXPECT_TRUE(IsDefaultListingColor(0));
  EXPECT_EQ(GetThemeColor(13), QColor("#020202"));
  EXPECT_EQ(GetListingColorsOfAllThemes(13), QList<QColor>({QColor("#010101"), QColor("#020202")}));
  // Restore the built-in colours for the other tests.
  settings->Write(ListingColorKeyV2(0), Colors({"#000096", "#DCDCDC"}), false);
  settings->Write(ListingColorKeyV2(13), Colors({"#DCDCDC", "#4B4B4B"}), false);
  RefreshListingColors();
}

TEST_F(ThemeTest, ListingColoursAreCarriedOverOnce) {
  settings->Write(ListingColorKey2011(1), Colors({"#111111", "#222222"}), false);
  settings->Write(ListingColorKey2111(1), Colors({"#333333", "#444444"}), false);
  settings->Write(ListingColorKey2111(13), Colors({"#555555", "#666666"}), false);
  MigrateListingColors("morvel");
  EXPECT_EQ(settings->Read(ListingColorKeyV2(1), {}), Colors({"#111111", "#222222"}));
  EXPECT_FALSE(settings->LastWriteNotified(ListingColorKeyV2(1)));
  EXPECT_FALSE(settings->Contains(ListingColorKeyV2(13))); // the last category is not carried
  EXPECT_EQ(settings->Read("SettingVersion", 0).toInt(), 1);
  EXPECT_TRUE(settings->LastWriteNotified("SettingVersion"));
  const int writes = settings->WriteCount(ListingColorKeyV2(1));
  MigrateListingColors("zarvik"); // version 1: nothing happens
  EXPECT_EQ(settings->WriteCount(ListingColorKeyV2(1)), writes);
}

TEST_F(ThemeTest, EqualListsAreNotRewritten) {
  settings->Write(ListingColorKey2111(2), Colors({"#333333"}), false);
  settings->Write(ListingColorKeyV2(2), Colors({"#333333"}), false);
  MigrateListingColors("zarvik");
  EXPECT_EQ(settings->WriteCount(ListingColorKeyV2(2)), 1);
}

TEST_F(ThemeTest, HelpStyleSheetAndFixedColours) {
  SetCurrentTheme("light");
  EXPECT_TRUE(GetHelpDarkStyleSheet().isEmpty());
  SetCurrentTheme("dark");
  const QString sheet = GetHelpDarkStyleSheet();
  EXPECT_EQ(sheet.count('\n'), 36);
  EXPECT_TRUE(sheet.startsWith("body{color:#fff !important;background-color:#2a2a2a !important;}\n"));
  EXPECT_FALSE(GetCanvasFrameColor(1).isValid());
  EXPECT_EQ(GetCanvasFrameColor(0), QColor(Qt::yellow));
  EXPECT_FALSE(GetMarkdownColor(3).isValid());
  EXPECT_EQ(GetMarkdownColor(2), QColor("#CE3BCE"));
  EXPECT_FALSE(GetDefaultThemeColor(41).isValid());
}

TEST(SettingKeys, VersionedListingKeysAndOptions) {
  EXPECT_EQ(ListingColorKeyV2(13), "ListingColorBackgroundAutoHighlight_V2");
  EXPECT_EQ(ListingColorKey2111(13), "ListingColorBackgroundAutoHighlight_21.11");
  EXPECT_EQ(ListingColorKey2011(13), "ListingColorBackgroundAutoHighlight_20.11");
  EXPECT_EQ(ListingColorKeyV2(14), "_V2");
  EXPECT_EQ(ListingColorKeyName(-1), "");
  EXPECT_EQ(OptionKeyName(0), "OriginOfCoordinates");
  EXPECT_EQ(OptionKeyName(1), "FloatingWindowsBehaviour");
  EXPECT_EQ(OptionKeyName(2), "");
  EXPECT_EQ(DefaultUseCanvasKeyName(0), "DefaultUseCanvas");
  EXPECT_EQ(SettingVersionKeyName(1), "");
}
} // namespace
