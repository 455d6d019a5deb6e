#include "gui/ZuiDisabledItemsManager.h"

#include <QAction>
#include <QWidget>

namespace {
uint64_t Change(uint64_t old, uint64_t reasons, bool enable) {
  return enable ? old & ~reasons : old | reasons;
}
} // namespace

ZuiDisabledItemsManager::~ZuiDisabledItemsManager() = default;

void ZuiDisabledItemsManager::SetWidgetDisabled(uint64_t reasons, QWidget *widget, bool enable) {
  if (!widget)
    return;
  uint64_t &now = m_widgets[widget];
  now = Change(now, reasons, enable);
  widget->setEnabled(now == 0);
}

void ZuiDisabledItemsManager::SetActionDisabled(uint64_t reasons, QAction *action, bool enable) {
  if (!action)
    return;
  uint64_t &now = m_actions[action];
  now = Change(now, reasons, enable);
  action->setEnabled(now == 0);
}

void ZuiDisabledItemsManager::ClearActionReasons(uint64_t reasons, QAction *action) {
  SetActionDisabled(reasons, action, true);
}
