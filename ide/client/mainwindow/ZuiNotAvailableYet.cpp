#include "client/mainwindow/ZuiNotAvailableYet.h"

#include "gui/ZuiDisabledItemsManager.h"

#include <QAction>
#include <QCoreApplication>
#include <QVariant>
#include <QWidget>

namespace {
const char *const MarkProperty = "zuiNotAvailableYet";

QString WithReason(QString text) {
  text.remove(QLatin1Char('&'));
  return QCoreApplication::translate("ZuiMainWnd", "%1 (not available yet)").arg(text.trimmed());
}
} // namespace

void MarkNotAvailableYet(ZuiDisabledItemsManager &manager, QAction *action) {
  if (!action || action->isSeparator() || IsMarkedNotAvailableYet(action))
    return;
  action->setToolTip(WithReason(action->toolTip().isEmpty() ? action->text() : action->toolTip()));
  action->setProperty(MarkProperty, true);
  manager.SetActionDisabled(NotAvailableYetReason, action, false);
}

void MarkNotAvailableYet(ZuiDisabledItemsManager &manager, QWidget *widget) {
  if (!widget)
    return;
  widget->setToolTip(WithReason(widget->toolTip()));
  manager.SetWidgetDisabled(NotAvailableYetReason, widget, false);
}

bool IsMarkedNotAvailableYet(const QAction *action) {
  return action && action->property(MarkProperty).toBool();
}
