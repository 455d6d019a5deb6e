#include "themes/ZuiTheme.h"

#include "gui/ZuiGlobal.h"
#include "infra/settings/ZuiSettingsAccess.h"
#include "infra/settings/ZuiSettingMngr.h"
#include "infra/theme/ZuiListingColors.h"
#include "telemetry/ZuiSettingKeys.h"
#include "themes/DiagnosticStyle.h"
#include "themes/ZuiSubwindowStyle.h"
#include "themes/ZuiThemeManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QIcon>
#include <QMap>
#include <QStyleOption>
#include <QToolBar>
#include <QToolTip>

namespace {
// Shows every widget's class and object name for diagnosis; off by default.
void RegisterDbgDispWdgNamesAndBorders() {
  ZuiSettingMngr *registry = ZuiSettingMngr::Instance();
  registry->AddSetting(registry->AddGroupByName(QStringLiteral("InternalDebug")),
                       QStringLiteral("DbgDispWdgNamesAndBorders"), false);
}
const int DbgDispWdgRegistered = ZuiSettingMngr::QueueRegistration(RegisterDbgDispWdgNamesAndBorders);

struct ThemeRecord {
  const char *name;
  const char *folder;
};
const ThemeRecord Themes[] = {{"light", ":/images/light/"}, {"dark", ":/images/dark/"}};
constexpr int ThemeCount = 2;

QColor Grey(const QColor &c) {
  int g = (11 * c.red() + 16 * c.green() + 5 * c.blue()) / 32;
  return QColor(g, g, g);
}

using ColorTable = QMap<int, QColor>;

ColorTable MakeUiTable(bool dark) {
  // Light and dark values of each role, in role order.
  static const char *const values[][2] = {
      {"#FFFFFF", "#3D3D3D"}, {"#F28D26", "#F28D26"}, {"#000000", "#FFFFFF"},
      {"#EDEDED", "#303030"}, {"#CFCFCF", "#3C3C3C"}, {"#7F7F7F", "#7F7F7F"},
      {"#A8A8A8", "#868686"}, {"#EDEDED", "#404040"}, {"#EFEFEF", "#000000"},
      {"#FFFFFF", "#5B5B5B"}, {"#000000", "#FFFFFF"}, {"#F28D26", "#F28D26"},
      {"#F28D26", "#F28D26"}, {"#EDEDED", "#464646"}, {"#EDEDED", "#464646"},
      {"#EDEDED", "#464646"}, {"#F28D26", "#F28D26"}, {nullptr, nullptr},
      {"#FFFFFF", "#FFFFFF"}, {"#F28D26", "#F28D26"}, {"#EBEBEB", "#EBEBEB"},
      {"#2B508F", "#2B508F"}, {"#3665B3", "#3665B3"}, {"#000000", "#000000"},
      {"#000000", "#000000"}, {"#FFFFFF", "#FFFFFF"}, {"#FFFFFF", "#FFFFFF"},
      {"#C75050", "#C75050"}, {"#BCBCBC", "#BCBCBC"}, {"#9C2F2F", "#9C2F2F"},
      {"#E04343", "#E04343"}, {"#000000", "#000000"}, {"#FFFFFF", "#FFFFFF"},
      {"#FFFFFF", "#FFFFFF"}, {"#FFFFFF", "#FFFFFF"}, {"#000000", "#FFFFFF"},
      {"#FFAAAA", "#FFAAAA"}, {"#AA0000", "#AA0000"}, {"#DCDCDC", "#4F4F4F"},
      {"#ACACAC", "#CACACA"}, {nullptr, nullptr},
  };
  ColorTable table;
  for (int role = 0; role < UiColorRoleCount; ++role)
    if (values[role][dark])
      table[role] = QColor(values[role][dark]);
  const QColor selection("#F28D26");
  table[17] = dark ? selection.darker(200) : selection.lighter(150);
  const QColor lightYellow(255, 255, 230);
  table[40] = dark ? Grey(lightYellow.darker(200)) : lightYellow;
  return table;
}

const ColorTable &UiTable(int number) {
  static const ColorTable tables[ThemeCount] = {MakeUiTable(false), MakeUiTable(true)};
  return tables[number];
}

QMap<QString, ColorTable> MakeListingDefaults() {
  QMap<QString, ColorTable> tables;
  for (int category = 0; category < ListingColorCategoryCount; ++category) {
    const QList<QColor> colors = ZuiListingColors::Defaults(category);
    for (int theme = 0; theme < ThemeCount && theme < colors.size(); ++theme)
      tables[Themes[theme].name][category] = colors[theme];
  }
  return tables;
}

struct ThemeState {
  QString currentName = "light";
  ColorTable uiColors = UiTable(0);
  QMap<QString, ColorTable> listing = MakeListingDefaults();
  const QMap<QString, ColorTable> listingDefaults = MakeListingDefaults();
};

ThemeState &State() {
  static ThemeState state;
  return state;
}

int ThemeNumber(const QString &name) {
  for (int i = 0; i < ThemeCount; ++i)
    if (name == Themes[i].name)
      return i;
  return -1;
}

// Looking up a missing key inserts an invalid colour, as the tables do.
QColor Lookup(ColorTable &table, int key) { return table[key]; }

QList<QColor> ReadListingColorSetting(const QString &key) {
  QList<QColor> colors;
  QVariant value = ZuiSettingsAccess::Current().Read(key, QVariant());
  if (!value.isValid() || !value.canConvert<QVariantList>())
    return colors;
  for (const QVariant &entry : value.toList()) {
    QColor color = entry.value<QColor>();
    if (!color.isValid())
      color = QColor(entry.toString());
    if (!color.isValid())
      return {};
    colors.append(color);
  }
  return colors;
}

QVariant ColorListValue(const QList<QColor> &colors) {
  QVariantList list;
  for (const QColor &color : colors)
    list.append(color);
  return list;
}

void ApplyListingColorList(int category, const QList<QColor> &colors) {
  for (int i = 0; i < colors.size() && i < ThemeCount; ++i)
    State().listing[Themes[i].name][category] = colors[i];
}

void InvokeQueued(QWidget *widget, const char *method) {
  QMetaObject::invokeMethod(widget, method, Qt::QueuedConnection);
}

void UpdateWidget(QWidget *widget, const QPalette &palette) {
  widget->setPalette(palette);
  const QString className = widget->metaObject()->className();
  if (className == "ZuiRoiInspectWdg") {
    InvokeQueued(widget, "ForceUpdate");
  } else if (widget->objectName() == "FrameWarning") {
    QPalette warning = palette;
    warning.setColor(QPalette::WindowText, GetDefaultThemeColor(37));
    widget->setPalette(warning);
  } else if (className == "ZuiHelpBrowserWdg") {
    InvokeQueued(widget, "UpdateUserStyleSheet");
  } else if (className == "ZuiMainWnd") {
    InvokeQueued(widget, "UpdateProcDecoIcons");
  } else if (widget->objectName() == "AutoCompletionToolTipWdgViewport") {
    QPalette tip = palette;
    tip.setColor(QPalette::Base, GetDefaultThemeColor(40));
    tip.setColor(QPalette::Window, Qt::black);
    widget->setPalette(tip);
  } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
    auto *bar = qobject_cast<QToolBar *>(button->parentWidget());
    if (className == "QToolBarExtension" && bar) {
      QStyleOption option;
      option.initFrom(button);
      auto pixmap = bar->orientation() == Qt::Horizontal ? QStyle::SP_ToolBarHorizontalExtensionButton
                                                         : QStyle::SP_ToolBarVerticalExtensionButton;
      button->setIcon(QApplication::style()->standardIcon(pixmap, &option, button));
    }
  }
}
} // namespace

void InitTheme(const QString &edition) {
  ZuiThemeManager::Instance();
  QIcon::setThemeName("zephrel");
  SetCurrentTheme(ZuiSettingsAccess::Current().Read("CurrentTheme", "light").toString());
  bool diagnostic = ZuiSettingsAccess::Current().Read("DbgDispWdgNamesAndBorders", false).toBool();
  if (diagnostic)
    QApplication::setStyle(new DiagnosticStyle);
  else
    QApplication::setStyle(new ZuiSubwindowStyle("Fusion"));
  MigrateListingColors(edition);
}

void SetCurrentTheme(const QString &name) {
  ThemeState &state = State();
  state.currentName = ThemeNumber(name) < 0 ? QString("light") : name;
  ApplyThemePalette(ThemeNumber(state.currentName));
  ZuiThemeManager::Instance()->UpdateStatusMovie(state.currentName);
  RefreshListingColors();
}

QString GetCurrentThemeName() { return State().currentName; }

QString GetThemeIconFolder(int number) {
  return number >= 0 && number < ThemeCount ? Themes[number].folder : QString();
}

void ApplyThemePalette(int number) {
  if (GetThemeIconFolder(number).isEmpty())
    return;
  State().uiColors = UiTable(number);
  QIcon::setFallbackSearchPaths({GetThemeIconFolder(number)});
  ZuiThemeManager::Instance()->InvalidateIcons();
  const QPalette palette = BuildThemePalette();
  QToolTip::setPalette(palette);
  QApplication::setPalette(palette);
  for (QWidget *widget : QApplication::allWidgets())
    UpdateWidget(widget, palette);
  ZuiSettingsAccess::Current().Write("CurrentTheme", QString(Themes[number].name), true);
}

QPalette BuildThemePalette() {
  QPalette p;
  auto role = [](int r) { return GetDefaultThemeColor(r); };
  p.setColor(QPalette::Window, role(0));
  p.setColor(QPalette::WindowText, role(2));
  p.setColor(QPalette::Disabled, QPalette::WindowText, role(5));
  p.setColor(QPalette::Base, role(3));
  p.setColor(QPalette::AlternateBase, role(4));
  p.setColor(QPalette::ToolTipBase, role(9));
  p.setColor(QPalette::ToolTipText, role(10));
  p.setColor(QPalette::Text, role(2));
  p.setColor(QPalette::Disabled, QPalette::Text, role(5));
  p.setColor(QPalette::Active, QPalette::Button, role(7));
  p.setColor(QPalette::Inactive, QPalette::Button, role(7));
  p.setColor(QPalette::Disabled, QPalette::Button, role(8));
  p.setColor(QPalette::ButtonText, role(2));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, role(5));
  p.setColor(QPalette::BrightText, Qt::darkYellow);
  p.setColor(QPalette::Link, Qt::red);
  p.setColor(QPalette::Highlight, role(16));
  p.setColor(QPalette::HighlightedText, role(18));
  return p;
}

QColor GetDefaultThemeColor(int role) { return Lookup(State().uiColors, role); }

QColor GetThemeColor(int category) {
  ThemeState &state = State();
  return Lookup(state.listing[state.currentName], category);
}

void SetListingColor(int category, const QColor &color) {
  ThemeState &state = State();
  state.listing[state.currentName][category] = color;
}

QList<QColor> GetListingColorsOfAllThemes(int category) {
  QList<QColor> colors;
  for (const QString &name : GetThemeNames())
    colors.append(Lookup(State().listing[name], category));
  return colors;
}

QStringList GetThemeNames() {
  QStringList names;
  for (const ThemeRecord &theme : Themes)
    names.append(theme.name);
  return names;
}

QColor GetDefaultListingColor(int category) {
  ThemeState &state = State();
  return state.listingDefaults.value(state.currentName).value(category);
}

bool IsDefaultListingColor(int category) {
  return GetThemeColor(category) == GetDefaultListingColor(category);
}

void RefreshListingColors() {
  for (int category = 0; category < ListingColorCategoryCount; ++category)
    ApplyListingColorList(category, ReadListingColorSetting(ListingColorKeyV2(category)));
}

void MigrateListingColors(const QString &edition) {
  ZuiSettingsAccess &settings = ZuiSettingsAccess::Current();
  if (settings.Read(SettingVersionKeyName(0), 0).toInt() > 0)
    return;
  for (int category = 0; category < ListingColorBackgroundAutoHighlight; ++category) {
    QString oldKey = edition == "morvel" ? ListingColorKey2011(category)
                                         : ListingColorKey2111(category);
    QList<QColor> old = ReadListingColorSetting(oldKey);
    if (old != ReadListingColorSetting(ListingColorKeyV2(category)))
      settings.Write(ListingColorKeyV2(category), ColorListValue(old), false);
  }
  settings.Write(SettingVersionKeyName(0), 1, true);
}

QString GetHelpDarkStyleSheet() {
  if (State().currentName != "dark")
    return QString();
  static const char *const rules[] = {
      "body{color:#fff !important;background-color:#2a2a2a !important;}",
      "a {color: #f28d26 !important;}",
      "a:visited {color: #e68624 !important;}",
      ".figure {background-color: #5a5a5a !important; border-top: 4px solid #5a5a5a !important;}",
      ".figure blockquote {background-color: #5a5a5a !important;}",
      ".figure p[style*=\"center\"] {background-color: #2a2a2a !important;}",
      "img, .toc, pre, .keyboard {background-color: #5a5a5a !important;}",
      "img {max-width:100% !important;}",
      ".displaymath path, .math path {fill: #fff !important; stroke: #fff !important;}",
      ".displaymath g, .math g {fill: #fff !important; stroke: #fff !important;}",
      "object {background-color: #aaa !important; border: 1px solid #aaa !important; "
      "border-radius: 2px !important;}",
      ".breadcrumb {color: #fff !important;background-color: #f28d26 !important;}",
      ".breadcrumb a {color: #fff !important; border-bottom: none !important;}",
      ".breadcrumb a:visited {color: #fff !important; text-decoration: none !important;}",
      ".breadcrumb a:hover {text-decoration: underline !important;}",
      "h1, h2, h3, h4, .postscript, .footer {color: #dcdcdc !important;}",
      "h1 > a, h2 > a, h3 > a, h4 > a {color: #dcdcdc !important;}",
      "p > a[name] {color: #dcdcdc !important;}",
      "ul.toc {list-style-type: none !important; padding-left: 2px !important;}",
      "ul.tabs a {color: #fff !important;}",
      "ul.tabs li.inactive {background-color: #2a2a2a !important; border-color: #2a2a2a "
      "!important;}",
      "ul.tabs li.active {background-color: #2a2a2a !important; border-bottom-color: #2a2a2a "
      "!important;}",
      "ul.tabs li.inactive:hover {background-color: #f28d26 !important; border-bottom-color: "
      "#2a2a2a !important;}",
      ".parcat {color: #aaa !important;}",
      "tr:hover {background-color: inherit !important;}",
      ".proc, .info, .code, .markdown code {background-color: #5a5a5a !important;}",
      ".proc, .info, .code, .markdown code {color: #fff !important;}",
      "span[style*=\"#666\"] {color: #aaa !important;}",
      ".figure table {background-color: #5a5a5a !important;}",
      "table[bgcolor*=\"gainsboro\"]{background: #5a5a5a !important;}",
      "tr.oddrow, tr.evenrow, tr.headrow {background-color: #5a5a5a !important;}",
      "table.altcolored tr:nth-child(even) {background-color: #5a5a5a !important;}",
      "tr.headrow {background-color: #aaa !important;}",
      "tr.oddrow:hover, tr.evenrow:hover{background-color: #aaa !important;}",
      ".markdown th{background-color: #5a5a5a !important;}",
      ".markdown td, .markdown pre{background-color: #2a2a2a !important;}",
  };
  QString sheet;
  for (const char *rule : rules)
    sheet += QString(rule) + "\n";
  return sheet;
}

QColor GetCanvasFrameColor(int index) { return index == 0 ? QColor(Qt::yellow) : QColor(); }

QColor GetMarkdownColor(int index) {
  static const char *const colors[] = {"#1D89DB", "#CD3D3D", "#CE3BCE"};
  return index >= 0 && index < 3 ? QColor(colors[index]) : QColor();
}

QColor GetDimGrayColor() { return QColor("#696969"); }
