//===- ZuiSubwindowStyle.h - The application's style ------------*- C++ -*-===//
//
// A proxy over "Fusion" that draws sub-window frames and title bars, dock
// titles, tab close buttons, check boxes, radio buttons, focused sliders and
// splitter handles in the current theme's colours (looked up at paint time,
// so a theme switch needs no new style), and tints disabled icons and the
// tool-bar extension buttons.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_THEMES_ZUISUBWINDOWSTYLE_H
#define ZEPH_IDE_THEMES_ZUISUBWINDOWSTYLE_H

#include <QProxyStyle>

class QStyleOptionTitleBar;

class ZuiSubwindowStyle : public QProxyStyle {
public:
  explicit ZuiSubwindowStyle(const QString &baseStyleKey);

  void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
  void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                   const QWidget *widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                          QPainter *painter, const QWidget *widget) const override;
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                       SubControl sub, const QWidget *widget) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption *option,
                  const QWidget *widget) const override;
  int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                QStyleHintReturn *returnData) const override;
  QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                     const QWidget *widget) const override;
  QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap,
                              const QStyleOption *option) const override;

  static QColor TitleFillColor(bool active);
  static QColor EdgeLineColor(bool active, bool inner);
  /// Pen and fill of a title-bar button in its state.
  static void TitleButtonColors(const QStyleOptionTitleBar *option, const QWidget *widget,
                                SubControl sub, QColor &pen, QColor &fill);
  /// Every pixel takes the colour, keeping its own alpha.
  static QImage TintImage(const QImage &image, const QColor &color);

private:
  void DrawTitleBar(const QStyleOptionTitleBar *option, QPainter *painter,
                    const QWidget *widget) const;
  void DrawSplitter(const QStyleOption *option, QPainter *painter, const QWidget *widget) const;

  const int m_systemMenuSize = 16;
  const int m_closeWidth = 45;
  const int m_maximizeWidth = 25;
  const int m_minimizeWidth = 26;
  const int m_restoreWidth = 25;
  const int m_buttonHeight = 16;
  const int m_frameWidth = 4;
  const int m_titleBarHeight = 22;
};

#endif
