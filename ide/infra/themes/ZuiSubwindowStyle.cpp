#include "themes/ZuiSubwindowStyle.h"

#include "themes/ZuiTheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>

namespace {
QColor Role(int role) { return GetDefaultThemeColor(role); }
} // namespace

ZuiSubwindowStyle::ZuiSubwindowStyle(const QString &baseStyleKey)
    : QProxyStyle(QStyleFactory::create(baseStyleKey)) {}

QColor ZuiSubwindowStyle::TitleFillColor(bool active) { return Role(active ? 1 : 13); }

QColor ZuiSubwindowStyle::EdgeLineColor(bool active, bool inner) {
  return active ? Role(inner ? 12 : 11) : Role(inner ? 15 : 14);
}

void ZuiSubwindowStyle::TitleButtonColors(const QStyleOptionTitleBar *option, const QWidget *,
                                          SubControl sub, QColor &pen, QColor &fill) {
  const bool close = sub == SC_TitleBarCloseButton;
  const bool pressed = (option->activeSubControls & sub) && (option->state & State_Sunken);
  const bool hovered = (option->activeSubControls & sub) && (option->state & State_MouseOver);
  const bool active = (option->titleBarState & State_Active) && (option->state & State_Enabled);
  if (pressed) {
    pen = Role(close ? 33 : 25);
    fill = Role(close ? 29 : 21);
  } else if (hovered) {
    pen = Role(close ? 34 : 26);
    fill = Role(close ? 30 : 22);
  } else if (active) {
    pen = Role(close ? 31 : 23);
    fill = Role(close ? 27 : 19);
  } else {
    pen = Role(close ? 32 : 24);
    fill = Role(close ? 28 : 20);
  }
}

QImage ZuiSubwindowStyle::TintImage(const QImage &source, const QColor &color) {
  QImage image = source.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      line[x] = qRgba(color.red(), color.green(), color.blue(), qAlpha(line[x]));
  }
  return image;
}

int ZuiSubwindowStyle::pixelMetric(PixelMetric metric, const QStyleOption *option,
                                   const QWidget *widget) const {
  if (metric == PM_TitleBarHeight)
    return m_titleBarHeight;
  if (metric == PM_MdiSubWindowFrameWidth)
    return m_frameWidth;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

int ZuiSubwindowStyle::styleHint(StyleHint hint, const QStyleOption *option,
                                 const QWidget *widget, QStyleHintReturn *returnData) const {
  if (hint == SH_WindowFrame_Mask) {
    if (auto *mask = qstyleoption_cast<QStyleHintReturnMask *>(returnData)) {
      mask->region = QRegion();
      return 0;
    }
  }
  if (hint == SH_Menu_Scrollable)
    return 1;
  if (hint == SH_EtchDisabledText)
    return 0;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void ZuiSubwindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                      QPainter *painter, const QWidget *widget) const {
  if (element == PE_FrameWindow) {
    auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
    if (!frame || frame->version < 3) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    const int w = frame->lineWidth;
    const QRect r = frame->rect;
    const bool active = frame->state & State_Active;
    const QRect left(r.x(), r.y(), w - 1, r.height());
    const QRect right(r.width() - w, r.y(), w, r.height());
    const QRect top(r.x(), r.y(), r.width(), w - 1);
    const QRect bottom(r.x(), r.height() - w, r.width(), w);
    painter->save();
    for (const QRect &strip : {left, right, top, bottom})
      painter->fillRect(strip, TitleFillColor(active));
    painter->setPen(EdgeLineColor(active, false));
    painter->drawLine(left.topLeft(), left.bottomLeft());
    painter->drawLine(right.topRight(), right.bottomRight());
    painter->drawLine(bottom.bottomLeft(), bottom.bottomRight());
    painter->setPen(EdgeLineColor(active, true));
    painter->drawLine(left.topRight(), left.bottomRight() - QPoint(0, w));
    painter->drawLine(right.topLeft(), right.bottomLeft() - QPoint(0, w));
    painter->drawLine(bottom.topLeft() + QPoint(w, 0), bottom.topRight() - QPoint(w, 0));
    painter->restore();
    return;
  }
  if (element == PE_IndicatorTabClose) {
    const int size = QProxyStyle::pixelMetric(PM_SmallIconSize, option, widget);
    QIcon::Mode mode = QIcon::Normal;
    const bool raised = option->state & State_Raised;
    const bool sunken = option->state & State_Sunken;
    if (!(option->state & State_Enabled))
      mode = QIcon::Disabled;
    else if (raised)
      mode = QIcon::Active;
    if (!raised && !sunken && !(option->state & State_Selected))
      mode = QIcon::Disabled;
    QPixmap pixmap = QIcon::fromTheme("close-window_korvane")
                         .pixmap(size, size, mode, sunken ? QIcon::On : QIcon::Off);
    proxy()->drawItemPixmap(painter, option->rect, Qt::AlignCenter, pixmap);
    return;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  if (element == PE_IndicatorCheckBox) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Role(5), 1));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option->rect);
    painter->restore();
  }
}

void ZuiSubwindowStyle::DrawSplitter(const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const {
  const QRect r = option->rect;
  if (r.width() < 2 || r.height() < 2)
    return;
  if (widget && widget->objectName() == "ProcLineSplitter")
    painter->fillRect(r, Role(38));
  const QPoint c = r.center();
  const bool horizontal = option->state & State_Horizontal;
  for (int d : {-6, -3, 0, 3, 6, 9}) {
    QPoint dot = horizontal ? QPoint(c.x() + 1, c.y() + d) : QPoint(c.x() + d, c.y());
    painter->fillRect(QRect(dot, QSize(2, 2)), Role(39));
    painter->fillRect(QRect(dot, QSize(1, 1)), Role(39).darker(200));
  }
}

void ZuiSubwindowStyle::drawControl(ControlElement element, const QStyleOption *option,
                                    QPainter *painter, const QWidget *widget) const {
  if (element == CE_DockWidgetTitle) {
    auto *dock = qstyleoption_cast<const QStyleOptionDockWidget *>(option);
    if (!dock || dock->version < 2)
      return;
    const bool focused = widget && widget->property("focused").toBool();
    painter->fillRect(dock->rect, TitleFillColor(focused));
    painter->setPen(Role(35));
    painter->drawText(dock->rect.adjusted(5, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      dock->title);
    return;
  }
  if (element == CE_Splitter) {
    DrawSplitter(option, painter, widget);
    return;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
  if (element == CE_RadioButton && qstyleoption_cast<const QStyleOptionButton *>(option)) {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Role(5));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(subElementRect(SE_RadioButtonIndicator, option, widget));
    painter->restore();
  }
}

void ZuiSubwindowStyle::drawComplexControl(ComplexControl control,
                                           const QStyleOptionComplex *option, QPainter *painter,
                                           const QWidget *widget) const {
  if (control == CC_Slider) {
    auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (slider && (slider->subControls & SC_SliderHandle) && widget && widget->hasFocus()) {
      QStyleOptionSlider copy = *slider;
      copy.subControls &= ~SC_SliderHandle;
      QProxyStyle::drawComplexControl(control, &copy, painter, widget);
      const QRect handle = subControlRect(control, slider, SC_SliderHandle, widget);
      painter->save();
      QColor pen = Role(16);
      pen.setAlpha(128);
      painter->setBrush(Role(16));
      painter->setPen(QPen(pen, 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
      painter->drawRoundedRect(handle.adjusted(2, 2, -2, -2), 2, 2);
      painter->restore();
      return;
    }
  }
  if (control == CC_TitleBar) {
    if (auto *title = qstyleoption_cast<const QStyleOptionTitleBar *>(option))
      DrawTitleBar(title, painter, widget);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void ZuiSubwindowStyle::DrawTitleBar(const QStyleOptionTitleBar *option, QPainter *painter,
                                     const QWidget *widget) const {
  const bool active = option->titleBarState & State_Active;
  const bool minimized = option->titleBarState & Qt::WindowMinimized;
  const bool maximized = option->titleBarState & Qt::WindowMaximized;
  const QRect r = option->rect;
  const int f = m_frameWidth;
  painter->save();
  painter->fillRect(r, TitleFillColor(active));
  painter->setPen(EdgeLineColor(active, false));
  painter->drawLine(r.topLeft(), r.bottomLeft());
  painter->drawLine(QPoint(r.x() + r.width() - 1, r.y()), QPoint(r.x() + r.width() - 1, r.bottom()));
  painter->drawLine(r.topLeft(), r.topRight());
  painter->setPen(EdgeLineColor(active, true));
  const int bottom = r.y() + r.height() - 1;
  painter->drawLine(QPoint(r.x() + f, bottom), QPoint(r.x() + r.width() - f, bottom));
  painter->restore();
  if (!minimized) {
    QRect iconRect(f, (r.height() - 16) / 2, 16, 16);
    option->icon.paint(painter, iconRect, Qt::AlignCenter, active ? QIcon::Active : QIcon::Normal,
                       QIcon::Off);
  }
  auto button = [&](SubControl sub, auto &&glyph) {
    const QRect b = subControlRect(CC_TitleBar, option, sub, widget);
    if (b.isNull())
      return;
    QColor pen, fill;
    TitleButtonColors(option, widget, sub, pen, fill);
    painter->save();
    painter->fillRect(b, fill);
    painter->setPen(pen);
    glyph(b.center().x(), b.center().y());
    painter->restore();
  };
  if ((option->subControls & SC_TitleBarCloseButton) &&
      (option->titleBarFlags & Qt::WindowSystemMenuHint))
    button(SC_TitleBarCloseButton, [&](int cx, int cy) {
      painter->drawLine(cx - 3, cy - 3, cx + 3, cy + 3);
      painter->drawLine(cx + 3, cy - 3, cx - 3, cy + 3);
      painter->drawLine(cx - 2, cy - 3, cx + 4, cy + 3);
      painter->drawLine(cx + 4, cy - 3, cx - 2, cy + 3);
    });
  if (!maximized && (option->subControls & SC_TitleBarMaxButton))
    button(SC_TitleBarMaxButton, [&](int cx, int cy) {
      painter->drawRect(cx - 4, cy - 4, 9, 8);
      painter->drawLine(cx - 4, cy - 3, cx + 5, cy - 3);
    });
  if (!minimized && (option->subControls & SC_TitleBarMinButton))
    button(SC_TitleBarMinButton, [&](int cx, int cy) {
      painter->drawLine(cx - 4, cy + 3, cx + 3, cy + 3);
      painter->drawLine(cx - 4, cy + 4, cx + 3, cy + 4);
    });
  if ((minimized || maximized) && (option->subControls & SC_TitleBarNormalButton))
    button(SC_TitleBarNormalButton, [&](int cx, int cy) {
      painter->drawRect(cx - 5, cy - 2, 7, 6);
      painter->drawLine(cx - 4, cy - 1, cx + 2, cy - 1);
      painter->drawLine(cx - 3, cy - 4, cx + 4, cy - 4);
      painter->drawLine(cx + 4, cy - 4, cx + 4, cy + 2);
    });
  if (option->subControls & SC_TitleBarLabel) {
    painter->save();
    painter->setPen(Role(35));
    painter->drawText(subControlRect(CC_TitleBar, option, SC_TitleBarLabel, widget),
                      Qt::AlignCenter, option->text);
    painter->restore();
  }
}

QRect ZuiSubwindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option,
                                        SubControl sub, const QWidget *widget) const {
  auto *title = qstyleoption_cast<const QStyleOptionTitleBar *>(option);
  if (control != CC_TitleBar || !title)
    return QProxyStyle::subControlRect(control, option, sub, widget);
  const int W = option->rect.width(), H = option->rect.height(), f = m_frameWidth;
  const bool minimized = title->titleBarState & Qt::WindowMinimized;
  const bool maximized = title->titleBarState & Qt::WindowMaximized;
  QRect rect;
  switch (sub) {
  case SC_TitleBarSysMenu:
    if (!minimized)
      rect = QRect(f, (H - m_systemMenuSize) / 2, m_systemMenuSize, m_systemMenuSize);
    break;
  case SC_TitleBarMinButton:
    if (!minimized)
      rect = QRect(W - m_minimizeWidth - f - m_closeWidth - m_maximizeWidth - 2, 1,
                   m_minimizeWidth, m_buttonHeight);
    break;
  case SC_TitleBarMaxButton:
    if (!maximized)
      rect = QRect(W - m_maximizeWidth - f - m_closeWidth - 1, 1, m_maximizeWidth, m_buttonHeight);
    break;
  case SC_TitleBarCloseButton:
    rect = QRect(W - m_closeWidth - f, 1, m_closeWidth, m_buttonHeight);
    break;
  case SC_TitleBarNormalButton:
    if (minimized)
      rect = QRect(W - m_restoreWidth - f - m_closeWidth - m_restoreWidth - 2, 1, m_restoreWidth,
                   m_buttonHeight);
    else if (maximized)
      rect = QRect(W - m_restoreWidth - f - m_closeWidth - 1, 1, m_restoreWidth, m_buttonHeight);
    else
      rect = QRect(0, 0, 0, 0);
    break;
  case SC_TitleBarLabel:
    if (minimized)
      rect = QRect(3, 0, W - f - m_closeWidth - m_maximizeWidth - m_minimizeWidth - 3, H);
    else
      rect = QRect(f + m_systemMenuSize + 2, 0,
                   W - f - m_closeWidth - f - m_minimizeWidth - m_maximizeWidth -
                       m_systemMenuSize - 3,
                   H);
    break;
  default:
    return QProxyStyle::subControlRect(control, option, sub, widget);
  }
  return visualRect(option->direction, option->rect, rect);
}

QIcon ZuiSubwindowStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                      const QWidget *widget) const {
  QIcon base = QProxyStyle::standardIcon(icon, option, widget);
  if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
    return base;
  QIcon tinted;
  for (const QSize &size : base.availableSizes(QIcon::Normal, QIcon::Off)) {
    QImage image = base.pixmap(size, QIcon::Normal, QIcon::Off).toImage();
    tinted.addPixmap(QPixmap::fromImage(TintImage(image, Role(2))), QIcon::Normal, QIcon::Off);
  }
  return tinted;
}

QPixmap ZuiSubwindowStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap &pixmap,
                                               const QStyleOption *option) const {
  if (mode == QIcon::Disabled)
    return QPixmap::fromImage(TintImage(pixmap.toImage(), Role(6)));
  return QProxyStyle::generatedIconPixmap(mode, pixmap, option);
}
