//===- ZuiListingStyle.h - Style sheets of the listing's widgets -*- C++ -*-===//
//
// One record of eight texts (colours and font) fills the style sheets of
// the listing's text edit, its icon column and its profiler column, so the
// three always look alike.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGSTYLE_H
#define ZEPH_IDE_PRESENTATION_LISTING_ZUILISTINGSTYLE_H

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

struct ZuiListingStyle {
  QString background;
  QString textColor;
  QString selectionColor;
  QString selectionBackground;
  QString fontFamily;
  QString fontWeight;
  QString fontSize;
  QString fontStyle;

  void SetBackground(const QColor &color) { background = color.name(); }
  void SetTextColor(const QColor &color) { textColor = color.name(); }
  void SetSelectionColor(const QColor &color) { selectionColor = color.name(); }
  void SetSelectionBackground(const QColor &color) { selectionBackground = color.name(); }
  void SetFont(const QFont &font);
};

/// "italic", "oblique" or "normal".
QString FontStyleName(QFont::Style style);
/// The template filled from the record.
QString FormatStyleSheet(const QString &sheetTemplate, const ZuiListingStyle &style);
void SetListingTextStyleSheet(const ZuiListingStyle &style, QWidget *widget);
void SetIconListStyleSheet(const ZuiListingStyle &style, QWidget *widget);
void SetProfilerListStyleSheet(const ZuiListingStyle &style, QWidget *widget);

#endif
