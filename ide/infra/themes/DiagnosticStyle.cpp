#include "themes/DiagnosticStyle.h"

#include <QPainter>
#include <QWidget>

void DiagnosticStyle::drawControl(ControlElement element, const QStyleOption *option,
                                  QPainter *painter, const QWidget *widget) const {
  QProxyStyle::drawControl(element, option, painter, widget);
  if (!widget || !painter)
    return;
  painter->save();
  painter->setPen(Qt::red);
  painter->drawRect(widget->rect().adjusted(0, 0, -1, -1));
  painter->fillRect(widget->rect(), QColor(255, 246, 240, 50));
  painter->restore();
  const_cast<QWidget *>(widget)->setToolTip(
      QString("%1: %2").arg(widget->metaObject()->className(), widget->objectName()));
}
