//===- ZuiTabbingRuleGuard.h - Keeping tabs to windows of one kind -*- C++ -*-===//
//
// The docking library has no hook that asks whether dock widgets may be
// stacked as tabs. The guard watches for a press on a dock widget's tab or
// a title bar, and for the drag that may follow offers the tab area
// (centre) of only those dock areas that the tabbing rule allows; the
// release restores every area.
//
//===----------------------------------------------------------------------===//

#ifndef ZEPH_IDE_CLIENT_ZUITABBINGRULEGUARD_H
#define ZEPH_IDE_CLIENT_ZUITABBINGRULEGUARD_H

#include <qtadvanceddocking/ads_globals.h>

#include <QList>
#include <QObject>
#include <QPointer>

#include <utility>

namespace ads {
class CDockAreaWidget;
class CDockManager;
class CDockWidget;
} // namespace ads

class ZuiTabbingRuleGuard : public QObject {
public:
  /// Installed on the application by ConfigureDocking.
  static void Install();

  /// Every dock area of the manager that may not take `source` as tabs
  /// loses its centre drop area until Release.
  void Restrict(ads::CDockManager *manager, const QList<ads::CDockWidget *> &source);
  void Release();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  QList<std::pair<QPointer<ads::CDockAreaWidget>, ads::DockWidgetAreas>> m_saved;
};

#endif
