//===- ZuiDisabledItemsManager.h - Several reasons to disable an item -*- C++ -*-===//
//
// Independent reasons (bits) may disable one action or widget; the item is
// enabled again only when every reason has been withdrawn. Bit 1: the
// library's interactive drawing mode; bit 2: attached to a remote engine.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_GUI_ZUIDISABLEDITEMSMANAGER_H
#define ZEPH_IDE_GUI_ZUIDISABLEDITEMSMANAGER_H

#include <QHash>

#include <cstdint>

class QAction;
class QWidget;

class ZuiDisabledItemsManager {
public:
  virtual ~ZuiDisabledItemsManager();

  void SetWidgetDisabled(uint64_t reasons, QWidget *widget, bool enable);
  void SetActionDisabled(uint64_t reasons, QAction *action, bool enable);
  void ClearActionReasons(uint64_t reasons, QAction *action);
  uint64_t GetWidgetReasons(QWidget *widget) const { return m_widgets.value(widget); }
  uint64_t GetActionReasons(QAction *action) const { return m_actions.value(action); }

private:
  QHash<QWidget *, uint64_t> m_widgets;
  QHash<QAction *, uint64_t> m_actions;
};

#endif
