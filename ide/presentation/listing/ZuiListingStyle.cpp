#include "listing/ZuiListingStyle.h"

#include <QWidget>

namespace {
const char *const kRules = "{background-color:%1;color:%2;selection-color:%3;"
                           "selection-background-color:%4;font-family:%5;font-size:%6pt;"
                           "font-weight:%7;font-style:%8;}";

QString SheetFor(const char *widgetClass) { return QString(widgetClass) + kRules; }
} // namespace

void ZuiListingStyle::SetFont(const QFont &font) {
  fontSize = QString::number(font.pointSize());
  fontStyle = FontStyleName(font.style());
  int weight = font.weight();
  fontWeight = weight == QFont::Normal ? QStringLiteral("normal")
               : weight == QFont::Bold ? QStringLiteral("bold")
                                       : QString::number(weight * 10);
  fontFamily = font.family();
}

QString FontStyleName(QFont::Style style) {
  switch (style) {
  case QFont::StyleItalic:
    return QStringLiteral("italic");
  case QFont::StyleOblique:
    return QStringLiteral("oblique");
  default:
    return QStringLiteral("normal");
  }
}

QString FormatStyleSheet(const QString &sheetTemplate, const ZuiListingStyle &style) {
  // One substitution for all places: %6 is the size, %7 the weight.
  return sheetTemplate.arg(style.background, style.textColor, style.selectionColor,
                           style.selectionBackground, style.fontFamily, style.fontSize,
                           style.fontWeight, style.fontStyle);
}

void SetListingTextStyleSheet(const ZuiListingStyle &style, QWidget *widget) {
  widget->setStyleSheet(FormatStyleSheet(SheetFor("ZuiTextEdit"), style));
}

void SetIconListStyleSheet(const ZuiListingStyle &style, QWidget *widget) {
  widget->setStyleSheet(FormatStyleSheet(SheetFor("ZuiProcLineIconListView"), style));
}

void SetProfilerListStyleSheet(const ZuiListingStyle &style, QWidget *widget) {
  widget->setStyleSheet(FormatStyleSheet(SheetFor("ZuiProcLineProfilerListView"), style));
}
